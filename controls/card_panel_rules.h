#pragma once
// The rules of the playing-card panel apart from its widget.

#include <QColor>
#include <QImage>
#include <QString>

namespace rq {

// The double-dummy trick label of a card: shown or not, its text and colour.
struct DDTricksLabel {
    bool Visible = false;
    QString Text;
    QColor Background;
};
// 99 shows nothing; 0 and values beyond 13 either way show "= ".
DDTricksLabel DDTricksLabelOf(int ddTricks);

// Every pixel whose red, green and blue each lie within 80 of the colour takes the colour.
void ApplyHilite(QImage& face, const QColor& hilite);

// Corner radius of the card's outline: 16% of its width in deck mode 2, else 10%.
int CardCornerRadius(int deckMode, int cardWidth);
// Outline colour: red for diamonds and hearts in deck modes 2 and 3 while the
// face shows, else grey.
QColor CardBorderColor(int deckMode, int suit, bool showBack);

} // namespace rq
