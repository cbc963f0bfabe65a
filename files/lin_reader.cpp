// Scanning a LIN file into tags and the handlers of the tags that describe the
// event, the players and the board. The end of a board (contract, play,
// result, scores) is in lin_board.cpp.

#include "files/lin_reader.h"

#include "engine/ascii_text.h"
#include "engine/call_codes.h"
#include "engine/card_codes.h"
#include "engine/comma_text.h"
#include "engine/deal_text.h"
#include "engine/numbers.h"
#include "engine/user_port.h"
#include "engine/utilities.h"
#include "files/fill_record.h"
#include "files/game_store.h"
#include "files/lin_words.h"
#include "files/quoted_value.h"
#include "files/score_text.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

namespace rq {
namespace {

constexpr std::size_t kMostPlayers = 8;
constexpr int kFullSuit = 32764; // ranks 2..14

// Seats in the order LIN lists hands and names.
constexpr std::array<int, SeatCount> kLinSeatOrder = {South, West, North, East};

bool isDateText(std::string_view text) {
    if (text.size() != 10 || text[4] != '.' || text[7] != '.') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The hands of a deal value after its dealer digit: split at commas, or, in
// the form without commas, before each "S" that begins a hand.
std::vector<std::string> dealHands(const std::string& text) {
    if (text.find(',') != std::string::npos) return SplitCommaTextStrict(text);
    std::vector<std::string> hands;
    for (char c : text) {
        if (c == 'S' || hands.empty()) hands.emplace_back();
        hands.back() += c;
    }
    return hands;
}

// The cards of a deal value by seat, as far as it gives them.
struct TLinHands {
    std::array<std::array<int, SuitCount>, SeatCount> Masks{};
    std::array<bool, SeatCount> Given{};
    // Characters that are neither suit letters nor ranks of a suit.
    std::string Junk;
    bool Duplicate = false;
    bool NoHand() const { return HandsGiven() == 0; }
    int HandsGiven() const {
        return static_cast<int>(std::count(Given.begin(), Given.end(), true));
    }
};

TLinHands readLinHands(const std::string& value) {
    TLinHands read;
    const std::vector<std::string> hands =
        dealHands(value.empty() ? std::string() : AsciiUpper(value.substr(1)));
    for (std::size_t h = 0; h < hands.size() && h < kLinSeatOrder.size(); ++h) {
        const auto seat = static_cast<std::size_t>(kLinSeatOrder[h]);
        int suit = -1;
        for (char c : hands[h]) {
            const std::size_t suitIndex = std::string_view("CDHS").find(c);
            if (suitIndex != std::string::npos) {
                suit = static_cast<int>(suitIndex);
                continue;
            }
            const int bit = RankFromChar(c) == 0 ? 0 : 1 << RankFromChar(c);
            if (bit == 0 || suit < 0) {
                if (c != '-' && c != ' ') read.Junk += c;
                continue;
            }
            for (const auto& other : read.Masks)
                if (other[static_cast<std::size_t>(suit)] & bit) read.Duplicate = true;
            read.Masks[seat][static_cast<std::size_t>(suit)] |= bit;
            read.Given[seat] = true;
        }
    }
    return read;
}

// The tags of a board's title, vulnerability, players and heading.
bool isBoardTag(std::string_view name) {
    return name == "ah" || name == "sv" || name == "pn" || name == "rh";
}

// A tag name, in lower case: two letters. Tags that LIN does not have are
// read and passed over.
bool isTagName(std::string_view name) {
    return name.size() == 2 &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

void ReadLinLines(TDealFileLines& file, TBDB& store, const std::string& fileName,
                  const std::string& gameDate, TFillRecord& record) {
    TLinReader(store, record, fileName, gameDate).Read(file);
}

TLinReader::TLinReader(TBDB& store, TFillRecord& record, std::string fileName, std::string gameDate)
    : store_(store), record_(record), fileName_(std::move(fileName)),
      gameDate_(std::move(gameDate)) {}

void TLinReader::Read(TDealFileLines& file) {
    TBDB::ResetGameTags(record_);
    TryTextToInt(store_.GetLastID(), firstGameNumber_);
    gameNumber_ = firstGameNumber_;
    gameID_ = std::to_string(gameNumber_);

    const std::vector<std::string>& lines = file.Lines;
    for (lineIndex_ = 0; lineIndex_ < lines.size() && !failed_; ++lineIndex_) {
        // A file in another encoding begins where it stands: the file before
        // ends there, and the text it left open with it.
        const std::string_view line = lines[lineIndex_];
        std::size_t start = 0;
        for (const TTextPlace& join : JoinsOnLine(file.JoinedFiles, lineIndex_)) {
            if (!join.NewEncoding || join.Column == 0) continue;
            ReadPiece(lines, line.substr(start, join.Column - start), true);
            start = join.Column;
        }
        const bool fileEnds =
            lineIndex_ + 1 == lines.size() || NewEncodingAt(file.JoinedFiles, lineIndex_ + 1);
        ReadPiece(lines, line.substr(start), fileEnds);
    }
    if (failed_) return; // the store has shown why and rolled back
    if (!commandRead_) {
        // Text or bytes of another kind, not one game of them.
        store_.Port().ShowMessage(FormatText(Tx(TextId::fs_linnocommand), {fileName_}));
        return;
    }
    if (lineIndex_ > 0) --lineIndex_;

    // A file without board headers still yields its one board.
    if (!dealPerGame_ && !boardOpen_) LinBoardHeader("o1", true);
    if (boardOpen_) LinFinishBoard();
    ReportBoardErrors(); // those of a file that began no board
    if (!held_.empty() && !failed_) {
        // Tags after the last board's play that no board follows (a file cut
        // off, or a heading of the next page) make no board of their own; the
        // first of them is the board tag that began the holding. They are told
        // under the board their title names, if they give one.
        const THeldTag& tag = held_.front();
        int board = boardsRead_ + 1;
        for (const THeldTag& held : held_) {
            if (held.Name != "ah") continue;
            if (const auto number = LinHeadingNumber(held.Value)) {
                board = *number;
                break;
            }
        }
        errors_.Add(std::to_string(board),
                    Tx(TextId::fs_linnodeal) + QuotedValue(tag.Name + "|" + tag.Value),
                    static_cast<int>(tag.Line) + 1);
        held_.clear();
    }
    if (failed_ || !store_.WriteGame(gameID_, record_, true)) return;
    for (int game : refusedGames_)
        if (!store_.DeleteGame(std::to_string(game), record_)) return;
    if (!store_.Commit()) return;
    std::string notice = store_.ReadNotice;
    if (softBreakLine_) AddNotice(notice, SoftBreakNotice(*softBreakLine_, fileName_));
    errors_.Report(store_.Port(), fileName_, store_.StorePath().parent_path(), notice);
}

void TLinReader::ReadPiece(const std::vector<std::string>& lines, std::string_view text,
                           bool fileEnds) {
    // What the buffer holds already has no "|": only the new text is searched.
    const std::size_t searched = buffer_.size();
    buffer_ += text;
    std::size_t start = 0;
    for (std::size_t bar = buffer_.find('|', searched); bar != std::string::npos && !failed_;
         bar = buffer_.find('|', start)) {
        std::string piece = buffer_.substr(start, bar - start);
        start = bar + 1;
        if (nameNext_) {
            // A tag name holds no blank: blanks around it are no part of it.
            std::string name = AsciiLower(Trim(piece));
            if (!isTagName(name)) {
                // A stray "|", or text that is no tag: passed over, so
                // the tags after it keep their names and values.
                AddLinError(TextId::fs_linnotname, piece.empty() ? "|" : piece);
                continue;
            }
            NoteTagName(piece);
            pendingName_ = std::move(name);
            nameNext_ = false;
        } else {
            nameNext_ = true;
            DispatchLinTag(pendingName_, piece);
        }
    }
    if (failed_) return;
    buffer_.erase(0, start);
    // A value cut by many line ends grows long: read no more of it than
    // its first character that is no blank.
    const bool blank = IsBlank(buffer_);
    // Text that a line ending in "=" cuts, as a mail program wraps lines.
    const auto noteSoftBreak = [this, text] {
        if (!softBreakLine_ && EndsInSoftBreak(text)) softBreakLine_ = lineIndex_ + 1;
    };
    if (!nameNext_) {
        switch (fileEnds ? TLineEnd::Closes : ValueAtLineEnd(lines)) {
        case TLineEnd::Closes:
            // As a "|" would (a line "pg|" that lost its last bar too).
            nameNext_ = true;
            DispatchLinTag(pendingName_, LinValueBeforeLineEnd(buffer_));
            buffer_.clear();
            break;
        case TLineEnd::EndsParagraph:
            // Commentary goes on after an empty line as a comment of its own.
            if (!blank) DispatchLinTag(pendingName_, buffer_);
            buffer_.clear();
            break;
        case TLineEnd::GoesOn:
            // Commentary goes on over line ends as written text does. A value
            // whose bar begins the next line (an alert "=15-17=") has no rest
            // there for an "=" to have cut.
            if (!blank && pendingName_ != "nt" && !Trim(lines[lineIndex_ + 1]).starts_with('|'))
                noteSoftBreak();
            if (blank)
                buffer_.clear();
            else if (LinValueHasShape(pendingName_))
                buffer_ = LinValueBeforeLineEnd(buffer_);
            break;
        }
    } else if (blank) {
        // Blanks at the end of a line are neither a name nor a value.
        buffer_.clear();
    } else if (fileEnds) {
        // Text after the last "|" of the file is commentary.
        DispatchLinTag("nt", buffer_);
        buffer_.clear();
    } else if (StartsWithLinTagName(lines[lineIndex_ + 1], tagsInCapitals_) ||
               EmptyLine(lines, lineIndex_ + 1)) {
        // Text at the end of a line that a tag or an empty line follows is
        // no part of a name the next line goes on with: a tag name there
        // is a tag without a value, other text is passed over.
        const std::string name = AsciiLower(Trim(buffer_));
        if (isTagName(name)) {
            NoteTagName(buffer_);
            DispatchLinTag(name, "");
        } else {
            noteSoftBreak();
            AddLinError(TextId::fs_linnotname, buffer_);
        }
        buffer_.clear();
    } else {
        // A name cut by a line end goes on in the next line; a name holds
        // no blank, so blanks before the line end are no part of it.
        noteSoftBreak();
        buffer_ = LinValueBeforeLineEnd(buffer_);
    }
}

bool TLinReader::EmptyLine(const std::vector<std::string>& lines, std::size_t line) const {
    if (line >= lines.size() || !Trim(lines[line]).empty()) return false;
    // A line of blanks that text follows is the blank of a value that
    // "fold -s" cut where the blank fell at the line end.
    const std::size_t next = line + 1;
    return lines[line].empty() || next >= lines.size() || Trim(lines[next]).empty() ||
           StartsWithLinTagName(lines[next], tagsInCapitals_);
}

TLinReader::TLineEnd TLinReader::ValueAtLineEnd(const std::vector<std::string>& lines) const {
    const std::size_t next = lineIndex_ + 1;
    if (next >= lines.size()) return TLineEnd::Closes;
    // A line of blanks that a tag follows may be the blank of a value that
    // "fold -s" cut, or stand between tags: the text after it tells.
    const bool blanks = Trim(lines[next]).empty() && !lines[next].empty() &&
                        next + 1 < lines.size() &&
                        StartsWithLinTagName(lines[next + 1], tagsInCapitals_);
    if (EmptyLine(lines, next) && !blanks)
        return pendingName_ == "nt" ? TLineEnd::EndsParagraph : TLineEnd::Closes;
    // A value cut by a line end goes on in the next line. Where that line
    // begins with two letters and a bar that are a tag name, they are the
    // value's rest or a tag: the text after them tells.
    if (!blanks && !StartsWithLinTagName(lines[next], tagsInCapitals_)) return TLineEnd::GoesOn;
    return LinValueGoesOnBeforeTagName(lines, next, pendingName_, buffer_, tagsInCapitals_)
               ? TLineEnd::GoesOn
               : TLineEnd::Closes;
}

void TLinReader::NoteTagName(std::string_view written) {
    const std::string name = Trim(written);
    if (!IsLinTagName(AsciiLower(name))) return;
    commandRead_ = true;
    if (name == AsciiUpper(name)) tagsInCapitals_ = true;
}

void TLinReader::DispatchLinTag(const std::string& name, const std::string& value) {
    if (firstTag_.Name.empty()) firstTag_ = {name, value, lineIndex_};
    if (!held_.empty() || (isBoardTag(name) && HoldsBoardTag(name))) {
        // Whose the held tags are: the next board's at its header or deal, the
        // board's own at its calls, play or claim; anything else waits.
        const bool nextBoard = name == "qx" || name == "md";
        const bool ownBoard = name == "mb" || name == "pc" || name == "mc" || name == "an";
        if (!nextBoard && !ownBoard) {
            held_.push_back({name, value, lineIndex_});
            return;
        }
        std::vector<THeldTag> held = std::exchange(held_, {});
        if (name == "qx") {
            HandleLinTag(name, value);
            ReplayTags(held);
            return;
        }
        // A deal that begins the next board takes the held tags with it.
        if (name == "md" && DealBeginsBoard())
            LinBoardHeader("o" + std::to_string(boardsRead_ + 1), true);
        ReplayTags(held);
    }
    HandleLinTag(name, value);
}

bool TLinReader::DealBeginsBoard() const {
    // Without headers a deal begins a board, unless the open board awaits its deal.
    return !dealPerGame_ && boardHeaders_ == 0 && (!boardOpen_ || boardHasDeal_);
}

bool TLinReader::HoldsBoardTag(const std::string& name) const {
    // A board's title, vulnerability, players and heading stand before its
    // deal or just after it: one given after the board's calls or play, or
    // given a second time (after the deal when there are no board headers),
    // may be the next board's.
    if (dealPerGame_ || !boardOpen_) return false;
    const bool played = !calls_.empty() || !cards_.empty() || claimMade_;
    const bool again = std::find(boardTags_.begin(), boardTags_.end(), name) != boardTags_.end();
    return (played || again) && (boardHeaders_ > 0 || boardHasDeal_);
}

void TLinReader::ReplayTags(const std::vector<THeldTag>& held) {
    const std::size_t line = lineIndex_;
    for (const THeldTag& tag : held) {
        if (failed_) break;
        lineIndex_ = tag.Line;
        HandleLinTag(tag.Name, tag.Value);
    }
    lineIndex_ = line;
}

void TLinReader::HandleLinTag(const std::string& name, const std::string& value) {
    if (isBoardTag(name)) boardTags_.push_back(name);
    if (name == "vg") {
        LinVugraph(value);
    } else if (name == "rs") {
        results_ = SplitCommaText(value);
    } else if (name == "pn") {
        LinPlayers(value);
    } else if (name == "nt") {
        if (!value.empty())
            (beforePlay_ ? commentBeforePlay_ : commentDuringPlay_).push_back(value);
    } else if (name == "qx") {
        LinBoardHeader(value, false);
    } else if (name == "md") {
        LinDeal(value);
    } else if (name == "sv") {
        LinVulnerability(value);
    } else if (name == "mb") {
        LinBid(value);
    } else if (name == "pc") {
        beforePlay_ = false;
        // The play keeps 13 tricks: the first card after them is told.
        if (cards_.size() == kCardsInPlay)
            AddLinError(TextId::fs_linlongplay, value);
        else if (!LinValueFits("pc", value))
            AddLinError(TextId::fs_lincard, value);
        cards_.push_back(Trim(value));
        boardHasContent_ = true;
    } else if (name == "mc") {
        LinClaim(value);
    } else if (name == "an") {
        LinExplanation(value);
    } else if (name == "ah") {
        LinBoardTitle(value);
    } else if (name == "pw") {
        LinPairNames(value);
    } else if (name == "mp") {
        LinScores(value);
    } else if (name == "mn") {
        if (eventName_.empty()) eventName_ = value;
    } else if (name == "cr") {
        dealPerGame_ = true;
    }
    // "pg", "st", "rh", "sa", "bn" and unknown tags carry nothing to keep.
}

void TLinReader::LinVugraph(const std::string& value) {
    constexpr std::size_t kItems = 9;
    std::vector<std::string> items = SplitCommaTextStrict(value);
    if (items.size() < kItems) items.resize(kItems, ".");
    eventName_ = items[0];
    segment_ = items[1];
    scoringLetter_ = items[2].empty() ? ' ' : AsciiUpper(items[2].substr(0, 1)).front();
    switch (scoringLetter_) {
    case 'I':
        scoringText_ = "IMP";
        break;
    case 'M':
    case 'P':
        scoringText_ = "MP";
        break;
    case 'B':
        scoringText_ = "BAM";
        break;
    default:
        scoringText_ = items[2];
        break;
    }
    teamNS_ = items[5];
    TryTextToInt(items[6], carryNS_);
    teamEW_ = items[7];
    TryTextToInt(items[8], carryEW_);
    if (items.size() > kItems) {
        const std::vector<std::string> extra(items.begin() + kItems, items.end());
        AddLinError(TextId::fs_linunknownvg, JoinCommaText(extra));
    }
}

void TLinReader::OpenGame() {
    gameNumber_ += kGameStep;
    gameID_ = std::to_string(gameNumber_);
    boardHasDeal_ = false;
}

void TLinReader::LinBoardHeader(const std::string& value, bool implicit) {
    beforePlay_ = true;
    // A board begun only by a tag before its header is that header's board.
    const bool reuse = boardOpen_ && implicitBoard_ && !boardHasContent_;
    if (boardOpen_ && !reuse) LinFinishBoard();
    if (failed_) return;

    std::string header = value;
    if (const std::size_t comma = header.find(','); comma != std::string::npos && comma >= 1)
        header.erase(comma);
    if (!reuse) {
        ++boardsRead_;
        heading_.reset();
        unnumberedHeading_.reset();
    }
    if (!implicit) {
        ++boardHeaders_;
        header_ = value;
        headerLine_ = lineIndex_;
    }
    // The board's number: its header's, else its heading's (one given
    // before the header of the first board), else its place in the file.
    headerNumber_ = implicit ? std::nullopt : LinBoardHeaderNumber(value);
    boardNumber_ = headerNumber_ ? *headerNumber_ : heading_ ? heading_->Number : boardsRead_;
    if (headerNumber_ && heading_) CompareHeading();
    if (!dealPerGame_ && !reuse) OpenGame();

    boardOpen_ = true;
    implicitBoard_ = implicit;
    if (!reuse) {
        boardHasContent_ = boardHasDeal_ = false;
        dealer_ = DealerOfBoard(boardNumber_);
        vul_ = VulOfBoard(boardNumber_);
    }
    room_ = !header.empty() && (header[0] == 'c' || header[0] == 'C') ? "Closed" : "Open";
    claimMade_ = false;
    claimedTricks_ = -1;

    StoreLinTag("Event", eventName_.empty() ? "Rodizi Base Online" : eventName_);
    StoreLinTag("Site", "BBO");
    if (!segment_.empty()) {
        StoreLinTag("Round", segment_);
        if (isDateText(segment_)) gameDate_ = segment_;
    }
    if (!gameDate_.empty()) StoreLinTag("Date", gameDate_);
    boardName_ = std::to_string(boardNumber_);
    StoreLinTag("Board", boardName_);
    StoreLinTag("Room", room_);
    StoreLinTag("Scoring", scoringText_.empty() ? "IMP" : scoringText_);
    if (!teamNS_.empty()) StoreLinTag("TeamNS", teamNS_);
    if (!teamEW_.empty()) StoreLinTag("TeamEW", teamEW_);
    if (carryNS_ != 0 || carryEW_ != 0) {
        StoreLinTag("CarryOver", std::to_string(carryNS_) + "," + std::to_string(carryEW_));
        carryNS_ = carryEW_ = 0;
    }
}

void TLinReader::LinDeal(const std::string& value) {
    TLinHands hands = readLinHands(value);
    // Under a board header a deal is the header's board's: the board keeps
    // its first one, and another that gives cards of its own is told.
    const bool dealOfHeader = !dealPerGame_ && boardHeaders_ > 0;
    if (dealOfHeader && boardOpen_ && boardHasDeal_) {
        if (!hands.NoHand() && AsciiUpper(Trim(value)) != AsciiUpper(Trim(boardDeal_)))
            AddLinError(TextId::fs_linseconddeal, value);
        return;
    }
    if (dealPerGame_) {
        if (boardHasDeal_ || gameNumber_ <= firstGameNumber_) OpenGame();
    } else if (DealBeginsBoard()) {
        LinBoardHeader("o" + std::to_string(boardsRead_ + 1), true);
    }
    if (failed_) return;
    boardHasContent_ = true;
    boardHasDeal_ = true;
    boardDeal_ = value;
    // A deal is read from three hands at least: the fourth holds the rest.
    if (hands.NoHand()) {
        RefuseGame(TextId::fs_linnohand, value);
        return;
    }
    if (hands.HandsGiven() < SeatCount - 1) {
        RefuseGame(TextId::fs_linfewhands, value);
        return;
    }

    const char digit = value.front();
    if (digit >= '0' && digit <= '9' && (digit < '1' || digit > '4')) {
        RefuseGame(TextId::fs_lindealer, std::string(1, digit));
        return;
    }
    // 1 South, 2 West, 3 North, 4 East; no digit counts as 1.
    const int dealer = kLinSeatOrder[digit >= '1' && digit <= '4' ? digit - '1' : 0];

    auto& masks = hands.Masks;
    const auto& given = hands.Given;
    if (!hands.Junk.empty()) AddLinError(TextId::fs_lindealchars, hands.Junk);

    // The one hand not given holds the cards the others do not.
    if (std::count(given.begin(), given.end(), false) == 1) {
        const auto missing =
            static_cast<std::size_t>(std::find(given.begin(), given.end(), false) - given.begin());
        for (std::size_t suit = 0; suit < SuitCount; ++suit) {
            int held = 0;
            for (const auto& hand : masks)
                held |= hand[suit];
            masks[missing][suit] = kFullSuit & ~held;
        }
    }
    bool complete = !hands.Duplicate;
    for (const auto& hand : masks) {
        int cards = 0;
        for (int mask : hand)
            cards += std::popcount(static_cast<unsigned>(mask));
        if (cards != 13) complete = false;
    }

    // A board is kept only with its deal: one that is no deal refuses it.
    if (!complete) {
        RefuseGame(TextId::fs_lindealcards, value);
        return;
    }
    dealer_ = dealer;
    StoreLinTag("Dealer", std::string(1, HandLetter(dealer)));
    StoreLinTag("Deal", PBNDealFromMasks(static_cast<THand>(dealer), masks));
}

void TLinReader::LinVulnerability(const std::string& value) {
    // An empty value counts as none vulnerable; any other that is none is
    // told, and the board is read as one without it.
    const std::optional<std::string> text =
        Trim(value).empty() ? std::optional<std::string>("None") : LinVulnerabilityText(value);
    if (!text) {
        AddLinError(TextId::fs_linvulnerable, value);
        return;
    }
    StoreLinTag("Vulnerable", *text); // may begin the board first
    vul_ = VulFromText(*text);
    record_.VulCode = vul_;
}

void TLinReader::LinBid(const std::string& value) {
    TLinCalls read = ReadLinCalls(value);
    for (int bad = 0; bad < read.Bad; ++bad)
        AddLinError(TextId::fs_lincall, value);
    if (read.Calls.empty() && !read.Run) return;
    calls_.insert(calls_.end(), std::make_move_iterator(read.Calls.begin()),
                  std::make_move_iterator(read.Calls.end()));
    boardHasContent_ = true;
}

void TLinReader::LinExplanation(const std::string& value) {
    std::string text = ReplaceAll(value, "\\'", "'");
    text = ReplaceAll(text, "\\", "\\\\");
    text = ReplaceAll(text, "\"", "\\\"");
    explanations_.push_back(text);
    if (calls_.empty()) return; // a note with no call to refer to
    std::string& call = calls_.back();
    call = ReplaceAll(ReplaceAll(call, " $15", ""), "$15", "");
    call += "=" + std::to_string(explanations_.size()) + "=";
}

void TLinReader::LinBoardTitle(const std::string& value) {
    if (dealPerGame_ && gameNumber_ <= firstGameNumber_) return;
    if (Trim(value).empty()) return;
    BeginBoard();
    if (failed_) return;
    const std::optional<int> number = LinHeadingNumber(value);
    if (!number) {
        if (!unnumberedHeading_) unnumberedHeading_ = THeldTag{"ah", value, lineIndex_};
        return;
    }
    if (heading_) return; // the board's first heading that gives a number names it
    heading_ = THeading{*number, value, lineIndex_};
    if (headerNumber_) {
        CompareHeading();
        return;
    }
    boardNumber_ = *number;
    boardName_ = std::to_string(boardNumber_);
    StoreLinTag("Board", boardName_);
}

void TLinReader::CompareHeading() {
    if (heading_->Number == *headerNumber_) return;
    const std::size_t line = lineIndex_;
    lineIndex_ = heading_->Line;
    AddLinError(FormatText(Tx(TextId::fs_linheadingnumber), {std::to_string(*headerNumber_)}),
                heading_->Value);
    lineIndex_ = line;
}

void TLinReader::TellUnnumberedBoard() {
    if (headerNumber_ || heading_) return;
    // A board that neither a header nor a heading numbers, in a file of
    // single boards, is numbered by its place as a matter of course.
    if (implicitBoard_ && !unnumberedHeading_) return;
    const std::size_t line = lineIndex_;
    lineIndex_ = implicitBoard_ ? unnumberedHeading_->Line : headerLine_;
    AddLinError(FormatText(Tx(TextId::fs_linboardnonumber), {std::to_string(boardNumber_)}),
                implicitBoard_ ? "ah|" + unnumberedHeading_->Value : "qx|" + header_);
    lineIndex_ = line;
}

void TLinReader::LinPlayers(const std::string& value) {
    if (Trim(value).empty()) return; // names no player
    std::vector<std::string> names = SplitCommaTextStrict(value);
    // A comma after the last name adds no player.
    while (names.size() > SeatCount && names.size() != kMostPlayers && names.back().empty())
        names.pop_back();
    if (names.size() != SeatCount && names.size() != kMostPlayers) {
        // Names that fill neither one table nor two ("Smith, John" holds a
        // comma): whose seat each is cannot be told, so none is kept.
        AddLinError(TextId::fs_linplayers, value);
        return;
    }
    if (names.size() == SeatCount) {
        // One table's players: those of the room being read.
        TRoomPlayers& room = players_[room_ == "Closed" ? 1 : 0];
        for (std::size_t i = 0; i < SeatCount; ++i)
            room[static_cast<std::size_t>(kLinSeatOrder[i])] = names[i];
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        players_[i / SeatCount][static_cast<std::size_t>(kLinSeatOrder[i % SeatCount])] = names[i];
}

void TLinReader::LinPairNames(const std::string& value) {
    pairNames_ = SplitCommaTextStrict(value);
    for (std::size_t i = SeatCount; i < pairNames_.size() && i < kMostPlayers; ++i)
        if (pairNames_[i].empty()) pairNames_[i] = pairNames_[i - SeatCount];
    for (std::size_t i = 0; i < pairNames_.size() && i < kMostPlayers; ++i)
        players_[i / SeatCount][static_cast<std::size_t>(kLinSeatOrder[i % SeatCount])] =
            pairNames_[i];
    if (scoringLetter_ != 'P') return;

    // For each table, the side of the first of the four names that sits there.
    tables_ = pairNames_.size() / SeatCount;
    sides_.clear();
    for (std::size_t n = 0; n < SeatCount && n < pairNames_.size(); ++n) {
        bool atLastTable = false;
        for (std::size_t t = 0; t < tables_; ++t) {
            std::string side = sides_.empty() ? std::string() : sides_.back();
            for (std::size_t i = 0; i < SeatCount; ++i)
                if (pairNames_[t * SeatCount + i] == pairNames_[n]) {
                    const int seat = kLinSeatOrder[i];
                    side = seat == North || seat == South ? "NS" : "EW";
                    if (t + 1 == tables_) atLastTable = true;
                }
            sides_.push_back(side);
        }
        if (atLastTable) break;
    }
}

void TLinReader::LinScores(const std::string& value) {
    scores_ = SplitCommaTextStrict(value);
    if (scores_.size() % 2 == 1) scores_.emplace_back("0.0");
    if (JoinCommaText(scores_).find('%') == std::string::npos) {
        scoringText_ = "IMP";
        return;
    }
    scoringText_ = "MP";
    std::vector<std::string> rebuilt;
    for (std::size_t k = 0; k < tables_; ++k) {
        std::string entry = 2 * k < scores_.size() ? scores_[2 * k] : std::string();
        if (const std::size_t percent = entry.find('%');
            percent != std::string::npos && percent >= 1)
            entry.erase(percent);
        double x = 0;
        TryTextToFloat(entry, x);
        if (k < sides_.size() && sides_[k] == "EW") x = 100 - x;
        rebuilt.push_back(FixedRealText(x, 0, 2) + "%");
        rebuilt.push_back(FixedRealText(100 - x, 0, 2) + "%");
    }
    scores_ = std::move(rebuilt);
}

void TLinReader::LinClaim(const std::string& value) {
    int tricks = 0;
    if (!TryTextToInt(value, tricks) || tricks < 0 || tricks > 13) {
        AddLinError(TextId::fs_linclaim, value);
        return;
    }
    claimedTricks_ = tricks;
    claimMade_ = true;
    boardHasContent_ = true;
}

void TLinReader::BeginBoard() {
    if (failed_) return;
    // Every tag belongs to a game of this read, never to one before it.
    if (gameNumber_ <= firstGameNumber_) {
        if (dealPerGame_)
            OpenGame();
        else
            LinBoardHeader("o" + std::to_string(boardsRead_ + 1), true);
    }
}

void TLinReader::StoreLinTag(const std::string& name, const std::string& value) {
    BeginBoard();
    if (!failed_ && !store_.SetTag(gameID_, name, value, record_)) failed_ = true;
}

void TLinReader::AddLinError(TextId message, std::string_view value) {
    AddLinError(Tx(message), value);
}

void TLinReader::AddLinError(const std::string& message, std::string_view value) {
    boardErrors_.push_back({message + QuotedValue(value), static_cast<int>(lineIndex_) + 1});
}

void TLinReader::ReportBoardErrors() {
    for (const auto& [text, line] : boardErrors_)
        errors_.Add(boardName_, text, line);
    boardErrors_.clear();
}

void TLinReader::RefuseGame(TextId message, std::string_view value) {
    AddLinError(message, value);
    if (!GameRefused()) refusedGames_.push_back(gameNumber_);
}

bool TLinReader::GameRefused() const {
    return !refusedGames_.empty() && refusedGames_.back() == gameNumber_;
}

} // namespace rq
