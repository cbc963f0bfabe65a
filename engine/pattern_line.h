#pragma once
// The text form of one pattern of a hand definition: a comma text of 100
// fields. This header is the one place that knows the field numbers, the
// template lines and the forms of an empty field.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

// Field numbers of a pattern line. Suit-indexed fields run clubs (0) to
// spades (3); pair-indexed fields run over kSuitPairs.
namespace PatternField {
inline constexpr int Count = 100;

inline constexpr int Included = 0;  // "0" included, "1" excluded
inline constexpr int RuleIndex = 1; // 0 none, 1..4 rule of 18, 19, 20, 22
// The N of the rule of N by the value of RuleIndex; 0 for none.
inline constexpr std::array<int, 5> RuleOfN = {0, 18, 19, 20, 22};
inline constexpr int HCP = 2;
inline constexpr int LTC = 3;
inline constexpr int Zar = 4;
inline constexpr int TP = 5;
inline constexpr int KR = 6;
inline constexpr int KeyCards = 7;
inline constexpr int Aces = 8;
inline constexpr int Kings = 9;
inline constexpr int Controls = 10;
inline constexpr int TrumpForTP = 11;  // strain 0..4
inline constexpr int DummyPoints = 12; // "0" dummy, anything else declarer
constexpr int Length(int suit) {
    return 13 + suit;
}
constexpr int TopHonours(int suit) {
    return 17 + suit;
} // "XY": X of the top Y cards
constexpr int AlwaysCards(int suit) {
    return 21 + suit;
}
constexpr int NeverCards(int suit) {
    return 25 + suit;
}
inline constexpr int Balanced = 31;
inline constexpr int LastIncludedShape = 32; // field number of the last included shape used
inline constexpr int LastExcludedShape = 33;
inline constexpr int AdvancedModeBid = 35;
constexpr int RelativeLength(int pair) {
    return 36 + pair;
}
constexpr int SuitPairHCP(int pair) {
    return 42 + pair;
}
inline constexpr int FirstIncludedShape = 48;
inline constexpr int FinalIncludedShape = 55;
inline constexpr int FirstExcludedShape = 56;
inline constexpr int FinalExcludedShape = 63;
constexpr int SingletonHonour(int suit) {
    return 65 + suit;
}
inline constexpr int PairHCP = 69;
inline constexpr int PairTP = 70;
inline constexpr int PairZar = 71;
inline constexpr int PairLTC = 72;
inline constexpr int PairKR = 73;
constexpr int PairLength(int suit) {
    return 74 + suit;
}
} // namespace PatternField

// The suit pairs of the relative-length and suit-pair HCP fields, as (first,
// second) suit indexes: (spades, hearts), (spades, diamonds), (spades, clubs),
// (hearts, diamonds), (hearts, clubs), (diamonds, clubs).
inline constexpr int kSuitPairCount = 6;
inline constexpr std::array<std::array<int, 2>, kSuitPairCount> kSuitPairs = {
    {{3, 2}, {3, 1}, {3, 0}, {2, 1}, {2, 0}, {1, 0}}};

// The fields of one pattern line, split once. Reading a field past the end
// gives the empty text; writing one past the end grows the list.
class TPatternFields {
public:
    TPatternFields() = default;
    explicit TPatternFields(std::string_view line);

    // The line's fields, with any missing ones up to 100 taken from
    // EmptyPatternLine.
    static TPatternFields Padded(std::string_view line);

    int Count() const { return static_cast<int>(fields_.size()); }
    const std::string& operator[](int field) const;
    void Set(int field, std::string value);
    std::string Text() const;

private:
    std::vector<std::string> fields_;
};

// True for the forms of an empty field: "", "-", "," and a double quote
// followed by "-".
bool IsEmptyValue(std::string_view Text);

// 100 empty fields with field 0 "0", field 1 "0", field 11 "4", fields 65..68
// "0", and fields 12 and 35 as given; as comma text.
std::string NewPatternLines(std::string_view Field12, std::string_view Field35);

// The declarer template with every range field at its full extent.
std::string DefaultRangeLines();

// The three templates, made once.
const std::string& EmptyPatternLine();     // dummy points (field 12 "0")
const std::string& DeclarerPatternLine();  // declarer points (field 12 "1")
const std::string& DefaultRangeTemplate(); // full ranges
const TPatternFields& EmptyPatternFields();
const TPatternFields& DefaultRangeFields();

// True when the field text limits anything: not empty and not the full range
// of the default line.
bool IsRestrictedValue(std::string_view text, int field);

// Brings lines of an older, shorter layout to 100 fields. Decides by the first
// line: when it has exactly 100 fields the list is left alone.
void ConvertPatternList(std::vector<std::string>& Lines);

} // namespace rq
