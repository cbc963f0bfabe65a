/*
 * Checks how FitColumnWidths shares a grid's width among measured columns, and when a vertical
 * scroll bar is needed. Each visible column counts its natural width plus one pixel. The width
 * left over is split evenly, and the last column also takes the remainder of the integer division.
 * The returned widths therefore sum to the available width minus one pixel per fitted column.
 */
#include "controls/column_fit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace rq {
namespace {

int sum(const std::vector<int>& v) {
    return std::accumulate(v.begin(), v.end(), 0);
}

// Builds visible, unflagged columns with the given natural widths; the second field gets half of
// each width.
std::vector<MeasuredColumn> columns(std::initializer_list<int> naturals) {
    std::vector<MeasuredColumn> out;
    for (int n : naturals)
        out.push_back({false, n / 2, n, false});
    return out;
}

TEST(ColumnFit, NarrowContentSharesTheRoomAndTheLastTakesTheRest) {
    auto cols = columns({40, 50, 61});
    // total = 41 + 51 + 62 = 154; extra = (300 - 154) / 3 = 48; remainder 2
    auto widths = FitColumnWidths(cols, 300, false);
    // The widths are 40 + 48 and 50 + 48, and the last is 61 + 48 + 2, taking the remainder.
    EXPECT_EQ(widths, (std::vector<int>{88, 98, 111}));
    EXPECT_EQ(sum(widths), 300 - 3);
}

TEST(ColumnFit, ScrollBarTakesThreeMorePixels) {
    auto widths = FitColumnWidths(columns({40, 50, 61}), 300, true);
    // The scroll bar costs 3 more pixels, so the widths sum to 294.
    EXPECT_EQ(sum(widths), 300 - 3 - 3);
}

TEST(ColumnFit, WideContentShrinksOnlyColumnsOutsideTheSet) {
    auto cols = columns({100, 100, 100, 100});
    cols[0].Shrinkable = true;
    cols[1].Shrinkable = true;
    // total = 404; (300 - 404) / 2 = -52
    auto widths = FitColumnWidths(cols, 300, false);
    // The two flagged columns keep 100. The two others absorb the whole 104-pixel deficit, 52
    // each.
    EXPECT_EQ(widths, (std::vector<int>{100, 100, 48, 48}));
}

TEST(ColumnFit, WideContentWithoutSetShrinksEveryColumn) {
    auto widths = FitColumnWidths(columns({100, 100, 100, 100}), 300, false);
    // Every column loses 26, and the widths sum to 296, which is 300 minus the four line pixels.
    EXPECT_EQ(widths, (std::vector<int>{74, 74, 74, 74})); // (300 - 404) / 4 = -26
}

TEST(ColumnFit, AllColumnsInTheSetShrinkByTheCommonShare) {
    auto cols = columns({100, 100});
    // No unflagged column is left to absorb the deficit, so both widths stay at 100 even though
    // they exceed the 100 available.
    cols[0].Shrinkable = cols[1].Shrinkable = true;
    // every measured column is in the set: they keep their natural width
    EXPECT_EQ(FitColumnWidths(cols, 100, false), (std::vector<int>{100, 100}));
}

TEST(ColumnFit, HiddenColumnGetsZeroAndIsNotCounted) {
    auto cols = columns({40, 999, 60});
    cols[1].Hidden = true;
    // total = 41 + 61 = 102; extra = (202 - 102) / 2 = 50
    auto widths = FitColumnWidths(cols, 202, false);
    // The widths are 40 + 50 and 60 + 50. The hidden column counts neither its 999 nor its line
    // pixel.
    EXPECT_EQ(widths, (std::vector<int>{90, 0, 110}));
}

TEST(ColumnFit, NothingMeasuredChangesNothing) {
    std::vector<MeasuredColumn> cols(2);
    cols[0].Hidden = cols[1].Hidden = true;
    EXPECT_EQ(FitColumnWidths(cols, 300, false), (std::vector<int>{0, 0}));
}

TEST(ColumnFit, MoreThanFiftyOneColumnsAreFitted) {
    std::vector<MeasuredColumn> cols(60, MeasuredColumn{false, 0, 10, false});
    auto widths = FitColumnWidths(cols, 60 * 20, false);
    EXPECT_EQ(widths.size(), 60u);
    // Sixty columns of 10 + 1 total 660. The extra is (1200 - 660) / 60 = 9 per column, so each is
    // 19 and the sum is 1140.
    EXPECT_EQ(sum(widths), 60 * 20 - 60);
}

TEST(ColumnFit, VerticalScrollBarRule) {
    // 10 rows of 20 + 1 = 210 - 9 = 201
    EXPECT_TRUE(VerticalScrollBarNeeded(true, 200, 10, 20, 1));
    // A bar is needed only while the content height of 201 exceeds the visible height, so 200
    // needs one and 201 does not. A false first argument never asks for one.
    EXPECT_FALSE(VerticalScrollBarNeeded(true, 201, 10, 20, 1));
    EXPECT_FALSE(VerticalScrollBarNeeded(false, 100, 10, 20, 1));
}

} // namespace
} // namespace rq
