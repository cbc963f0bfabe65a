/*
 * Checks TAdjustmentValues, which reads a comma-separated text of numbers into Values with
 * SetFields and writes it back with GetFields. SetFields keeps the text it read in FieldsText and
 * LoadedFieldsText. GetFields(true) hands back that kept text, while GetFields(false) rebuilds the
 * text from Values, and IsModified turns true once Values no longer match what was read. Items
 * that fail to read become zero, and positions the text does not reach take their value from
 * Defaults().
 */
#include "engine/adjustment_values.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(AdjustmentValues, DefaultTextGivesTheDocumentedValues) {
    TAdjustmentValues values;
    values.SetFields(DefaultAdjustmentValues);
    EXPECT_EQ(values.Values[3], 5);
    EXPECT_EQ(values.Values[35], 0);
    EXPECT_EQ(values.Values[6], -1);
    EXPECT_EQ(values.Values[39], 1);
    EXPECT_FALSE(values.IsModified());
    EXPECT_EQ(values.GetFields(false), DefaultAdjustmentValues);
}

TEST(AdjustmentValues, ChangedValueShowsAsModifiedUntilSetAgain) {
    TAdjustmentValues values;
    values.SetFields(DefaultAdjustmentValues);
    values.Values[5] = 2;
    EXPECT_EQ(values.GetFields(true), DefaultAdjustmentValues); // text kept
    const std::string text = values.GetFields(false);
    // Values[5] is the sixth item, so the rebuilt text starts with the five loaded defaults
    // (Values[3] being the 5) and then the new 2.
    EXPECT_EQ(text.substr(0, 12), "3,2,1,5,3,2,");
    EXPECT_TRUE(values.IsModified());
    EXPECT_EQ(values.LoadedFieldsText, DefaultAdjustmentValues);
    values.SetFields(text);
    EXPECT_FALSE(values.IsModified());
    EXPECT_EQ(values.Values[5], 2);
}

TEST(AdjustmentValues, BadItemsReadAsZeroAndExtraItemsAreIgnored) {
    // The items read as follows: "abc" is no number and gives 0, the spaces round 7 are dropped,
    // the quotes round -3 are dropped, and 1.5 is no whole number and gives 0. The loop then
    // appends 41 more items of 9.
    std::string text = "abc, 7 ,\"-3\",1.5";
    for (int i = 4; i < 45; ++i)
        text += ",9";
    TAdjustmentValues values;
    values.SetFields(text);
    EXPECT_EQ(values.Values[0], 0);
    EXPECT_EQ(values.Values[1], 7);
    EXPECT_EQ(values.Values[2], -3);
    EXPECT_EQ(values.Values[3], 0);
    EXPECT_EQ(values.Values[39], 9);
    EXPECT_EQ(values.FieldsText, text);
}

// An old project file without adjustments supplies "0": the values it does not
// reach must not turn HCP and the other switches off.
TEST(AdjustmentValues, ShortTextTakesTheMissingValuesFromTheDefaults) {
    const TAdjustmentValues defaults = TAdjustmentValues::Defaults();
    TAdjustmentValues values;
    values.SetFields("0");
    EXPECT_EQ(values.Values[0], 0);
    for (int i = 1; i < kAdjustmentCount; ++i)
        EXPECT_EQ(values[i], defaults[i]) << i;
    values.SetFields("");
    EXPECT_EQ(values.Values, defaults.Values);
    EXPECT_EQ(values.FieldsText, "");
}

} // namespace
} // namespace rq
