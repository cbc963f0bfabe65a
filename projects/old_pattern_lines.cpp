#include "projects/old_pattern_lines.h"

#include "engine/comma_text.h"
#include "engine/numbers.h"
#include "engine/pattern_line.h"
#include "engine/utilities.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/bigger_ini_file.h"

#include <algorithm>

namespace rq {
namespace {

constexpr int kNotANumber = -99;
constexpr int kMissingMaximum = 100;
// The old layout ends with the partnership lengths.
constexpr int kLastOldField = PatternField::PairLength(3);

// The field text that a range is read from, and the maximum of "n+".
struct RangeTexts {
    std::string value;
    std::string low;
    std::string high;
    bool openEnded = false;
};

RangeTexts splitOldRange(const TPatternFields& fields, int k) {
    const std::string& fallback = DefaultRangeFields()[k];
    RangeTexts texts;
    texts.value = IsEmptyValue(fields[k]) ? fallback : fields[k];
    if (const auto dash = texts.value.find('-'); dash != std::string::npos) {
        texts.low = texts.value.substr(0, dash);
        texts.high = texts.value.substr(dash + 1);
    } else if (const auto plus = texts.value.find('+'); plus != std::string::npos) {
        texts.low = texts.value.substr(0, plus);
        const auto defaultDash = fallback.find('-');
        if (defaultDash != std::string::npos) texts.high = fallback.substr(defaultDash + 1);
        texts.openEnded = true;
    } else {
        texts.low = texts.high = texts.value;
    }
    return texts;
}

int wholeNumber(const std::string& text, int otherwise) {
    int value = 0;
    return TryTextToInt(text, value) ? value : otherwise;
}

double fractionalNumber(const std::string& text, double otherwise) {
    double value = 0;
    return TryTextToFloat(text, value) ? value : otherwise;
}

bool isIntRangeField(int k) {
    using namespace PatternField;
    return k == HCP || k == KeyCards || k == Aces || k == Kings || k == Controls ||
           (k >= Length(0) && k <= Length(3));
}

bool isFloatRangeField(int k) {
    using namespace PatternField;
    return k == LTC || k == Zar || k == TP || k == KR;
}

bool isNumberKey(std::string_view key, int& number) {
    if (key.empty() || key.size() > 6) return false;
    if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    number = std::stoi(std::string(key));
    return true;
}

// The highest numbered key of the section; 0 when it has none.
int highestLineKey(const TBiggerINIFile& document, std::string_view section) {
    int highest = 0;
    for (const TBiggerINIFile::Section& s : document.Sections()) {
        if (IndexOfText(s.Name, {std::string(section)}) != 0) continue;
        for (const std::string& line : s.Lines) {
            const auto eq = line.find('=');
            int number = 0;
            if (eq != std::string::npos && eq + 1 < line.size() &&
                isNumberKey(std::string_view(line).substr(0, eq), number))
                highest = std::max(highest, number);
        }
        break;
    }
    return highest;
}

// The old file marks empty fields by "-" or a blank between separators.
std::string patternLineFromFile(std::string text, char separator) {
    text = ReplaceAll(text, ",-,", ",,");
    text = ReplaceAll(text, ", ,", ",,");
    if (separator == ';') text = ReplaceAll(text, ";", ",");
    return JoinCommaText(SplitCommaText(text));
}

// Exactly 100 fields: empty ones appended, or empty ones past the hundredth
// dropped. False for a line that holds more.
bool fitToFieldCount(std::string& line) {
    std::vector<std::string> fields = SplitCommaText(line);
    if (fields.size() > PatternField::Count) {
        const bool extraEmpty = std::all_of(fields.begin() + PatternField::Count, fields.end(),
                                            [](const std::string& f) { return f.empty(); });
        if (!extraEmpty) return false;
    }
    fields.resize(PatternField::Count);
    line = JoinCommaText(fields);
    return true;
}

bool holdsFixedCards(const TSeat& seat) {
    return std::any_of(seat.SuitCards.begin(), seat.SuitCards.end(),
                       [](const std::string& holding) { return !IsEmptyValue(holding); });
}

// Keys of the fixed cards, by suit index clubs to spades.
constexpr std::array<std::string_view, SuitCount> kSuitKeys = {"C", "D", "H", "S"};

void readSeat(const TBiggerINIFile& document, char separator, TSeat& seat,
              const std::string& section, std::vector<std::string>& notes) {
    seat.PatternLines.clear();
    int n = 1;
    int leftOut = 0;
    for (;; ++n) {
        const std::string key = std::to_string(n);
        const std::string text = document.ReadString(section, key, "");
        NoteUnreadableLine(text, section, key, notes);
        std::string line = patternLineFromFile(text, separator);
        if (line.empty()) break;
        if (static_cast<int>(seat.PatternLines.size()) == OldSeatPatternLimit) {
            ++leftOut;
            continue;
        }
        if (SplitCommaText(line).size() > PatternField::Count && !fitToFieldCount(line)) {
            notes.push_back(
                FormatText(Tx(TextId::sb_oldlinetoolong), {section, std::to_string(n)}));
            continue;
        }
        seat.PatternLines.push_back(std::move(line));
    }
    if (leftOut > 0)
        notes.push_back(
            FormatText(Tx(TextId::sb_oldlinestoomany),
                       {section, std::to_string(OldSeatPatternLimit), std::to_string(leftOut)}));
    if (highestLineKey(document, section) > n)
        notes.push_back(FormatText(Tx(TextId::sb_oldlinegap), {section, std::to_string(n)}));

    if (seat.PatternLines.empty()) seat.PatternLines.push_back(DefaultRangeTemplate());
    ConvertPatternList(seat.PatternLines);
    for (std::string& line : seat.PatternLines)
        fitToFieldCount(line);

    seat.PatternSetName = document.ReadString(section, "Cnvt", "");
    // Not the rule of ReadBool: "true" or "-1" is false here.
    const std::string usePatterns = document.ReadString(section, "UsePatterns", "");
    seat.UsePatterns = usePatterns == "1" || usePatterns == "True";
    // The cards South's button offers in the Leads mode, also while the seat
    // is on patterns.
    for (int suit = 0; suit < SuitCount; ++suit)
        seat.SuitCards[suit] = seat.SavedSuitCards[suit] =
            document.ReadString(section, kSuitKeys[suit], "");
}

} // namespace

void NoteUnreadableLine(std::string_view text, std::string_view section, std::string_view key,
                        std::vector<std::string>& notes) {
    if (FindUnreadableByte(text) == std::string_view::npos) return;
    notes.push_back(
        FormatText(Tx(TextId::sb_oldlineunreadable), {std::string(section), std::string(key)}));
}

TIntRange ParseIntRange(const TPatternFields& fields, int k) {
    const RangeTexts texts = splitOldRange(fields, k);
    return {wholeNumber(texts.low, kNotANumber),
            wholeNumber(texts.high, texts.openEnded ? kMissingMaximum : kNotANumber)};
}

TRealRange ParseFloatRange(const TPatternFields& fields, int k) {
    const RangeTexts texts = splitOldRange(fields, k);
    return {fractionalNumber(texts.low, kNotANumber),
            fractionalNumber(texts.high, texts.openEnded ? kMissingMaximum : kNotANumber)};
}

std::string IntRangeText(int low, int high) {
    return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

std::string FloatRangeText(double low, double high) {
    return low == high ? RealToText(low) : RealToText(low) + "-" + RealToText(high);
}

std::string OldPatternLineText(std::string_view line, char separator) {
    const TPatternFields fields(line);
    std::string text;
    for (int k = 0; k <= kLastOldField; ++k) {
        const std::string& value = fields[k];
        if (k <= PatternField::RuleIndex) {
            text += IsEmptyValue(value) ? "0" : value;
        } else if (isIntRangeField(k)) {
            const TIntRange range = ParseIntRange(fields, k);
            text += IntRangeText(range.Low, range.High);
        } else if (isFloatRangeField(k)) {
            const TRealRange range = ParseFloatRange(fields, k);
            text += FloatRangeText(range.Low, range.High);
        } else if (k > PatternField::Length(3) && IsEmptyValue(value)) {
            text += ',';
            continue;
        } else {
            text += value;
        }
        text += separator;
    }
    return text;
}

void ReadOldSeatPatterns(const TBiggerINIFile& Document, char separator, TSeatArray& seats,
                         std::vector<std::string>& notes) {
    for (int s = 0; s < SeatCount; ++s)
        readSeat(Document, separator, seats[s], SeatNameTable[s], notes);
}

void WriteOldSeatPatterns(TBiggerINIFile& Document, const TSeatArray& seats, char separator) {
    for (int s = 0; s < SeatCount; ++s) {
        const TSeat& seat = seats[s];
        const std::string& section = SeatNameTable[s];
        Document.EraseSection(section);
        const std::size_t count =
            std::min(seat.PatternLines.size(), static_cast<std::size_t>(OldSeatPatternLimit));
        for (std::size_t i = 0; i < count; ++i)
            Document.WriteString(section, std::to_string(i + 1),
                                 OldPatternLineText(seat.PatternLines[i], separator));
        if (!seat.PatternSetName.empty())
            Document.WriteString(section, "Cnvt", seat.PatternSetName);
        Document.WriteBool(section, "UsePatterns", seat.UsePatterns);
        if (!holdsFixedCards(seat)) continue;
        for (const int suit : {spade, heart, diamond, club})
            Document.WriteString(section, kSuitKeys[suit], seat.SuitCards[suit]);
    }
}

} // namespace rq
