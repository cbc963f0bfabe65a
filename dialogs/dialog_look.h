#pragma once
// What the dialogs read of the program's look when they are shown: the colour
// scheme in force, the options (its number) and the display controls'
// context. The main window hands out one; without it a dialog keeps Qt's look.

#include "settings/color_schemes.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class QLabel;
class QWidget;

namespace rq {

struct TDisplayContext;
struct TProgramOptions;

struct TDialogLook {
    const TSchemeColors* Colors = nullptr;
    const TProgramOptions* Options = nullptr;
    const TDisplayContext* Display = nullptr;
    // Fits a dialog into the screen's work area, centred when asked.
    std::function<void(QWidget& dialog, bool centre)> Fit;
};

// The form colour as the dialog's background and the button theme.
void ApplyDialogLook(QWidget& dialog, const TDialogLook& look);
// Fits the dialog into the screen (nothing without a fitting function).
void FitDialog(QWidget& dialog, const TDialogLook& look, bool centre);
// The red label under a dialog's fields that says why OK was refused.
QLabel* NewErrorLabel(QWidget* parent, const char* objectName);
// A picker's layout: the filter row (label, box, button) over the grid, the
// error text with OK and Cancel under it. Enter stays with the filter box.
void LayOutPicker(QWidget& dialog, QLabel* label, QLineEdit* filter, QPushButton* filterBtn,
                  QWidget* grid, QLabel* errorText, QPushButton* ok, QPushButton* cancel);

} // namespace rq
