// The sections and tables of the game store's PBN reader: the Auction with its
// calls, notes and annotations, the Play, the OptimumResultTable that becomes
// the 20-character double-dummy table text, the OptimumPlayTable and every
// other table that follows a tag.

#include "engine/ascii_text.h"
#include "engine/call_codes.h"
#include "engine/comma_text.h"
#include "engine/numbers.h"
#include "engine/utilities.h"
#include "engine/vocabulary.h"
#include "files/pbn_import_tokens.h"
#include "files/pbn_sections.h"
#include "files/rodizi_ini.h"
#include "files/store_pbn_reader.h"
#include "resources/texts.h"

#include <algorithm>
#include <array>

namespace rq {
namespace {

constexpr std::size_t kResultTableLines = 21; // the header and 20 entries
constexpr std::size_t kFullPlay = 53;         // the leader and 52 cards
constexpr int kHighestNag = 255;

bool isAnnotation(std::string_view token) {
    return !token.empty() && CharInSet(token.front(), "!$=?");
}

// An auction its passes end (three after a bid, four when passed out), not
// one an end mark cuts short.
bool auctionEndsWithPasses(const std::vector<std::string>& entries) {
    return AuctionFinished(entries) && entries.back() != "*" && entries.back() != "+";
}

// A call as the PBN import gives it ("P", "3N") in the store's spelling.
std::string storedCall(std::string_view call) {
    if (call == "P") return "Pass";
    if (call.size() == 2 && call[1] == 'N') return std::string(call) + "T";
    return std::string(call);
}

bool isSeatText(std::string_view text) {
    return !text.empty() && CharInSet(AsciiUpper(text.substr(0, 1)).front(), "NESW0123");
}

} // namespace

void TStorePbnReader::OpenSection(const std::string& value) {
    if (Storing()) store_.WorkList.clear();
    if (state_ == stAuction || state_ >= stFirstOtherTable) {
        // With more than two items the whole section stands in the tag.
        if (SplitCommaText(value).size() > 2) {
            state_ = stTags;
            StoreTag(tagName_, value);
            return;
        }
    }
    if (state_ == stPlay) playStarted_ = true;
    if (state_ == stPlayTable) tableLength_ = 4 * static_cast<std::size_t>(playedCards_);
    if (state_ == stResultTable) {
        tableLength_ = kResultTableLines;
        // Entries that no line names must not keep another game's tricks.
        if (Storing() && !discarding_) store_.FillRecord.ClearDDTable();
    }
    entries_ = {value};
}

std::string TStorePbnReader::SectionText(std::string_view text, TSectionEnd end,
                                         std::size_t* read) {
    const bool quotedNames = end == TSectionEnd::TableLine;
    std::string kept;
    bool inQuotes = false;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quotedNames && c == '"') inQuotes = !inQuotes;
        if (end == TSectionEnd::Tag && c == '[') break;
        if (inQuotes || (c != '{' && c != ';')) {
            kept += c;
            continue;
        }
        if (c == ';') {
            comments_.emplace_back(text.substr(at + 1));
            at = text.size();
            break;
        }
        const std::size_t close = text.find('}', at + 1);
        if (close == std::string_view::npos) {
            comments_.emplace_back(text.substr(at));
            OpenComment();
            at = text.size();
            break;
        }
        comments_.emplace_back(text.substr(at, close + 1 - at));
        kept += ' ';
        at = close;
    }
    if (read) *read = at;
    return kept;
}

std::string TStorePbnReader::TableLine() {
    const std::string line = RestOfLine();
    const std::string text = SectionText(line, TSectionEnd::TableLine);
    // A line without comments stays as it is written.
    return text == line ? text : Trim(text);
}

void TStorePbnReader::NoteSectionTokenCut(bool auction) {
    if (softBreakLine_ || !pieceEndsLine_) return;
    const std::string rest = Trim(std::string_view(line_).substr(pos_));
    const std::size_t next = lineIndex_ + 1;
    if (PbnSectionTokenCut(rest, ScanPbnLine(rest, false), auction,
                           next < lines_->size() ? (*lines_)[next] : ""))
        softBreakLine_ = static_cast<std::size_t>(removedAtTop_) + lineIndex_ + 1;
}

void TStorePbnReader::ReadPbnAuctionSection() {
    NoteSectionTokenCut(true);
    const std::string text = CallsOrCardsOfLine();

    // Notes and annotations written apart belong to the call before them; at
    // the start of a line, to the last call of the line before.
    std::vector<std::string> tokens;
    for (std::string& token : SplitCommaText(AsciiUpper(text))) {
        if (!isAnnotation(token))
            tokens.push_back(std::move(token));
        else if (!tokens.empty())
            tokens.back() += token;
        else if (entries_.size() > 1)
            entries_.back() += token;
    }

    for (const std::string& token : tokens) {
        const TPbnToken call = SplitPbnToken(token);
        if (call.Core == "-") {
            // Seats without a call before the first call move the first seat
            // on; later ones are no call at all.
            if (entries_.size() == 1)
                entries_.front() =
                    std::string(1, HandLetter(NextHand(HandFromString(AsciiUpper(entries_[0])))));
            continue;
        }
        if (call.Core == "AP") {
            // All pass: the passes that end the auction, three after a bid.
            // What follows on the line is no call of it.
            while (!AuctionFinished(entries_))
                entries_.emplace_back("P");
            break;
        }
        // The end marks; any other token is a call as the PBN import reads it.
        if (call.Core == "*" || call.Core == "+") {
            entries_.push_back(ParsePbnCallSuffix(call.Core + call.Marks));
            continue;
        }
        const auto normal = NormalizeCall(call.Core);
        if (!normal) {
            if (!callFault_ && Storing() && !discarding_)
                callFault_ = {line_, removedAtTop_ + static_cast<int>(lineIndex_) + 1};
            entries_.emplace_back("?");
            continue;
        }
        entries_.push_back(ParsePbnCallSuffix(storedCall(*normal) + call.Marks));
    }
    EndSectionIfComplete();
}

std::string TStorePbnReader::ParsePbnCallSuffix(const std::string& call) {
    std::size_t length = 2;
    if (call.size() == 1)
        length = 1;
    else if (call.size() >= 3 && call.compare(1, 2, "NT") == 0)
        length = 3;
    else if (call.front() == 'X' && call[1] != 'X')
        length = 1;
    else if (call.size() >= 4 && SameText(call.substr(0, 4), "PASS"))
        length = 4;
    const std::string proper = call.substr(0, length);
    std::string rest = call.substr(std::min(length, call.size()));

    std::string note;
    if (const std::size_t equals = rest.find('='); equals != std::string::npos) {
        const std::size_t closing = rest.find('=', equals + 1);
        const std::size_t end = closing == std::string::npos ? rest.size() : closing + 1;
        note = rest.substr(equals, end - equals);
        rest.erase(equals, end - equals);
    }

    std::vector<int> nags;
    if (rest.find_first_of("!?") != std::string::npos) {
        static constexpr std::array<std::pair<std::string_view, int>, 6> suffixes = {
            {{"!!", 3}, {"??", 4}, {"!?", 5}, {"?!", 6}, {"!", 1}, {"?", 2}}};
        for (const auto& [suffix, nag] : suffixes)
            if (const std::size_t at = rest.find(suffix); at != std::string::npos) {
                rest.erase(at, suffix.size());
                nags.push_back(nag);
            }
    }
    if (rest == "*" && note.empty()) {
        rest.clear();
        nags.push_back(0);
    } else if (!rest.starts_with('$')) {
        rest.clear();
    }
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t next = rest.find('$', at + 1);
        const std::size_t end = next == std::string::npos ? rest.size() : next;
        int nag = 0;
        if (!TryTextToInt(rest.substr(at + 1, end - at - 1), nag) || nag < 0 || nag > kHighestNag)
            nag = 0;
        nags.push_back(nag);
        at = end;
    }

    std::sort(nags.begin(), nags.end());
    std::string result = proper + note;
    for (int nag : nags) {
        if (!discarding_) gameNags_.push_back(nag);
        result += "$" + std::to_string(nag);
    }
    return result;
}

void TStorePbnReader::EndAuction() {
    // An auction cut short is stored as far as it goes: the passes that
    // would end it are not the file's, nor the contract they would give.
    StoreTag(tagName_, JoinCommaText(entries_));
    if (state_ != stComment) {
        state_ = stTags;
        if (auctionEndsWithPasses(entries_) && Storing() && !discarding_) {
            // The first entry names the seat of the first call.
            TFillRecord& record = store_.FillRecord;
            record.DealerSeat = HandFromString(AsciiUpper(entries_.front()));
            std::vector<std::string> calls;
            calls.reserve(entries_.size());
            for (const std::string& entry : entries_)
                calls.push_back(CallWithoutNotes(entry));
            const BidCode contract = record.AnalyseAuction(calls);
            contractText_ = ContractToText(contract);
            StoreTag("Contract", contractText_);
            if (IsContractCode(contract))
                declarerSeat_ = record.DeclarerSeat;
            else
                declarerSeat_.reset();
        }
    }
    entries_.clear();
}

void TStorePbnReader::ReadPbnPlaySection() {
    NoteSectionTokenCut(false);
    for (std::string& token : SplitCommaText(AsciiUpper(CallsOrCardsOfLine()))) {
        if (token.starts_with('=')) continue; // a note
        // Unknown cards ("-") and the end mark "*" stand as they are; any
        // other token is a card as the PBN import reads it.
        const TPbnToken card = SplitPbnToken(token);
        if (card.Core.find_first_not_of("-+*") != std::string::npos) {
            if (const auto normal = NormalizeCard(card.Core)) {
                token = *normal + card.Marks;
            } else if (!cardFault_ && Storing() && !discarding_) {
                cardFault_ = {line_, removedAtTop_ + static_cast<int>(lineIndex_) + 1};
            }
        }
        entries_.push_back(std::move(token));
    }
    EndSectionIfComplete();
}

bool TStorePbnReader::PlayComplete() const {
    if (entries_.size() >= kFullPlay || entries_.size() < 2) return true;
    if (entries_.back().starts_with('*')) return true;
    const std::vector<std::string>& lines = *lines_;
    if (lineIndex_ + 1 >= lines.size()) return true;
    const std::string& next = lines[lineIndex_ + 1];
    return std::all_of(next.begin(), next.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

void TStorePbnReader::EndPlay() {
    if (!PlayComplete()) entries_.push_back("*");
    StoreTag(tagName_, JoinCommaText(entries_));
    playedCards_ = static_cast<int>(
        std::count_if(entries_.begin() + 1, entries_.end(),
                      [](const std::string& entry) { return !entry.starts_with('*'); }));
    playedCards_ = std::min(playedCards_, 52);
    state_ = state_ == stComment ? savedState_ : stTags;
    entries_.clear();
}

void TStorePbnReader::ReadOptimumResultTable() {
    const std::string text = TableLine();
    const std::vector<std::string> items = SplitCommaText(text);
    if (items.size() == 3) {
        entries_.push_back(text);
        if (!isSeatText(items[0]) || StrainFromChar(items[1]) == NoBid)
            AddPbnError(Tx(TextId::fs_pbnresulttableentry) + "\n" + line_);
    } else {
        entries_.emplace_back("0 0 0");
        AddPbnError(Tx(TextId::fs_pbnresulttablevalues) + "\n" + line_);
    }
    if (entries_.size() != tableLength_) return;

    if (Storing() && !discarding_) {
        TFillRecord& record = store_.FillRecord;
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            const std::vector<std::string> entry = SplitCommaText(entries_[i]);
            const int strain = StrainFromChar(entry[1]);
            if (!isSeatText(entry[0]) || strain == NoBid) continue; // reported above
            int tricks = 0;
            TryTextToInt(entry[2], tricks);
            record.DDTable[static_cast<std::size_t>(HandFromString(AsciiUpper(entry[0])))]
                          [static_cast<std::size_t>(strain)] = tricks;
        }
        StoreTag(tagName_, TricksTableText(record.DDTable));
    }
    state_ = stTags;
    entries_.clear();
}

void TStorePbnReader::ReadOptimumPlayTable() {
    entries_.push_back(TableLine());
    if (entries_.size() != tableLength_ + 1) return;
    StoreTag(tagName_, JoinCommaText(entries_));
    state_ = stTags;
    entries_.clear();
}

void TStorePbnReader::ReadOtherTable() {
    std::string text = TableLine();
    if (!text.empty()) entries_.push_back(std::move(text));
}

void TStorePbnReader::EndTable() {
    std::string text;
    for (const std::string& entry : entries_)
        text += entry + "\n";
    StoreTag(tagName_, text);
    state_ = stTags;
    entries_.clear();
}

} // namespace rq
