/*
 * Checks the colour scheme functions: the colour of each role in each numbered scheme, the one set
 * of colours every other number shares, the button text colour, and AdjustLightness.
 * AdjustLightness subtracts an amount from each component and clamps the result to 0 through 255.
 * SetSchemeColors fills a TSchemeColors in place, and the list colour it sets depends on the form
 * colour it sets.
 */
#include "settings/color_schemes.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(ColorSchemes, AdjustLightnessLimitsEveryComponent) {
    // Each component has the amount subtracted: 236+15=251, 135+15=150 and 4+15=19. At -30 red
    // would be 266 and is clamped to 255. At +20, 10-20 is clamped to 0.
    EXPECT_EQ(AdjustLightness({236, 135, 4}, -15), (TRGBColor{251, 150, 19}));
    EXPECT_EQ(AdjustLightness({236, 135, 4}, -30), (TRGBColor{255, 165, 34}));
    EXPECT_EQ(AdjustLightness({10, 100, 250}, 20), (TRGBColor{0, 80, 230}));
    EXPECT_EQ(AdjustLightness({1, 2, 3}, -300), (TRGBColor{255, 255, 255}));
}

TEST(ColorSchemes, RoleColorsOfEveryScheme) {
    struct Row {
        int scheme;
        TRGBColor mainPanel, panel, altPanel, form, button, list;
    };
    // For schemes 0, 1 and 5 the list colour is whatever form colour is passed in, so these rows
    // expect the marker back.
    const TRGBColor formMarker{1, 2, 3}; // stands for the form colour in force
    const Row rows[] = {
        {0,
         {250, 250, 250},
         {244, 244, 244},
         {232, 232, 232},
         {254, 254, 254},
         {236, 135, 4},
         formMarker},
        {1,
         {241, 249, 241},
         {125, 189, 152},
         {227, 227, 227},
         {254, 254, 254},
         {46, 163, 95},
         formMarker},
        {2,
         {165, 220, 220},
         {144, 168, 186},
         {227, 227, 227},
         {240, 240, 240},
         {105, 138, 163},
         {243, 243, 243}},
        {3,
         {135, 174, 230},
         {124, 146, 181},
         {184, 206, 241},
         {235, 240, 255},
         {93, 128, 182},
         {243, 243, 243}},
        {4,
         {148, 203, 176},
         {98, 153, 126},
         {235, 231, 220},
         {217, 240, 233},
         {107, 156, 140},
         {243, 243, 243}},
        {5,
         {250, 244, 251},
         {142, 149, 234},
         {227, 227, 227},
         {240, 240, 240},
         {218, 213, 154},
         formMarker},
    };
    // Every number outside 0 to 5, whether above, below or far out, gives these same colours.
    const Row other{-1,
                    {203, 198, 195},
                    {103, 138, 192},
                    {227, 227, 227},
                    {174, 198, 213},
                    {73, 108, 162},
                    {243, 243, 243}};
    // SCOPED_TRACE puts the scheme number into any failure among the six checks.
    auto check = [&](int scheme, const Row& row) {
        SCOPED_TRACE(scheme);
        EXPECT_EQ(SchemeMainPanelColor(scheme), row.mainPanel);
        EXPECT_EQ(SchemePanelColor(scheme), row.panel);
        EXPECT_EQ(SchemeAltPanelColor(scheme), row.altPanel);
        EXPECT_EQ(SchemeFormColor(scheme), row.form);
        EXPECT_EQ(SchemeButtonColor(scheme), row.button);
        EXPECT_EQ(SchemeListColor(scheme, formMarker), row.list);
    };
    for (const Row& row : rows)
        check(row.scheme, row);
    for (int scheme : {6, 7, -1, 1000})
        check(scheme, other);
}

TEST(ColorSchemes, ListColorFollowsTheNewFormColor) {
    TSchemeColors colors;
    colors.FormColor = {9, 9, 9};
    // Scheme 2 gives a form colour of 240 and a fixed list colour of 243. The scheme 0 call must
    // then replace both.
    SetSchemeColors(2, colors);
    SetSchemeColors(0, colors); // the list takes scheme 0's form colour, not scheme 2's
    EXPECT_EQ(colors.FormColor, (TRGBColor{254, 254, 254}));
    EXPECT_EQ(colors.ListColor, (TRGBColor{254, 254, 254}));
    EXPECT_EQ(colors.ButtonColor, (TRGBColor{236, 135, 4}));
    EXPECT_EQ(colors.MainPanelColor, (TRGBColor{250, 250, 250}));
}

TEST(ColorSchemes, ButtonTextIsWhiteOnTheDarkerSchemes) {
    const TRGBColor white{255, 255, 255}, black{0, 0, 0};
    // The button text is black on schemes 0 and 5 and white on 1 to 4 and 6. The table has seven
    // entries, one for each scheme below ColorSchemeCount.
    const TRGBColor expected[] = {black, white, white, white, white, black, white};
    for (int scheme = 0; scheme < ColorSchemeCount; ++scheme)
        EXPECT_EQ(SchemeButtonTextColor(scheme), expected[scheme]) << scheme;
    EXPECT_EQ(SchemeButtonTextColor(7), black);
}

} // namespace
} // namespace rq
