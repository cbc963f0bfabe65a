#include "dealing_fixture.h"
#include "engine/shape_list.h"
#include "engine/shape_probability.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::DealingSetup;
using test::DefineCards;
using test::DefinePatterns;
using test::Line;
namespace pf = PatternField;

// Exactly four spades and three of each other suit.
std::string fourThreeThreeThree() {
    return Line({{pf::Length(spade), "4"},
                 {pf::Length(heart), "3"},
                 {pf::Length(diamond), "3"},
                 {pf::Length(club), "3"}});
}

TEST(ShapeProbability, BinomialCoefficients) {
    EXPECT_EQ(Comb(13, 14), 0.0);
    EXPECT_EQ(Comb(-1, 0), 0.0);
    EXPECT_EQ(Comb(5, -1), 0.0);
    EXPECT_EQ(Comb(53, 1), 0.0); // beyond the table
    EXPECT_EQ(Comb(0, 0), 1.0);
    EXPECT_EQ(Comb(5, 2), 10.0);
    EXPECT_DOUBLE_EQ(Comb(52, 13), 635013559600.0); // one unit in the last place above
    EXPECT_EQ(Comb(26, 13), 10400600.0);
}

TEST(ShapeProbability, WeightKeysHave24Decimals) {
    EXPECT_EQ(FormatWeightKey(0), "0.000000000000000000000000");
    EXPECT_EQ(FormatWeightKey(0.5), "0.500000000000000000000000");
    EXPECT_EQ(FormatWeightKey(1e-24), "0.000000000000000000000001");
}

TEST(ShapeProbability, OnlyFourThreeThreeThree) {
    DealingSetup s;
    DefinePatterns(s.seat(North), {fourThreeThreeThree()});
    ASSERT_TRUE(s.Prepare());
    std::vector<std::string> lines;
    const double expected = Comb(13, 4) * Comb(13, 3) * Comb(13, 3) * Comb(13, 3) / Comb(52, 13);
    EXPECT_DOUBLE_EQ(GetShapeProb(s.state.DefinedSeats, North, &lines), expected);
    EXPECT_NEAR(expected, 0.0263, 0.0001);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], FormatWeightKey(expected) + ",0,4,3,3,3");

    // A blank template: certain, and nothing for the tester's file.
    lines.clear();
    EXPECT_EQ(GetShapeProb(s.state.DefinedSeats, East, &lines), 1.0);
    EXPECT_TRUE(lines.empty());
}

TEST(ShapeProbability, OtherSeatsFixedCardsAreNotAvailable) {
    DealingSetup s;
    DefineCards(s.seat(West), "AKQJT98.AK.32.32"); // seven spades
    DefinePatterns(s.seat(North), {Line({{pf::Length(spade), "5+"}})});
    ASSERT_TRUE(s.Prepare());
    // Five or six of the six spades left, from the 39 cards no one holds.
    double expected = 0;
    for (int k = 5; k <= 6; ++k)
        expected += Comb(6, k) * Comb(33, 13 - k);
    expected /= Comb(39, 13);
    EXPECT_NEAR(GetShapeProb(s.state.DefinedSeats, North), expected, 1e-12);

    EXPECT_TRUE(ShapeAllowed(5, 3, 3, 2, s.seat(North), false));
    EXPECT_FALSE(ShapeAllowed(4, 3, 3, 3, s.seat(North), false));
    EXPECT_TRUE(ShapeAllowed(0, 0, 0, 13, s.seat(West), false)); // fixed cards: any
}

TEST(ShapeProbability, AlwaysCardsAreTakenOffTheLengths) {
    DealingSetup s;
    DefinePatterns(s.seat(North),
                   {Line({{pf::Length(spade), "5-6"}, {pf::AlwaysCards(spade), "A"}})});
    ASSERT_TRUE(s.Prepare());
    const TSeat& north = s.seat(North);
    EXPECT_TRUE(ShapeAllowed(4, 3, 3, 3, north, true)); // four more besides the ace
    EXPECT_FALSE(ShapeAllowed(4, 3, 3, 3, north, false));
    double expected = 0;
    for (int k = 4; k <= 5; ++k)
        expected += Comb(12, k) * Comb(39, 12 - k);
    EXPECT_NEAR(GetShapeProb(s.state.DefinedSeats, North), expected / Comb(51, 12), 1e-12);
}

TEST(ShapeList, TwoSeatsBetweenTwoFixedSeats) {
    DealingSetup s;
    DefineCards(s.seat(East), "AKQJT98765432...");
    DefineCards(s.seat(West), ".AKQJT98765432..");
    DefinePatterns(s.seat(North), {Line({{pf::HCP, "0-30"}})});
    DefinePatterns(s.seat(South), {Line({{pf::HCP, "0-30"}})});
    ASSERT_TRUE(s.Prepare());

    const TShapeList list = BuildTwoSeatShapeList(s.state.DefinedSeats, North, South);
    // Only the minor suits are left: North's diamonds decide the rest, and
    // every other combination needs cards that are gone.
    ASSERT_EQ(list.Entries.size(), 14u);
    EXPECT_NEAR(list.TotalWeight, 1.0, 1e-12);
    EXPECT_EQ(list.Entries[0].Key, 0.0);
    EXPECT_EQ(std::string(list.Entries[0].Value.begin(), list.Entries[0].Value.end()), "000D00D0");
    for (std::size_t i = 1; i < list.Entries.size(); ++i)
        EXPECT_LT(list.Entries[i - 1].Key, list.Entries[i].Key);
    // The last key plus its own weight is the total.
    const double lastWeight = Comb(13, 13) * Comb(0, 0) * Comb(13, 0) * Comb(0, 0) / Comb(26, 13);
    EXPECT_DOUBLE_EQ(list.Entries.back().Key + lastWeight, list.TotalWeight);

    const std::vector<std::string> lines = list.Lines(true);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines.front(), "0.000000000000000000000000=000D00D0");
    EXPECT_EQ(lines.back(), FormatWeightKey(list.TotalWeight) + "=Total");
}

TEST(ShapeList, OneSeatListWeighsEachShape) {
    DealingSetup s;
    DefinePatterns(s.seat(North), {fourThreeThreeThree()});
    ASSERT_TRUE(s.Prepare());
    const TShapeList list = BuildOneSeatShapeList(s.state.DefinedSeats, North);
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_EQ(std::string(list.Entries[0].Value.begin(), list.Entries[0].Value.end()), "4333xxxx");
    EXPECT_DOUBLE_EQ(list.TotalWeight, GetShapeProb(s.state.DefinedSeats, North));
}

// Keys that print alike with 24 decimals are equal as texts: a draw whose text
// equals a key does not pass it, and of equal keys the one whose value sorts
// last is taken.
TEST(ShapeList, PickFollowsTheTextOfTheKeys) {
    TShapeList list;
    auto entry = [](double key, const char* value) {
        TShapeList::Entry e;
        e.Key = key;
        std::copy(value, value + 8, e.Value.begin());
        return e;
    };
    list.Entries = {entry(0, "4333xxxx"), entry(3e-25, "5332xxxx"), entry(1.4e-24, "4432xxxx"),
                    entry(0.25, "5431xxxx")};
    list.TotalWeight = 0.5;
    for (bool indexed : {false, true}) {
        if (indexed) list.Index();
        auto pick = [&](double r) {
            const auto& v = list.Pick(r).Value;
            return std::string(v.begin(), v.end());
        };
        EXPECT_EQ(pick(0), "4333xxxx") << indexed;
        EXPECT_EQ(pick(2e-25), "4333xxxx") << indexed;    // prints as 0: nothing before it
        EXPECT_EQ(pick(0.8e-24), "5332xxxx") << indexed;  // both zero keys sort before
        EXPECT_EQ(pick(1.45e-24), "5332xxxx") << indexed; // prints like the third key
        EXPECT_EQ(pick(0.1), "4432xxxx") << indexed;
        EXPECT_EQ(pick(0.25), "4432xxxx") << indexed; // equal to a key: not past it
        EXPECT_EQ(pick(0.4999), "5431xxxx") << indexed;
    }
}

} // namespace
} // namespace rq
