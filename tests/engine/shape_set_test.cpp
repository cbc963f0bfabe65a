/*
 * Checks that ShapeIndex gives each split of 13 cards over four suits its own number from 0 to
 * kShapeCount minus 1, and -1 for anything else. It also checks that TShapeSet turns a shape code
 * into the set of shape indexes the code accepts, and rejects unknown codes.
 */
#include "engine/shape_set.h"

#include <gtest/gtest.h>

#include <set>

namespace rq {
namespace {

TEST(ShapeSet, EveryShapeHasItsOwnIndex) {
    std::set<int> seen;
    // Every split of 13 cards into spades, hearts and diamonds is visited once, with clubs taking
    // the rest.
    for (int s = 0; s <= 13; ++s)
        for (int h = 0; s + h <= 13; ++h)
            for (int d = 0; s + h + d <= 13; ++d)
                seen.insert(ShapeIndex(s, h, d, 13 - s - h - d));
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kShapeCount));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), kShapeCount - 1);
    EXPECT_EQ(ShapeIndex(4, 4, 4, 4), -1);
    EXPECT_EQ(ShapeIndex(14, 0, 0, -1), -1);
}

TEST(ShapeSet, CodesAcceptTheirShapes) {
    const struct {
        const char* code;
        int count; // shapes accepted
    } cases[] = {{"4333", 1}, {"4x5x", 5}, {"xxxx", kShapeCount}, {"442", 12}, {"x", kShapeCount}};
    for (const auto& c : cases) {
        TShapeSet set;
        EXPECT_TRUE(set.AddCode(c.code)) << c.code;
        EXPECT_EQ(set.Count(), c.count) << c.code;
    }
    TShapeSet any;
    ASSERT_TRUE(any.AddCode("442"));
    EXPECT_TRUE(any.Contains(ShapeIndex(2, 4, 3, 4)));
    EXPECT_TRUE(any.Contains(ShapeIndex(4, 4, 2, 3)));
    EXPECT_FALSE(any.Contains(ShapeIndex(4, 3, 3, 3)));

    TShapeSet twoFives;
    ASSERT_TRUE(twoFives.AddCode("55"));
    EXPECT_TRUE(twoFives.Contains(ShapeIndex(5, 0, 5, 3)));
    EXPECT_FALSE(twoFives.Contains(ShapeIndex(5, 4, 2, 2)));

    TShapeSet oneFour;
    ASSERT_TRUE(oneFour.AddCode("4"));
    EXPECT_TRUE(oneFour.Contains(ShapeIndex(1, 4, 4, 4)));
    EXPECT_FALSE(oneFour.Contains(ShapeIndex(5, 5, 3, 0)));
}

TEST(ShapeSet, LongSuitsMatchOnlyAnyLength) {
    TShapeSet set;
    ASSERT_TRUE(set.AddCode("x3xx"));
    EXPECT_TRUE(set.Contains(ShapeIndex(10, 3, 0, 0)));
    TShapeSet exact;
    ASSERT_TRUE(exact.AddCode("1030"));
    EXPECT_TRUE(exact.Empty()); // adds up to 4: no hand has it
}

TEST(ShapeSet, UnknownFormsAcceptNothing) {
    for (const char* code : {"", "44a", "4X33", "44332", "4-33"}) {
        TShapeSet set;
        EXPECT_FALSE(set.AddCode(code)) << code;
        EXPECT_TRUE(set.Empty()) << code;
    }
    EXPECT_FALSE(TShapeSet().Contains(-1));
}

} // namespace
} // namespace rq
