// The line machine of the game store's PBN reader: the HTML wrapper and the
// header, comments, tag lines, tag names and values, the repetition marks "#"
// and "##", the end of a game, the end of the file and the error report. The
// sections and tables that follow a tag are read in store_pbn_sections.cpp.

#include "files/store_pbn_reader.h"

#include "engine/ascii_text.h"
#include "engine/call_codes.h"
#include "engine/comma_text.h"
#include "engine/deal_text.h"
#include "engine/numbers.h"
#include "engine/user_port.h"
#include "engine/utilities.h"
#include "engine/vocabulary.h"
#include "files/deal_file_text.h"
#include "files/pbn_import_tokens.h"
#include "files/pbn_sections.h"
#include "files/rodizi_ini.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {
namespace {

// `what` found at one of the first three positions of the line.
bool holdsNearStart(std::string_view line, std::string_view what) {
    const std::size_t at = line.find(what);
    return at != std::string::npos && at <= 2;
}

// A line of a file's header: blank, a "%" line or a web page's <pre> wrapper.
bool isFileHeader(std::string_view line) {
    return IsBlank(line) || holdsNearStart(line, "<pre>") || line.starts_with('%');
}

// Leading control characters, blanks and stray UTF-8 continuation bytes
// (128..191) go; the lead byte of a character such as a no-break space stays.
void stripLeadingBytes(std::string& line) {
    std::size_t n = 0;
    while (n < line.size()) {
        const auto byte = static_cast<unsigned char>(line[n]);
        if (byte > ' ' && (byte < 128 || byte > 191)) break;
        ++n;
    }
    line.erase(0, n);
}

bool hasLowerCase(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A tag name written in capitals, in the spelling of the standard.
std::string respelled(const std::string& name) {
    static const std::vector<std::string> known = {"OptimumResultTable", "OptimumPlayTable",
                                                   "OptimumResult",      "OptimumScore",
                                                   "ScoreIMP",           "ScoreMP"};
    const int index = IndexOfText(name, known);
    if (index >= 0) return known[static_cast<std::size_t>(index)];
    return name.substr(0, 1) + AsciiLower(name.substr(1));
}

// The tags of a board (not of the play at one table) that a game without its
// own deal takes from the game before.
const std::vector<std::string>& boardTagNames() {
    static const std::vector<std::string> names = {"Event",  "Site",       "Date", "Board",
                                                   "Dealer", "Vulnerable", "Deal", "Scoring"};
    return names;
}

bool isScoreTag(std::string_view name) {
    static const std::vector<std::string> scores = {"Score", "ScoreIMP", "ScoreMP",
                                                    "ScorePercentage", "OptimumScore"};
    return IndexOfText(name, scores) >= 0;
}

// The value as the file writes it where the board evaluation record reads it
// as the PBN import does; the import's form where the record would read it
// otherwise: a seat in capitals (the leader a Play tag names too), a contract
// such as "4sx" or "pass", a deal with a hand "-" or a ten "10"; a
// vulnerability "-", which says none is vulnerable, not that it is unknown.
std::string recordSpelling(tPBNKey key, std::string value) {
    switch (key) {
    case tpVulnerable:
        if (Trim(value) == "-") return "None";
        break;
    case tpDealer:
    case tpDeclarer:
    case tpPlay:
        if (auto seat = NormalizeSeat(value)) return *seat;
        break;
    case tpContract:
        if (auto contract = NormalizeContract(value);
            contract && ContractFromText(*contract) != ContractFromText(value))
            return *contract;
        break;
    case tpDeal:
        if (const TDealReading deal = ReadPbnDeal(value); deal.Fault == TDealFault::None) {
            const std::string written = Trim(value);
            std::string normal =
                PBNDealFromMasks(HandFromString(AsciiUpper(written.substr(0, 1))), deal.Masks);
            if (normal != written) return normal;
        }
        break;
    default:
        break;
    }
    return value;
}

// A whole Note tag opens at `open`.
bool isNoteTag(std::string_view line, std::size_t open) {
    const TPbnTagScan tag = ScanPbnTag(line, open);
    return tag.Fault == TPbnTagFault::None && SameText(tag.Name, "Note");
}

std::optional<std::string> nonEmpty(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

} // namespace

void ReadStorePbn(TRodiziINI& store, TDealFileLines& file) {
    TStorePbnReader(store).Read(file);
}

TStorePbnReader::TStorePbnReader(TRodiziINI& store) : store_(store) {}

// The bounds are made with the reader, never emplaced later: that keeps the
// optional's state plain to the compiler when the file is built on its own.
TStorePbnReader::TStorePbnReader(TRodiziINI& store, TScouting)
    : store_(store), scout_(std::in_place) {}

void TStorePbnReader::Read(TDealFileLines& file) {
    lines_ = &file.Lines;
    joinedFiles_ = file.JoinedFiles;
    TBDB::ResetGameTags(store_.FillRecord);
    FlushPbnGame(false); // opens game 1 with its default tags
    StripPbnWrapper();
    TScouted scouted = ScoutGames(store_, file.Lines, joinedFiles_);
    gameStarts_ = std::move(scouted.Starts);
    repeats_ = std::move(scouted.Repeats);
    marksInGames_ = std::move(scouted.MarksInGames);
    commentCuts_ = std::move(scouted.CommentCuts);
    ReadLines();
    if (failed_) return; // the store has shown why and rolled back
    FinishFile(file.Name);
}

void TStorePbnReader::ReadLines() {
    for (lineIndex_ = 0; lineIndex_ < lines_->size() && !failed_; ++lineIndex_) {
        const std::vector<TLinePiece> pieces = JoinedFilePieces(
            (*lines_)[lineIndex_], JoinsOnLine(joinedFiles_, lineIndex_), state_ == stComment);
        for (std::size_t piece = 0; piece < pieces.size() && !failed_; ++piece) {
            if (piece > 0) StartJoinedFile(pieces[piece]);
            pieceEndsLine_ = piece + 1 == pieces.size();
            if (!pieces[piece].Text.empty() || pieces.size() == 1)
                ReadLine(std::string(pieces[piece].Text));
        }
        EndCommentWithLine();
    }
}

void TStorePbnReader::StartJoinedFile(const TLinePiece& piece) {
    const int joined = ++joinedFilesBegun_;
    const std::string line = Trim((*lines_)[lineIndex_]);
    if (state_ == stComment) {
        // A file in another encoding ends the one before, and a comment
        // open there with it; one of a line before that no "}" closes ends
        // with its line, as at the end of a file alone.
        if (scout_ && commentLine_ < lineIndex_)
            commentsToEnd_.push_back({commentLine_, lineIndex_});
        AddPbnError(Tx(TextId::fs_pbnopencomment) + "\n" + line);
    }
    // A mark of the file's own encoding may have been pasted into the game;
    // not one that begins a line after a whole game, as "cat" joins a file to
    // one that ends without an empty line.
    if (scout_ && !piece.NewEncoding && scout_->Begun() && !(piece.BeginsLine && scout_->Whole()))
        marksInGames_.insert(joined);
    if (Storing() && marksInGames_.contains(joined))
        AddPbnError(Tx(TextId::fs_pbnmarkingame) + "\n" + line);
    // The game before ends as at an empty line, and the joined file is read
    // as alone: nothing of the file before holds for its games, and the "%"
    // lines at its top are no comment.
    if (IsTableState()) EndTable();
    FlushPbnGame(false, true);
    if (scout_) {
        Scout(scout_->EndAt(tagNumber_ + 1));
        // Read as alone, the joined file has no board before it.
        *scout_ = {};
    }
    joinedFileTop_ = true;
}

void TStorePbnReader::OpenComment() {
    savedState_ = state_;
    state_ = stComment;
    commentLine_ = lineIndex_;
}

void TStorePbnReader::EndCommentWithLine() {
    if (state_ != stComment || !commentCuts_.EndsWith(lineIndex_)) return;
    state_ = savedState_;
    AddPbnError(Tx(TextId::fs_pbnopencomment) + "\n" + Trim((*lines_)[lineIndex_]));
    EndSectionIfComplete();
}

void TStorePbnReader::EndSectionIfComplete() {
    // A line that gives no card (a comment after the tag) ends no play.
    if (state_ == stAuction && AuctionFinished(entries_))
        EndAuction();
    else if (state_ == stPlay && entries_.size() > 1 && PlayComplete())
        EndPlay();
}

TStorePbnReader::TScouted TStorePbnReader::ScoutGames(TRodiziINI& store,
                                                      std::vector<std::string>& lines,
                                                      const std::vector<TTextPlace>& joinedFiles,
                                                      TPbnCommentCuts cuts) {
    TStorePbnReader scout(store, TScouting{});
    scout.lines_ = &lines;
    scout.joinedFiles_ = joinedFiles;
    scout.commentCuts_ = cuts;
    scout.ReadLines();
    // A comment that no "}" closes would take the rest of its file: it ends
    // with the line it opens on. No "}" follows it there, so every comment
    // opened after it in that file ends with its line too; the games are
    // found again so.
    if (scout.state_ == stComment)
        scout.commentsToEnd_.push_back({scout.commentLine_, std::string::npos});
    bool found = false;
    for (const auto& [from, until] : scout.commentsToEnd_)
        found = cuts.Add(from, until) || found;
    if (found) return ScoutGames(store, lines, joinedFiles, std::move(cuts));
    scout.CloseOpenParts();
    scout.Scout(scout.scout_->EndAt(scout.tagNumber_ + 1));
    return {std::move(scout.gameStarts_), std::move(scout.repeats_), std::move(scout.marksInGames_),
            std::move(cuts)};
}

bool TStorePbnReader::BeginTag(const std::string& name, const std::string& value, bool note) {
    const int number = ++tagNumber_;
    const tPBNKey key = note ? tpData : PbnKeyOfName(name);
    const bool gameKey = IsGameKey(key);
    if (Storing()) {
        if (gameStarts_.contains(number)) {
            FlushPbnGame(false);
            // The line being read is no "%" line: an empty line after it
            // ends the game that begins here.
            endGameOnBlank_ = true;
        }
        if (repeats_.contains(number)) return false;
    } else if (note) {
        ScoutText();
    } else if (gameKey) {
        Scout(scout_->Tag({key, value, number}));
    } else {
        scout_->OtherTag();
    }
    if (gameKey) NoteGameKey(key);
    return true;
}

void TStorePbnReader::ScoutText() {
    if (scout_) Scout(scout_->Text());
}

void TStorePbnReader::TagLeftOpen(const std::string& name) {
    const int number = ++tagNumber_;
    const tPBNKey key = name.empty() ? tpData : PbnKeyOfName(name);
    const bool gameKey = IsGameKey(key);
    if (scout_) {
        const TPbnGameSteps steps = scout_->Unclosed(gameKey ? key : tpData, number);
        // A tag left open that opens the next game begins it.
        if (!steps.empty() && steps.back().Kind == TPbnGameStep::TKind::EndGame)
            gameStarts_.insert(number);
        Scout(steps);
    } else if (gameStarts_.contains(number)) {
        FlushPbnGame(false);
        endGameOnBlank_ = true;
    }
    // Such a game is a board, and one that is not kept, as the PBN import
    // refuses it: a value of it could not be read.
    if (gameKey) NoteGameKey(key);
    NoteGameKey(tpBoard);
    tagLeftOpen_ = true;
}

void TStorePbnReader::Scout(const TPbnGameSteps& steps) {
    for (const TPbnGameStep& step : steps)
        if (step.Kind == TPbnGameStep::TKind::Repeat) repeats_.insert(step.Tag.Line);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i].Kind != TPbnGameStep::TKind::EndGame ||
            steps[i + 1].Kind != TPbnGameStep::TKind::Take)
            continue;
        gameStarts_.insert(steps[i + 1].Tag.Line);
        // The next game's optimum play table counts the cards of its own
        // play, as in the reading that stores it.
        playedCards_ = 0;
    }
}

void TStorePbnReader::StripPbnWrapper() {
    std::vector<std::string>& lines = *lines_;
    // Files of solver versions before 15.04 give one-number scores from
    // North-South's view.
    if (lines.size() > 2 && lines[2].starts_with("% DDS 15.")) {
        double version = 0;
        if (TextToReal(Trim(lines[2].substr(6, 5)), version)) oldSolver_ = version < 15.04;
    }
    std::size_t first = 0;
    while (first < lines.size() && isFileHeader(lines[first]))
        ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    removedAtTop_ = static_cast<int>(first);
    // A joined file that begins among the header lines begins with the rest.
    std::erase_if(joinedFiles_, [first](const TTextPlace& place) { return place.Line < first; });
    for (TTextPlace& place : joinedFiles_)
        place.Line -= first;
    while (!lines.empty() && (IsBlank(lines.back()) || holdsNearStart(lines.back(), "</pre>")))
        lines.pop_back();
    std::erase_if(joinedFiles_,
                  [&lines](const TTextPlace& place) { return place.Line >= lines.size(); });
    lines.emplace_back(" "); // every file ends with a blank line
}

void TStorePbnReader::ReadLine(std::string text) {
    if (joinedFileTop_) {
        if (isFileHeader(text)) return;
        joinedFileTop_ = false;
    }
    std::optional<std::string> piece = std::move(text);
    while (piece && !failed_) {
        line_ = std::move(*piece);
        piece.reset();
        const bool blank = IsBlank(line_);
        if (IsTableState() && (blank || Trim(line_).starts_with('['))) EndTable();
        if (blank && state_ != stComment) {
            if (endGameOnBlank_) {
                FlushPbnGame(lineIndex_ + 1 == lines_->size());
                if (scout_) Scout(scout_->EndAt(tagNumber_ + 1));
            }
            return;
        }
        if (state_ == stComment) {
            endGameOnBlank_ = !blank && line_.front() != '%';
            if (blank) line_ = " ";
        } else {
            endGameOnBlank_ = line_.front() != '%';
            stripLeadingBytes(line_);
        }
        piece = WalkLine();
    }
}

std::optional<std::string> TStorePbnReader::WalkLine() {
    pos_ = 0;
    while (pos_ < line_.size() && !failed_) {
        // Blanks after a tag before a tag or a comment on its line are no
        // text of the section the tag opens, nor a line of their own.
        if (state_ != stComment && static_cast<unsigned char>(line_[pos_]) <= ' ') {
            const std::size_t next = line_.find_first_not_of(" \t", pos_);
            if (next != std::string::npos && (line_[next] == '{' || line_[next] == '[' ||
                                              (state_ == stTags && line_[next] == '%')))
                pos_ = next;
        }
        if (line_[pos_] == '[' && (state_ == stAuction || state_ == stPlay) &&
            isNoteTag(line_, pos_)) {
            // A note among the calls or cards, as the PBN import reads it:
            // the section goes on after it.
            const int section = state_;
            const std::string sectionName = tagName_;
            const bool discarding = discarding_;
            ParsePbnTagLine();
            state_ = section;
            tagName_ = sectionName;
            discarding_ = discarding;
            continue;
        }
        if (line_[pos_] == '[' && state_ == stAuction) EndAuction();
        if (line_[pos_] == '[' && state_ == stPlay) EndPlay();
        if (line_[pos_] == '[' && IsTableState()) EndTable();
        if (pos_ == 0) {
            if (line_.size() >= 11 && line_.starts_with("<pre>% PBN")) line_.erase(0, 5);
            if (line_ == "</pre>") return std::nullopt;
        }
        // Inside a comment that runs over lines everything up to "}" is text.
        if (state_ == stComment) {
            const std::size_t close = line_.find('}', pos_);
            if (close == std::string::npos) {
                comments_.push_back(line_.substr(pos_));
                return std::nullopt;
            }
            comments_.push_back(line_.substr(pos_, close + 1 - pos_));
            state_ = savedState_;
            EndSectionIfComplete();
            return nonEmpty(Trim(line_.substr(close + 1)));
        }
        const char c = line_[pos_];
        if (c == '%') {
            comments_.push_back(line_.substr(pos_));
            return std::nullopt;
        }
        // A remark after ";" runs to the end of the line, also on a line of its own.
        if (c == ';') {
            comments_.push_back(line_.substr(pos_ + 1));
            return std::nullopt;
        }
        if (c == '{') {
            const std::size_t close = line_.find('}', pos_ + 1);
            if (close != std::string::npos) {
                comments_.push_back(line_.substr(pos_, close + 1 - pos_));
                return nonEmpty(Trim(line_.substr(close + 1)));
            }
            OpenComment();
            comments_.push_back(line_.substr(pos_));
            return std::nullopt;
        }
        if (state_ >= stAuction) ScoutText();
        switch (state_) {
        case stTags:
            ParsePbnTagLine();
            break;
        case stAuction:
            ReadPbnAuctionSection();
            break;
        case stPlay:
            ReadPbnPlaySection();
            break;
        case stPlayTable:
            ReadOptimumPlayTable();
            break;
        case stResultTable:
            ReadOptimumResultTable();
            break;
        default:
            ReadOtherTable();
            break;
        }
        // A remark after ";" runs to the end of the line; a ";" inside a
        // later tag on the line belongs to that tag.
        if (pos_ < line_.size()) {
            const std::size_t nextTag = line_.find('[', pos_);
            const std::size_t semicolon =
                std::string_view(line_).substr(0, nextTag).find(';', pos_);
            if (semicolon != std::string::npos) {
                comments_.push_back(line_.substr(semicolon + 1));
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

void TStorePbnReader::ParsePbnTagLine() {
    // A section opened by a tag given a second time has ended.
    discarding_ = false;
    StoreComments();
    // Text before a tag, or before a comment that the line goes on with, as
    // the PBN import reads it.
    const std::size_t open = line_.find_first_of("[{;", pos_);
    const std::string_view before = std::string_view(line_).substr(
        pos_, open == std::string::npos ? std::string::npos : open - pos_);
    if (!Trim(before).empty()) {
        ScoutText();
        if (PbnStrayText(before)) AddPbnError(Tx(TextId::fs_pbnunknownline) + "\n" + line_);
    }
    if (open == std::string::npos || line_[open] != '[') {
        pos_ = open == std::string::npos ? line_.size() : open;
        return;
    }
    TPbnTagScan tag = ScanPbnTag(line_, open);
    if (tag.Fault != TPbnTagFault::None) {
        // The rest of the line is lost with the tag; its game is no board to keep.
        TagLeftOpen(tag.Name);
        if (pieceEndsLine_ && EndsInSoftBreak((*lines_)[lineIndex_]) && !softBreakLine_)
            softBreakLine_ = static_cast<std::size_t>(removedAtTop_) + lineIndex_ + 1;
        const TextId message = tag.Fault == TPbnTagFault::NoName ? TextId::fs_pbnillegalkey
                               : tag.Fault == TPbnTagFault::NoClosingQuote
                                   ? TextId::fs_pbnmissingquote
                                   : TextId::fs_pbnmissingbracket;
        AddPbnError(Tx(message) + "\n" + line_);
        pos_ = line_.size();
        return;
    }
    pos_ = tag.End;
    HandlePbnTag(std::move(tag.Name), std::move(tag.Value));
}

void TStorePbnReader::HandlePbnTag(std::string name, std::string value) {
    if (value.empty()) return;

    const bool note = name.starts_with("Note");
    if (note) {
        const std::size_t colon = value.find(':');
        const std::string number = colon == std::string::npos ? "99" : value.substr(0, colon);
        if (colon != std::string::npos) value = Trim(value.substr(colon + 1));
        name = (playStarted_ ? "PlayNote" : "Note") + number;
    }

    static const std::vector<std::string> gameFacts = {"Dealer",   "Vulnerable", "Deal", "Declarer",
                                                       "Contract", "Auction",    "Play"};
    if (!hasLowerCase(name) && name.size() >= 2) name = respelled(name);
    const bool gameFact = IndexOfText(name, gameFacts) >= 0;
    // Such a value "#" is refused below: it gives the game no tag.
    if ((!gameFact || !value.starts_with('#')) && !BeginTag(name, value, note)) {
        // Given a second time: the game keeps its first value. A section
        // that the tag opens is read all the same, and not stored.
        AddPbnError(Tx(TextId::fs_pbnrepeatedtag) + "\n" + line_);
        state_ = PbnSectionKind(name);
        tagName_ = name;
        if (state_ != stTags) {
            discarding_ = true;
            OpenSection(value);
        }
        return;
    }
    if (gameFact) {
        if (value.starts_with('#')) {
            AddPbnError(Tx(TextId::fs_pbnhashfeature) + "\n" + line_);
            return;
        }
        if (SameText(name, "Declarer") && CharInSet(AsciiUpper(value).front(), "NESW"))
            declarerSeat_ = HandFromString(AsciiUpper(value));
    } else {
        value = CopyFromPreviousGame(name, value);
    }

    if (SameText(name, "Board")) {
        boardText_ = value;
        numberLineNumber_ = removedAtTop_ + static_cast<int>(lineIndex_) + 1;
        numberLine_ = line_;
    }
    // A Table tag may name the room ("Open", "Closed") or number the table.
    const bool room =
        SameText(name, "Room") ||
        (SameText(name, "Table") && !value.empty() &&
         ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z')));
    if (room) value = TPbnGameBounds::RoomName(value);
    // A value the tag cannot have refuses the board, as the PBN import
    // refuses it.
    const tPBNKey key = PbnKeyOfName(name);
    if (!valueFaults_.contains(key) && !PbnValueFits(key, value))
        valueFaults_[key] = {line_, removedAtTop_ + static_cast<int>(lineIndex_) + 1};
    value = recordSpelling(key, std::move(value));

    state_ = PbnSectionKind(name);
    if (isScoreTag(name)) ReadScoreValue(name, value);
    tagName_ = name;
    if (SameText(name, "Auction")) auctionSeat_ = NormalizeSeat(value);
    if (const int board = IndexOfText(name, boardTagNames()); board >= 0)
        boardTags_[boardTagNames()[static_cast<std::size_t>(board)]] = value;
    if (state_ == stTags)
        StoreTag(name, value);
    else
        OpenSection(value);
}

bool TStorePbnReader::ReadScoreValue(const std::string& name, std::string& value) {
    value = ReplaceAll(value, ",", ".");
    if (const std::size_t semicolon = value.find(';'); semicolon != std::string::npos)
        value = Trim(value.substr(semicolon + 1));
    const bool percentage = SameText(name, "ScorePercentage");
    if (percentage) {
        const std::size_t percent = value.find('%');
        if (percent != std::string::npos && percent >= 1) value.erase(percent);
    }
    std::vector<std::string> items = SplitText(' ', value);
    if (items.size() == 1) {
        const bool eastWest = !oldSolver_ && declarerSeat_ && SideOfSeat(*declarerSeat_) == 2;
        items.insert(items.begin(), eastWest ? "EW" : "NS");
    }
    constexpr double kNoNumber = 10000;
    constexpr double kHighest = 9999;
    double number = kNoNumber;
    if (items.size() < 2 || !TextToReal(items[1], number)) number = kNoNumber;
    if (number > kHighest) {
        AddPbnError(Tx(TextId::fs_pbnnonnumericscore) + "\n" + line_);
        value = "?";
        return false;
    }
    // East-West's scores seen from North-South: a percentage is the rest of
    // 100, anything else the same points with the other sign.
    if (SameText(items[0], "EW")) number = percentage ? 100 - number : -number;
    value = RealToText(number);
    return true;
}

std::string TStorePbnReader::CopyFromPreviousGame(const std::string& name,
                                                  const std::string& value) {
    const std::string key = AsciiLower(name);
    gameRemembered_.push_back(key);
    if (value.size() > 2 && value.starts_with("##")) {
        remembered_[key] = {name, value.substr(2), true};
        return value.substr(2);
    }
    if (value == "#") {
        const auto found = remembered_.find(key);
        return found == remembered_.end() ? std::string() : found->second.Value;
    }
    remembered_[key] = {name, value, false};
    return value;
}

void TStorePbnReader::StoreComments() {
    if (comments_.empty()) return;
    if (gameIsBoard_) {
        StoreTag("_" + tagName_, JoinCommaText(comments_));
    } else {
        // Kept until the game is known to be a board; a game that is none
        // hands them to the next game.
        const std::string name = "_" + tagName_;
        auto held = std::find_if(heldComments_.begin(), heldComments_.end(),
                                 [&name](const auto& comment) { return comment.first == name; });
        if (held == heldComments_.end()) held = heldComments_.insert(held, {name, {}});
        held->second.insert(held->second.end(), comments_.begin(), comments_.end());
    }
    comments_.clear();
}

void TStorePbnReader::StoreHeldComments() {
    for (const auto& [name, comments] : heldComments_)
        StoreTag(name, JoinCommaText(comments));
    heldComments_.clear();
}

void TStorePbnReader::CloseOpenParts() {
    if (state_ == stComment) state_ = savedState_;
    // A section still open is stored as read, not dropped.
    if (state_ == stAuction)
        EndAuction();
    else if (state_ == stPlay)
        EndPlay();
    else if (IsTableState())
        EndTable();
}

void TStorePbnReader::FlushPbnGame(bool lastLine, bool newFile) {
    CloseOpenParts();
    discarding_ = false;
    StoreComments();
    SettleGame();
    if (newFile) {
        remembered_.clear();
        previousBoardTags_.clear();
        previousValueFaults_.clear();
        hasPreviousBoard_ = false;
        lastBoardNumber_ = 0;
    }
    if (!gameNags_.empty()) {
        std::sort(gameNags_.begin(), gameNags_.end());
        gameNags_.erase(std::unique(gameNags_.begin(), gameNags_.end()), gameNags_.end());
        std::vector<std::string> nags;
        for (int nag : gameNags_)
            nags.push_back(ZeroPad(nag, 2));
        StoreTag("NAGs", JoinCommaText(nags));
        gameNags_.clear();
    }
    playStarted_ = false;
    if (!lastLine) {
        state_ = stTags;
        entries_.clear();
        playedCards_ = 0;
        ++gameNumber_;
        contractText_.clear();
        declarerSeat_.reset();
        gameID_ = std::to_string(gameNumber_);
        settled_ = false;
        StoreTag("Event", "?");
        StoreTag("Date", "?");
        StoreTag("Scoring", "IMP");
        StoreTag("Score", "?");
        for (const auto& [key, tag] : remembered_)
            if (tag.Repeat) StoreTag(tag.Name, tag.Value);
    }
    endGameOnBlank_ = false;
    tagName_ = "HEADER";
}

void TStorePbnReader::FinishFile(const std::string& fileName) {
    CloseOpenParts();
    discarding_ = false;
    StoreComments();
    SettleGame();
    if (failed_) return;
    if (!store_.WriteGame(gameID_, store_.FillRecord, true) || !RemoveDroppedGames() ||
        !store_.Commit())
        return;
    store_.CheckMissingDeclarers();
    std::filesystem::path pbnName = store_.StorePath().filename();
    pbnName.replace_extension(".pbn");
    std::string notice = store_.ReadNotice;
    if (softBreakLine_)
        AddNotice(notice,
                  SoftBreakNotice(*softBreakLine_, fileName.empty() ? pbnName.string() : fileName));
    errors_.Report(store_.Port(), pbnName.string(), store_.StorePath().parent_path(), notice);
}

void TStorePbnReader::AddPbnError(const std::string& message) {
    gameErrors_.push_back({message, removedAtTop_ + static_cast<int>(lineIndex_) + 1});
}

void TStorePbnReader::StoreTag(const std::string& name, const std::string& value) {
    if (failed_ || !Storing() || discarding_) return;
    if (!store_.StoreTag(gameID_, name, value)) failed_ = true;
}

std::string TStorePbnReader::CallsOrCardsOfLine() {
    std::size_t read = 0;
    std::string text = SectionText(std::string_view(line_).substr(pos_), TSectionEnd::Tag, &read);
    pos_ += read;
    return text;
}

std::string TStorePbnReader::RestOfLine() {
    std::string rest = line_.substr(pos_);
    pos_ = line_.size();
    return rest;
}

} // namespace rq
