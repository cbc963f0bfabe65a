/*
 * Tests that MakeHandFacts copies each dealt seat's suit holdings, points, shapes and pattern data
 * into the board record. The pattern numbers and trumps of all four seats are joined into single
 * "~"-separated texts. The point values it computes must keep at most two decimals.
 */
#include "analysis/hand_facts.h"
#include "engine/adjustment_values.h"
#include "engine/dealing_fixture.h"
#include "storage/board_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rq {
namespace {

using test::DealtHand;

// Deals four fixed hands into North to West. Each hand text lists spades, hearts, diamonds and
// clubs.
TSeatArray dealtSeats() {
    TSeatArray seats = MakeSeatArray();
    const char* hands[] = {"AKQ2.KJ3.Q54.A32", "JT9.AQ2.KJ3.KJ54", "876.T987.A876.Q7",
                           "543.654.T92.T986"};
    for (int seat = North; seat <= West; ++seat)
        seats[seat] = DealtHand(hands[seat], THand(seat));
    return seats;
}

// True when the value times 100 is within 1e-6 of a whole number.
bool hasTwoDecimalsAtMost(double value) {
    return std::fabs(value * 100 - std::round(value * 100)) < 1e-6;
}

TEST(HandFacts, HoldingsPointsShapesAndPatternLists) {
    TSeatArray seats = dealtSeats();
    seats[North].MatchedPattern = 2;
    seats[North].TrumpForTP = spade;
    seats[East].MatchedPattern = 1;
    seats[East].TrumpForTP = NT;
    // A seat no line accepted keeps no strain of a line it was tried with.
    seats[South].MatchedPattern = 0;
    seats[South].TrumpForTP = heart;
    seats[West].MatchedPattern = 3;
    // A strain value outside the strains: the trump text gets an empty entry for West.
    seats[West].TrumpForTP = 7; // no strain

    TBoardData board;
    // The board record is filled from the seats, using the default adjustment values.
    MakeHandFacts(seats, TAdjustmentValues::Defaults(), board);

    const THandData& north = board.HandRecords[North];
    EXPECT_EQ(north.s, "AKQ2");
    EXPECT_EQ(north.h, "KJ3");
    EXPECT_EQ(north.d, "Q54");
    EXPECT_EQ(north.c, "A32");
    // North's high-card points: AKQ is 9, KJ is 4, Q is 2 and A is 4, which makes 19.
    EXPECT_EQ(north.hcp, 19);
    EXPECT_EQ(north.shape, "4333");
    // The sorted shape lists the suit lengths from longest to shortest. South's 3442 becomes 4432.
    EXPECT_EQ(north.sortedshape, "4333");
    EXPECT_EQ(board.HandRecords[West].hcp, 0);
    EXPECT_EQ(board.HandRecords[West].shape, "3334");
    EXPECT_EQ(board.HandRecords[East].sortedshape, "4333");
    EXPECT_EQ(board.HandRecords[South].shape, "3442");
    EXPECT_EQ(board.HandRecords[South].sortedshape, "4432");

    EXPECT_EQ(board.patno, "2~1~0~3");
    // North's spade becomes "S" and East's notrump "N". South's tried heart does not appear, and
    // West's entry is empty.
    EXPECT_EQ(board.pattrump, "S~N~N~");
    for (int seat = North; seat <= West; ++seat) {
        const THandData& facts = board.HandRecords[seat];
        EXPECT_EQ(facts.zar, seats[seat].Zar);
        EXPECT_EQ(facts.tp, seats[seat].TotalPoints) << "the seat keeps its total points";
        EXPECT_TRUE(hasTwoDecimalsAtMost(facts.tp));
        EXPECT_TRUE(hasTwoDecimalsAtMost(facts.kr));
        EXPECT_TRUE(hasTwoDecimalsAtMost(facts.ltc));
    }
    // North's total points are at least its 19 high-card points.
    EXPECT_GE(board.HandRecords[North].tp, 19);
}

} // namespace
} // namespace rq
