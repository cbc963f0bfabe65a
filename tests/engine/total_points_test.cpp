/*
 * Checks CalcTotalPoints one adjustment at a time. Each test deals a hand with DealtHand, sets its
 * trump and its dummy or declarer role, and passes a table where only the chosen indices are
 * non-zero, so each expected total isolates one rule. CalcTotalPoints returns the total and also
 * writes parts of it, such as ShortSuitPoints and OtherAdjustment, back into the hand it is given.
 * V[33] acts as the switch for counting HCP, and the totals show it counts only when exactly 1.
 */
#include "engine/adjustment_values.h"
#include "engine/total_points.h"
#include "hand_fixture.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::DealtHand;

// Starts from a default-built table, with every index 0, and sets each listed index to its value;
// if an index is listed twice, the later pair wins.
TAdjustmentValues only(std::initializer_list<std::pair<int, int>> set) {
    TAdjustmentValues values; // all 0
    for (const auto& [index, value] : set)
        values.Values[static_cast<std::size_t>(index)] = value;
    return values;
}

// The hand is taken by value, so the caller's hand keeps its own trump, role and computed parts
// between calls.
double totalFor(TSeat hand, int trump, bool dummy, const TAdjustmentValues& values) {
    hand.TrumpForTP = trump;
    hand.DummyPoints = dummy;
    return CalcTotalPoints(hand, values);
}

TEST(TotalPoints, DummyShortSuitPointsWithHCP) {
    TSeat hand = DealtHand("AK32.QJ32.5432.2");
    hand.TrumpForTP = spade;
    hand.DummyPoints = true;
    // A(4)+K(3)+Q(2)+J(1) gives 10 HCP; with four spades as trumps the singleton club takes V[4] =
    // 3, so the total is 13.
    EXPECT_EQ(CalcTotalPoints(hand, only({{4, 3}, {33, 1}, {36, 1}})), 13);
    EXPECT_EQ(hand.ShortSuitPoints, 3);
    // Without HCP the short suits are not counted either.
    EXPECT_EQ(CalcTotalPoints(hand, only({{4, 3}, {33, 0}, {36, 1}})), 0);
    EXPECT_EQ(hand.ShortSuitPoints, 0);
}

TEST(TotalPoints, ShortSuitValuesByTrumpLengthAndRole) {
    // HCP are again 10 (AK in spades, QJ in hearts), so each total below is 10 plus the short-suit
    // value the trump length and role select.
    const TSeat hand = DealtHand("AK2.QJ32.65432.2"); // three trumps in spades
    const TAdjustmentValues v = only({{1, 2}, {4, 3}, {21, 5}, {33, 1}, {36, 1}});
    EXPECT_EQ(totalFor(hand, spade, true, v), 10 + 2);  // three trumps: V[1]
    EXPECT_EQ(totalFor(hand, spade, false, v), 10 + 5); // declarer: V[21]
    EXPECT_EQ(totalFor(hand, heart, true, v), 10 + 3);  // four trumps: V[4]
    // Two trumps: no short-suit points at all.
    const TSeat twoTrumps = DealtHand("AK.QJ32.65432.32");
    EXPECT_EQ(totalFor(twoTrumps, spade, true, v), 10);
    // No trump: none, whatever V[36].
    TSeat nt = hand;
    // The copy keeps the spade holding; only the strain given to totalFor changes.
    EXPECT_EQ(totalFor(nt, NT, true, v), 10);
}

// With V[33] at anything but 1, even the 10 HCP are dropped, so the total is 0.
TEST(TotalPoints, SwitchesCountOnlyWhenExactlyOne) {
    const TSeat hand = DealtHand("AK32.QJ32.5432.2");
    EXPECT_EQ(totalFor(hand, spade, true, only({{33, 2}})), 0);
    EXPECT_EQ(totalFor(hand, spade, true, only({{33, -1}})), 0);
    EXPECT_EQ(totalFor(hand, spade, true, only({{33, 1}})), 10);
}

TEST(TotalPoints, LengthPointsBySuitOrNoTrump) {
    // AKQ gives 9 HCP; the six-card spade suit adds 2 when its index applies: V[34] in no trump,
    // V[35] only in a suit contract.
    const TSeat hand = DealtHand("AKQ432.32.432.32");
    EXPECT_EQ(totalFor(hand, NT, true, only({{33, 1}, {34, 1}})), 9 + 2);
    EXPECT_EQ(totalFor(hand, NT, true, only({{33, 1}, {35, 1}})), 9);
    EXPECT_EQ(totalFor(hand, spade, true, only({{33, 1}, {35, 1}})), 9 + 2);
}

// V[33] is 0 in these cases, so the total is only the honour adjustment, and 7 shows which single
// index each holding picked.
TEST(TotalPoints, HonourAdjustments) {
    // Singletons take V[20 - rank]; doubletons of two honours their pair value;
    // an honour with a small card V[30 - rank].
    const struct {
        const char* hand;
        int index;
    } cases[] = {
        {"5432.5432.5432.A", 6},  {"5432.5432.5432.K", 7},  {"5432.5432.5432.Q", 8},
        {"5432.5432.5432.J", 9},  {"5432.5432.543.AK", 10}, {"5432.5432.543.AQ", 11},
        {"5432.5432.543.AJ", 12}, {"5432.5432.543.KQ", 13}, {"5432.5432.543.KJ", 14},
        {"5432.5432.543.QJ", 15}, {"5432.5432.543.AT", 16}, {"5432.5432.543.K2", 17},
        {"5432.5432.543.Q9", 18}, {"5432.5432.543.J2", 19},
    };
    for (const auto& c : cases) {
        // V[37] and V[38] switch the honour adjustments on, one for each kind of contract; only
        // the case's own index carries 7.
        TAdjustmentValues v = only({{37, 1}, {38, 1}});
        v.Values[static_cast<std::size_t>(c.index)] = 7;
        TSeat hand = DealtHand(c.hand);
        EXPECT_EQ(totalFor(hand, NT, true, v), 7) << c.hand;
        // Every case keeps its honours in clubs, so a club contract removes them and leaves 0.
        EXPECT_EQ(totalFor(hand, club, true, v), 0) << c.hand << ": the trump suit is skipped";
        EXPECT_EQ(totalFor(hand, spade, true, v), 7) << c.hand;
    }
    // No card from the jack up: nothing. Switch for the other kind of contract: nothing.
    TAdjustmentValues all = only({{37, 1}, {38, 1}});
    // Setting every honour index to 1 shows that tens and lower cards match none of them.
    for (int i = 6; i <= 19; ++i)
        all.Values[static_cast<std::size_t>(i)] = 1;
    EXPECT_EQ(totalFor(DealtHand("5432.5432.5432.T"), NT, true, all), 0);
    EXPECT_EQ(totalFor(DealtHand("5432.5432.543.T9"), NT, true, all), 0);
    // With only V[38] on, a no-trump contract takes no honour adjustment, so V[6] = 5 is not
    // counted.
    EXPECT_EQ(totalFor(DealtHand("5432.5432.5432.A"), NT, true, only({{38, 1}, {6, 5}})), 0);
}

TEST(TotalPoints, OtherAdjustments) {
    // Q(2)+Q(2)+J(1)+J(1) is 6 HCP, but V[33] is 0, so each total is only the adjustment that
    // V[39] switches on.
    const TSeat flat = DealtHand("Q432.Q32.J32.J32"); // 4333, no ace, no ten
    EXPECT_EQ(totalFor(flat, NT, true, only({{27, 1}, {39, 1}})), -1);
    EXPECT_EQ(totalFor(flat, NT, true, only({{27, 1}, {39, 0}})), 0);
    EXPECT_EQ(totalFor(flat, NT, true, only({{23, 1}, {39, 1}})), -1); // aceless
    EXPECT_EQ(totalFor(flat, NT, true, only({{30, 1}, {39, 1}})), -1); // 0 - 4 < -2
    const TSeat strong = DealtHand("AKT2.AT32.AT2.32");                // 3 aces, 3 tens
    EXPECT_EQ(totalFor(strong, NT, true, only({{24, 1}, {39, 1}})), 1);
    EXPECT_EQ(totalFor(strong, NT, true, only({{25, 1}, {39, 1}})), 1);
    EXPECT_EQ(totalFor(strong, NT, true, only({{26, 1}, {39, 1}})), 1);
    EXPECT_EQ(totalFor(strong, NT, true, only({{29, 1}, {39, 1}})), 1); // AKT2 only
    EXPECT_EQ(totalFor(strong, NT, true, only({{30, 1}, {39, 1}})), 1); // 6 > 2
    TSeat hand = strong;
    hand.TrumpForTP = NT;
    // The adjustments add up: aceless gives 0 for this hand and each of the five others gives +1,
    // so the stored OtherAdjustment is 5.
    CalcTotalPoints(hand, only({{23, 1}, {24, 1}, {25, 1}, {26, 1}, {29, 1}, {30, 1}, {39, 1}}));
    EXPECT_EQ(hand.OtherAdjustment, 5);
}

// A trump outside the strains comes only from damaged data; it is read as no trump.
TEST(TotalPoints, TrumpOutsideTheStrainsCountsAsNoTrump) {
    // The defaults switch the counts on, so the comparison covers a full total and not just zeros.
    const TSeat hand = DealtHand("AK32.QJ32.5432.2");
    const TAdjustmentValues v = TAdjustmentValues::Defaults();
    EXPECT_EQ(totalFor(hand, 7, true, v), totalFor(hand, NT, true, v));
    EXPECT_EQ(totalFor(hand, -3, true, v), totalFor(hand, NT, true, v));
}

} // namespace
} // namespace rq
