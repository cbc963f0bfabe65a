#pragma once
// Column arithmetic of the bridge grid: fitting measured columns to the grid's width.

#include <vector>

namespace rq {

// One measured column.
struct MeasuredColumn {
    bool Hidden = false;
    int TitleWidth = 0;
    int ContentWidth = 0;
    bool Shrinkable = false; // in the set of columns that keep their natural width
};

// Widths of the measured columns so that they fill gridWidth. Every visible
// column gets its natural width (the larger of title and content) plus an equal
// share of the room left, the last visible column the remainder. When the room
// is negative, columns in the Shrinkable set keep their natural width and the
// others give up the room between them. Each column is counted 1 pixel wider,
// and the last 3 more with a vertical scroll bar. Hidden columns get 0.
std::vector<int> FitColumnWidths(const std::vector<MeasuredColumn>& columns, int gridWidth,
                                 bool verticalScrollBar);

// Whether the grid needs its vertical scroll bar: the rows are taller than the
// grid, with 9 pixels of slack.
bool VerticalScrollBarNeeded(bool verticalBarAllowed, int gridHeight, int rowCount,
                             int defaultRowHeight, int gridLineWidth);

} // namespace rq
