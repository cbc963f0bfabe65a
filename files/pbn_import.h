#pragma once
// Reading a PBN file into the open project: every board of the file becomes
// a new board after the project's others, with its deal, dealer,
// vulnerability, players, contract, result, auction, play and scores.
//
// Games end at an empty line, or where a Deal tag that the game already has
// starts the next one, or a Board tag that it has once it holds a deal or
// anything played (TPbnGameBounds). Any other tag given twice keeps its first
// value. A game with neither Board nor Deal and nothing played (only Event,
// Site, Date, players and the like) is no board; its inherited tags hold for
// the games after it.
//
// A game without a board number (no Board tag, "?" or no whole number) is the
// previous board played at another table when it gives the same deal, or no
// deal but something played: it takes that board's number, dealer,
// vulnerability and deal; so does a game of the previous board's number that
// gives no deal but something played. Otherwise a game without a number is
// the next board: the number after the previous game's (1 for the first). A
// board without dealer (no tag, "?" or empty) takes the seat of its Auction
// tag; failing that, dealer and vulnerability come from its number: dealer
// North, East, South, West in turn, vulnerability by the 16-board cycle.
// Unknown players ("?" or empty) are stored empty. A value "#" is the one the
// file gave the tag last, in whichever game; "##" makes a value hold for the
// games after it.
//
// A "{" comment that is never closed ends with the line it opens on, and is
// told; so do the comments after it. Text outside tags, comments and sections
// (an auction, a play, a table) is told and not read.
//
// Files joined by "cat" are read each as alone: where a joined file begins
// (TDealFileLines::JoinedFiles) the game before ends as at an empty line, and
// nothing of the file before holds for its games. A file in another encoding
// begins wherever it stands: a tag or a comment it cuts is told. A mark of
// the same encoding inside a game that no empty line ended may be pasted
// text as well: read as the start of a file, it is told.
//
// A faulty board (a missing deal, a bad tag, a deal that is not 52 different
// cards, a call or card that cannot be read, a value too long) is refused
// with a message that names its lines; the good boards of the file are kept.
// All boards of one file go into one transaction, so a database failure, or a
// stop with Escape, keeps none of them.

#include "engine/deal_text.h"
#include "files/deal_file_text.h"
#include "files/pbn_import_tokens.h"
#include "files/pbn_keys.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rq {

class TBoardData;
class TProjectBoards;
class TRunProgress;
class UserPort;

// Tag values above these sizes refuse their board. The values stored as text
// on a board (event, site, date, players, scoring, room, score, lead) are
// repeated on every later board that inherits them or gives "#", so they are
// kept short; the stored size then stays in proportion to the file.
inline constexpr std::size_t kMaxPbnTagValue = 64 * 1024;
inline constexpr std::size_t kMaxPbnBoardText = 1024;

// Fills the current board's hand facts from its deal (the main window's
// MakeHandFactsCallBack); false when the deal cannot be read.
using THandFactsCallback = std::function<bool(int)>;

// The base of the file readers: the board list they append to and the
// callback that evaluates each board's hands.
class TFileReader {
public:
    TFileReader(TProjectBoards& boards, THandFactsCallback callback);
    virtual ~TFileReader() = default;
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    virtual bool Read(const std::filesystem::path& fileName);

protected:
    std::vector<std::string> Lines;
    TProjectBoards& Boards;
    // The board being stored: the board list's current record.
    TBoardData* Board = nullptr;
    // The sequence id of the last board stored (or of the project's last one).
    int SequenceNo = 0;
    THandFactsCallback Callback;
};

class TPbnReader : public TFileReader {
public:
    // With a `port`, the event loop runs about every MillisecondsPerTurn
    // (and after the first board) and Escape stops the import; `progress`
    // then shows the boards of the file read so far.
    TPbnReader(TProjectBoards& boards, THandFactsCallback callback, UserPort* port = nullptr,
               TRunProgress* progress = nullptr);

    static constexpr int MillisecondsPerTurn = 50;

    // False (with Error()) when the file cannot be read. A database failure
    // throws; the boards of this file are then rolled back.
    bool Read(const std::filesystem::path& fileName) override;
    // The same over the lines of a file already loaded.
    bool ReadLines(TDealFileLines file);

    int BoardsRead() const { return boardsRead_; }
    int BoardsInFile() const { return boardsInFile_; }
    // One message per problem, each naming the board by the line after it.
    const std::vector<std::string>& Problems() const { return problems_; }
    const std::string& Error() const { return error_; }
    // How the file was read where the user is to know it (LoadDealFileLines:
    // escapes of mail text read as written; a line that ends in "=" where
    // a tag, a call or a card goes on in the next, as a mail program wraps
    // lines); empty otherwise.
    const std::string& Notice() const { return notice_; }
    // Escape stopped the import; nothing of the file was kept.
    bool Stopped() const { return stopped_; }

private:
    // A line of a section with its 1-based number in the file.
    struct TSectionLine {
        std::string Text;
        int Line = 0;
    };

    // Nothing read yet holds: the values every board starts with, "#", the
    // board before and its number (a file, or one joined to the one before).
    void StartFile();
    // Reads the games of `Lines`; with `counting`, only counts them.
    int ParseLines(bool counting);
    // Lets the event loop run when it is time; false once Escape was pressed.
    bool KeepGoing();
    void ResetBoard();
    void StoreTag(tPBNKey key, std::string value, int line);
    // False, with the board refused, when `value` is longer than `limit`.
    bool Fits(const std::string& tag, const std::string& value, std::size_t limit, int line);
    void AddNote(const std::string& value, int line);
    void AddSectionText(std::vector<TSectionLine>& section, const std::string& text, int line);
    // `endLine`: the first line after the game (an empty line, the next
    // game's first line or the line count + 1). A game that is no board
    // stores nothing; its inherited tags hold for the games after it.
    void FinishBoard(int endLine, bool isBoard);
    // Fills the board from the current values; the reason it is refused, or nothing.
    std::optional<std::string> BuildBoard();
    // The board's number, dealer and vulnerability where the file leaves them out.
    void NumberBoard();
    bool Absent(tPBNKey key) const;
    // Each returns the reason the board is refused, or nothing.
    std::optional<std::string> ValidateBoard();
    std::optional<std::string> ValidateDeal();
    std::optional<std::string> ReadAuction();
    std::optional<std::string> ReadPlay();
    // Text outside tags, comments and sections (PbnStrayText) is told.
    void TellStrayText(const std::string& text, int line);
    void IndexNotes();
    std::string NoteText(int number) const;
    void TagsToBoard();
    std::string LineOf(tPBNKey key) const;

    TPBNTags Inherited, Current, Previous;
    std::array<int, PBNKeyCount> inheritedLine_{}, currentLine_{}, previousLine_{};
    // The value the file gave each tag last, in whichever game: what "#" takes.
    TPBNTags given_;
    std::array<int, PBNKeyCount> givenLine_{};
    // The current (inherited) value came from the file, not from the start values.
    std::array<bool, PBNKeyCount> fromFile_{}, inheritedFromFile_{};
    bool hasPrevious_ = false;
    // The number of the last game whose number could be read.
    std::int64_t lastBoardNumber_ = 0;
    std::vector<TSectionLine> AuctionLines, PlayLines, NoteLines;
    // Where each joined file of `Lines` begins.
    std::vector<TTextPlace> joinedFiles_;
    // Where a "{" comment ends with its line: no "}" closes it in its file
    // (PbnCommentsLeftOpen).
    TPbnCommentCuts commentCuts_;
    // The file's name, and the first line (1-based) that ends in "=" where
    // a tag, a call or a card goes on in the next line.
    std::string fileName_;
    std::optional<std::size_t> softBreakLine_;
    // The game's notes by number, the first of each number.
    std::unordered_map<int, std::string> notes_;
    TDealReading deal_;
    // Problems of the board being read; a refused board has `boardFaulty_`.
    std::vector<std::string> boardProblems_;
    bool boardFaulty_ = false;

    std::vector<std::string> problems_;
    std::string error_;
    std::string notice_;
    int boardsRead_ = 0;
    int boardsInFile_ = 0;

    UserPort* port_ = nullptr;
    TRunProgress* progress_ = nullptr;
    std::chrono::steady_clock::time_point nextTurn_{};
    bool stopped_ = false;
};

} // namespace rq
