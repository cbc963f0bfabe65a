#pragma once
// Small builders for tests of the evaluation, the compiler and the checks.

#include "engine/card_codes.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace rq::test {

// A dealt hand from its holdings "spades.hearts.diamonds.clubs" ("AK32.QJ32.5432.2"),
// shaped, with HCP set and the evaluation cache cleared.
inline TSeat DealtHand(std::string_view pbn, THand seat = North) {
    TSeat hand(seat);
    int suit = spade;
    std::size_t start = 0;
    while (suit >= club) {
        const std::size_t dot = pbn.find('.', start);
        const std::string_view holding =
            pbn.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        hand.Suits[suit].RankMask = HoldingToMask(holding);
        --suit;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    hand.SetShape();
    hand.HCP = hand.CalcHCP();
    hand.ResetEvaluationCache();
    return hand;
}

// A pattern line: `base` with the given fields changed.
inline std::string Line(std::initializer_list<std::pair<int, std::string>> changes,
                        const std::string& base = EmptyPatternLine()) {
    TPatternFields fields(base);
    for (const auto& [field, value] : changes)
        fields.Set(field, value);
    return fields.Text();
}

// A pattern line for a balanced hand (4-3-3-3, 4-4-3-2 or 5-3-3-2) of `hcp`.
inline std::string Balanced(const char* hcp) {
    namespace pf = PatternField;
    const int first = pf::FirstIncludedShape;
    return Line({{pf::HCP, hcp},
                 {first, "433"},
                 {first + 1, "443"},
                 {first + 2, "533"},
                 {pf::LastIncludedShape, std::to_string(first + 2)}});
}

} // namespace rq::test
