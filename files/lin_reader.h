#pragma once
// The LIN reader of the game store: the "|"-separated hand records of the
// online service (single boards, hand records and vugraph files of team and
// pairs events) become games of the store, one per board, under PBN tag names.
// Game IDs continue after the store's highest one. Problems are collected with
// their line and the number their board is stored with, and shown in one
// message at the end. Players given as neither four names nor eight are told
// and not kept: whose seat each name is cannot be told.
//
// A file without board headers ("qx") holds its boards one after the other:
// each deal ("md") after the first begins the next board. A board's title,
// vulnerability, players or heading given after its calls or play, or given a
// second time (after its deal when there are no headers), is held with the
// tags after it: a header, or a deal without headers, makes them the next
// board's; calls, play or a claim make them the board's own; at the end of
// the file they are refused. A board whose deal gives fewer than three hands,
// or is no deal of 52 different cards, or names no dealer, is refused, and so
// is a board that no deal follows, and a file that holds no LIN tag at all.
// A line end closes the value before it, an empty one too, where an empty
// line or the end of the file follows, and where a tag LIN has (in lower
// case) follows and the text after it reads on as LIN; otherwise a value cut
// by a line end goes on in the next line, also across a line of blanks that
// text follows (as "fold -s" leaves one), and where it is cut before letters
// that are a tag name ("Di Pete" then "rs|qx|o1|", "pc|" then "SK|", "mb|1"
// then "nt|"): so a comment cut by line ends is one comment, while an empty
// line begins another. Text where a tag name is due that is none (a stray
// "|", a title line) is told and passed over.
//
// A board's number is a number: its header's, else the one its heading
// ("ah") names, else its place in the file. A heading that names another
// number than the header is told, and so is a header or a heading that
// names none where no other does.
//
// Files joined by "cat" are read as one stream of tags, but where a file in
// another encoding begins, the file before ends as at the end of the file:
// the value or the text it left open ends there. Text that a line ending in
// "=" cuts and that goes on in the next line (a value, a card, a name; not
// commentary, which runs over lines as it is typed) is told once, as a mail
// program's wrap would be: it is read as written.

#include "engine/vocabulary.h"
#include "files/deal_file_text.h"
#include "files/reader_errors.h"
#include "resources/texts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rq {

class TBDB;
class TFillRecord;

// Reads all boards of `file` into `store`, dated `gameDate` ("yyyy.mm.dd",
// may be empty). `fileName` (without folder) names the file in messages.
void ReadLinLines(TDealFileLines& file, TBDB& store, const std::string& fileName,
                  const std::string& gameDate, TFillRecord& record);

class TLinReader {
public:
    TLinReader(TBDB& store, TFillRecord& record, std::string fileName, std::string gameDate);
    void Read(TDealFileLines& file);

private:
    using TRoomPlayers = std::array<std::string, SeatCount>;

    // A tag held until what follows tells which board it belongs to.
    struct THeldTag {
        std::string Name, Value;
        std::size_t Line = 0;
    };

    // A tag name as the file writes it (blanks around it allowed): whether the
    // file holds a tag of LIN, and writes its names in capitals.
    void NoteTagName(std::string_view written);
    // Reads the text of line `lineIndex_` up to its end or to where a file
    // in another encoding begins; `fileEnds`: a file ends after it.
    void ReadPiece(const std::vector<std::string>& lines, std::string_view text, bool fileEnds);
    // What the line end after the line being read does to the value before it.
    enum class TLineEnd { Closes, GoesOn, EndsParagraph };
    TLineEnd ValueAtLineEnd(const std::vector<std::string>& lines) const;
    // Line `line` is empty, or blanks that a tag, an empty line or the end of
    // the file follows.
    bool EmptyLine(const std::vector<std::string>& lines, std::size_t line) const;
    void DispatchLinTag(const std::string& name, const std::string& value);
    // A board's title, vulnerability, players or heading ("ah", "sv", "pn",
    // "rh") that may be the next board's: it is held with the tags after it.
    bool HoldsBoardTag(const std::string& name) const;
    // A deal ("md") read now begins a board of its own.
    bool DealBeginsBoard() const;
    void ReplayTags(const std::vector<THeldTag>& held);
    void HandleLinTag(const std::string& name, const std::string& value);
    void LinVugraph(const std::string& value);
    void LinBoardHeader(const std::string& value, bool implicit);
    void LinDeal(const std::string& value);
    void LinVulnerability(const std::string& value);
    void LinBid(const std::string& value);
    void LinExplanation(const std::string& value);
    void LinBoardTitle(const std::string& value);
    void LinPlayers(const std::string& value);
    void LinPairNames(const std::string& value);
    void LinScores(const std::string& value);
    void LinClaim(const std::string& value);
    void LinFinishBoard();
    // Contract and declarer from the calls (four or more).
    void ContractFromAuction();
    // Contract and declarer from an entry of the results list ("4SNX-2",
    // "3NS=", "P"), with the declarer's tricks when it gives them; false
    // (after a message) when it names no contract.
    bool ContractFromResult(const std::string& entry, int& tricks, bool& hasTricks);
    // The play in PBN order (leader, then each trick from the leader
    // clockwise); the declarer's tricks when all 13 tricks were played.
    std::vector<std::string> LinTrickTable(int& tricks, bool& complete);
    // ScoreIMP or ScoreMP from the score list, else IMPs against the other
    // room of the same board read just before.
    void StoreScore(bool scoreKnown, int score, bool matchpointFlag);

    void OpenGame();
    // Begins the first board when none is open yet.
    void BeginBoard();
    // Stores a tag of the board being read, opening one when none is.
    void StoreLinTag(const std::string& name, const std::string& value);
    // A heading whose number is not the one the header gives is told.
    void CompareHeading();
    // A board that a header or a heading was to number, and none did, is
    // told with the number of its place.
    void TellUnnumberedBoard();
    // A problem of the line being read: `message` and the value it quotes.
    // It waits for the end of its board (before the first board, the first
    // board's), to be told under the number the board is stored with.
    void AddLinError(TextId message, std::string_view value);
    void AddLinError(const std::string& message, std::string_view value);
    void ReportBoardErrors();
    // The game being read is told and not stored: it is removed at the end.
    void RefuseGame(TextId message, std::string_view value);
    bool GameRefused() const;

    // The cards the Play tag keeps: 13 tricks.
    static constexpr std::size_t kCardsInPlay = 52;

    TBDB& store_;
    TFillRecord& record_;
    std::string fileName_;
    std::size_t lineIndex_ = 0;
    bool failed_ = false;
    // A tag name of LIN was read; one was written in capitals.
    bool commandRead_ = false;
    bool tagsInCapitals_ = false;
    // The first line (1-based) that ends in "=" where the text it cuts goes
    // on in the next line.
    std::optional<std::size_t> softBreakLine_;

    // Tag scanner.
    std::string buffer_;
    std::string pendingName_;
    bool nameNext_ = true;

    // Game numbering.
    int firstGameNumber_ = 0;
    int gameNumber_ = 0;
    static constexpr int kGameStep = 1;
    std::string gameID_;
    // The numbers of the games refused, in reading order.
    std::vector<int> refusedGames_;

    // Board state.
    bool boardOpen_ = false;
    bool implicitBoard_ = false;
    bool boardHasContent_ = false;
    bool boardHasDeal_ = false;
    // The board's first deal value, and the names of its title,
    // vulnerability, players and heading tags read so far.
    std::string boardDeal_;
    std::vector<std::string> boardTags_;
    // Tags that may be the next board's, until what follows tells.
    std::vector<THeldTag> held_;
    // The file's first tag, which tells a first board that no deal follows.
    THeldTag firstTag_;
    int boardHeaders_ = 0; // "qx" tags read
    // The value and line of the board's header.
    std::string header_;
    std::size_t headerLine_ = 0;
    int boardsRead_ = 0; // boards begun, with or without a header
    // The board's number, as its Board tag stores it: its header's, else
    // its heading's, else its place in the file.
    int boardNumber_ = 1;
    std::string boardName_;
    std::optional<int> headerNumber_;
    // The board's first heading that gives a number, and the first that gives none.
    struct THeading {
        int Number = 0;
        std::string Value;
        std::size_t Line = 0;
    };
    std::optional<THeading> heading_;
    std::optional<THeldTag> unnumberedHeading_;
    // The problems of the board being read: message and line.
    std::vector<std::pair<std::string, int>> boardErrors_;
    std::string room_ = "Open";
    bool dealPerGame_ = false;

    // Event.
    std::string eventName_, segment_, scoringText_, teamNS_, teamEW_, gameDate_;
    char scoringLetter_ = ' ';
    int carryNS_ = 0;
    int carryEW_ = 0;
    std::array<TRoomPlayers, 2> players_; // open, closed; by seat

    // The board.
    int dealer_ = North;
    TVul vul_ = None;
    std::vector<std::string> calls_;
    std::vector<std::string> explanations_;
    std::vector<std::string> cards_;
    int claimedTricks_ = -1;
    bool claimMade_ = false;
    bool beforePlay_ = true;
    int contract_ = 0; // BidCode
    int declarer_ = North;
    std::vector<std::string> commentBeforePlay_, commentDuringPlay_;

    std::vector<std::string> results_, scores_, pairNames_, sides_;
    std::size_t tables_ = 0;

    // The board before, for IMPs between the rooms of one board.
    struct TPreviousRoom {
        bool Valid = false;
        int Board = 0;
        std::string Room;
        int Score = 0;
        int GameNumber = 0;
    } previous_;

    TReaderErrors errors_;
};

} // namespace rq
