/*
 * Tests DealMatchesDefinitions, which decides whether four dealt hands meet each seat's pattern
 * lines and records in each seat's MatchedPattern which line took it. Lines come from
 * DefinePatterns, and DefineCards gives a seat fixed cards; Prepare is called after each
 * redefinition. The deal helper then writes cards straight into DealtSeats, and accepted() runs
 * the filter with the dealer's HCP bounds and the setup's adjustments. The cases cover quick
 * rejection, excluded lines, first-match order, pair conditions, total points with a chosen trump
 * and pair Zar points.
 */
#include "dealing_fixture.h"
#include "engine/deal_filter.h"
#include "engine/numbers.h"
#include "engine/total_points.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::DealingSetup;
using test::DefineCards;
using test::DefinePatterns;
using test::Line;
namespace pf = PatternField;

class DealFilter : public ::testing::Test {
protected:
    DealingSetup s;

    // The four hands as "spades.hearts.diamonds.clubs", North first.
    void deal(std::array<const char*, 4> hands) {
        // Each hand is read spade first. The last suit has no dot, so find gives npos, substr
        // takes the rest and the view becomes empty. A trailing dot, as in a club void, leaves an
        // empty holding.
        for (int seat = North; seat <= West; ++seat) {
            std::string cards;
            std::string_view pbn = hands[static_cast<std::size_t>(seat)];
            for (int suit = spade; suit >= club; --suit) {
                const std::size_t dot = pbn.find('.');
                cards += HoldingToDeckChars(suit, pbn.substr(0, dot));
                pbn = dot == std::string_view::npos ? std::string_view() : pbn.substr(dot + 1);
            }
            // Only Cards is written; per the later test, accepted() is what shapes the hands.
            s.state.DealtSeats[seat].Cards = cards;
        }
    }

    bool accepted() {
        return DealMatchesDefinitions(s.state.DefinedSeats, s.state.DealtSeats,
                                      s.dealer.HCPBounds(), s.adjustments);
    }

    // Line numbers count from 1; seats with fixed cards or only excluded lines get 0.
    int matched(THand seat) const { return s.state.DealtSeats[seat].MatchedPattern; }

    // North 10 HCP, East 10, South 17, West 3.
    static constexpr std::array<const char*, 4> kDeal = {"AK32.Q32.J32.432", "QJ4.KJ4.Q54.J765",
                                                         "T98.AT9.AK9.AQ98", "765.8765.T876.KT"};
    // North 10 HCP, South 14 with a club void.
    static constexpr std::array<const char*, 4> kVoidDeal = {
        "AK32.Q32.J32.432", "Q76.T98.T987.J98", "JT98.AKJ54.KQ54.", "54.76.A6.AKQT765"};
};

TEST_F(DealFilter, QuickRejectLeavesThePatternNumbers) {
    DefinePatterns(s.seat(North), {Line({{pf::HCP, "20+"}})});
    ASSERT_TRUE(s.Prepare());
    // A rejected deal leaves every seat's MatchedPattern at the 7 put there, so the numbers are
    // written only on acceptance.
    for (TSeat& hand : s.state.DealtSeats)
        hand.MatchedPattern = 7;
    deal(kDeal);
    EXPECT_FALSE(accepted());
    for (const TSeat& hand : s.state.DealtSeats)
        EXPECT_EQ(hand.MatchedPattern, 7);
}

TEST_F(DealFilter, ExcludedLinesOnly) {
    // North's only line is excluded, and North's 10 HCP fall outside 0-9, so the deal passes and
    // North matches no line.
    DefinePatterns(s.seat(North), {Line({{pf::Included, "1"}, {pf::HCP, "0-9"}})});
    DefineCards(s.seat(West), kDeal[West]);
    ASSERT_TRUE(s.Prepare());
    deal(kDeal);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(matched(North), 0);
    EXPECT_EQ(matched(West), 0); // fixed cards
    EXPECT_EQ(matched(East), 1); // the blank line

    // Rotated so North holds West's 3 HCP, which the excluded line covers, so the deal is
    // rejected.
    deal({kDeal[West], kDeal[East], kDeal[South], kDeal[North]});
    EXPECT_FALSE(accepted()); // North 3 HCP
}

TEST_F(DealFilter, FirstMatchingLineCounts) {
    // North's 10 fits both lines, and the first one counts; East's 10 fails 0-5 and is taken by
    // the second line.
    DefinePatterns(s.seat(North), {Line({{pf::HCP, "9-11"}}), Line({{pf::HCP, "10"}})});
    DefinePatterns(s.seat(East), {Line({{pf::HCP, "0-5"}}), Line({{pf::HCP, "6-10"}})});
    ASSERT_TRUE(s.Prepare());
    deal(kDeal);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(matched(North), 1);
    EXPECT_EQ(matched(East), 2);
}

TEST_F(DealFilter, PartnershipConditions) {
    // 10 + 17 HCP fail the first line's pair range; the second line takes it.
    DefinePatterns(s.seat(North), {Line({{pf::HCP, "10"}, {pf::PairHCP, "28-40"}}),
                                   Line({{pf::HCP, "10"}, {pf::PairHCP, "25-27"}})});
    ASSERT_TRUE(s.Prepare());
    deal(kDeal);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(matched(North), 2);

    // An excluded line whose own conditions hold rejects only when its pair
    // range holds too.
    DefinePatterns(
        s.seat(North),
        {Line({{pf::Included, "1"}, {pf::HCP, "10"}, {pf::PairHCP, "30+"}}), EmptyPatternLine()});
    ASSERT_TRUE(s.Prepare());
    EXPECT_TRUE(accepted());
    EXPECT_EQ(matched(North), 2);
    DefinePatterns(
        s.seat(North),
        {Line({{pf::Included, "1"}, {pf::HCP, "10"}, {pf::PairHCP, "27"}}), EmptyPatternLine()});
    ASSERT_TRUE(s.Prepare());
    EXPECT_FALSE(accepted());

    // Pair lengths are always tested: 4 + 3 spades.
    DefinePatterns(s.seat(North), {Line({{pf::PairLength(spade), "8+"}})});
    ASSERT_TRUE(s.Prepare());
    EXPECT_FALSE(accepted());
    DefinePatterns(s.seat(North), {Line({{pf::PairLength(spade), "7"}, {pf::PairHCP, "0-40"}})});
    ASSERT_TRUE(s.Prepare());
    EXPECT_TRUE(accepted());
}

TEST_F(DealFilter, PartnersTotalPointsUseTheSeatsTrump) {
    DefinePatterns(s.seat(North), {Line({{pf::TrumpForTP, "3"}, {pf::PairTP, "0-25"}})});
    DefineCards(s.seat(South), kVoidDeal[South]);
    ASSERT_TRUE(s.Prepare());
    deal(kVoidDeal);
    // South's trump and DummyPoints are set before the filter; afterwards the trump must be back
    // as it was.
    TSeat& south = s.state.DealtSeats[South];
    south.TrumpForTP = diamond;
    south.DummyPoints = true;
    EXPECT_FALSE(accepted()); // 10 + 14 HCP and the void

    EXPECT_EQ(south.TrumpForTP, diamond); // restored
    TSeat asSpades = south;
    asSpades.TrumpForTP = spade;
    // The TotalPoints left on South equal a count made with spades as trump, the trump of North's
    // line.
    EXPECT_EQ(south.TotalPoints, CalcTotalPoints(asSpades, s.adjustments));
    EXPECT_GE(south.TotalPoints, 14 + 3); // the void counts with four trumps
}

// A seat's own total points in its pair test count with its own trump, also
// when its partner's test left a value for another trump.
TEST_F(DealFilter, OwnTotalPointsAreCountedAfresh) {
    ASSERT_TRUE(s.Prepare());
    deal(kVoidDeal);
    ASSERT_TRUE(accepted()); // shapes the hands
    auto total = [&](THand seat, int trump) {
        TSeat copy = s.state.DealtSeats[seat];
        copy.TrumpForTP = trump;
        return CalcTotalPoints(copy, s.adjustments);
    };
    // The two counts must differ, or reusing South's spade value in South's own test would go
    // unnoticed.
    ASSERT_NE(total(South, spade), total(South, NT));
    const double noTrump = total(South, NT) + total(North, NT);

    DefinePatterns(s.seat(North), {Line({{pf::TrumpForTP, "3"}, {pf::PairTP, "1-55"}})});
    // South's PairTP range is exactly the no-trump pair total, so it holds only if South's own
    // points are recounted with South's trump.
    DefinePatterns(s.seat(South),
                   {Line({{pf::TrumpForTP, "4"}, {pf::PairTP, RealToText(noTrump)}})});
    ASSERT_TRUE(s.Prepare());
    deal(kVoidDeal);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(matched(South), 1);
}

TEST_F(DealFilter, FixedPartnersZarCountsItsControls) {
    DefineCards(s.seat(South), kDeal[South]);
    // North: 10 HCP + 3 controls + 2x4 + 3 - 3; South: 17 + 7 + 2x4 + 3 - 3.
    const int pairZar = (10 + 3 + 8 + 3 - 3) + (17 + 7 + 8 + 3 - 3);
    // pairZar is 21 + 32 = 53, and the exact value must match, since one more with "+" rejects.
    DefinePatterns(s.seat(North), {Line({{pf::PairZar, std::to_string(pairZar)}})});
    ASSERT_TRUE(s.Prepare());
    deal(kDeal);
    EXPECT_TRUE(accepted());
    DefinePatterns(s.seat(North), {Line({{pf::PairZar, std::to_string(pairZar + 1) + "+"}})});
    ASSERT_TRUE(s.Prepare());
    EXPECT_FALSE(accepted());
}

} // namespace
} // namespace rq
