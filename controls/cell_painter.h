#pragma once
// PaintRodiziCell: the one painter of every grid cell in the program, with
// suit markup, number formatting and the sort arrow; used by the bridge grid
// and directly by the print and preview windows.

#include "controls/display_context.h"
#include "controls/format_options.h"

#include <QFlags>
#include <QRect>
#include <QString>

class QPainter;
class QLocale;

namespace rq {

enum TGridDrawStateFlag {
    gdSelected = 0x1,
    gdFocused = 0x2,
    gdFixed = 0x4,
    gdHot = 0x8,
    gdPushed = 0x10,
    gdRowHighlight = 0x20,
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// Paints one cell. rect is the cell's text rectangle (the cell less its 3-pixel
// side margins); the background covers the margins too. Numbers are shown in
// the user's locale (QLocale()).
void PaintRodiziCell(QPainter& canvas, int ACol, int ARow, const QRect& rect, TGridDrawState state,
                     const QString& text, const TFormatOptions& format,
                     const TDisplayContext* context = nullptr);

// Width of a cell text as the painter draws it; the separator divides it into
// two lines (each trimmed), and the wider counts.
int MarkupTextWidth(const QFont& font, const QString& text, QChar separator,
                    const MarkupSettings& style);

// The text a cell shows: "%" appended with Percent, numbers of data rows
// formatted with thousands separators (ContentKind 2).
QString ShownCellText(const QString& text, int ARow, const TFormatOptions& format,
                      const QLocale& locale);

// Left offset of a one-line text inside the cell by HAlign; blockWidth is the
// width of the column block for the block placements.
int CellTextLeft(int hAlign, int cellWidth, int textWidth, int blockWidth);

// The text with blanks and control characters cut from both ends.
QString TrimCellText(const QString& text);

} // namespace rq
