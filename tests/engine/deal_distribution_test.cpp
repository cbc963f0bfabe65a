// The weighted shape lists may change how fast deals are found, never which:
// accepted shapes must come with their exact probabilities.

#include "dealing_fixture.h"
#include "engine/shape_probability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace rq {
namespace {

using test::DealingSetup;
using test::DefineCards;
using test::DefinePatterns;
using test::Line;
namespace pf = PatternField;

// Pearson's statistic over cells with at least 10 expected deals, the rest
// pooled into one cell; `degrees` gets the number of cells less one.
double chiSquare(const std::map<int, double>& probability, const std::map<int, int>& counts,
                 int deals, int& degrees) {
    double statistic = 0, restExpected = 0, restObserved = 0;
    int cells = 0;
    for (const auto& [cell, p] : probability) {
        const double expected = p * deals;
        const auto found = counts.find(cell);
        const double observed = found == counts.end() ? 0 : found->second;
        if (expected < 10) {
            restExpected += expected;
            restObserved += observed;
            continue;
        }
        statistic += (observed - expected) * (observed - expected) / expected;
        ++cells;
    }
    if (restExpected > 0) {
        statistic += (restObserved - restExpected) * (restObserved - restExpected) / restExpected;
        ++cells;
    }
    degrees = cells - 1;
    return statistic;
}

// Far in the tail for a fixed seed: a sound dealer stays well below it, a
// skewed weighting of a few percent goes far above.
double bound(int degrees) {
    return degrees + 4 * std::sqrt(2.0 * degrees);
}

// Deals 100000 boards and compares the cells they fall into with the cells'
// relative numbers of ways; the test needs more than `minDegrees` degrees.
template <typename CellOf>
void expectDealsFollow(DealingSetup& s, std::map<int, double> probability, CellOf cellOf,
                       int minDegrees) {
    double total = 0;
    for (const auto& [cell, ways] : probability)
        total += ways;
    for (auto& [cell, p] : probability)
        p /= total;

    const int deals = 100000;
    std::map<int, int> counts;
    for (int i = 0; i < deals; ++i) {
        ASSERT_TRUE(s.dealer.DealUntilMatch(std::numeric_limits<std::int64_t>::max()).Matched);
        ++counts[cellOf(s.state.DealtSeats)];
    }
    int degrees = 0;
    const double statistic = chiSquare(probability, counts, deals, degrees);
    EXPECT_GT(degrees, minDegrees);
    EXPECT_LT(statistic, bound(degrees)) << degrees << " degrees of freedom";
}

int shapeCell(const TSeat& hand) {
    return ((hand.Suits[spade].Length * 14 + hand.Suits[heart].Length) * 14 +
            hand.Suits[diamond].Length);
}

TEST(DealDistribution, OneWeightedSeat) {
    DealingSetup s;
    DefinePatterns(s.seat(North), {Line({{pf::Length(spade), "5+"}, {pf::Length(heart), "0-3"}})});
    ASSERT_TRUE(s.Prepare());
    ASSERT_TRUE(s.dealer.UseWeightFirst());
    ASSERT_FALSE(s.dealer.UseWeightSecond());

    std::map<int, double> cellWays;
    for (int sp = 5; sp <= 13; ++sp)
        for (int h = 0; h <= 3 && sp + h <= 13; ++h)
            for (int d = 0; sp + h + d <= 13; ++d) {
                const int c = 13 - sp - h - d;
                cellWays[(sp * 14 + h) * 14 + d] =
                    Comb(13, sp) * Comb(13, h) * Comb(13, d) * Comb(13, c);
            }
    expectDealsFollow(
        s, cellWays, [](const TSeatArray& dealt) { return shapeCell(dealt[North]); }, 20);
}

// Two weighted seats beside a seat with fixed cards: the joint lengths of
// North's spades and South's hearts out of the cards West leaves.
TEST(DealDistribution, TwoWeightedSeatsAroundFixedCards) {
    DealingSetup s;
    DefineCards(s.seat(West), "AKQ2.32.5432.432");
    DefinePatterns(s.seat(North), {Line({{pf::Length(spade), "5+"}})});
    DefinePatterns(s.seat(South), {Line({{pf::Length(heart), "5+"}})});
    ASSERT_TRUE(s.Prepare());
    ASSERT_TRUE(s.dealer.UseWeightFirst());
    ASSERT_TRUE(s.dealer.UseWeightSecond());

    const std::array<int, 4> left = {10, 9, 11, 9}; // clubs..spades without West's
    std::map<int, double> cellWays;
    for (int a0 = 5; a0 <= 9; ++a0)
        for (int a1 = 0; a0 + a1 <= 13; ++a1)
            for (int a2 = 0; a0 + a1 + a2 <= 13; ++a2) {
                const std::array<int, 4> north = {13 - a0 - a1 - a2, a2, a1, a0};
                for (int b1 = 5; b1 <= 13; ++b1)
                    for (int b0 = 0; b0 + b1 <= 13; ++b0)
                        for (int b2 = 0; b0 + b1 + b2 <= 13; ++b2) {
                            const std::array<int, 4> south = {13 - b0 - b1 - b2, b2, b1, b0};
                            double ways = 1;
                            for (int suit = club; suit <= spade; ++suit)
                                ways *= Comb(left[suit], north[suit]) *
                                        Comb(left[suit] - north[suit], south[suit]);
                            cellWays[a0 * 14 + b1] += ways;
                        }
            }
    expectDealsFollow(
        s, cellWays,
        [](const TSeatArray& dealt) {
            return dealt[North].Suits[spade].Length * 14 + dealt[South].Suits[heart].Length;
        },
        10);
}

} // namespace
} // namespace rq
