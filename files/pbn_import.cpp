/*
 * Imports a PBN file into the project's board store. ReadLines runs ParseLines twice: first a
 * counting pass that only sizes the progress display, then a storing pass inside one board batch,
 * which is committed, or cancelled when Escape was pressed. ParseLines splits each line at joined
 * files, scans its tags and text, and passes them to TPbnGameBounds. The steps it returns (Take,
 * Repeat, EndGame) drive StoreTag and FinishBoard, which numbers, validates and builds each board
 * into *Board before inserting it. Tag values live in three parallel sets: Inherited carries into
 * later games, Current is the game being read, and Previous is the last board, for a game played
 * at another table.
 */
#include "files/pbn_import.h"

#include "engine/ascii_text.h"
#include "engine/date_text.h"
#include "engine/numbers.h"
#include "engine/run_progress.h"
#include "engine/scoring.h"
#include "engine/user_port.h"
#include "files/deal_file_text.h"
#include "files/pbn_game_bounds.h"
#include "files/pbn_import_tokens.h"
#include "files/pbn_sections.h"
#include "files/quoted_value.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace rq {
namespace {

// A value given to one of these tags stays for the games after it, because StoreTag copies it into
// Inherited. Any other tag carries over only when its value starts with "##".
constexpr std::array<tPBNKey, 7> kInheritedKeys = {tpEvent, tpSite, tpDate, tpWest,
                                                   tpNorth, tpEast, tpSouth};
// Board and dealer are required too; a board without them gets them by its
// place in the file (NumberBoard).
constexpr std::array<tPBNKey, 3> kRequiredKeys = {tpVulnerable, tpDeal, tpDealer};
// Values of these tags may be as long as kMaxPbnBoardText. All other tags are held to
// kMaxPbnTagValue (see valueLimit).
constexpr std::array<tPBNKey, 11> kBoardTextKeys = {tpEvent, tpSite,  tpDate,  tpWest,
                                                    tpNorth, tpEast,  tpSouth, tpScoring,
                                                    tpRoom,  tpScore, tpDDLead};
// The auction grid has 20 rounds of one cell per seat. A call past the last cell refuses the board
// as too long.
constexpr int kAuctionCells = 20 * SeatCount;

// These are the keys the reader stores: the range tpEvent to tpScoreIMP plus four listed keys. Any
// other tag only tells the bounds that the game has begun, and StoreTag ignores it.
bool isAccepted(tPBNKey key) {
    return (key >= tpEvent && key <= tpScoreIMP) || key == tpOptResult || key == tpOptScore ||
           key == tpOptTable || key == tpDDLead;
}

bool isInherited(tPBNKey key) {
    return std::find(kInheritedKeys.begin(), kInheritedKeys.end(), key) != kInheritedKeys.end();
}

std::size_t valueLimit(tPBNKey key) {
    const bool boardText =
        std::find(kBoardTextKeys.begin(), kBoardTextKeys.end(), key) != kBoardTextKeys.end();
    return boardText ? kMaxPbnBoardText : kMaxPbnTagValue;
}

// Stops the progress display however the import ends.
class TProgressEnd {
public:
    // The destructor calls Stop on any exit from ReadLines, exceptions included. It reports the
    // completed and boards values as they were last set, and does nothing when there is no
    // progress display.
    explicit TProgressEnd(TRunProgress* progress) : progress_(progress) {}
    ~TProgressEnd() {
        if (progress_) progress_->Stop(completed, boards);
    }
    TProgressEnd(const TProgressEnd&) = delete;
    TProgressEnd& operator=(const TProgressEnd&) = delete;
    bool completed = false;
    std::int64_t boards = 0;

private:
    TRunProgress* progress_;
};

// The index is reduced modulo SeatCount, in the order North, East, South, West.
std::string seatName(int seat) {
    static constexpr std::array<TextId, SeatCount> names = {TextId::sb_north, TextId::sb_east,
                                                            TextId::sb_south, TextId::sb_west};
    return Tx(names[static_cast<std::size_t>(seat) % SeatCount]);
}

// Suit letter and rank, as PBN writes a card.
std::string cardText(CardCode card) {
    return StrainLetterTable[static_cast<std::size_t>(CardSuit(card))] +
           std::string(1, RankAlphabet[static_cast<std::size_t>(CardRank(card))]);
}

// The grid texts separate cells with control characters.
std::string withoutControls(std::string text) {
    // Each byte below 0x20 becomes a space, so the text keeps its length.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

} // namespace

// When the store already holds boards, the reader moves to the last one and takes its sequence id,
// so FinishBoard numbers new boards after it. Board points at the store's new board, which
// TagsToBoard fills for each game.
TFileReader::TFileReader(TProjectBoards& boards, THandFactsCallback callback)
    : Boards(boards), Callback(std::move(callback)) {
    if (Boards.ListLength() > 0) {
        Boards.SetIndex(Boards.ListLength() - 1);
        SequenceNo = Boards.CurrentSequenceId();
    }
    Board = &Boards.NewBoard();
}

// The base reader reads nothing and reports success.
bool TFileReader::Read(const std::filesystem::path&) {
    return true;
}

TPbnReader::TPbnReader(TProjectBoards& boards, THandFactsCallback callback, UserPort* port,
                       TRunProgress* progress)
    : TFileReader(boards, std::move(callback)), port_(port), progress_(progress) {
    StartFile();
}

// Resets every tag set to the defaults. It runs before the first file and again at each joined
// file. Clearing hasPrevious_ and lastBoardNumber_ means no game there counts as another table of
// a board before it, and unnumbered boards count again from 1.
void TPbnReader::StartFile() {
    Inherited = {};
    Inherited[tpEvent] = "Rodizi quillon session";
    Inherited[tpSite] = "Import function";
    Inherited[tpDate] = LocalDateText(std::chrono::system_clock::now());
    Inherited[tpBoard] = "1";
    Inherited[tpWest] = "P_West";
    Inherited[tpNorth] = "P_North";
    Inherited[tpEast] = "P_East";
    Inherited[tpSouth] = "P_South";
    Inherited[tpVulnerable] = "None";
    Inherited[tpScoring] = "IMP";
    inheritedLine_ = {};
    inheritedFromFile_ = {};
    given_ = {};
    givenLine_ = {};
    Previous = Inherited;
    previousLine_ = {};
    hasPrevious_ = false;
    lastBoardNumber_ = 0;
    Current = Inherited;
    currentLine_ = inheritedLine_;
    fromFile_ = inheritedFromFile_;
}

// Returns false only when the file cannot be loaded; LoadDealFileLines sets error_. Problems found
// inside games do not make it fail.
bool TPbnReader::Read(const std::filesystem::path& fileName) {
    TDealFileLines file;
    if (!LoadDealFileLines(file, notice_, fileName, error_)) return false;
    return ReadLines(std::move(file));
}

bool TPbnReader::ReadLines(TDealFileLines file) {
    Lines = std::move(file.Lines);
    joinedFiles_ = std::move(file.JoinedFiles);
    // For each comment left open, these mark the line where it is taken to end (used at the end of
    // each line in ParseLines).
    commentCuts_ = PbnCommentsLeftOpen(Lines, joinedFiles_);
    fileName_ = std::move(file.Name);
    softBreakLine_.reset();
    problems_.clear();
    boardsRead_ = boardsInFile_ = 0;
    stopped_ = false;
    TProgressEnd progressEnd(progress_);
    // The counting pass runs before Start so that the total is known. It stores nothing and never
    // calls KeepGoing, so it cannot be stopped.
    if (progress_) progress_->Start(ParseLines(true), Tx(TextId::fs_pbn_reading));
    nextTurn_ = {};
    // Every board of the file goes into this batch. When Escape stops the import the whole batch
    // is cancelled, so no board of the file stays and boardsRead_ is reported as 0.
    TBoardBatch batch(Boards);
    ParseLines(false);
    // Only the first line found with a soft break gets a notice.
    if (softBreakLine_) AddNotice(notice_, SoftBreakNotice(*softBreakLine_, fileName_));
    if (stopped_) {
        batch.Cancel();
        boardsRead_ = 0;
    } else {
        batch.Commit();
    }
    // The board list is reloaded whether the batch was committed or cancelled.
    Boards.LoadBoardList();
    progressEnd.completed = !stopped_;
    progressEnd.boards = boardsRead_;
    return true;
}

// Returns the number of games that make a board, in either pass. When counting, it leaves the
// reader's tags, problems and soft-break line untouched.
int TPbnReader::ParseLines(bool counting) {
    int boards = 0;
    TPbnGameBounds bounds;
    bool inComment = false, inAuction = false, inPlay = false;
    // The lines after the last tag are its section's (an auction, a play, a
    // table), whether they are read or not.
    bool inSection = false;
    // Does what the bounds ask, in order; false when the import is to stop.
    const auto follow = [&](TPbnGameSteps steps) {
        for (TPbnGameStep& step : steps) {
            switch (step.Kind) {
            case TPbnGameStep::TKind::Take:
                // Taking an Auction or Play tag opens its section, so later text goes to
                // AuctionLines or PlayLines. Taking any other tag closes both sections.
                inAuction = step.Tag.Key == tpAuction;
                inPlay = step.Tag.Key == tpPlay;
                if (!counting) StoreTag(step.Tag.Key, std::move(step.Tag.Value), step.Tag.Line);
                break;
            // A repeated tag's value is dropped. Only a problem naming its line is told.
            case TPbnGameStep::TKind::Repeat:
                if (!counting)
                    boardProblems_.push_back(
                        FormatText(Tx(TextId::fs_pbn_repeatedtag),
                                   {std::to_string(step.Tag.Line), PBNKeyNames[step.Tag.Key]}));
                break;
            case TPbnGameStep::TKind::EndGame:
                // FinishBoard runs for every game end, board or not, so the game's problems are
                // told and its tags reset. The stop check follows each game end, so an import only
                // stops between games.
                inAuction = inPlay = inSection = false;
                if (step.IsBoard) ++boards;
                if (counting) break;
                FinishBoard(step.EndLine, step.IsBoard);
                if (!KeepGoing()) return false;
                break;
            }
        }
        return true;
    };
    if (!counting) ResetBoard();
    for (std::size_t index = 0; index < Lines.size(); ++index) {
        const int lineNo = static_cast<int>(index) + 1;
        // A line holds more than one piece only where a joined file begins inside it. Each piece
        // after the first starts that file.
        const std::vector<TLinePiece> pieces =
            JoinedFilePieces(Lines[index], JoinsOnLine(joinedFiles_, index), inComment);
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            // A joined file begins: the game before ends as at an empty line,
            // and the file is read as alone.
            if (piece > 0) {
                // A comment still open when the joined file begins is closed there and told.
                if (!counting && inComment)
                    boardProblems_.push_back(
                        FormatText(Tx(TextId::fs_pbn_opencomment), {std::to_string(lineNo)}));
                inComment = false;
                // A mark of the file's own encoding may have been pasted;
                // not one that begins a line after a whole game, as "cat"
                // joins a file to one that ends without an empty line.
                if (!counting && !pieces[piece].NewEncoding && bounds.Begun() &&
                    !(pieces[piece].BeginsLine && bounds.Whole()))
                    boardProblems_.push_back(
                        FormatText(Tx(TextId::fs_pbn_markingame), {std::to_string(lineNo)}));
                if (!follow(bounds.EndAt(lineNo))) return boards;
                // Read as alone, the joined file has no board before it.
                bounds = {};
                if (!counting) StartFile();
            }
            const std::string line = Trim(pieces[piece].Text);
            if (line.empty() && !inComment) {
                // An empty line ends the game only when it is not split by a join, and never
                // inside a comment.
                if (pieces.size() == 1 && !follow(bounds.EndAt(lineNo))) return boards;
                continue;
            }
            // inComment carries a comment's state from line to line.
            const TPbnLine scan = ScanPbnLine(line, inComment);
            inComment = scan.InComment;
            for (const TPbnItem& item : scan.Items) {
                // Text tells the bounds that held tags were repeated, then goes to the open
                // auction or play section. Text outside any section is checked as stray.
                if (!item.IsTag()) {
                    follow(bounds.Text());
                    if (counting) continue;
                    if (inAuction) AddSectionText(AuctionLines, item.Value, lineNo);
                    if (inPlay) AddSectionText(PlayLines, item.Value, lineNo);
                    if (!inSection) TellStrayText(item.Value, lineNo);
                    continue;
                }
                // A Note counts as text for the bounds and does not close the auction. It is kept
                // only while the auction section is open.
                if (SameText(item.Name, "Note")) {
                    follow(bounds.Text());
                    if (inAuction && !counting) AddNote(item.Value, lineNo);
                    continue;
                }
                inAuction = inPlay = false;
                // A section tag whose text is not read still marks its lines as belonging to it,
                // so they are not told as stray.
                inSection = PbnSectionKind(item.Name) != 0;
                const tPBNKey key = PbnKeyOfName(item.Name);
                // Tags the reader does not store only mark the game as begun.
                if (!isAccepted(key)) {
                    bounds.OtherTag();
                    continue;
                }
                if (!follow(bounds.Tag({key, item.Value, lineNo}))) return boards;
            }
            // The bounds are told before the board is marked faulty. When the open tag starts the
            // next game, the game before ends first and ResetBoard clears its flag, so the fault
            // falls on the new game.
            if (scan.Unclosed) {
                const tPBNKey key = PbnKeyOfName(scan.UnclosedName);
                if (!follow(bounds.Unclosed(isAccepted(key) ? key : tpData, lineNo))) return boards;
                if (!counting) {
                    boardProblems_.push_back(
                        FormatText(Tx(TextId::fs_pbn_unclosedtag), {std::to_string(lineNo)}));
                    boardFaulty_ = true;
                    // The soft-break line is kept only when the tag is left open on the line's
                    // last piece and the raw line ends in a soft break.
                    if (piece + 1 == pieces.size() && EndsInSoftBreak(Lines[index]) &&
                        !softBreakLine_)
                        softBreakLine_ = static_cast<std::size_t>(lineNo);
                }
            }
            // An auction or play token cut at the line's end, as judged with the next raw line,
            // also counts as a soft break.
            if (!counting && (inAuction || inPlay) && piece + 1 == pieces.size() &&
                !softBreakLine_ &&
                PbnSectionTokenCut(line, scan, inAuction,
                                   index + 1 < Lines.size() ? Lines[index + 1] : ""))
                softBreakLine_ = static_cast<std::size_t>(lineNo);
        }
        // commentCuts_ says this open comment never closes, so it is taken to end with the line.
        if (inComment && commentCuts_.EndsWith(index)) {
            // No "}" follows: the comment ends with its line, and the
            // games after it are read.
            inComment = false;
            if (!counting)
                boardProblems_.push_back(
                    FormatText(Tx(TextId::fs_pbn_opencomment), {std::to_string(lineNo)}));
        }
    }
    // The end of the file counts as line count + 1, as EndAt expects.
    follow(bounds.EndAt(static_cast<int>(Lines.size()) + 1));
    // A problem after the last game (a comment there never closed) has no
    // board to be told with.
    if (!counting) {
        // Problems left after the last game carry the line count + 1 instead of a game's end line.
        for (const std::string& problem : boardProblems_)
            problems_.push_back(FormatText(Tx(TextId::fs_pbn_boarderror),
                                           {std::to_string(Lines.size() + 1), problem}));
        boardProblems_.clear();
    }
    return boards;
}

// Without a port the import never stops. Otherwise it checks at most once per MillisecondsPerTurn:
// it updates progress, processes events, and stops when Escape was pressed.
bool TPbnReader::KeepGoing() {
    if (!port_) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextTurn_) return true;
    nextTurn_ = now + std::chrono::milliseconds(MillisecondsPerTurn);
    if (progress_) progress_->Position(boardsInFile_);
    port_->ProcessEvents();
    stopped_ = port_->EscapePressed();
    return !stopped_;
}

// A value over the limit is told with its tag and limit and makes the board faulty, so the board
// is refused.
bool TPbnReader::Fits(const std::string& tag, const std::string& value, std::size_t limit,
                      int line) {
    if (value.size() <= limit) return true;
    boardProblems_.push_back(FormatText(Tx(TextId::fs_pbn_longvalue),
                                        {std::to_string(line), tag, std::to_string(limit)}));
    boardFaulty_ = true;
    return false;
}

void TPbnReader::AddNote(const std::string& value, int line) {
    if (Fits("Note", value, kMaxPbnTagValue, line)) NoteLines.push_back({value, line});
}

void TPbnReader::AddSectionText(std::vector<TSectionLine>& section, const std::string& text,
                                int line) {
    // A line is one trick of the play, however comments split it.
    if (!section.empty() && section.back().Line == line)
        section.back().Text += " " + text;
    else
        section.push_back({text, line});
}

// Each game starts from the inherited values and with no problems or fault.
void TPbnReader::ResetBoard() {
    AuctionLines.clear();
    PlayLines.clear();
    NoteLines.clear();
    notes_.clear();
    Current = Inherited;
    currentLine_ = inheritedLine_;
    fromFile_ = inheritedFromFile_;
    boardProblems_.clear();
    boardFaulty_ = false;
}

void TPbnReader::StoreTag(tPBNKey key, std::string value, int line) {
    if (!isAccepted(key)) return;
    const auto k = static_cast<std::size_t>(key);
    // "#": the value the games before gave the tag, whether they made a board
    // or gave only the event's tags; none where they gave none.
    if (value == "#") {
        fromFile_[k] = true;
        Current[k] = given_[k];
        currentLine_[k] = givenLine_[k];
        return;
    }
    // The "#" check uses the raw value, so only exactly "#" means that. Example: "##Teams" is
    // stored as "Teams" and carried to the games after it.
    bool inherit = isInherited(key);
    if (value.starts_with("##")) {
        value.erase(0, 2);
        inherit = true;
    }
    // A value too long refuses the board of its game and is kept by none, so
    // the games after it keep their boards with the values given before.
    if (!Fits(PBNKeyNames[key], value, valueLimit(key), line)) return;
    fromFile_[k] = true;
    // "?" means unknown and is stored as empty, so Absent and ValidateBoard treat it as not given.
    if (value == "?") value.clear();
    // A date that cannot be normalized is told and cleared, but the board is not refused.
    if (key == tpDate) {
        if (const auto date = NormalizePbnDate(value)) {
            value = *date;
        } else {
            boardProblems_.push_back(
                FormatText(Tx(TextId::fs_pbn_baddate), {std::to_string(line), QuotedValue(value)}));
            value.clear();
        }
    }
    Current[k] = value;
    currentLine_[k] = line;
    // given_ records every stored value, inherited or not, for a later "#".
    given_[k] = value;
    givenLine_[k] = line;
    if (inherit) {
        Inherited[k] = value;
        inheritedLine_[k] = line;
        inheritedFromFile_[k] = true;
    }
}

// A line of 0 marks a value not given by the file.
std::string TPbnReader::LineOf(tPBNKey key) const {
    return std::to_string(currentLine_[static_cast<std::size_t>(key)]);
}

// A tag counts as absent when the file has not given it, even if a default fills it, or when its
// value is empty.
bool TPbnReader::Absent(tPBNKey key) const {
    return !fromFile_[static_cast<std::size_t>(key)] || Current[key].empty();
}

// Fills in a board's number, dealer and vulnerability from the game itself, from the board before
// at another table, or from the board's place in the file.
void TPbnReader::NumberBoard() {
    int number = 0;
    // A number that is not a whole number is unknown, as "?" is; one that
    // says so ("None", empty) is no fault, any other is told.
    const std::string given = Current[tpBoard];
    const int givenLine = currentLine_[tpBoard];
    // Example: "None", "" and "3a" are all cleared, but only "3a" is told, in the message chosen
    // below.
    const bool notNumber = !TryTextToInt(given, number);
    if (notNumber) Current[tpBoard].clear();
    // The auction starts with the dealer.
    if (const auto seat = NormalizeSeat(Current[tpAuction]); Absent(tpDealer) && seat) {
        Current[tpDealer] = *seat;
        currentLine_[tpDealer] = currentLine_[tpAuction];
        fromFile_[tpDealer] = true;
    }
    // The board before at another table: a game that gives its deal, or
    // gives no deal but what was played (a game of nothing else is no table).
    const bool givesPlay = std::any_of(kPbnPlayedKeys.begin(), kPbnPlayedKeys.end(),
                                       [this](tPBNKey key) { return !Absent(key); });
    const bool noDeal = Current[tpDeal].empty();
    // Another table needs a board before it, plus either no deal and something played, or the same
    // deal as that board.
    const bool otherTable =
        hasPrevious_ && (noDeal ? givesPlay : SameDeal(Current[tpDeal], Previous[tpDeal]));
    // Only absent keys are copied, so the game's own values stay.
    const auto takePrevious = [this] {
        for (tPBNKey key : {tpBoard, tpDealer, tpVulnerable, tpDeal}) {
            if (!Absent(key)) continue;
            Current[key] = Previous[key];
            currentLine_[key] = previousLine_[key];
            fromFile_[key] = true;
        }
    };
    // How the board got its number, for the message on a number that is none.
    TextId numbered = TextId::fs_pbn_boardnotnumber;
    // Example: when the last numbered board was 7, an unnumbered game that is not another table
    // becomes board 8. Another table takes the number of the board before it instead.
    if (Absent(tpBoard)) {
        if (otherTable) {
            numbered = noDeal ? TextId::fs_pbn_boardnotnumbernodeal
                              : TextId::fs_pbn_boardnotnumbersamedeal;
            takePrevious();
        } else {
            if (lastBoardNumber_ == 0) numbered = TextId::fs_pbn_boardnotnumberfirst;
            Current[tpBoard] = std::to_string(lastBoardNumber_ + 1);
            currentLine_[tpBoard] = 0;
            fromFile_[tpBoard] = true;
        }
    } else if (int previousNumber = 0;
               noDeal && otherTable && TryTextToInt(Current[tpBoard], number) &&
               TryTextToInt(Previous[tpBoard], previousNumber) && number == previousNumber) {
        // The number of the board before, with what was played and no deal.
        takePrevious();
    }
    if (notNumber && !given.empty() && !SameText(given, "None"))
        boardProblems_.push_back(FormatText(
            Tx(numbered), {std::to_string(givenLine), QuotedValue(given), Current[tpBoard]}));
    // Unreadable numbers and numbers below 1 leave dealer and vulnerability as they are, and do
    // not move lastBoardNumber_.
    if (!TryTextToInt(Current[tpBoard], number) || number < 1) return;
    lastBoardNumber_ = number;
    if (Absent(tpDealer)) {
        Current[tpDealer] = SeatLetterTable[static_cast<std::size_t>(DealerOfBoard(number))];
        currentLine_[tpDealer] = 0;
    }
    if (Absent(tpVulnerable)) {
        Current[tpVulnerable] = VulTextTable[static_cast<std::size_t>(VulOfBoard(number))];
        currentLine_[tpVulnerable] = 0;
    }
}

// A game that makes no board only has its problems told. A faulty board skips BuildBoard and is
// not stored. Previous is set even for a refused board, so a following table can still take its
// deal.
void TPbnReader::FinishBoard(int endLine, bool isBoard) {
    bool store = false;
    if (isBoard) {
        ++boardsInFile_;
        NumberBoard();
        std::optional<std::string> refused;
        if (!boardFaulty_) refused = BuildBoard();
        if (refused) boardProblems_.push_back(*refused);
        store = !boardFaulty_ && !refused;
    }
    for (const std::string& problem : boardProblems_)
        problems_.push_back(
            FormatText(Tx(TextId::fs_pbn_boarderror), {std::to_string(endLine), problem}));
    if (store) {
        // Each stored board gets the next sequence id after the last one.
        Board->sequenceid = ++SequenceNo;
        Boards.InsertBoard();
        Boards.SaveBoard(true);
        ++boardsRead_;
    }
    if (isBoard) {
        Previous = Current;
        previousLine_ = currentLine_;
        hasPrevious_ = true;
    }
    ResetBoard();
}

// Validation runs first because it normalizes the dealer and declarer that the auction and play
// grids are placed by. The callback runs after the board is filled; when it returns false, the
// board is refused with the deal message.
std::optional<std::string> TPbnReader::BuildBoard() {
    if (auto refused = ValidateBoard()) return refused;
    IndexNotes();
    if (auto refused = ReadAuction()) return refused;
    if (auto refused = ReadPlay()) return refused;
    TagsToBoard();
    if (Callback && !Callback(0))
        return FormatText(Tx(TextId::fs_pbn_dealunreadable),
                          {LineOf(tpDeal), QuotedValue(Current[tpDeal])});
    return std::nullopt;
}

// Normalizes Current in place. Returns the first fault found, or nothing when the board can be
// built.
std::optional<std::string> TPbnReader::ValidateBoard() {
    const auto missing = [](tPBNKey key) {
        return FormatText(Tx(TextId::fs_pbn_missingtag), {PBNKeyNames[key]});
    };
    const auto bad = [this](TextId text, tPBNKey key) {
        return FormatText(Tx(text), {LineOf(key), QuotedValue(Current[key])});
    };
    if (Current[tpBoard].empty()) return missing(tpBoard);
    int board = 0;
    if (!TryTextToInt(Current[tpBoard], board) || !PbnValueFits(tpBoard, Current[tpBoard]))
        return bad(TextId::fs_pbn_badboard, tpBoard);
    for (tPBNKey key : kRequiredKeys)
        if (Current[key].empty()) return missing(key);

    const auto vulnerable = NormalizeVulnerable(Current[tpVulnerable]);
    if (!vulnerable) return bad(TextId::fs_pbn_badvulnerable, tpVulnerable);
    Current[tpVulnerable] = *vulnerable;
    const auto declarer = NormalizeSeat(Current[tpDeclarer]);
    if (!Current[tpDeclarer].empty() && !declarer)
        return bad(TextId::fs_pbn_baddeclarer, tpDeclarer);
    // An absent declarer stays empty. A given one is stored in normalized form.
    Current[tpDeclarer] = declarer.value_or("");
    const auto dealer = NormalizeSeat(Current[tpDealer]);
    if (!dealer) return bad(TextId::fs_pbn_baddealer, tpDealer);
    Current[tpDealer] = *dealer;

    int result = 0;
    if (!Current[tpResult].empty()) {
        const auto tricks = NormalizeResult(Current[tpResult]);
        if (!tricks) return bad(TextId::fs_pbn_badresult, tpResult);
        result = *tricks;
    }
    if (!Current[tpContract].empty()) {
        const auto contract = NormalizeContract(Current[tpContract]);
        if (!contract) return bad(TextId::fs_pbn_badcontract, tpContract);
        Current[tpContract] = *contract;
    }
    if (auto fault = ValidateDeal()) return fault;

    // The score of the contract played replaces any Score tag.
    if (!Current[tpContract].empty() && !Current[tpResult].empty() && declarer) {
        const THand seat = HandFromString(*declarer);
        const bool vul = IsVulnerable(VulFromText(Current[tpVulnerable]), seat);
        Current[tpScore] =
            "NS " +
            std::to_string(ContractScore(ContractFromText(Current[tpContract]), seat, result, vul));
    }
    return std::nullopt;
}

// A readable deal is rewritten from North in canonical form. Each fault becomes a message with the
// deal's line.
std::optional<std::string> TPbnReader::ValidateDeal() {
    const std::string line = LineOf(tpDeal);
    deal_ = ReadPbnDeal(Current[tpDeal]);
    switch (deal_.Fault) {
    case TDealFault::None:
        Current[tpDeal] = PBNDealFromMasks(North, deal_.Masks);
        return std::nullopt;
    case TDealFault::CardCount:
        return FormatText(Tx(TextId::fs_pbn_dealcount),
                          {line, seatName(deal_.Seat), std::to_string(deal_.Count)});
    case TDealFault::Duplicate:
        return FormatText(Tx(TextId::fs_pbn_dealtwice), {line, cardText(deal_.Card)});
    case TDealFault::UnknownHands:
        return FormatText(Tx(TextId::fs_pbn_dealunknown), {line, std::to_string(deal_.Count)});
    case TDealFault::Unreadable:
        break;
    }
    return FormatText(Tx(TextId::fs_pbn_dealunreadable), {line, QuotedValue(Current[tpDeal])});
}

// Notes are "number:text". A note without a colon or a whole number is skipped, and the first note
// of a number wins. An empty text becomes "-".
void TPbnReader::IndexNotes() {
    notes_.clear();
    for (const TSectionLine& note : NoteLines) {
        const auto colon = note.Text.find(':');
        int k = 0;
        if (colon == std::string::npos || !TryTextToInt(note.Text.substr(0, colon), k) ||
            notes_.contains(k))
            continue;
        std::string text = withoutControls(note.Text.substr(colon + 1));
        notes_.emplace(k, text.empty() ? "-" : std::move(text));
    }
}

// "-" stands for a note number that has no text.
std::string TPbnReader::NoteText(int number) const {
    const auto note = notes_.find(number);
    return note == notes_.end() ? "-" : note->second;
}

std::optional<std::string> TPbnReader::ReadAuction() {
    // The tag's own value (the first caller) is no auction.
    Current[tpAuction].clear();
    if (AuctionLines.empty()) return std::nullopt;
    TAuctionArray calls, notes;
    const int dealer = HandFromString(Current[tpDealer]);
    int cells = 0;
    int lastCall = -1;
    // Maps a cell index to row index / 4 and column (dealer + index) % 4. Example: with dealer 2,
    // index 5 lands in row 1, column 3.
    const auto cell = [&](int index, TAuctionArray& grid) -> std::string& {
        return grid[static_cast<std::size_t>(index / SeatCount)]
                   [static_cast<std::size_t>((dealer + index) % SeatCount)];
    };
    // The calls as the game store reads them, the first seat first: once they
    // end the auction, later lines hold no calls of it.
    std::vector<std::string> made{Current[tpDealer]};
    bool ended = false; // by "AP" or the end mark "*"
    for (const TSectionLine& line : AuctionLines) {
        if (ended || AuctionFinished(made)) {
            TellStrayText(line.Text, line.Line);
            continue;
        }
        const auto tooLong =
            FormatText(Tx(TextId::fs_pbn_longauction), {std::to_string(line.Line)});
        // "-" and "+" take a cell without being a call. lastCall marks the last real call, which
        // notes attach to.
        const auto place = [&](const std::string& call) {
            if (cells == kAuctionCells) return false;
            cell(cells, calls) = call;
            if (!call.empty()) {
                lastCall = cells;
                made.push_back(call);
            }
            ++cells;
            return true;
        };
        for (std::string_view raw : PbnTokens(line.Text)) {
            const TPbnToken token = SplitPbnToken(raw);
            const std::string core = AsciiUpper(token.Core);
            // Example: "1H P AP" has one trailing pass after a bid, so two passes are added to
            // make three. Without any bid, passes are added up to four.
            if (core == "AP") {
                // All pass: the passes that end the auction.
                bool bid = false;
                int passes = 0;
                for (int i = 0; i < cells; ++i) {
                    const std::string& call = cell(i, calls);
                    if (call == "P") {
                        ++passes;
                    } else {
                        passes = 0;
                        bid = bid || !call.empty();
                    }
                }
                for (int i = passes; i < (bid ? 3 : 4); ++i)
                    if (!place("P")) return tooLong;
                ended = true;
            } else if (core == "*") {
                ended = true;
            } else if (core == "-" || core == "+") {
                if (!place("")) return tooLong;
            } else if (!core.empty()) {
                // A token that is not a call refuses the board.
                const auto call = NormalizeCall(core);
                if (!call)
                    return FormatText(Tx(TextId::fs_pbn_badcall),
                                      {std::to_string(line.Line), QuotedValue(raw)});
                if (!place(*call)) return tooLong;
            }
            // Each note number of the token overwrites the same cell, so the last one stays.
            if (lastCall >= 0)
                for (int number : token.Notes)
                    cell(lastCall, notes) = NoteText(number);
            if (ended) break;
        }
    }
    Current[tpAuction] = TBoardData::AuctionToText(calls, notes);
    return std::nullopt;
}

void TPbnReader::TellStrayText(const std::string& text, int line) {
    if (PbnStrayText(text))
        boardProblems_.push_back(
            FormatText(Tx(TextId::fs_pbn_straytext), {std::to_string(line), QuotedValue(text)}));
}

// Play is read the same way as the auction: the lead comes from the hand after the declarer, and
// cards fill the grid trick by trick.
std::optional<std::string> TPbnReader::ReadPlay() {
    Current[tpPlay].clear();
    if (PlayLines.empty()) return std::nullopt;
    TPlayArray play;
    const int leader = NextHand(HandFromString(Current[tpDeclarer]));
    const std::size_t cells = play.size() * SeatCount;
    // The cards run on over the lines, four to a trick, however many a line
    // holds: the game store reads them so. After the end mark "*" or the 13th
    // trick, later text holds no cards of the play.
    std::size_t position = 0;
    bool ended = false;
    for (const TSectionLine& line : PlayLines) {
        const auto tokens = PbnTokens(line.Text);
        if (ended || position == cells) {
            TellStrayText(line.Text, line.Line);
            continue;
        }
        // A line whose last token starts with "*" ends the play, but its cards are still read.
        ended = !tokens.empty() && tokens.back().starts_with('*');
        if (tokens.size() == 1 && tokens[0] == "*") continue;
        for (std::size_t at = 0; at < tokens.size(); ++at) {
            const std::string_view raw = tokens[at];
            // Once 13 tricks are full, the rest of the line is checked as stray text.
            if (position == cells) {
                std::string rest(raw);
                for (std::size_t after = at + 1; after < tokens.size(); ++after)
                    rest += " " + std::string(tokens[after]);
                TellStrayText(rest, line.Line);
                break;
            }
            const std::string core = SplitPbnToken(raw).Core;
            if (core.empty()) continue;
            // A token made only of "-", "+" or "*" takes a card's position without giving a card.
            if (core.find_first_not_of("-+*") == std::string::npos) {
                ++position;
                continue;
            }
            const auto card = NormalizeCard(core);
            if (!card)
                return FormatText(Tx(TextId::fs_pbn_badcard),
                                  {std::to_string(line.Line), QuotedValue(raw)});
            // Example: with leader 1, position 6 is trick 1, seat 3.
            const auto seat = (static_cast<std::size_t>(leader) + position) % SeatCount;
            play[position / SeatCount][seat] = *card;
            ++position;
        }
    }
    Current[tpPlay] = TBoardData::PlayToText(play);
    return std::nullopt;
}

// The board is cleared except for its project id, so nothing of the game before it remains.
void TPbnReader::TagsToBoard() {
    TBoardData& board = *Board;
    const std::uint32_t projectId = board.projectid;
    board = TBoardData{};
    board.projectid = projectId;
    board.dealer = Current[tpDealer];
    board.deal = Current[tpDeal];
    // The number was already checked in ValidateBoard, so the result of the parse is not needed.
    TryTextToInt(Current[tpBoard], board.boardnumber);
    board.vulnerability = Current[tpVulnerable];
    board.event = Current[tpEvent];
    board.site = Current[tpSite];
    board.date = Current[tpDate];
    board.west = Current[tpWest];
    board.north = Current[tpNorth];
    board.east = Current[tpEast];
    board.south = Current[tpSouth];
    board.scoring = Current[tpScoring];
    // The room is stored as "Open", "Closed" or empty, by its first letter.
    board.room = TPbnGameBounds::RoomName(Current[tpRoom]);
    board.declarer = Current[tpDeclarer];
    board.contract = Current[tpContract];
    // The lead played at the table; ddleads holds the lead analysis only.
    board.lead = Current[tpDDLead];
    TryTextToInt(Current[tpResult], board.result);
    board.auction = Current[tpAuction];
    board.play = Current[tpPlay];
    board.score = Current[tpScore];
    const int declarer = HandFromString(Current[tpDeclarer]);
    // With no ScoreIMP tag the IMP score is 0. NormalizeScoreIMP is told whether the declarer sits
    // East or West.
    board.scoreimp =
        Current[tpScoreIMP].empty()
            ? 0
            : NormalizeScoreIMP(Current[tpScoreIMP], declarer == East || declarer == West);
}

} // namespace rq
