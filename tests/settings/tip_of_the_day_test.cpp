/*
 * Checks the tip-of-the-day logic. ShouldShowTip reads the TipOfTheDay and TipOfTheDayLastDate
 * options against today's day number and updates the stored day. TipText returns the tip at an
 * index below TipCount, and TTipChooser picks indices in that range.
 */
#include "settings/program_options.h"
#include "settings/tip_of_the_day.h"

#include <gtest/gtest.h>

#include <set>

namespace rq {
namespace {

TEST(TipOfTheDay, DueOnceADay) {
    TProgramOptions options;
    options.TipOfTheDay = true;
    options.TipOfTheDayLastDate = 45000;
    // A new day returns true and stores that day, so a second call with the same day returns
    // false.
    EXPECT_TRUE(ShouldShowTip(options, 45001));
    EXPECT_EQ(options.TipOfTheDayLastDate, 45001);
    EXPECT_FALSE(ShouldShowTip(options, 45001)); // the second start that day
    EXPECT_TRUE(ShouldShowTip(options, 45002));
}

TEST(TipOfTheDay, SwitchedOffItIsNeverDueAndTheDateStays) {
    TProgramOptions options;
    options.TipOfTheDay = false;
    options.TipOfTheDayLastDate = 45000;
    // With the option off, the stored day is left alone even when days have passed.
    EXPECT_FALSE(ShouldShowTip(options, 45005));
    EXPECT_EQ(options.TipOfTheDayLastDate, 45000);
}

TEST(TipOfTheDay, SixtyFiveTipsOfSensibleLength) {
    // rfind at position 0 matches only a prefix, which checks the start of the first and the last
    // tip.
    EXPECT_EQ(TipText(0).rfind("You can import boards from a pbn file (File menu)", 0), 0u);
    EXPECT_EQ(TipText(64).rfind("On the bottom of the Pattern screen you find a button", 0), 0u);
    std::set<std::string> distinct;
    for (int i = 0; i < TipCount; ++i) {
        const std::string& tip = TipText(i);
        EXPECT_GE(tip.size(), 68u) << i;
        EXPECT_LE(tip.size(), 249u) << i;
        distinct.insert(tip);
    }
    // Equal sizes mean no two tips share the same text.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(TipCount));
}

TEST(TipOfTheDay, TheChooserReachesEveryTip) {
    TTipChooser chooser;
    std::set<int> seen;
    // 5000 draws must reach every index at least once and never go outside 0 to TipCount minus
    // one.
    for (int i = 0; i < 5000; ++i) {
        const int tip = chooser.Next();
        ASSERT_GE(tip, 0);
        ASSERT_LT(tip, TipCount);
        seen.insert(tip);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(TipCount));
}

} // namespace
} // namespace rq
