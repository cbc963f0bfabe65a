/*
 * Checks the suit evaluators (losers, quick tricks, KR value, top honours) on masks built from
 * holding texts, then the hand measures of a TSeat built by DealtHand. Each suit function is given
 * the mask together with a length counted from that same mask, so the two always agree. The hand
 * tests cover shape texts, Evaluate, key cards and the lazy cache. In the cache, values start as
 * NotComputed, are filled by the first Cached call and stay unchanged until ResetEvaluationCache.
 */
#include "engine/card_codes.h"
#include "engine/suit_evaluation.h"
#include "hand_fixture.h"

#include <gtest/gtest.h>

#include <bit>

namespace rq {
namespace {

using test::DealtHand;

// One suit case: the holding text and the value expected for it, a double so that half tricks such
// as 2.5 fit.
struct SuitCase {
    const char* holding;
    double expected;
};

// The length is the count of set bits in the mask, so "AQ2" gives 3 and "" gives 0.
int lengthOf(const char* holding) {
    return std::popcount(static_cast<unsigned>(HoldingToMask(holding)));
}

TEST(SuitEvaluation, LosingTricks) {
    // "5432" gives 3 losers from four cards and "AKQJ32" gives 0, so in these cases cards below
    // the third add no losers; a void counts none.
    const SuitCase cases[] = {{"Q32", 2.5}, {"QJ2", 2}, {"AQ2", 1}, {"KQ2", 1},    {"AKQ", 0},
                              {"K", 1},     {"", 0},    {"Q2", 2},  {"QT2", 2},    {"A", 0},
                              {"K2", 1},    {"Q", 1},   {"AK", 0},  {"AKQJ32", 0}, {"5432", 3}};
    // The holding is streamed into each failure so that a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(SuitLosers(HoldingToMask(c.holding), lengthOf(c.holding)), c.expected)
            << c.holding;
}

TEST(SuitEvaluation, QuickTricks) {
    // Only top honours score here: K alone 0, K2 0.5, KQ 1, AQ 1.5 and AK 2.
    const SuitCase cases[] = {{"AK", 2}, {"K2", 0.5}, {"AQ", 1.5}, {"A", 1}, {"A32", 1},
                              {"K", 0},  {"KQ", 1},   {"KQ2", 1},  {"", 0},  {"QJ2", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SuitQuickTricks(HoldingToMask(c.holding), lengthOf(c.holding)), c.expected)
            << c.holding;
}

// Worked by hand from the three stages: quality x length / 10, honours, shortness.
TEST(SuitEvaluation, KaplanRubensValues) {
    // EXPECT_NEAR is needed because values such as 1.65 and 3.45 have no exact binary form.
    const SuitCase cases[] = {
        {"5432", 0},   {"", 3},          {"K", 2.8},       {"Q2", 1.65},
        {"QJ", 2.1},   {"AKJT9", 10.25}, {"KQ65432", 7.2}, {"A98765432", 9.3},
        {"KT9", 3.45}, {"AJ92", 5.45},   {"KQJ9", 6.1},    {"AQT", 6.35},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SuitKR(HoldingToMask(c.holding), lengthOf(c.holding)), c.expected, 1e-9)
            << c.holding;
}

// With x above 0, at least x of the top y cards must be held; x of 0 means none of the top y, and
// a depth of 0 passes always.
TEST(SuitEvaluation, TopHonours) {
    const int aq = HoldingToMask("AQ5");
    EXPECT_TRUE(TopHonoursOK(aq, 2, 3)); // 2 of the top 3
    EXPECT_FALSE(TopHonoursOK(aq, 3, 3));
    EXPECT_FALSE(TopHonoursOK(HoldingToMask("K2"), 0, 2)); // none of the top 2
    EXPECT_TRUE(TopHonoursOK(HoldingToMask("Q2"), 0, 2));
    EXPECT_TRUE(TopHonoursOK(0, 5, 0)); // depth 0: no test
    EXPECT_TRUE(TopHonoursOK(HoldingToMask("T9"), 2, 9));
}

// Shape lists lengths in suit order, while SortedShape packs them largest first as thousands,
// hundreds, tens and units: 10, 3, 0, 0 gives 10300, and dividing by 1000 recovers the 10.
TEST(HandEvaluation, ShapeTexts) {
    const TSeat hand = DealtHand("AKQ32.432.5432.2");
    EXPECT_EQ(hand.Shape, "5341");
    EXPECT_EQ(hand.SortedShape, 5431);
    const TSeat flat = DealtHand("AKQJ.432.432.432");
    EXPECT_EQ(flat.SortedShape, 4333);
    const TSeat tenCards = DealtHand("AKQJT98765.432..");
    EXPECT_EQ(tenCards.Shape, "10300");
    EXPECT_EQ(tenCards.SortedShape, 10300);
    EXPECT_EQ(tenCards.SortedShape / 1000, 10);
}

// KeyCards and TotalPoints are set to 42 beforehand to prove that Evaluate leaves them alone.
TEST(HandEvaluation, EvaluateFillsEveryMeasureButKeyCardsAndTotalPoints) {
    TSeat hand = DealtHand("AKQJ.432.432.432");
    hand.KeyCards = 42;
    hand.TotalPoints = 42;
    hand.Evaluate();
    EXPECT_EQ(hand.HCP, 10);
    EXPECT_EQ(hand.Aces, 1);
    EXPECT_EQ(hand.Kings, 1);
    EXPECT_EQ(hand.Controls, 3);
    EXPECT_EQ(hand.Zar, 21); // 10 + 3 + 2 x 4 + 3 - 3
    EXPECT_EQ(hand.LengthPoints, 0);
    EXPECT_EQ(hand.TP, 10);
    EXPECT_EQ(hand.Points, 10);
    EXPECT_EQ(hand.LTC, 9); // 0 + 3 + 3 + 3
    EXPECT_EQ(hand.KeyCards, 42);
    EXPECT_EQ(hand.TotalPoints, 42);
}

TEST(HandEvaluation, KRTakesHalfOffFor4333AndOneOtherwise) {
    TSeat flat = DealtHand("8765.432.876.543");
    EXPECT_DOUBLE_EQ(flat.KRValue(), -0.5);
    TSeat other = DealtHand("87654.876.765.32");
    EXPECT_DOUBLE_EQ(other.KRValue(), 0); // doubleton +1, then -1
}

// A ten-card suit still packs into SortedShape: 10 x 1000 + 3 x 100 + 1 x 10 + 0 = 10310.
TEST(HandEvaluation, VoidHand) {
    TSeat hand = DealtHand("AKQJ765432.432.2.");
    hand.Evaluate();
    EXPECT_EQ(hand.SortedShape, 10310);
    EXPECT_EQ(hand.Zar, 10 + 3 + 20 + 3 - 0);
    EXPECT_EQ(hand.LengthPoints, 6);
    EXPECT_EQ(SuitLosers(0, 0), 0);
}

// Aces are counted in spades and clubs (2), and the trump king adds one only when that suit's king
// is held; NT and the out-of-range 9 count aces alone.
TEST(HandEvaluation, KeyCardsCountTheTrumpKingOnlyInASuit) {
    const TSeat hand = DealtHand("AK2.K32.5432.A32");
    EXPECT_EQ(hand.CalcKeyCards(spade), 3);
    EXPECT_EQ(hand.CalcKeyCards(heart), 3);
    EXPECT_EQ(hand.CalcKeyCards(diamond), 2);
    EXPECT_EQ(hand.CalcKeyCards(NT), 2);
    EXPECT_EQ(hand.CalcKeyCards(9), 2);
    EXPECT_TRUE(hand.TopHonorsOK(spade, 2, 2));
    EXPECT_TRUE(hand.TopHonorsOK(7, 4, 4)); // no such suit: nothing to test
}

TEST(HandEvaluation, CachedValuesAreComputedOnceAfterAReset) {
    TSeat hand = DealtHand("AKQJ.432.432.432");
    EXPECT_EQ(hand.Aces, NotComputed);
    EXPECT_EQ(hand.Zar, NotComputed);
    EXPECT_EQ(hand.CachedZar(), 21); // computes controls, aces and kings on the way
    EXPECT_EQ(hand.Controls, 3);
    EXPECT_EQ(hand.Aces, 1);
    // CachedKeyCards reads TrumpForTP; with spades trump, the ace plus the spade king give 2.
    hand.TrumpForTP = spade;
    EXPECT_EQ(hand.CachedKeyCards(), 2);
    EXPECT_EQ(hand.CachedLTC(), 9);
    EXPECT_EQ(hand.CachedLengthPoints(), 0);
    EXPECT_DOUBLE_EQ(hand.CachedKR(), hand.KRValue());

    // A kept value is not recomputed until the next reset.
    hand.Suits[spade].RankMask = 0;
    EXPECT_EQ(hand.CachedAces(), 1);
    hand.ResetEvaluationCache();
    EXPECT_EQ(hand.CachedAces(), 0);
}

} // namespace
} // namespace rq
