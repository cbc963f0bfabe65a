/*
 * Checks MatchPattern, which tests one dealt hand against one compiled pattern line and fills in
 * the hand's measures as it goes. Lines are built with test::Line, padded from the empty template
 * and compiled into a tDealRecord. Hands are dealt from dotted holdings in spades, hearts,
 * diamonds, clubs order. Several tests reuse one TSeat across calls, so what a match leaves on it
 * (trump, counted measures, key cards) is part of what is checked.
 */
#include "engine/adjustment_values.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_matcher.h"
#include "hand_fixture.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::DealtHand;
using test::Line;
namespace pf = PatternField;

// Padding comes before compiling, so a line that names only a few fields still carries the
// template's fixed values.
tDealRecord compiled(const std::string& line) {
    tDealRecord record;
    CompilePatternLine(TPatternFields::Padded(line), record);
    return record;
}

class Matcher : public ::testing::Test {
protected:
    // One set of default adjustment values serves every match in a test.
    const TAdjustmentValues values = TAdjustmentValues::Defaults();

    // A fresh TSeat is dealt on each call, so no measure from an earlier match carries over.
    bool matches(const tDealRecord& record, const char* hand) {
        TSeat dealt = DealtHand(hand);
        return MatchPattern(dealt, record, values);
    }
    bool matches(const std::string& line, const char* hand) {
        return matches(compiled(line), hand);
    }
};

TEST_F(Matcher, UnrestrictedLineTakesAnyHandWithNoTrump) {
    tDealRecord record = compiled(Line({{pf::HCP, "30+"}, {pf::TrumpForTP, "3"}}));
    // Unrestricted is set after compiling and overrides the 30+ HCP that the zero-point hand
    // fails; the match succeeds and the trump is reset to no trump.
    record.Unrestricted = true;
    TSeat dealt = DealtHand("32.32.5432.65432");
    dealt.TrumpForTP = heart;
    EXPECT_TRUE(MatchPattern(dealt, record, values));
    EXPECT_EQ(dealt.TrumpForTP, NT);

    // A line that gets past the cheap tests leaves its trump and dummy choice.
    TSeat other = DealtHand("AK32.Q32.J32.432");
    // The spade trump (3) stays on the hand, and the controls are counted as 3 from the spade ace
    // (2) and king (1).
    EXPECT_TRUE(MatchPattern(other, compiled(Line({{pf::TrumpForTP, "3"}, {pf::DummyPoints, "1"}})),
                             values));
    EXPECT_EQ(other.TrumpForTP, spade);
    EXPECT_FALSE(other.DummyPoints);
    EXPECT_EQ(other.Controls, 3);
}

// Each sum is HCP plus the lengths of the two longest suits. Rule 1 is the rule of 18 and rule 3
// needs 20, while rule 4 also weighs quick tricks, as the case comments show.
TEST_F(Matcher, RuleOfN) {
    const struct {
        const char* hand;
        const char* rule;
        bool passes;
    } cases[] = {
        {"AKJ2.K32.Q32.432", "4", true},  // 13 HCP pass every rule
        {"QJ732.KQJ2.K2.32", "3", true},  // 12 + 5 + 4 = 21
        {"QJ732.KQJ2.K2.32", "4", false}, // 21, but 1.5 quick tricks
        {"AKJ32.KJ32.32.32", "4", true},  // 21 and 2.5 quick tricks
        {"AKJ2.K32.J32.432", "2", true},  // 12 + 4 + 3 = 19
        {"AKJ2.K32.J32.432", "3", false}, // 19 < 20
        {"AKJ2.K32.J32.432", "1", true},  // rule of 18
        {"32.32.5432.65432", "0", true},  // no rule
        {"32.32.5432.65432", "1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matches(Line({{pf::RuleIndex, c.rule}}), c.hand), c.passes)
            << c.hand << " rule " << c.rule;
}

TEST_F(Matcher, CostlyMeasuresOnlyWhenRestricted) {
    TSeat dealt = DealtHand("AKJ2.K32.J32.432");
    // TP 0-37 and LTC 0-12 are full ranges, so neither measure is computed and both keep their
    // not-computed markers, as do KR and Zar.
    EXPECT_TRUE(MatchPattern(dealt, compiled(Line({{pf::TP, "0-37"}, {pf::LTC, "0-12"}})), values));
    EXPECT_EQ(dealt.TotalPoints, NotComputedReal); // the default TP is not tested
    EXPECT_EQ(dealt.LTC, NotComputedReal);
    EXPECT_EQ(dealt.KR, NotComputedReal);
    EXPECT_EQ(dealt.Zar, NotComputed);
    EXPECT_EQ(dealt.KeyCards, 1); // the key cards always are

    // A restricted range makes the measure get computed, and the value stays on the same TSeat for
    // the later checks.
    EXPECT_FALSE(MatchPattern(dealt, compiled(Line({{pf::TP, "0-5"}})), values));
    EXPECT_NE(dealt.TotalPoints, NotComputedReal);
    EXPECT_FALSE(MatchPattern(dealt, compiled(Line({{pf::LTC, "0-6"}})), values));
    // Losers: one in AKJ2, two in K32 and three each in J32 and 432, giving 9, which fails 0-6.
    EXPECT_EQ(dealt.LTC, 9);
    EXPECT_FALSE(MatchPattern(dealt, compiled(Line({{pf::Zar, "30+"}})), values));
    // The expression comes to 24, below the 30 the line asks for.
    EXPECT_EQ(dealt.Zar, 12 + 4 + 8 + 3 - 3);
    EXPECT_TRUE(MatchPattern(dealt, compiled(Line({{pf::KR, "1-30"}})), values));
    EXPECT_NE(dealt.KR, NotComputedReal);
}

TEST_F(Matcher, Shapes) {
    const char* s4333 = "AK32.Q32.J32.432";
    const char* s4432 = "AK32.Q432.J32.32";
    const char* s3433 = "K32.AQ32.J32.432";
    const char* s5332 = "AK432.Q32.J32.32";
    const char* s3442 = "K32.AQ32.J432.32";
    // The first line uses fields first and first+1 and names 49 as the last, so the included block
    // starts at field 48.
    const int first = pf::FirstIncludedShape;
    // Four-digit shapes are exact per suit in spades, hearts, diamonds, clubs order, so a 3-4-3-3
    // hand misses 4333.
    const std::string exact =
        Line({{first, "4333"}, {first + 1, "4432"}, {pf::LastIncludedShape, "49"}});
    EXPECT_TRUE(matches(exact, s4333));
    EXPECT_TRUE(matches(exact, s4432));
    EXPECT_FALSE(matches(exact, s3433)); // the suits' order counts
    EXPECT_FALSE(matches(exact, s5332));

    // A shorter shape asks for those lengths in any suits: here, two four-card suits anywhere.
    const std::string anySuits = Line({{first, "44"}, {pf::LastIncludedShape, "48"}});
    EXPECT_TRUE(matches(anySuits, s4432));
    EXPECT_TRUE(matches(anySuits, s3442));
    EXPECT_FALSE(matches(anySuits, s4333));

    // The blank field between the two shapes is skipped; it does not end the block.
    const std::string gap =
        Line({{first, "4333"}, {first + 2, "5332"}, {pf::LastIncludedShape, "50"}});
    EXPECT_TRUE(matches(gap, s5332));

    // With no included shapes any shape is allowed, but a hand matching an excluded shape fails.
    const std::string excluded =
        Line({{pf::FirstExcludedShape, "5332"}, {pf::LastExcludedShape, "56"}});
    EXPECT_FALSE(matches(excluded, s5332));
    EXPECT_TRUE(matches(excluded, s4333));

    // A last-used number past the included block never reads excluded fields.
    const std::string past = Line({{first, "4333"},
                                   {pf::LastIncludedShape, "60"},
                                   {pf::FirstExcludedShape, "5332"},
                                   {pf::LastExcludedShape, "0"}});
    // If the 5332 in FirstExcludedShape were read as an included shape, the 5332 hand would pass
    // here.
    EXPECT_TRUE(matches(past, s4333));
    EXPECT_FALSE(matches(past, s5332));
}

TEST_F(Matcher, SingletonHonours) {
    // The flag is set straight on the record. A singleton ten fails, a singleton king passes, and
    // a doubleton is outside the test.
    tDealRecord record = compiled(EmptyPatternLine());
    record.SingletonHonour[spade] = true;
    EXPECT_FALSE(matches(record, "T.AKQJ32.5432.32")); // a singleton ten
    EXPECT_TRUE(matches(record, "K.AQJ32.5432.432"));
    EXPECT_TRUE(matches(record, "T2.AKQJ3.5432.32")); // a doubleton is not tested
    // With Balanced also set, the 5-4-3-1 hand with a singleton king passes and a 6-4-2-1 one
    // fails. The 6-4-2-1 shape still passes when its singleton is a club, since only spades are
    // flagged.
    record.Balanced = true;
    EXPECT_TRUE(matches(record, "K.AQJ32.5432.432"));  // 5-4-3-1
    EXPECT_FALSE(matches(record, "K.AQJ432.5432.32")); // 6-4-2-1
    EXPECT_TRUE(matches(record, "T2.AKQJ43.5432.3"));  // the singleton is in another suit
}

// RelativeLength codes use the same numbers as the editing helpers (1 greater, 3 equal, 5 less),
// and the pair each index means is given in the case comments.
TEST_F(Matcher, CardsHonoursAndSuitPairs) {
    const struct {
        std::string line;
        const char* hand;
        bool passes;
    } cases[] = {
        {Line({{pf::AlwaysCards(spade), "A"}}), "AK32.Q32.J32.432", true},
        {Line({{pf::AlwaysCards(spade), "A"}}), "K32.AQ32.J32.432", false},
        {Line({{pf::NeverCards(spade), "K"}}), "AK32.Q32.J32.432", false},
        {Line({{pf::TopHonours(spade), "23"}}), "AQ2.K432.J32.432", true},
        {Line({{pf::TopHonours(spade), "23"}}), "A32.K432.J32.432", false},
        {Line({{pf::TopHonours(spade), "02"}}), "Q32.AK32.J32.432", true},
        {Line({{pf::RelativeLength(0), "1"}}), "AK432.Q32.J32.32", true}, // spades > hearts
        {Line({{pf::RelativeLength(0), "1"}}), "K32.AQ32.J32.432", false},
        {Line({{pf::RelativeLength(0), "3"}}), "K32.AQ3.J432.432", true},
        {Line({{pf::RelativeLength(5), "5"}}), "K32.AQ3.J32.5432", true}, // diamonds < clubs
        {Line({{pf::RelativeLength(5), "5"}}), "K32.AQ3.J432.432", false},
        {Line({{pf::SuitPairHCP(0), "5+"}}), "32.32.AKQ32.AKQJ", true}, // reads as 0..0
        {Line({{pf::SuitPairHCP(0), "5+"}}), "A2.32.KQ532.AKQJ", false},
        {Line({{pf::SuitPairHCP(0), "5-8"}}), "A2.K3.Q7532.AKQJ", true},
        {Line({{pf::Aces, "2+"}, {pf::Kings, "1"}}), "AK32.A32.J32.432", true},
        {Line({{pf::Controls, "6+"}}), "AK32.Q32.J32.432", false},
    };
    // In the last two cases, AK32.A32 has two aces and one king and meets both counts, while
    // AK32.Q32.J32.432 has only 3 controls and fails 6+.
    for (const auto& c : cases)
        EXPECT_EQ(matches(c.line, c.hand), c.passes) << c.line.substr(0, 80) << " " << c.hand;
}

// The key cards of a line count for the line's own trump, even when an
// earlier line of the same deal counted them for another.
TEST_F(Matcher, KeyCardsFollowEachLinesTrump) {
    // The hand holds the heart ace and the spade king, and one TSeat is matched against both lines
    // in turn.
    TSeat dealt = DealtHand("K32.A32.5432.432");
    const tDealRecord noTrump = compiled(Line({{pf::KeyCards, "0"}}));
    const tDealRecord spades = compiled(Line({{pf::TrumpForTP, "3"}, {pf::KeyCards, "2"}}));
    // Without a trump the count is 1, so the line asking for 0 fails.
    EXPECT_FALSE(MatchPattern(dealt, noTrump, values));
    EXPECT_EQ(dealt.KeyCards, 1);
    // The spade line counts again for its own trump and gets 2, although the seat already holds
    // the count of 1.
    EXPECT_TRUE(MatchPattern(dealt, spades, values));
    EXPECT_EQ(dealt.KeyCards, 2);
}

} // namespace
} // namespace rq
