/*
 * Checks the one-line text that PatternSummaryText builds for a seat. Summary starts from a
 * pattern line, applies field changes given by raw field index, compiles the seat and asks for the
 * summary of pattern 0. The expected texts show which fields appear, how case and suit marks
 * change, and where "Excluded:" and the set name go. Further tests cover naming partnerships by
 * seat, counting several patterns and listing fixed cards by suit.
 */
#include "engine/hand_compiler.h"
#include "engine/hand_summary.h"
#include "engine/pattern_line.h"
#include "hand_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

using Fields = std::vector<std::pair<int, std::string>>;

// The summary of a seat defined by one line: the acceptance pattern (HCP
// 12-14, balanced, dummy points) with the given fields changed.
std::string Summary(Fields changes, THand seatIndex = North, const std::string& name = "") {
    // The seat matters: the partnership items name its side, N-S or E-W.
    TSeat seat(seatIndex);
    // Pattern lines drive this seat; the fixed-card test further down sets this false and fills
    // SuitCards instead.
    seat.UsePatterns = true;
    // The base fields are set first, and the changes are applied after them, so a change to the
    // same index replaces the base value.
    TPatternFields fields(test::Line({{2, "12-14"}, {31, "1"}, {12, "0"}}));
    for (const auto& [field, value] : changes)
        fields.Set(field, value);
    seat.PatternLines = {fields.Text()};
    // The set name is assigned after compiling, and the summary still shows it, so
    // PatternSummaryText reads the name when it is called.
    CompileHandDefinition(seat);
    seat.PatternSetName = name;
    return PatternSummaryText(seat, 0);
}

// One summary case: the field changes and the full text expected back.
struct SummaryCase {
    Fields changes;
    const char* expected;
};

// Suits appear as "!S", "!H", "!D", "!C"; clearing the HCP and shape fields leaves an empty
// summary; a lower-case variant such as "hcp" follows field 12 set to "1".
TEST(HandSummary, OnePatternIsSummedUpItemByItem) {
    const std::vector<SummaryCase> cases = {
        {{}, "12-14 HCP, Balanced"},
        {{{12, "1"}}, "12-14 hcp, Balanced"},
        {{{0, "1"}}, "Excluded: 12-14 HCP, Balanced"},
        {{{2, "0-37"}}, "Balanced"},
        {{{2, ""}, {31, "0"}}, ""},
        {{{16, "5-5"}}, "12-14 HCP, Balanced, !S 5"},
        {{{36, "4"}}, "12-14 HCP, Balanced, !s<=!h"},
        {{{0, "1"}, {36, "2"}, {41, "1"}}, "Excluded: 12-14 HCP, Balanced, !s>=!h, !d>!c"},
        {{{37, "3"}, {38, "5"}, {39, "0"}}, "12-14 HCP, Balanced, !s=!d, !s<!c"},
        {{{42, "8-10"}, {47, "4"}}, "12-14 HCP, Balanced, !s&!h 8-10 HCP, !d&!c 4 HCP"},
        {{{1, "3"}}, "Rule of 20, 12-14 HCP, Balanced"},
        {{{1, "4"}, {3, "6-7"}, {4, "-"}, {5, "13+"}, {6, "9-12"}},
         "Rule of 22, 12-14 HCP, 6-7 LTC, 13+ TP, 9-12 KR, Balanced"},
        {{{8, "1-2"}, {7, "3"}, {9, "0-4"}, {10, "2"}},
         "12-14 HCP, 3 Key Cards, 1-2 Aces, 2 Ctrls, Balanced"},
        {{{69, "25-27"}, {72, "14-16"}, {71, "50+"}, {70, "0-55"}, {73, "20"}},
         "12-14 HCP, 25-27 HCP N-S, 14-16 LTC N-S, 50+ ZAR N-S, 20 KR N-S, Balanced"},
        {{{12, "1"}, {69, "25-27"}}, "12-14 hcp, 25-27 hcp n-s, Balanced"},
        // Suits: length, the partnership's length, top honours, cards dealt and not.
        {{{15, "4-5"}, {16, "5+"}}, "12-14 HCP, Balanced, !S 5+, !H 4-5"},
        {{{16, "2"}, {20, "23"}, {24, "A"}, {28, "QT"}},
         "12-14 HCP, Balanced, !S 2, (23), +A, -(Q 10)"},
        {{{13, "1-2"}, {21, "AKQ"}}, "12-14 HCP, Balanced, !C 3, +(A K Q)"},
        {{{13, "0-13"}, {25, "2"}}, "12-14 HCP, Balanced, !C -2"},
        // The total-points trump: dummy [..], declarer {..}; it lets a suit show
        // its partnership length alone.
        {{{11, "3"}}, "12-14 HCP, Balanced, [!S]"},
        {{{11, "2"}, {12, "1"}, {15, "5"}}, "12-14 hcp, Balanced, {!H} 5"},
        {{{77, "8+"}}, "12-14 HCP, Balanced"},
        {{{11, "0"}, {77, "8+"}}, "12-14 HCP, Balanced, !S 8+ N-S, [!C]"},
        // Shapes up to the last used field, included then excluded.
        {{{32, "49"}, {48, "4-3-3-3"}, {49, "5332"}, {50, "4432"}},
         "12-14 HCP, Balanced, Shapes: 4333,5332"},
        {{{33, "57"}, {56, "4441"}, {57, "5440"}}, "12-14 HCP, Balanced, Shapes: !(4441),!(5440)"},
        {{{0, "1"}, {32, "48"}, {48, "4333"}, {36, "1"}},
         "Excluded: 12-14 HCP, Balanced, Shapes: 4333,!s>!h"},
    };
    // The expected text labels any failure, since the change list cannot be streamed.
    for (const SummaryCase& c : cases)
        EXPECT_EQ(Summary(c.changes), c.expected) << c.expected;
}

// East gives E-W and South gives N-S; a set name is followed by ". ", and "Excluded: " goes before
// the name.
TEST(HandSummary, PartnershipsAreNamedBySide) {
    EXPECT_EQ(Summary({{69, "20+"}}, East), "12-14 HCP, 20+ HCP E-W, Balanced");
    EXPECT_EQ(Summary({{69, "20+"}}, South), "12-14 HCP, 20+ HCP N-S, Balanced");
    EXPECT_EQ(Summary({{0, "1"}}, West, "Weak"), "Excluded: Weak. 12-14 HCP, Balanced");
    EXPECT_EQ(Summary({}, West, "Weak"), "Weak. 12-14 HCP, Balanced");
}

// With more than one pattern, the summary gives a count in place of the items, still after the set
// name.
TEST(HandSummary, SeveralPatternsAreCounted) {
    TSeat seat(North);
    seat.UsePatterns = true;
    seat.PatternLines = {EmptyPatternLine(), EmptyPatternLine(), EmptyPatternLine()};
    CompileHandDefinition(seat);
    EXPECT_EQ(PatternSummaryText(seat, 0), "3 Patterns");
    seat.PatternSetName = "Openings";
    EXPECT_EQ(PatternSummaryText(seat, 0), "Openings. 3 Patterns");
}

// SuitCards are given clubs first, but the rows come back spades first, with T shown as 10 and a
// space between cards; a void suit gives an empty holding.
TEST(HandSummary, FixedCardsAreListedSpadesFirst) {
    TSeat seat(South);
    seat.UsePatterns = false;
    seat.SuitCards = {"AT2", "", "KQJ98", "AKQT2"}; // clubs..spades
    CompileHandDefinition(seat);
    const auto rows = HoldingRows(seat, 0);
    EXPECT_EQ(rows[0].Mark, "!S");
    EXPECT_EQ(rows[0].Holding, "A K Q 10 2");
    EXPECT_EQ(rows[1].Mark, "!H");
    EXPECT_EQ(rows[1].Holding, "K Q J 9 8");
    EXPECT_EQ(rows[2].Holding, "");
    EXPECT_EQ(rows[3].Mark, "!C");
    EXPECT_EQ(rows[3].Holding, "A 10 2");
}

} // namespace
} // namespace rq
