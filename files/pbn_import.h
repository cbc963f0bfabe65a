#pragma once
// Reading a PBN file into the open project: every board of the file becomes
// a new board after the project's others, with its deal, dealer,
// vulnerability, players, contract, result, auction, play and scores.
//
// A game without a Board tag is the previous board played at another table:
// it takes that board's number, dealer, vulnerability and deal.
//
// A faulty board (a missing or bad tag, a deal that is not 52 different
// cards, a call or card that cannot be read) is refused with a message that
// names its lines; the good boards of the file are kept. All boards of one
// file go into one transaction, so a database failure keeps none of them.

#include "engine/deal_text.h"
#include "files/pbn_keys.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rq {

class TBoardData;
class TProjectBoards;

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
    TPbnReader(TProjectBoards& boards, THandFactsCallback callback);

    // False (with Error()) when the file cannot be read. A database failure
    // throws; the boards of this file are then rolled back.
    bool Read(const std::filesystem::path& fileName) override;
    // The same over the lines of a file already loaded.
    bool ReadLines(std::vector<std::string> lines);

    int BoardsRead() const { return boardsRead_; }
    int BoardsInFile() const { return boardsInFile_; }
    // One message per problem, each naming the board by the line after it.
    const std::vector<std::string>& Problems() const { return problems_; }
    const std::string& Error() const { return error_; }

private:
    // A line of a section with its 1-based number in the file.
    struct TSectionLine {
        std::string Text;
        int Line = 0;
    };

    void ParseLines();
    void ResetBoard();
    void StoreTag(tPBNKey key, std::string value, int line);
    void AddSectionText(std::vector<TSectionLine>& section, const std::string& text, int line);
    // `endLine`: the empty line after the board, or the line count + 1.
    void FinishBoard(int endLine);
    // Each returns the reason the board is refused, or nothing.
    std::optional<std::string> ValidateBoard();
    std::optional<std::string> ValidateDeal();
    std::optional<std::string> ReadAuction();
    std::optional<std::string> ReadPlay();
    std::string NoteText(int number) const;
    void TagsToBoard();
    std::string LineOf(tPBNKey key) const;

    TPBNTags Inherited, Current, Previous;
    std::array<int, PBNKeyCount> inheritedLine_{}, currentLine_{}, previousLine_{};
    // The tags the board being read gives itself.
    std::array<bool, PBNKeyCount> given_{};
    bool hasPrevious_ = false;
    std::vector<TSectionLine> AuctionLines, PlayLines, NoteLines;
    TDealReading deal_;
    // Problems of the board being read; a refused board has `boardFaulty_`.
    std::vector<std::string> boardProblems_;
    bool boardFaulty_ = false;

    std::vector<std::string> problems_;
    std::string error_;
    int boardsRead_ = 0;
    int boardsInFile_ = 0;
};

} // namespace rq
