/*
 * Checks the editing helpers that rewrite pattern-line fields: length text turned into ranges, the
 * last-used shape field numbers, the three relative-length boxes and their codes, card letters
 * between stored and shown forms, and exchanging the two suits of a suit pair in every
 * suit-indexed and pair-indexed field. Each test builds a TPatternFields from the empty template
 * or from a line made by test::Line. It calls one helper, then reads fields back by PatternField
 * index or by raw field number. The swap tests use the suit numbers given in their comments:
 * hearts 2 and clubs 0.
 */
#include "engine/pattern_line.h"
#include "engine/pattern_line_edit.h"
#include "hand_fixture.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

namespace pf = PatternField;
using test::Line;

// A single number becomes a one-value range, so 5 becomes 5-5; ranges, open ranges such as 5+ and
// the empty value come back unchanged.
TEST(PatternLineEdit, LengthsAreWrittenAsRanges) {
    EXPECT_EQ(LengthFieldText("5"), "5-5");
    EXPECT_EQ(LengthFieldText("3-6"), "3-6");
    EXPECT_EQ(LengthFieldText(""), "");
    EXPECT_EQ(LengthFieldText("5+"), "5+");
}

// The extent is the highest filled field number, 52, not a count of filled fields. The excluded
// extent stays empty until field 56 gets a shape, and SetShapeExtents must be called again to pick
// it up.
TEST(PatternLineEdit, ShapeExtentsNameTheLastShapeFields) {
    TPatternFields fields(EmptyPatternLine());
    fields.Set(49, "4333");
    fields.Set(52, "54");
    SetShapeExtents(fields);
    EXPECT_EQ(fields[pf::LastIncludedShape], "52");
    EXPECT_EQ(fields[pf::LastExcludedShape], "");
    fields.Set(56, "xxx4");
    SetShapeExtents(fields);
    EXPECT_EQ(fields[pf::LastExcludedShape], "56");
}

TEST(PatternLineEdit, RelativeLengthBoxesAndCodes) {
    // Row n gives the greater, equal and less boxes for code n: 0 is no test, 1 greater, 2
    // greater-or-equal, 3 equal, 4 less-or-equal, 5 less, matching the case comments in the swap
    // test.
    const std::array<std::array<bool, 3>, 6> boxes = {{{false, false, false},
                                                       {true, false, false},
                                                       {true, true, false},
                                                       {false, true, false},
                                                       {false, true, true},
                                                       {false, false, true}}};
    // Each code is checked in both directions, so boxes and codes round-trip for all six values.
    for (int code = 0; code <= 5; ++code) {
        EXPECT_EQ(RelativeLengthBoxes(code), boxes[code]) << code;
        EXPECT_EQ(RelativeLengthCode(boxes[code][0], boxes[code][1], boxes[code][2]), code);
    }
    // Flipping mirrors a comparison whose two suits change places: greater-or-equal (2) becomes
    // less-or-equal (4), while equal (3) and no test (0) map to themselves.
    EXPECT_EQ(FlippedRelativeLength(2), 4);
    EXPECT_EQ(FlippedRelativeLength(3), 3);
    EXPECT_EQ(FlippedRelativeLength(0), 0);
}

TEST(PatternLineEdit, CardsAreStoredInEnglishLetters) {
    // French: valet V, dame D, roi R.
    EXPECT_EQ(StoredCards("R 10 3", 3), "KT3");
    // StoredCards writes R as K and 10 as T and drops the spaces; ShownCards goes the other way,
    // spacing the cards and showing T as 10, Q as D and J as V.
    EXPECT_EQ(ShownCards("AT3", 3), "A 10 3");
    EXPECT_EQ(ShownCards("QJ", 3), "D V");
    // The dash form of an empty holding shows as nothing.
    EXPECT_EQ(ShownCards("-", 0), "");
}

TEST(PatternLineEdit, SwapExchangesTheSuitsOfAPair) {
    // Pair 4 is hearts (2) and clubs (0).
    TPatternFields fields(Line({{pf::Length(2), "5-6"},
                                {pf::TopHonours(2), "23"},
                                {pf::AlwaysCards(2), "A"},
                                {pf::NeverCards(0), "K"},
                                {pf::SingletonHonour(2), "1"},
                                {pf::TrumpForTP, "2"},
                                {pf::PairLength(2), "8-13"},
                                {pf::RelativeLength(4), "1"}, // hearts > clubs
                                {pf::SuitPairHCP(4), "5-10"}, // hearts & clubs
                                {pf::RelativeLength(3), "1"}, // hearts > diamonds
                                {pf::SuitPairHCP(3), "4-8"},  // hearts & diamonds
                                {pf::RelativeLength(2), "2"}, // spades >= clubs
                                {pf::SuitPairHCP(0), "0-3"},  // spades & hearts
                                {48, "4531"},
                                {49, "54"}}));
    // A suit field whose partner was blank becomes blank, as the heart length does here, instead
    // of taking a default.
    SwapSuitsInLine(fields, 4);
    EXPECT_EQ(fields[pf::Length(0)], "5-6");
    EXPECT_EQ(fields[pf::Length(2)], "");
    EXPECT_EQ(fields[pf::TopHonours(0)], "23");
    EXPECT_EQ(fields[pf::AlwaysCards(0)], "A");
    EXPECT_EQ(fields[pf::NeverCards(2)], "K");
    EXPECT_EQ(fields[pf::SingletonHonour(0)], "1");
    // The singleton-honour fields are exchanged too, so hearts takes the template value 0 that
    // clubs had.
    EXPECT_EQ(fields[pf::SingletonHonour(2)], "0");
    // The trump number follows its suit: hearts (2) becomes clubs (0).
    EXPECT_EQ(fields[pf::TrumpForTP], "0");
    EXPECT_EQ(fields[pf::PairLength(2)], "8-13");  // partnership lengths stay
    // Inside the swapped pair the suits keep their places but exchange roles, so greater (1) is
    // flipped to less (5).
    EXPECT_EQ(fields[pf::RelativeLength(4)], "5"); // now clubs > hearts
    EXPECT_EQ(fields[pf::SuitPairHCP(4)], "5-10");
    // Hearts > diamonds becomes clubs > diamonds: pair 5 is (diamonds, clubs).
    EXPECT_EQ(fields[pf::RelativeLength(5)], "5");
    EXPECT_EQ(fields[pf::SuitPairHCP(5)], "4-8");
    // The code is flipped here because hearts was first in pair 3 while clubs is second in pair 5;
    // at pair 2 below, clubs and hearts are both second, so the code stays 2.
    EXPECT_EQ(fields[pf::RelativeLength(3)], "");
    EXPECT_EQ(fields[pf::SuitPairHCP(3)], "");
    // Spades >= clubs becomes spades >= hearts, in the same positions.
    EXPECT_EQ(fields[pf::RelativeLength(0)], "2");
    EXPECT_EQ(fields[pf::RelativeLength(2)], "");
    EXPECT_EQ(fields[pf::SuitPairHCP(2)], "0-3");
    // Exact shapes follow the suits; lengths in any suits stay.
    EXPECT_EQ(fields[48], "4135");
    EXPECT_EQ(fields[49], "54");
}

TEST(PatternLineEdit, SwappingTwiceGivesTheLineBack) {
    const std::string line = Line({{pf::Length(3), "5-5"},
                                   {pf::RelativeLength(1), "4"},
                                   {pf::RelativeLength(5), "1"},
                                   {pf::SuitPairHCP(1), "3-7"},
                                   {pf::TrumpForTP, "3"},
                                   {50, "5431"}});
    // The shape 5431 in field 50 has four different lengths, so exchanging any pair changes the
    // text and the EXPECT_NE holds for every pair; a second swap must then restore every field
    // exactly.
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        TPatternFields fields(line);
        SwapSuitsInLine(fields, pair);
        EXPECT_NE(fields.Text(), line) << pair;
        SwapSuitsInLine(fields, pair);
        EXPECT_EQ(fields.Text(), line) << pair;
    }
}

} // namespace
} // namespace rq
