#pragma once
// Small helpers to look at rendered widgets in tests.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>

namespace rq::test {

inline QImage Render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// Close to the colour (antialiased glyph edges are blends).
inline bool Near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The rows and columns holding pixels near the colour; empty when none.
inline QRect Find(const QImage& image, QColor color, int tolerance = 40) {
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixelColor(x, y), color, tolerance)) found |= QRect(x, y, 1, 1);
    return found;
}

inline bool Has(const QImage& image, QColor color, int tolerance = 40) {
    return !Find(image, color, tolerance).isNull();
}

} // namespace rq::test
