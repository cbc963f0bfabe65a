/*
 * Checks the grid cell painter by painting single cells onto small images and probing pixel
 * colours, and checks its pure helpers for shown text, horizontal placement and markup width.
 * paintCell clips painting to a 120 x 24 cell at (10, 10) and gives PaintRodiziCell a text
 * rectangle running from x 13 to x 127, so every pixel position below is in image coordinates.
 * Find returns the bounding rectangle of a colour within a tolerance, and Has reports whether that
 * colour occurs at all.
 */
#include "controls/cell_painter.h"

#include "pixel_probe.h"

#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::Find;
using test::Has;

// A fixed locale makes the grouping separator a comma on any machine, so the expected strings hold
// everywhere.
const QLocale kEnglishLocale(QLocale::English, QLocale::UnitedStates);
// An off-white background can be told apart from the white sheet, which shows whether the painter
// filled the cell.
const QColor kPaper(250, 250, 250);

// Paints one cell of 120 x 24 (text rectangle inset 3 at the sides) on a white sheet.
QImage paintCell(int col, int row, const QString& text, TFormatOptions format,
                 TGridDrawState state = {}, const TDisplayContext* context = nullptr) {
    // The sheet is larger than the cell, so a white margin surrounds the cell on every side.
    QImage image(140, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(QRect(10, 10, 120, 24));
    PaintRodiziCell(painter, col, row, QRect(13, 10, 114, 24), state, text, format, context);
    return image;
}

// Shared format for every case: the font family and size are pinned so glyph positions stay the
// same between runs.
TFormatOptions paperFormat() {
    TFormatOptions format;
    format.BackgroundColor = kPaper;
    format.Font.setFamily("DejaVu Sans");
    format.Font.setPointSize(12);
    return format;
}

TEST(CellPainter, EmptyTextPaintsNothingAndBlankOnlyTheBackground) {
    // Empty text leaves even the background unpainted, so the sheet stays white inside the cell.
    QImage image = paintCell(1, 1, "", paperFormat());
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));

    image = paintCell(1, 1, " ", paperFormat());
    // A single blank paints the background over exactly the clipped cell, and no glyph pixel
    // appears.
    EXPECT_EQ(Find(image, kPaper, 0), QRect(10, 10, 120, 24));
    EXPECT_FALSE(Has(image, Qt::black, 60));
}

TEST(CellPainter, FixedCellGetsARaisedEdge) {
    // The raised edge uses light top and left lines and a grey right line at x 128, one pixel
    // inside the cell's last column, 129.
    QImage image = paintCell(1, 0, " ", paperFormat(), gdFixed);
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::white));      // top line
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::white));      // left line
    EXPECT_EQ(image.pixelColor(128, 20), QColor(128, 128, 128)); // right line
}

TEST(CellPainter, ShownTextOfNumbersAndPercents) {
    TFormatOptions number = paperFormat();
    number.ContentKind = kContentNumber;
    struct Case {
        const char* text;
        int row;
        const char* shown;
    };
    // Grouping is applied only to data rows: row 0 is the heading row and keeps "1234567". Text
    // that is already grouped, and words, pass through unchanged.
    const Case cases[] = {{"1234567", 1, "1,234,567"},
                          {"12", 1, "12"},
                          {"1,234", 1, "1,234"},
                          {"word", 1, "word"},
                          {"1234567", 0, "1234567"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShownCellText(c.text, c.row, number, kEnglishLocale), QString(c.shown)) << c.text;

    TFormatOptions percent = paperFormat();
    percent.Percent = true;
    // The percent sign is appended both for plain content and for number content.
    EXPECT_EQ(ShownCellText("45.5", 1, percent, kEnglishLocale), "45.5%");
    percent.ContentKind = kContentNumber;
    EXPECT_EQ(ShownCellText("12.5", 1, percent, kEnglishLocale), "12.5%");
}

TEST(CellPainter, HorizontalPlacements) {
    // cell 100 wide, text 20 wide, column block 41 (widest value 41)
    EXPECT_EQ(CellTextLeft(kAlignLeft, 100, 20, 20), 2);
    EXPECT_EQ(CellTextLeft(kAlignRight, 100, 20, 41), 80);
    EXPECT_EQ(CellTextLeft(kAlignCentre, 100, 20, 41), 40);
    // Block alignments place the text inside a block as wide as the widest value (41) rather than
    // across the whole cell. The expected values keep the sums from which they are formed.
    EXPECT_EQ(CellTextLeft(kAlignBlockRight, 100, 20, 41), 40 + 30 - 20 - 3);
    EXPECT_EQ(CellTextLeft(kAlignBlockLeft, 100, 20, 41), 30 + 2);
}

TEST(CellPainter, TextSitsWhereItsAlignmentSays) {
    TFormatOptions format = paperFormat();
    QRect left = Find(paintCell(1, 1, "88", format), Qt::black, 100);
    format.HAlign = kAlignRight;
    QRect right = Find(paintCell(1, 1, "88", format), Qt::black, 100);
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    // Left text starts near the text rectangle's left edge plus a 2-pixel margin, and right text
    // ends near that rectangle's right edge at 127. The tolerances allow for glyph edges.
    EXPECT_NEAR(left.left(), 13 + 2, 2);
    EXPECT_NEAR(right.right(), 13 + 114, 3);
}

TEST(CellPainter, SuitsAreColouredAlsoInSelectedCells) {
    // The heart stays red in a selected, focused cell.
    QImage image = paintCell(1, 1, "4!H", paperFormat(), gdSelected | gdFocused);
    EXPECT_TRUE(Has(image, QColor(255, 0, 0), 30));
    EXPECT_EQ(image.pixelColor(120, 30), kPaper); // the selection colour never shows
}

TEST(CellPainter, SortHeadingShowsDirectionColourAndArrow) {
    TDisplayContext context; // green ascending, red descending
    TFormatOptions format = paperFormat();
    format.ArrowColumn = 1;
    format.ArrowColor = QColor(0, 0, 255);
    format.ArrowAscending = false;
    // The heading text is red when descending, and the arrow lies in the last 8 pixels of the text
    // rectangle, starting at x 119.
    QImage down = paintCell(1, 0, "Down", format, gdFixed, &context);
    EXPECT_TRUE(Has(down, QColor(255, 0, 0), 40));
    EXPECT_FALSE(Has(down, QColor(0, 255, 0), 40));
    QRect arrow = Find(down, QColor(0, 0, 255), 40);
    ASSERT_FALSE(arrow.isNull());
    EXPECT_GE(arrow.left(), 13 + 114 - 8);

    format.ArrowAscending = true;
    QImage up = paintCell(1, 0, "Down", format, gdFixed, &context);
    EXPECT_TRUE(Has(up, QColor(0, 255, 0), 40));

    // Another column's heading and a data row carry no arrow.
    EXPECT_FALSE(Has(paintCell(2, 0, "Other", format, gdFixed, &context), QColor(0, 0, 255), 40));
    // Only the heading of ArrowColumn in the fixed row gets the arrow.
    EXPECT_FALSE(Has(paintCell(1, 1, "Data", format, {}, &context), QColor(0, 0, 255), 40));
}

TEST(CellPainter, TwoLinesAreCentredOneAboveTheOther) {
    TFormatOptions format = paperFormat();
    QImage image(140, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // "\r\n" splits the text into two lines, and the rectangle is 40 pixels high to hold both.
    PaintRodiziCell(painter, 1, 1, QRect(13, 10, 114, 40), {}, "!s\r\n!h", format);
    // Painting is ended before the pixels are probed.
    painter.end();
    QRect spade = Find(image, Qt::black, 30);
    QRect heart = Find(image, QColor(255, 0, 0), 30);
    ASSERT_FALSE(spade.isNull());
    ASSERT_FALSE(heart.isNull());
    // The heart's top must lie below the spade's bottom, with 2 pixels of tolerance. Both centres
    // must lie near x 70, the middle of the 114-wide text rectangle.
    EXPECT_GT(heart.top(), spade.bottom() - 2);
    EXPECT_NEAR(spade.center().x(), 13 + 57, 4);
    EXPECT_NEAR(heart.center().x(), 13 + 57, 4);
}

TEST(CellPainter, MarkupTextWidthTakesTheWiderPart) {
    QFont font("DejaVu Sans", 12);
    MarkupSettings style;
    const int wide = MeasureMarkupText(font, "7!NXX", style);
    // For text separated by ';', the width is that of the wider part; the blanks around a part are
    // not counted.
    EXPECT_EQ(MarkupTextWidth(font, "1!c; 7!NXX ", ';', style), wide);
    EXPECT_EQ(MarkupTextWidth(font, "7!NXX", ';', style), wide);
    // Trimming removes the blanks, the tab and the trailing control byte.
    EXPECT_EQ(TrimCellText(" \t4!S\x16 "), "4!S");
}

} // namespace
} // namespace rq
