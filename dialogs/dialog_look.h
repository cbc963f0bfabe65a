#pragma once
// What the dialogs read of the program's look when they are shown: the colour
// scheme in force, the options (its number) and the display controls'
// context. The main window hands out one; without it a dialog keeps Qt's look.

#include "storage/color_schemes.h"

class QWidget;

namespace rq {

struct TDisplayContext;
struct TProgramOptions;

struct TDialogLook {
    const TSchemeColors* Colors = nullptr;
    const TProgramOptions* Options = nullptr;
    const TDisplayContext* Display = nullptr;
};

// The form colour as the dialog's background and the button theme.
void ApplyDialogLook(QWidget& dialog, const TDialogLook& look);

} // namespace rq
