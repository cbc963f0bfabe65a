/*
 * Checks drawing and measuring of markup text, in which codes such as "!h" or "!S" are drawn as
 * suit symbols in a scheme colour. draw paints on a white sheet with a 24-point font and returns
 * the width that DrawMarkupText reports, which MeasureMarkupText must match. The tests also cover
 * inactive and grey text, the no-trump text and empty text.
 */
#include "controls/markup_painter.h"

#include "pixel_probe.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::Find;
using test::Has;

QFont bigFont() {
    return QFont("DejaVu Sans", 24);
}

// Draws on a white sheet and returns the sheet and the width drawn.
std::pair<QImage, int> draw(const QString& text, bool active, const MarkupSettings& settings,
                            QColor pen = Qt::black) {
    QImage image(300, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(bigFont());
    painter.setPen(pen);
    const int width =
        DrawMarkupText(painter, QRect(10, 5, 280, 50), 0, 0, text, true, active, settings);
    return {image, width};
}

TEST(MarkupPainter, SymbolFollowsTheTextInItsSchemeColour) {
    const QFontMetrics metrics(bigFont());
    auto [image, width] = draw("4!S", true, MarkupSettings{3, 0}); // scheme 3: blue spades
    // The width is the digit's advance plus the spade glyph's advance plus a one-pixel gap.
    EXPECT_EQ(width, metrics.horizontalAdvance("4") + metrics.horizontalAdvance("\u2660") + 1);
    const QRect spade = Find(image, QColor(0, 0, 255), 30);
    const QRect four = Find(image, Qt::black, 30);
    ASSERT_FALSE(spade.isNull());
    ASSERT_FALSE(four.isNull());
    // The spade must start to the right of the digit, with 2 pixels of tolerance.
    EXPECT_GT(spade.left(), four.right() - 2);
    EXPECT_EQ(MeasureMarkupText(bigFont(), "4!S", MarkupSettings{3, 0}), width);
}

TEST(MarkupPainter, InactiveAndGreyTexts) {
    EXPECT_TRUE(Has(draw("!h", true, {}).first, QColor(255, 0, 0), 30));
    // Inactive text draws the heart without its red.
    EXPECT_FALSE(Has(draw("!h", false, {}).first, QColor(255, 0, 0), 60));
    // A grey caption keeps its grey for the symbols, active or not.
    auto grey = draw("!h", true, {}, QColor(128, 128, 128)).first;
    EXPECT_FALSE(Has(grey, QColor(255, 0, 0), 60));
    EXPECT_TRUE(Has(grey, QColor(128, 128, 128), 10));
}

TEST(MarkupPainter, NoTrumpTextOfTheCardLanguage) {
    // The second settings field chooses the no-trump text, while the heart is its symbol under the
    // default settings.
    EXPECT_EQ(StrainSymbolText(NT, MarkupSettings{0, 3}), "SA");
    EXPECT_EQ(StrainSymbolText(NT, MarkupSettings{0, 22}), "Sz");
    EXPECT_EQ(StrainSymbolText(heart, MarkupSettings{}), "\u2665");
    EXPECT_EQ(StrainColor(diamond, MarkupSettings{7, 0}), QColor(255, 0, 0)); // scheme 0
}

TEST(MarkupPainter, PlainTextAndEmptyText) {
    auto [image, width] = draw("", true, {});
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(Has(image, Qt::black, 60));
    // "!x" is not a suit code, so it is drawn as it stands, and its width is that of those two
    // characters.
    EXPECT_EQ(draw("!x", true, {}).second, QFontMetrics(bigFont()).horizontalAdvance("!x"));
}

} // namespace
} // namespace rq
