/*
 * Provides the rules of the card panel as plain functions: the double-dummy trick label, tinting a
 * card face toward a highlight colour, the outline's corner radius, and the outline's colour.
 */
#include "controls/card_panel_rules.h"

#include <cmath>
#include <cstdlib>

namespace rq {

DDTricksLabel DDTricksLabelOf(int ddTricks) {
    // A default label, which is not visible.
    if (ddTricks == 99) return {};
    if (ddTricks == 0 || ddTricks < -13 || ddTricks > 13)
        return {true, QStringLiteral("= "), QColor(100, 120, 255)};
    QString text = QString::number(ddTricks);
    // Non-negative values get a trailing blank, so 3 becomes "3 " and has the same length as "-3".
    if (ddTricks >= 0) text += QLatin1Char(' ');
    QColor background;
    // Red deepens from -1 to -3 and below; green deepens from 1 to 3 and above.
    if (ddTricks <= -3)
        background = QColor(165, 0, 0);
    else if (ddTricks == -2)
        background = QColor(200, 50, 50);
    else if (ddTricks == -1)
        background = QColor(255, 130, 130);
    else if (ddTricks == 1)
        background = QColor(0, 220, 0);
    else if (ddTricks == 2)
        background = QColor(0, 180, 0);
    else
        background = QColor(0, 140, 0);
    return {true, text, background};
}

void ApplyHilite(QImage& face, const QColor& hilite) {
    if (face.isNull()) return;
    // Converting to ARGB32 lets each scan line be read as QRgb values. The face is replaced by the
    // converted copy.
    face = face.convertToFormat(QImage::Format_ARGB32);
    const QRgb target = hilite.rgb();
    for (int y = 0; y < face.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - hilite.red()) < 80 &&
                std::abs(qGreen(p) - hilite.green()) < 80 &&
                std::abs(qBlue(p) - hilite.blue()) < 80)
                line[x] = (p & 0xff000000u) | (target & 0x00ffffffu);
        }
    }
}

int CardCornerRadius(int deckMode, int cardWidth) {
    // Rounded to nearest: for width 71, mode 2 gives 11.36, which rounds to 11, and other modes
    // give 7.1, which rounds to 7.
    return static_cast<int>(std::nearbyint(cardWidth * (deckMode == 2 ? 0.16 : 0.10)));
}

QColor CardBorderColor(int deckMode, int suit, bool showBack) {
    const bool redSuit = suit == 1 || suit == 2;
    if (redSuit && (deckMode == 2 || deckMode == 3) && !showBack) return QColor(199, 63, 76);
    return QColor(100, 100, 100);
}

} // namespace rq
