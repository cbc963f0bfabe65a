/*
 * Draws suit-markup text with Qt. The engine's LayoutMarkupText splits a text into positioned runs
 * using widths from QtMeasurer, and DrawMarkupText paints each run in its own colour and size.
 * Measuring runs the same layout without painting, and the painter's font and pen are restored
 * after drawing.
 */
#include "controls/markup_painter.h"

#include "engine/engine_state.h"
#include "engine/suit_colors.h"
#include "engine/suit_markup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace rq {
namespace {

QColor toQColor(RgbColor color) {
    return QColor(color.red, color.green, color.blue);
}

RgbColor toRgb(const QColor& color) {
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

// The no-trump text is drawn one point smaller.
QFont smallerFont(const QFont& font) {
    QFont smaller = font;
    // Point-size fonts lose a point; pixel-size fonts lose a pixel but never drop below 1.
    if (font.pointSizeF() > 0)
        smaller.setPointSizeF(font.pointSizeF() - 1);
    else
        smaller.setPixelSize(std::max(1, font.pixelSize() - 1));
    return smaller;
}

// Measures on the painter's device when there is one (a printer has its own resolution).
class QtMeasurer : public MarkupMeasurer {
public:
    QtMeasurer(const QFont& font, QPaintDevice* device)
        : normal_(device ? QFontMetrics(font, device) : QFontMetrics(font)),
          smaller_(device ? QFontMetrics(smallerFont(font), device)
                          : QFontMetrics(smallerFont(font))) {}
    int TextWidth(std::string_view text, bool smaller) const override {
        return (smaller ? smaller_ : normal_).horizontalAdvance(qt(text));
    }
    // Every line counts as one normal-font line high, whatever its text.
    int TextHeight(std::string_view) const override { return normal_.height(); }
    int Ascent(bool smaller) const { return (smaller ? smaller_ : normal_).ascent(); }

private:
    static QString qt(std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    QFontMetrics normal_;
    QFontMetrics smaller_;
};

MarkupLayout layoutOf(const QString& text, const QRect& rect, int dx, int dy, bool active,
                      const QColor& pen, const MarkupSettings& settings,
                      const MarkupMeasurer& measurer) {
    MarkupStyle style;
    style.active = active;
    style.fontColor = toRgb(pen);
    style.language = settings.Language;
    // The rect gives only the origin, which dx and dy shift; the text goes to the engine as UTF-8.
    return LayoutMarkupText(text.toStdString(), MarkupOrigin{rect.left(), rect.top(), dx, dy},
                            style, measurer);
}

} // namespace

MarkupSettings MarkupSettingsOf(const TEngineState* state) {
    // Without a state, the MarkupSettings defaults (colour code 0, language 0) apply.
    if (!state) return {};
    return {state->TrumpColorCode, state->Language};
}

QColor StrainColor(int strain, const MarkupSettings& settings) {
    return toQColor(SuitColor(strain, settings.TrumpColorCode));
}

QString StrainSymbolText(int strain, const MarkupSettings& settings) {
    return QString::fromStdString(StrainSymbol(strain, settings.Language));
}

QColor InactiveSymbolColor() {
    return QApplication::palette().color(QPalette::Active, QPalette::Dark);
}

int DrawMarkupText(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text,
                   bool draw, bool active, const MarkupSettings& settings) {
    const QFont font = painter.font();
    const QColor pen = painter.pen().color();
    const QtMeasurer measurer(font, painter.device());
    const MarkupLayout layout = layoutOf(text, rect, dx, dy, active, pen, settings, measurer);
    // Measuring returns before the painter's font or pen are touched.
    if (!draw) return layout.width;

    const QFont smaller = smallerFont(font);
    for (const MarkupRun& run : layout.runs) {
        QColor color = pen;
        // Runs marked neither Strain nor Inactive keep the painter's pen colour.
        if (run.color == MarkupColor::Strain)
            color = StrainColor(run.strain, settings);
        else if (run.color == MarkupColor::Inactive)
            color = InactiveSymbolColor();
        painter.setFont(run.smaller ? smaller : font);
        painter.setPen(color);
        // drawText takes a baseline, so the ascent of the run's font is added to run.y.
        painter.drawText(run.x, run.y + measurer.Ascent(run.smaller),
                         QString::fromStdString(run.text));
    }
    // Restores the caller's font and pen, which the loop changed run by run.
    painter.setFont(font);
    painter.setPen(pen);
    return layout.width;
}

int MeasureMarkupText(const QFont& font, const QString& text, const MarkupSettings& settings) {
    const QtMeasurer measurer(font, nullptr);
    // Screen metrics, a fixed rect, no offsets, active state and a black pen are used, since only
    // the width is read.
    return layoutOf(text, QRect(0, 0, 100, 30), 0, 0, true, Qt::black, settings, measurer).width;
}

} // namespace rq
