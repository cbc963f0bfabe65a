#include "controls/markup_painter.h"

#include "engine/engine_state.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <array>

namespace rq {
namespace {

// TEMPORARY until the suit colours and symbols of the engine land: the same
// values, to be replaced by the engine's own functions.
QColor temporarySuitColor(int scheme, int strain) {
    static const std::array<std::array<QColor, 5>, 4> colors = {{
        {QColor(0, 0, 0), QColor(255, 0, 0), QColor(255, 0, 0), QColor(0, 0, 0), QColor(0, 0, 128)},
        {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 0),
         QColor(0, 0, 128)},
        {QColor(0, 128, 0), QColor(255, 128, 64), QColor(255, 0, 0), QColor(0, 0, 0),
         QColor(0, 0, 128)},
        {QColor(0, 128, 0), QColor(255, 128, 64), QColor(255, 0, 0), QColor(0, 0, 255),
         QColor(0, 0, 128)},
    }};
    if (scheme < 0 || scheme > 3) scheme = 0;
    return colors[scheme][std::clamp(strain, 0, 4)];
}

bool isInactiveGrey(const QColor& color) {
    return color == QColor(128, 128, 128) || color == QColor(100, 100, 100);
}

int strainOfLetter(QChar c) {
    switch (c.toUpper().unicode()) {
    case 'C':
        return club;
    case 'D':
        return diamond;
    case 'H':
        return heart;
    case 'S':
        return spade;
    case 'N':
        return NT;
    default:
        return NoBid;
    }
}

// Measured on the painter's device (a printer has its own resolution).
QFontMetrics metricsOf(QPainter* painter, const QFont& font) {
    return painter && painter->device() ? QFontMetrics(font, painter->device())
                                        : QFontMetrics(font);
}

// Draws (painter set) or measures one markup text; the font and pen are the caller's.
int drawOrMeasure(QPainter* painter, bool draw, const QFont& font, const QColor& pen,
                  const QRect& rect, int dx, int dy, QString text, bool active,
                  const MarkupStyle& style) {
    if (text.isEmpty()) return 0;
    text.replace(QStringLiteral("!NT"), QStringLiteral("!N"));

    const int crlf = text.indexOf(QStringLiteral("\r\n"));
    if (crlf >= 0) {
        const QString first = text.left(crlf);
        const QString rest = text.mid(crlf + 2);
        const int w1 = drawOrMeasure(painter, draw, font, pen, rect, dx, 1, first, active, style);
        const int h = metricsOf(painter, font).height();
        const int w2 =
            drawOrMeasure(painter, draw, font, pen, rect, dx, 1 + h + 1, rest, active, style);
        return std::max(w1, w2);
    }

    int x = std::max(0, rect.left() + dx);
    const int y = std::max(0, rect.top() + dy);
    const int x0 = x;
    const bool narrowBlanks = text.count(QLatin1Char('!')) >= 2;
    const QFontMetrics metrics = metricsOf(painter, font);

    auto drawAt = [&](const QFont& f, const QColor& color, int at, const QString& chunk) {
        if (!draw || !painter) return;
        painter->setFont(f);
        painter->setPen(color);
        painter->drawText(at, y + metricsOf(painter, f).ascent(), chunk);
    };

    while (!text.isEmpty()) {
        const int p = text.indexOf(QLatin1Char('!'));
        int plainLength = 0;
        if (p < 0 || text == QStringLiteral("!"))
            plainLength = static_cast<int>(text.size());
        else if (p > 0)
            plainLength = p;
        else if (strainOfLetter(text.at(1)) == NoBid)
            plainLength = 1;

        if (plainLength > 0) {
            const QString chunk = text.left(plainLength);
            text.remove(0, plainLength);
            drawAt(font, pen, x, chunk);
            x += metrics.horizontalAdvance(chunk);
            if (narrowBlanks && chunk.startsWith(QLatin1Char(' '))) x -= 1;
            continue;
        }

        const int strain = strainOfLetter(text.at(1));
        text.remove(0, 2);
        QFont symbolFont = font;
        if (strain == NT) {
            if (font.pointSizeF() > 0)
                symbolFont.setPointSizeF(font.pointSizeF() - 1);
            else
                symbolFont.setPixelSize(std::max(1, font.pixelSize() - 1));
            x += 1;
        }
        QColor color = isInactiveGrey(pen) ? pen
                       : active            ? StrainColor(strain, style)
                                           : InactiveSymbolColor();
        const QString symbol = StrainSymbolText(strain, style);
        drawAt(symbolFont, color, x, symbol);
        x += metricsOf(painter, symbolFont).horizontalAdvance(symbol) + 1;
    }
    if (draw && painter) {
        painter->setFont(font);
        painter->setPen(pen);
    }
    return x - x0;
}

} // namespace

MarkupStyle MarkupStyleOf(const TEngineState* state) {
    if (!state) return {};
    return {state->TrumpColorCode, state->Language};
}

QColor StrainColor(int strain, const MarkupStyle& style) {
    return temporarySuitColor(style.TrumpColorCode, strain);
}

QString StrainSymbolText(int strain, const MarkupStyle& style) {
    if (strain >= club && strain <= spade) return QString::fromStdString(SuitSymbolTable[strain]);
    return QString::fromStdString(NoTrumpTextTable[ValidLanguage(style.Language)]);
}

QColor InactiveSymbolColor() {
    return QApplication::palette().color(QPalette::Active, QPalette::Dark);
}

int DrawMarkupText(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text,
                   bool draw, bool active, const MarkupStyle& style) {
    const QFont font = painter.font();
    const QColor pen = painter.pen().color();
    return drawOrMeasure(&painter, draw, font, pen, rect, dx, dy, text, active, style);
}

int MeasureMarkupText(const QFont& font, const QString& text, const MarkupStyle& style) {
    return drawOrMeasure(nullptr, false, font, Qt::black, QRect(0, 0, 100, 30), 0, 0, text, true,
                         style);
}

} // namespace rq
