#include "engine/vocabulary.h"
#include "mainwindow/practice_tab_rules.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(PracticeTabRules, CaptionColumnsAndSetSize) {
    EXPECT_EQ(BoardNumberingText("Board", 7, 1, 16), "Board 7 (1/16)");
    EXPECT_EQ(StatisticsColumn(North), 1);
    EXPECT_EQ(StatisticsColumn(South), 2);
    EXPECT_EQ(StatisticsColumn(East), 3);
    EXPECT_EQ(StatisticsColumn(West), 4);
    EXPECT_EQ(StatisticsStrain(1), NT);
    EXPECT_EQ(StatisticsStrain(5), club);
    EXPECT_EQ(PracticeSetSize(""), 16);
    EXPECT_EQ(PracticeSetSize("24"), 24);
    EXPECT_EQ(PracticeSetSize("0"), 0);
}

TEST(PracticeTabRules, ButtonStates) {
    // Editing: nothing but OK and Cancel.
    TPracticeButtonStates s = PracticeButtonStates({true, false, true, true, true, true});
    EXPECT_EQ(s.Actions, false);
    EXPECT_TRUE(s.Editing);
    EXPECT_FALSE(s.First || s.Next || s.CopyDeals || s.CreateSettings || s.PreviewDeals ||
                 s.AnalyzeBtn);

    // No boards: only copying and the settings.
    s = PracticeButtonStates({false, true, false, false, false, false});
    EXPECT_EQ(s.Actions, false);
    EXPECT_TRUE(s.CopyDeals && s.CreateSettings);
    EXPECT_FALSE(s.First || s.Last || s.PreviewDeals || s.AnalyzeBtn || s.Editing);

    // Browsing the first of several boards, one without results.
    s = PracticeButtonStates({false, true, true, false, true, true});
    EXPECT_EQ(s.Actions, true);
    EXPECT_FALSE(s.First || s.Prior);
    EXPECT_TRUE(s.Next && s.Last && s.PreviewDeals && s.AnalyzeBtn);

    // A step leaves the action buttons as they are.
    s = PracticeButtonStates({false, false, true, true, false, false});
    EXPECT_EQ(s.Actions, std::nullopt);
    EXPECT_TRUE(s.First && s.Prior);
    EXPECT_FALSE(s.Next || s.AnalyzeBtn);
}

} // namespace
} // namespace rq
