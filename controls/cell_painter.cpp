/*
 * Paints one grid cell. It fills the background (with a raised edge for fixed cells), prepares the
 * text with percent and number formatting, places it by alignment on one or two lines, and draws a
 * sort arrow in the sort column's heading. Each DrawMarkupText call with false first yields a
 * width, and a second call with true draws at the position computed from it. The painter state is
 * saved on entry and restored on every exit after the empty-text check.
 */
#include "controls/cell_painter.h"

#include "controls/cell_number_format.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace rq {
namespace {

const QColor kEdgeGrey(128, 128, 128);

// The listed families give fallbacks for the arrow glyphs.
QFont arrowFont() {
    QFont font;
    font.setFamilies({"DejaVu Sans", "Segoe UI Emoji"});
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// Rectangles as the class library gives them: right and bottom exclusive.
int rightOf(const QRect& r) {
    return r.left() + r.width();
}
int bottomOf(const QRect& r) {
    return r.top() + r.height();
}

// Draws white top and left lines, a one-pixel grey line two pixels in from the right, and a
// three-pixel grey band at the bottom. In column 0 the band starts two pixels in.
void paintRaisedEdge(QPainter& canvas, const QRect& back, int column) {
    const int left = back.left();
    const int top = back.top();
    const int right = rightOf(back);
    const int bottom = bottomOf(back);
    canvas.fillRect(QRect(left, top, right - 1 - left, 1), Qt::white);
    canvas.fillRect(QRect(left, top + 1, 1, bottom - top - 1), Qt::white);
    canvas.fillRect(QRect(right - 2, top, 1, bottom - top), kEdgeGrey);
    const int bandLeft = column == 0 ? left + 2 : left;
    canvas.fillRect(QRect(bandLeft, bottom - 3, right - bandLeft, 3), kEdgeGrey);
}

} // namespace

// Any character with code up to a space is trimmed from both ends, including tabs, CR, LF and
// kCaptionLineBreak. For example, " \tab\r\n" becomes "ab", and an all-blank text becomes empty.
QString TrimCellText(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

// Only the first separator splits the text, and the separator itself is not measured.
int MarkupTextWidth(const QFont& font, const QString& text, QChar separator,
                    const MarkupSettings& style) {
    const qsizetype cut = text.indexOf(separator);
    if (cut < 0) return MeasureMarkupText(font, text, style);
    return std::max(MeasureMarkupText(font, TrimCellText(text.left(cut)), style),
                    MeasureMarkupText(font, TrimCellText(text.mid(cut + 1)), style));
}

QString ShownCellText(const QString& text, int ARow, const TFormatOptions& format,
                      const QLocale& locale) {
    QString shown = text;
    if (format.Percent) shown += QLatin1Char('%');
    // The heading row (row 0) is never number-formatted.
    if (format.ContentKind == kContentNumber && ARow != 0) shown = FormatCellNumber(shown, locale);
    return shown;
}

// Example with cell width 100, text width 20 and block 60 (bw 59): right gives 80, centre 40,
// block-right 59 + 20 - 20 - 3 = 56, block-left 20 + 2 = 22, and any other alignment 2.
int CellTextLeft(int hAlign, int cellWidth, int textWidth, int blockWidth) {
    const int w = cellWidth;
    const int tw = textWidth;
    const int bw = blockWidth - 1;
    switch (hAlign) {
    case kAlignRight:
        return w - tw;
    case kAlignCentre:
        return (w - tw) / 2;
    case kAlignBlockRight:
        return bw + (w - bw) / 2 - tw - 3;
    case kAlignBlockLeft:
        return (w - bw) / 2 + 2;
    default:
        return 2;
    }
}

void PaintRodiziCell(QPainter& canvas, int ACol, int ARow, const QRect& rect, TGridDrawState state,
                     const QString& cellText, const TFormatOptions& format,
                     const TDisplayContext* context) {
    // An empty cell text paints nothing, not even the background.
    if (cellText.isEmpty()) return;
    canvas.save();

    // The background covers the side margins and reaches below the cell; the
    // cells painted later cover what reaches into them.
    const QRect back(rect.left() - 3, rect.top(), rect.width() + 6, rect.height() + 12);
    canvas.fillRect(back, format.BackgroundColor);
    if (state & gdFixed) paintRaisedEdge(canvas, back, ACol);
    // A single blank paints only the background and edge.
    if (cellText == QStringLiteral(" ")) {
        canvas.restore();
        return;
    }

    QString text = ShownCellText(cellText, ARow, format, QLocale());
    // The arrow column is compared after ArrowColumnOffset is subtracted, and only in row 0.
    const bool sortHeading = ARow == 0 && ACol - format.ArrowColumnOffset == format.ArrowColumn;

    // With no context, a default-constructed context supplies the sort colours and the markup
    // settings.
    const TDisplayContext defaults;
    const TDisplayContext& colors = context ? *context : defaults;
    canvas.setFont(format.Font);
    QColor textColor = format.FontColor;
    if (sortHeading)
        textColor = format.ArrowAscending ? colors.SortAscendingColor : colors.SortDescendingColor;
    canvas.setPen(textColor);

    const QFontMetrics metrics(format.Font, canvas.device());
    // h is the free height. Example: with a cell height of 20 and a font height of 15, h is 4, so
    // middle alignment gives y = 2 - 1 = 1.
    const int h = rect.height() - metrics.height() - 1;
    int y = format.VAlign == kAlignBottom ? h : format.VAlign == kAlignMiddle ? h / 2 : 0;
    y -= 1;

    const MarkupSettings style = MarkupSettingsOf(context);
    const int w = rect.width();
    // Only the first CR LF splits the text. If what follows it trims to empty, the single-line
    // path draws the text before it.
    const qsizetype crlf = text.indexOf(QStringLiteral("\r\n"));
    const QString line1 = crlf < 0 ? text : TrimCellText(text.left(crlf));
    const QString line2 = crlf < 0 ? QString() : TrimCellText(text.mid(crlf + 2));
    if (!line2.isEmpty()) {
        // Two lines are centred and top-placed whatever the alignment.
        const int w1 = DrawMarkupText(canvas, rect, 0, 0, line1, false, true, style);
        const int w2 = DrawMarkupText(canvas, rect, 0, 0, line2, false, true, style);
        DrawMarkupText(canvas, rect, std::max(0, w - w1) / 2, 2, line1, true, true, style);
        DrawMarkupText(canvas, rect, std::max(0, w - w2) / 2, 2 + metrics.height(), line2, true,
                       true, style);
    } else {
        const int tw = DrawMarkupText(canvas, rect, 0, 0, text, false, true, style);
        // Fixed rows use the whole cell width, left alignment uses the text's own width, and other
        // alignments use the column's content width.
        const int block = ARow < format.FixedRowCount   ? w
                          : format.HAlign == kAlignLeft ? tw
                                                        : format.ContentWidth(ACol);
        const int x = CellTextLeft(format.HAlign, w, tw, block);
        DrawMarkupText(canvas, rect, x, y, crlf < 0 ? text : text.left(crlf), true, true, style);
    }

    if (sortHeading) {
        const QFont font = arrowFont();
        canvas.setFont(font);
        canvas.setPen(format.ArrowColor);
        const QString arrow =
            format.ArrowAscending ? QStringLiteral("\u2191") : QStringLiteral("\u2193");
        // The arrow's top is 18 pixels above the cell's bottom and 8 pixels in from its right.
        // Adding the ascent turns that top into the baseline drawText expects.
        const int top = bottomOf(rect) - 18;
        canvas.drawText(rightOf(rect) - 8, top + QFontMetrics(font, canvas.device()).ascent(),
                        arrow);
    }
    canvas.restore();
}

} // namespace rq
