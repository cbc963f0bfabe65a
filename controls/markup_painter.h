#pragma once
// Drawing of suit markup ("!c", "!d", "!h", "!s", "!n" in any text) with the
// suit symbols in the suit colours; the engine places the runs
// (LayoutMarkupText), this draws them with Qt.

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
struct MarkupSettings {
    int TrumpColorCode = 0;
    TLang Language = 0;
};

// The program-wide choice; the defaults without a state.
MarkupSettings MarkupSettingsOf(const TEngineState* state);

// The colour of a strain's symbol in the scheme of the settings.
QColor StrainColor(int strain, const MarkupSettings& settings);
// The symbol of a strain ("♠"), or the no-trump text of the card language.
QString StrainSymbolText(int strain, const MarkupSettings& settings);

// Draws text at (rect.left + dx, rect.top + dy) with the painter's font and pen,
// the markup as coloured symbols, or only measures it when draw is false.
// Returns the width used (of the widest line when a CR LF breaks the text).
// With active false the symbols are drawn in the inactive (shadow) colour.
int DrawMarkupText(QPainter& painter, const QRect& rect, int dx, int dy, const QString& text,
                   bool draw, bool active, const MarkupSettings& settings);

// The width DrawMarkupText would use with this font on the screen.
int MeasureMarkupText(const QFont& font, const QString& text, const MarkupSettings& settings);

// The colour of symbols of inactive controls.
QColor InactiveSymbolColor();

} // namespace rq
