#include "files/lin_words.h"

#include "engine/ascii_text.h"
#include "engine/card_codes.h"
#include "engine/numbers.h"
#include "engine/utilities.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace rq {
namespace {

// The tag names LIN has, as its writers write them: in lower case.
constexpr std::array<std::string_view, 26> kLinTagNames = {
    "ah", "an", "bn", "cr", "hs", "lf", "mb", "mc", "md", "mn", "mp", "nt", "pc",
    "pf", "pg", "pn", "pw", "px", "qx", "rh", "rs", "sa", "sk", "st", "sv", "vg"};

// The text before the first "|" of a line, without the blanks around it.
std::string textBeforeFirstBar(const std::string& line) {
    const std::size_t bar = line.find('|');
    return bar == std::string::npos ? std::string() : Trim(std::string_view(line).substr(0, bar));
}

bool isLinCard(const std::string& value) {
    const std::string card = AsciiUpper(Trim(value));
    return card.size() == 2 && CharInSet(card[0], "SHDC") && RankFromChar(card[1]) != 0;
}

// Dealer digit, then hands of suit letters and ranks, split by commas.
bool isLinDeal(const std::string& value) {
    const std::string deal = Trim(value);
    return !deal.empty() && std::all_of(deal.begin(), deal.end(), [](char c) {
        return (c >= '0' && c <= '9') || CharInSet(c, "SHDCTJQKAshdctjqka,- ");
    });
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A whole number of 1 or more written in digits alone.
std::optional<int> boardNumberText(std::string_view digits) {
    int number = 0;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsAsciiDigit) ||
        !TryTextToInt(digits, number) || number < 1)
        return std::nullopt;
    return number;
}

// "o1", "c12", "o1,BOARD 1": the room, then the board's number.
bool isLinBoardHeader(const std::string& value) {
    const std::string header = Trim(value);
    if (header.empty() || !CharInSet(header[0], "oOcC")) return false;
    const std::size_t end = std::min(header.find(','), header.size());
    return std::all_of(header.begin() + 1, header.begin() + static_cast<std::ptrdiff_t>(end),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// How far a text reads as LIN: the line (one past its index) and column after
// the last name or value that fits, and how many line ends it took as a
// closing bar (a line that lost its last bar). A reading that goes further is
// the better one, and of two that go as far, the one that closes fewer values
// at line ends.
struct TReading {
    std::pair<std::size_t, std::size_t> Place{0, 0};
    int Closed = 0;
    bool operator<(const TReading& other) const {
        return Place != other.Place ? Place < other.Place : Closed > other.Closed;
    }
};
constexpr std::pair<std::size_t, std::size_t> kReadsOn{SIZE_MAX, SIZE_MAX};

// What the reading waits for: a name, or the value of `Name`, with the part
// of it that a line end has cut.
struct TScanState {
    bool NameNext = true;
    std::string Name;
    std::string Text;
};

// How far a text reads as LIN, a few lines and tags ahead; each line end on
// the way may close what stands before it or cut it, and the better of the two
// readings counts.
class TLinLookAhead {
public:
    TLinLookAhead(const std::vector<std::string>& lines, std::size_t first, bool tagsInCapitals)
        : lines_(lines), capitals_(tagsInCapitals),
          last_(std::min(first + kLines, lines.size()) - 1) {}

    // The reading from `line` on in `state`, `reading` being where it stands.
    TReading Read(std::size_t line, TScanState state, int tags, TReading reading) const {
        const std::string& text = lines_[line];
        std::size_t column = 0;
        for (std::size_t bar = text.find('|'); bar != std::string::npos;
             bar = text.find('|', column)) {
            const std::string piece = state.Text + text.substr(column, bar - column);
            state.Text.clear();
            column = bar + 1;
            if (state.NameNext) {
                if (!IsWrittenLinTagName(piece, capitals_)) return reading;
                state.Name = AsciiLower(Trim(piece));
            } else if (!LinValueFits(state.Name, piece)) {
                return reading;
            }
            state.NameNext = !state.NameNext;
            reading.Place = {line + 1, bar};
            if (--tags == 0) return readsOn(reading);
        }
        state.Text += text.substr(column);
        if (state.NameNext || LinValueHasShape(state.Name))
            state.Text = LinValueBeforeLineEnd(state.Text);
        // Blanks at a line end are neither a name nor a value.
        if (Trim(state.Text).empty()) state.Text.clear();
        if (line + 1 == lines_.size()) {
            // The end of the file closes a value; text where a name is due
            // is commentary.
            return state.NameNext || LinValueFits(state.Name, LinValueBeforeLineEnd(state.Text))
                       ? readsOn(reading)
                       : reading;
        }
        if (line == last_) {
            // What the window cuts is not judged, but a name is two letters.
            const std::string name = Trim(state.Text);
            return !state.NameNext || name.size() < 2 || IsWrittenLinTagName(name, capitals_)
                       ? readsOn(reading)
                       : reading;
        }
        TReading best = Read(line + 1, state, tags, reading);
        if (!state.NameNext || !state.Text.empty()) {
            // The line end closes the value, or ends a tag given without a value.
            const bool fits = state.NameNext
                                  ? IsWrittenLinTagName(state.Text, capitals_) &&
                                        LinValueFits(AsciiLower(Trim(state.Text)), "")
                                  : LinValueFits(state.Name, LinValueBeforeLineEnd(state.Text));
            if (fits) {
                TReading closed{{line + 1, text.size()}, reading.Closed + 1};
                closed =
                    tags == 1 ? readsOn(closed) : Read(line + 1, TScanState{}, tags - 1, closed);
                best = std::max(best, closed);
            }
        }
        return best;
    }

private:
    static TReading readsOn(TReading reading) {
        reading.Place = kReadsOn;
        return reading;
    }

    static constexpr std::size_t kLines = 4;
    const std::vector<std::string>& lines_;
    bool capitals_;
    std::size_t last_;
};

constexpr int kTagsAhead = 12;

} // namespace

bool IsLinTagName(std::string_view name) {
    return std::find(kLinTagNames.begin(), kLinTagNames.end(), name) != kLinTagNames.end();
}

bool IsWrittenLinTagName(std::string_view written, bool tagsInCapitals) {
    const std::string trimmed = Trim(written);
    const std::string name = AsciiLower(trimmed);
    return IsLinTagName(name) &&
           (trimmed == name || (tagsInCapitals && trimmed == AsciiUpper(name)));
}

bool StartsWithLinTagName(const std::string& line, bool tagsInCapitals) {
    return line.find('|') != std::string::npos &&
           IsWrittenLinTagName(textBeforeFirstBar(line), tagsInCapitals);
}

TLinCalls ReadLinCalls(const std::string& value) {
    TLinCalls read;
    std::string call = AsciiUpper(value);
    if (call.find("PPP") != std::string::npos) {
        read.Run = true;
        for (std::size_t i = 0; i < call.size(); ++i) {
            const char c = call[i];
            if (c >= '1' && c <= '7' && i + 1 < call.size())
                read.Calls.push_back(call.substr(i++, 2));
            else if (c == 'P')
                read.Calls.emplace_back("Pass");
            else if (c == 'D')
                read.Calls.emplace_back("X");
            else if (c == 'R')
                read.Calls.emplace_back("XX");
            else if (c != '-')
                ++read.Bad;
        }
        return read;
    }
    const bool alerted = call.find('!') != std::string::npos;
    call = RemoveChar('!', call);
    if (call.starts_with('D'))
        call = "X" + call.substr(1);
    else if (call.starts_with('R'))
        call = "XX" + call.substr(1);
    else if (call == "PASS" || call == "P" || call == "PASS OUT")
        call = "Pass";
    else if (call.size() >= 2 && call[1] == 'N' && (call.size() < 3 || call[2] != 'T'))
        call = call.substr(0, 1) + "NT" + call.substr(2);
    if (call == "-") return read;
    if (const std::size_t at = call.find('@'); at != std::string::npos) {
        if (at >= 4 && call.starts_with("PASS")) call.replace(0, 4, "Pass");
        call = RemoveChar('@', call);
    }
    const bool isCall =
        call == "Pass" || call == "X" || call == "XX" ||
        (call.size() >= 2 && call[0] >= '1' && call[0] <= '7' && CharInSet(call[1], "CDHSN"));
    if (!isCall) {
        ++read.Bad;
        return read;
    }
    if (alerted) call += " $15";
    read.Calls.push_back(call);
    return read;
}

std::optional<std::string> LinVulnerabilityText(std::string_view value) {
    const std::string code = AsciiUpper(Trim(value));
    if (code.size() != 1) return std::nullopt;
    switch (code[0]) {
    case 'O':
    case '0':
        return "None";
    case 'N':
        return "NS";
    case 'E':
        return "EW";
    case 'B':
    case 'A':
        return "All";
    default:
        return std::nullopt;
    }
}

std::optional<int> LinBoardHeaderNumber(std::string_view value) {
    std::string header = Trim(value.substr(0, value.find(',')));
    if (!header.empty() && isLetter(header.front())) header.erase(0, 1);
    return boardNumberText(Trim(header));
}

std::optional<int> LinHeadingNumber(std::string_view heading) {
    const std::string text = AsciiLower(heading);
    const auto digitsAt = [&text](std::size_t at) {
        std::size_t end = at;
        while (end < text.size() && IsAsciiDigit(text[end]))
            ++end;
        return std::string_view(text).substr(at, end - at);
    };
    // A word for a board, then marks such as ":", "#", "no." before the number.
    constexpr std::array<std::string_view, 5> kWords = {"board", "brd", "bd", "hand", "deal"};
    for (std::string_view word : kWords) {
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + 1)) {
            if (at > 0 && isLetter(text[at - 1])) continue;
            std::size_t next = at + word.size();
            while (next < text.size() && CharInSet(text[next], " \t.:#"))
                ++next;
            if (text.compare(next, 2, "no") == 0 || text.compare(next, 2, "nr") == 0) {
                next += 2;
                while (next < text.size() && CharInSet(text[next], " \t.:#"))
                    ++next;
            }
            if (const auto number = boardNumberText(digitsAt(next))) return number;
        }
    }
    // Any other heading ("Round 2", "Table 7", "2nd half", "Top 16") names
    // no board, whatever numbers it holds.
    return std::nullopt;
}

std::string LinValueBeforeLineEnd(std::string_view text) {
    return TrimEnd(text);
}

bool LinValueHasShape(std::string_view name) {
    constexpr std::array<std::string_view, 9> kShaped = {"mb", "pc", "md", "sv", "qx",
                                                         "mc", "pg", "st", "rh"};
    return std::find(kShaped.begin(), kShaped.end(), name) != kShaped.end();
}

bool LinValueFits(std::string_view name, const std::string& value) {
    if (name == "mb") return ReadLinCalls(value).Bad == 0;
    if (name == "pc") return isLinCard(value);
    if (name == "md") return isLinDeal(value);
    if (name == "sv") return LinVulnerabilityText(value).has_value();
    if (name == "qx") return isLinBoardHeader(value);
    if (name == "mc") {
        int tricks = 0;
        return TryTextToInt(value, tricks) && tricks >= 0 && tricks <= 13;
    }
    if (name == "pg" || name == "st" || name == "rh") return Trim(value).empty();
    // Where a tag name stands as a text, names and values have changed places.
    return !IsLinTagName(AsciiLower(Trim(value)));
}

bool LinValueGoesOnBeforeTagName(const std::vector<std::string>& lines, std::size_t next,
                                 const std::string& name, const std::string& value,
                                 bool tagsInCapitals) {
    const TLinLookAhead ahead(lines, next, tagsInCapitals);
    // The line end closes the value, and the next line begins with a tag.
    const TReading closed = LinValueFits(name, LinValueBeforeLineEnd(value))
                                ? ahead.Read(next, TScanState{}, kTagsAhead, TReading{{next, 0}, 1})
                                : TReading{};
    // The value goes on with the text before the next line's first bar.
    const TReading goesOn = ahead.Read(next, TScanState{false, name, value}, kTagsAhead, {});
    return closed < goesOn;
}

} // namespace rq
