#pragma once
// The game store's own PBN reader: every game of a PBN file becomes one game
// of the store, its standard tags a row of table Game and every other tag,
// comment, section and table rows of table Data. Problems are collected with
// the line they were found on, under the board their game is stored as, and
// shown in one message at the end (from six on also saved as "Error.txt"
// beside the file).
//
// The reader is a line machine. Its states:
//   0 between tags, 1 inside a brace comment that runs over lines, 3 Auction,
//   4 Play, 5 OptimumPlayTable, 6 OptimumResultTable, 7 PlayTimeTable,
//   8 ScoreTable, 9 TotalScoreTable, 10 any other tag whose name ends in
//   "Table" (see PbnSectionKind).
// Comments are "%" lines, ";" and the rest of its line, and "{" to "}"; a
// "{" that no "}" closes ends with its line, and is told.
//
// It reads what the PBN import reads, by the same rules (pbn_import_tokens.h):
// a tag and its value, a call, a card, and the values a board cannot have.
// Text outside tags, comments and sections is told. A game is not kept, and
// is told, where the import refuses its board: a tag not closed on its line,
// a missing deal, a value the tag cannot have, a call or a card that is none.
// Values are stored as the file writes them, but for those the board
// evaluation record would read otherwise (a seat "s", a contract "4sx", a
// deal with a hand "-"): those are stored as the import writes them.
//
// A game ends at an empty line, where a joined file begins (the joined file
// is read as alone; a file in another encoding begins wherever it stands
// and what it cuts is told; a mark of the same encoding inside a game is
// told), and also where a tag opens the next game
// without one (TPbnGameBounds: a new Deal, a Board tag of another number
// after the deal or play, ...). A tag the game gives a second time is told
// and the game keeps its first value. Since a tag given again is told only by
// what follows it, the lines are read twice: the first reading stores nothing
// and finds the tags that open a game or repeat one; the second stores the
// games.
//
// The store keeps the games the PBN import makes boards of
// (store_pbn_boards.cpp): a game without a board number is numbered as the
// import numbers it, a game without its deal that is the board before at
// another table takes that board's tags, a board without a deal is refused
// and told, and a game of Event, Site, Date and the like only is no game of
// its own: its tags hold for the games after it.

#include "files/deal_file_text.h"
#include "files/pbn_game_bounds.h"
#include "files/pbn_import_tokens.h"
#include "files/pbn_keys.h"
#include "files/reader_errors.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rq {

class TRodiziINI;

// Reads all games of `file` into `store` and commits them.
void ReadStorePbn(TRodiziINI& store, TDealFileLines& file);

class TStorePbnReader {
public:
    explicit TStorePbnReader(TRodiziINI& store);
    void Read(TDealFileLines& file);

private:
    enum State : int {
        stTags = 0,
        stComment = 1,
        stAuction = 3,
        stPlay = 4,
        stPlayTable = 5,
        stResultTable = 6,
        stFirstOtherTable = 7,
        stLastTable = 10
    };
    struct TRemembered {
        std::string Name;
        std::string Value;
        bool Repeat = false;
    };

    // ---- The line machine ------------------------------------------------
    void StripPbnWrapper();
    void ReadLines();
    // A "{" comment that runs over lines.
    void OpenComment();
    // Where `commentCuts_` says so, a comment still open at the end of its
    // line ends there, and is told.
    void EndCommentWithLine();
    // Ends the auction or play being read where its calls or cards end it,
    // also after a comment that interrupted it.
    void EndSectionIfComplete();
    void ReadLine(std::string text);
    // Reads `line_` from the start; the rest of it that is to be read as a
    // line of its own (after a brace comment), if any.
    std::optional<std::string> WalkLine();
    bool IsTableState() const { return state_ >= stPlayTable && state_ <= stLastTable; }
    void ParsePbnTagLine();
    void HandlePbnTag(std::string name, std::string value);
    // A score value from North-South's view without its side; "?" (and false)
    // when it is no number.
    bool ReadScoreValue(const std::string& name, std::string& value);
    std::string CopyFromPreviousGame(const std::string& name, const std::string& value);
    // The comments gathered, under "_" and the name of the tag before them.
    void StoreComments();
    void StoreHeldComments();
    // Ends the game and, unless at the last line, opens the next one; with
    // `newFile`, one of a joined file, for which nothing of the file before
    // holds.
    void FlushPbnGame(bool lastLine, bool newFile = false);
    // A joined file begins (TDealFileLines::JoinedFiles): `piece` is the part
    // of the line that it begins.
    void StartJoinedFile(const TLinePiece& piece);
    void CloseOpenParts();
    // `fileName`: the file's name as its notices give it.
    void FinishFile(const std::string& fileName);
    void AddPbnError(const std::string& message);
    void StoreTag(const std::string& name, const std::string& value);

    // ---- Where games begin -------------------------------------------------
    // A reader that stores nothing and only finds where games begin.
    struct TScouting {};
    TStorePbnReader(TRodiziINI& store, TScouting);
    // The numbers of the tags that open a game after no empty line and of
    // those a game gives a second time, as `BeginTag` counts them: a reading
    // that stores nothing finds them.
    // Also the joined files (numbered from 1 in file order) that a mark of
    // the same encoding begins inside a game, and where comments end with
    // their line.
    struct TScouted {
        std::set<int> Starts, Repeats, MarksInGames;
        TPbnCommentCuts CommentCuts;
    };
    static TScouted ScoutGames(TRodiziINI& store, std::vector<std::string>& lines,
                               const std::vector<TTextPlace>& joinedFiles,
                               TPbnCommentCuts cuts = {});
    bool Storing() const { return !scout_; }
    // Counts a tag the game is given; ends the game before it where it opens
    // the next one. `note`: a Note tag. False when the game gives the tag a
    // second time: it is not stored.
    bool BeginTag(const std::string& name, const std::string& value, bool note);
    // Text of a section or a line that holds no tag.
    void ScoutText();
    // A tag left unclosed, with its name as far as it could be read.
    void TagLeftOpen(const std::string& name);
    void Scout(const TPbnGameSteps& steps);

    // ---- What each game is (store_pbn_boards.cpp) ------------------------
    // Notes what a tag of the game makes it: a board, one that gives what
    // was played.
    void NoteGameKey(tPBNKey key);
    // The game that ends (once): a board gets its number and, at another
    // table, the board's tags from the board before; a board without a deal
    // and a game that is no board are dropped (`dropped_`).
    void SettleGame();
    // A game without its deal is the board before at another table when it
    // gives what was played there; a game without a number when it gives
    // that board's deal.
    bool IsOtherTable() const;
    void NumberBoard();
    // A tag of the board the game does not give itself.
    void GiveBoardTag(const std::string& name, const std::string& value);
    void DropGame();
    // Removes the dropped games once the last game is written.
    bool RemoveDroppedGames();

    // ---- Sections and tables ---------------------------------------------
    void OpenSection(const std::string& value);
    // The line being read, from the position on, ends in "=" where a soft
    // line break cut its last call (`auction`) or card (PbnSectionTokenCut).
    void NoteSectionTokenCut(bool auction);
    void ReadPbnAuctionSection();
    std::string ParsePbnCallSuffix(const std::string& call);
    void EndAuction();
    void ReadPbnPlaySection();
    bool PlayComplete() const;
    void EndPlay();
    void ReadOptimumResultTable();
    void ReadOptimumPlayTable();
    void ReadOtherTable();
    void EndTable();
    // The text from the position on, the position moved to the end.
    std::string RestOfLine();
    // The calls or cards of a section's line from the position on, up to a
    // tag on the line, without their comments; the position moved to the tag.
    std::string CallsOrCardsOfLine();
    // Where a section's text ends: at a tag (as in the PBN import, the line
    // goes on with it), or at the end of a table's line, whose text in double
    // quotes holds no comment.
    enum class TSectionEnd { Tag, TableLine };
    // `text` of a section line without its comments: a brace comment is a
    // blank, ";" ends the line; the comments go to the list, and a brace
    // comment that the line does not close opens the comment state. A "["
    // inside a comment is comment. `read` is set to how far the text was read.
    std::string SectionText(std::string_view text, TSectionEnd end, std::size_t* read = nullptr);
    // The rest of a table's line without its comments.
    std::string TableLine();

    TRodiziINI& store_;
    std::vector<std::string>* lines_ = nullptr;
    // Where each joined file of the lines begins.
    std::vector<TTextPlace> joinedFiles_;
    std::size_t lineIndex_ = 0;
    std::string line_;
    std::size_t pos_ = 0;
    int removedAtTop_ = 0;
    int state_ = stTags;
    int savedState_ = stTags;
    // The line the open brace comment began on; where comments end with
    // their line, as no "}" closes one in its file.
    std::size_t commentLine_ = 0;
    TPbnCommentCuts commentCuts_;
    // Comments that run to the end of their file, found by a scouting read
    // (the line each opens on, the line where the next file begins).
    std::vector<std::pair<std::size_t, std::size_t>> commentsToEnd_;
    // The joined files begun so far, and those begun inside a game by a mark
    // of the same encoding.
    int joinedFilesBegun_ = 0;
    std::set<int> marksInGames_;
    // The piece being read ends its line; the first line (in the file's
    // numbering) that ends in "=" where a tag, a call or a card goes on in
    // the next line.
    bool pieceEndsLine_ = true;
    std::optional<std::size_t> softBreakLine_;

    int gameNumber_ = 0;
    std::string gameID_ = "0";
    std::string tagName_ = "HEADER";
    std::string boardText_;
    std::string contractText_;
    // The declarer of the current game as its Declarer tag or auction names
    // it: the side of a score value given without one.
    std::optional<int> declarerSeat_;
    bool oldSolver_ = false;
    bool playStarted_ = false;
    bool endGameOnBlank_ = false;
    bool failed_ = false; // a write to the store failed: reading stops
    int playedCards_ = 0;
    std::size_t tableLength_ = 0;

    std::vector<std::string> entries_;
    std::vector<std::string> comments_;
    std::vector<int> gameNags_;
    // The problems of the game being read (message, line number), told
    // once the game is settled.
    std::vector<std::pair<std::string, int>> gameErrors_;
    std::map<std::string, TRemembered> remembered_;                    // by lower-case name
    std::map<std::string, std::string> boardTags_, previousBoardTags_; // by name
    // The seat the game's Auction tag names.
    std::optional<std::string> auctionSeat_;
    TReaderErrors errors_;

    // What the game being read has given.
    bool gameIsBoard_ = false;
    // A tag of the game was not closed on its line.
    bool tagLeftOpen_ = false;
    // The first call and the first card of the game that are none: the line
    // and its number.
    std::optional<std::pair<std::string, int>> callFault_, cardFault_;
    bool gameGivesPlay_ = false;
    // The line (number and text) of the tag that made the game a board, and
    // of its Board tag.
    int boardLineNumber_ = 0;
    std::string boardLine_;
    int numberLineNumber_ = 0;
    std::string numberLine_;
    // The first tag of the game with a value it cannot have, by key: its line
    // and line number.
    std::map<tPBNKey, std::pair<std::string, int>> valueFaults_, previousValueFaults_;
    // Comments of the game (by name) before it is known to be a board.
    std::vector<std::pair<std::string, std::vector<std::string>>> heldComments_;
    // The names (lower case) the game gave to remembered tags.
    std::vector<std::string> gameRemembered_;
    bool hasPreviousBoard_ = false;
    // The number of the last board whose number is a whole number.
    std::int64_t lastBoardNumber_ = 0;
    std::vector<std::string> dropped_;
    // SettleGame has run for the game being read.
    bool settled_ = false;
    // A tag given a second time opened this section: it is read, not stored.
    bool discarding_ = false;
    // The lines of a joined file's header are still to come.
    bool joinedFileTop_ = false;

    // The first reading tells the bounds each tag, text and empty line.
    std::optional<TPbnGameBounds> scout_;
    int tagNumber_ = 0;
    std::set<int> gameStarts_;
    // The numbers of the tags a game gives a second time.
    std::set<int> repeats_;
};

} // namespace rq
