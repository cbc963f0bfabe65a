/*
 * Splits a grid's width among its measured columns and decides whether the vertical scroll bar is
 * needed; the width fit reads only each column's hidden flag, natural width and Shrinkable flag.
 */
#include "controls/column_fit.h"

#include <algorithm>

namespace rq {

std::vector<int> FitColumnWidths(const std::vector<MeasuredColumn>& columns, int gridWidth,
                                 bool verticalScrollBar) {
    std::vector<int> widths(columns.size(), 0);
    int measured = 0;
    int last = -1;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].Hidden) continue;
        ++measured;
        last = static_cast<int>(c);
    }
    // With every column hidden, all widths stay 0 and last stays -1 for the remainder step.
    if (measured < 1) return widths;

    auto natural = [&](std::size_t c) {
        return std::max(columns[c].TitleWidth, columns[c].ContentWidth);
    };
    int total = 0;
    int inCount = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].Hidden) continue;
        total += natural(c) + 1;
        if (static_cast<int>(c) == last && verticalScrollBar) total += 3;
        if (columns[c].Shrinkable) ++inCount;
    }

    // Example: grid 200, visible naturals 100 (Shrinkable) and 120, no scroll bar: total 222,
    // extra -11, then -22 over the one other column, giving 100 and 98.
    int extra = (gridWidth - total) / measured;
    if (inCount > 0 && extra < 0 && inCount < measured)
        extra = (gridWidth - total) / (measured - inCount);

    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].Hidden) continue;
        widths[c] = (columns[c].Shrinkable && extra < 0) ? natural(c) : natural(c) + extra;
    }
    // Integer division drops pixels that the last column takes, e.g. 301 over naturals 100 and 120
    // gives 139 and 160.
    if (extra > 0) widths[last] += gridWidth - total - extra * measured;
    return widths;
}

bool VerticalScrollBarNeeded(bool verticalBarAllowed, int gridHeight, int rowCount,
                             int defaultRowHeight, int gridLineWidth) {
    return verticalBarAllowed && gridHeight < rowCount * (defaultRowHeight + gridLineWidth) - 9;
}

} // namespace rq
