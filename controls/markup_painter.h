#pragma once
// Drawing of suit markup ("!c", "!d", "!h", "!s", "!n" in any text) with the
// suit symbols in the suit colours.

#include "engine/vocabulary.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace rq {

struct TEngineState;

// What a markup text is drawn with: the suit-colour scheme and the card
// language (for the no-trump text).
struct MarkupStyle {
    int TrumpColorCode = 0;
    TLang Language = 0;
};

// The program-wide choice; the defaults without a state.
MarkupStyle MarkupStyleOf(const TEngineState* state);

// The colour of a strain's symbol in the style's scheme.
QColor StrainColor(int strain, const MarkupStyle& style);
// The symbol of a strain ("♠"), or the no-trump text of the card language.
QString StrainSymbolText(int strain, const MarkupStyle& style);

// Draws text at (rect.left + dx, rect.top + dy) with the painter's font and pen,
// the markup as coloured symbols, or only measures it when draw is false.
// Returns the width used. With active false the symbols are drawn in the
// inactive (shadow) colour. A CR LF splits the text into two lines; the width
// is then that of the wider line.
int DrawMarkupText(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text,
                   bool draw, bool active, const MarkupStyle& style);

// The width DrawMarkupText would use with this font.
int MeasureMarkupText(const QFont& font, const QString& text, const MarkupStyle& style);

// The colour of symbols of inactive controls.
QColor InactiveSymbolColor();

} // namespace rq
