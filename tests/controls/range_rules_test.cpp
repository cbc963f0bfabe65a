/*
 * Exercises the widget-free range rules on RangeTexts pairs. RangeListItems and InitialRangeTexts
 * give the lists and the starting texts. LowBoxExit, HighBoxExit and ValidateRange repair a pair
 * when a box is left. GetRangeText and SetRangeText convert between the pair and the single
 * pattern text, including in a decimal-comma locale.
 */
#include "controls/range_rules.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Default-constructed limits: values 0 to 13 with a blank entry allowed, as the tests below show.
RangeLimits defaults() {
    return RangeLimits{};
}

TEST(RangeRules, NewPanelListsBlankAndValuesAndReadsAsAny) {
    auto items = RangeListItems(defaults());
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items.front(), "");
    EXPECT_EQ(items[1], "0");
    EXPECT_EQ(items.back(), "13");
    EXPECT_EQ(InitialRangeTexts(defaults()), (RangeTexts{"", ""}));
    EXPECT_EQ(GetRangeText(defaults(), InitialRangeTexts(defaults())), "");
}

TEST(RangeRules, WithoutBlankTheBoxesStartAtTheLimitsAndAnyIsDash) {
    RangeLimits limits;
    limits.BlankOK = false;
    EXPECT_EQ(RangeListItems(limits).size(), 14u);
    auto texts = InitialRangeTexts(limits);
    EXPECT_EQ(texts, (RangeTexts{"0", "13"}));
    // With both boxes at the limits the range covers everything, which reads as a dash when no
    // blank is allowed.
    EXPECT_EQ(GetRangeText(limits, texts), "-");
}

TEST(RangeRules, ExitChecksKeepTheBoxesConsistent) {
    struct Case {
        const char* name;
        bool lowBox; // which box is left
        RangeTexts before;
        RangeTexts after;
    };
    // Each row gives the pair before leaving the named box and the pair after the exit check, all
    // with the default limits 0 to 13.
    const Case cases[] = {
        {"low above max, high empty", true, {"20", ""}, {"13", "13"}},
        {"low fraction cut", true, {"5.5", ""}, {"5", "5"}},
        {"high keeps fraction", false, {"", "5.5"}, {"5.5", "5.5"}},
        {"low above high", true, {"7", "4"}, {"7", "7"}},
        {"high below low", false, {"5", "2"}, {"2", "2"}},
        {"low letter clears both", true, {"x", "9"}, {"", ""}},
        {"high letter clears high only", false, {"4", "x"}, {"4", ""}},
        {"empty low clears high", true, {"", "9"}, {"", ""}},
        {"empty high clears low", false, {"4", ""}, {"", ""}},
        {"negative low clears", true, {"-3", "9"}, {"", ""}},
        {"low with letter high keeps high", true, {"4", "x"}, {"4", "x"}},
        {"open-ended text is cleared", true, {"12+", "12+"}, {"", ""}},
        {"blanks around a number", true, {" 6 ", "9"}, {"6", "9"}},
    };
    for (const auto& c : cases) {
        RangeTexts got =
            c.lowBox ? LowBoxExit(defaults(), c.before) : HighBoxExit(defaults(), c.before);
        EXPECT_EQ(got.Low, c.after.Low) << c.name;
        EXPECT_EQ(got.High, c.after.High) << c.name;
    }
}

TEST(RangeRules, LetterInHighIsRepairedByTheNextLowCheck) {
    auto texts = HighBoxExit(defaults(), {"4", "x"});
    EXPECT_EQ(texts, (RangeTexts{"4", ""}));
    // ValidateRange then fills the emptied high box from the low value.
    EXPECT_EQ(ValidateRange(defaults(), texts), (RangeTexts{"4", "4"}));
}

TEST(RangeRules, DecimalOkKeepsTheLowFraction) {
    RangeLimits limits;
    limits.DecimalOK = true;
    // With DecimalOK the low fraction stays; a high of 5.25, below 5.5, is pulled up to the low,
    // while 6 is kept.
    EXPECT_EQ(LowBoxExit(limits, {"5.5", "5.25"}), (RangeTexts{"5.5", "5.5"}));
    EXPECT_EQ(LowBoxExit(limits, {"5.5", "6"}), (RangeTexts{"5.5", "6"}));
}

TEST(RangeRules, ValidateChecksTheBoxThatDecides) {
    // With the high box empty the low value decides, so 20 is clamped to 13 and copied; in the
    // second pair 9 stays and the high 30 is clamped to 13.
    EXPECT_EQ(ValidateRange(defaults(), {"20", ""}), (RangeTexts{"13", "13"}));
    EXPECT_EQ(ValidateRange(defaults(), {"9", "30"}), (RangeTexts{"9", "13"}));
}

TEST(RangeRules, GetRangeTextForms) {
    // The full span 0-13 reads as blank, equal ends as one number, a lone low as that number and a
    // lone high as blank; surrounding blanks are trimmed.
    EXPECT_EQ(GetRangeText(defaults(), {"0", "13"}), "");
    EXPECT_EQ(GetRangeText(defaults(), {"5", "5"}), "5");
    EXPECT_EQ(GetRangeText(defaults(), {"5", ""}), "5");
    EXPECT_EQ(GetRangeText(defaults(), {" 5", "8 "}), "5-8");
    EXPECT_EQ(GetRangeText(defaults(), {"12+", "12+"}), "12+");
    EXPECT_EQ(GetRangeText(defaults(), {"", "8"}), "");
}

TEST(RangeRules, SetRangeTextForms) {
    // The flag decides whether a full or empty range shows as the limits or as blank boxes; texts
    // outside the limits, such as -3, are put in unchecked.
    EXPECT_EQ(SetRangeText(defaults(), "0-13", false), (RangeTexts{"", ""}));
    EXPECT_EQ(SetRangeText(defaults(), "0-13", true), (RangeTexts{"0", "13"}));
    EXPECT_EQ(SetRangeText(defaults(), "", true), (RangeTexts{"0", "13"}));
    EXPECT_EQ(GetRangeText(defaults(), SetRangeText(defaults(), "", true)), "");
    EXPECT_EQ(SetRangeText(defaults(), "", false), (RangeTexts{"", ""}));
    EXPECT_EQ(SetRangeText(defaults(), "5-8", false), (RangeTexts{"5", "8"}));
    EXPECT_EQ(SetRangeText(defaults(), "12+", false), (RangeTexts{"12+", "12+"}));
    EXPECT_EQ(SetRangeText(defaults(), "-3", false), (RangeTexts{"-3", "-3"}));
    EXPECT_EQ(SetRangeText(defaults(), "7", false), (RangeTexts{"7", "7"}));
}

// In a decimal-comma locale the boxes show "6,5" but the pattern line gets "6.5",
// so the comma never reaches the comma-separated pattern line.
TEST(RangeRules, DecimalCommaLocaleShowsCommaAndStoresPoint) {
    RangeLimits limits;
    limits.DecimalOK = true;
    limits.MaxHigh = 12;
    limits.DecimalPoint = ",";
    RangeTexts texts = SetRangeText(limits, "6.5-8", false);
    EXPECT_EQ(texts, (RangeTexts{"6,5", "8"}));
    EXPECT_EQ(GetRangeText(limits, texts), "6.5-8");
    texts = LowBoxExit(limits, {"7,5", ""});
    EXPECT_EQ(texts, (RangeTexts{"7,5", "7,5"}));
    EXPECT_EQ(GetRangeText(limits, texts), "7.5");
    // A point typed by habit is read as well.
    EXPECT_EQ(LowBoxExit(limits, {"7.5", ""}), (RangeTexts{"7,5", "7,5"}));
}

} // namespace
} // namespace rq
