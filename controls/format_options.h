#pragma once
// TFormatOptions: how one grid cell is painted. A bridge grid refills its own
// for every cell; the print and preview windows keep one and fill it themselves.

#include <QColor>
#include <QFont>

#include <vector>

namespace rq {

// Horizontal placement (HAlign).
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignRight = 1;
inline constexpr int kAlignCentre = 2;
// Right- or left-aligned inside a block as wide as the column's widest value,
// the block centred in the cell.
inline constexpr int kAlignBlockRight = 3;
inline constexpr int kAlignBlockLeft = 4;

// Vertical placement (VAlign).
inline constexpr int kAlignTop = 0;
inline constexpr int kAlignBottom = 1;
inline constexpr int kAlignMiddle = 2;

// ContentKind.
inline constexpr int kContentText = 0;
inline constexpr int kContentNumber = 2;

class TFormatOptions {
public:
    QFont Font;
    QColor FontColor{0, 0, 0};
    QColor BackgroundColor{0, 0, 0};
    QColor AlternateRowColor{128, 128, 128}; // even data rows of a grid with column objects
    int HAlign = kAlignLeft;
    int VAlign = kAlignTop;
    bool Percent = false; // "%" after the text
    int ContentKind = kContentText;
    int FixedRowCount = 0;
    int ArrowColumn = -1; // column whose heading carries the sort arrow
    int ArrowColumnOffset = 0;
    QColor ArrowColor{255, 255, 0};
    int LastSortColumn = 0;
    bool ArrowAscending = true;
    int MeasuredCount = -1;
    int LastMeasuredColumn = -1;
    // Widest data text and heading text per column, as measured by the grid.
    std::vector<int> ContentWidths;
    std::vector<int> TitleWidths;

    // Before every cell.
    void Reset() {
        Percent = false;
        ContentKind = kContentText;
    }

    int ContentWidth(int column) const { return widthAt(ContentWidths, column); }
    int TitleWidth(int column) const { return widthAt(TitleWidths, column); }

private:
    static int widthAt(const std::vector<int>& widths, int column) {
        return column >= 0 && column < static_cast<int>(widths.size()) ? widths[column] : 0;
    }
};

} // namespace rq
