#pragma once
// What the display controls read of the program-wide state. The main window
// owns one and hands it to its controls; tests make their own.

#include "controls/markup_painter.h"

#include <QColor>

namespace rq {

struct TEngineState;

struct TDisplayContext {
    // Suit-colour scheme, card language, translated seat letters and pass word,
    // screen scale. Without one the controls use the program's start values.
    const TEngineState* Engine = nullptr;
    // Heading text of the sorted column: ascending, descending.
    QColor SortAscendingColor{0, 255, 0};
    QColor SortDescendingColor{255, 0, 0};
};

// The context's markup settings; the defaults without a context.
MarkupSettings MarkupSettingsOf(const TDisplayContext* context);

} // namespace rq
