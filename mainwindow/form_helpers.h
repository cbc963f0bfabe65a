#pragma once
// The window half of the form helpers: the screen's numbers for the
// arithmetic of engine/form_bounds.h; the save dialog with the program's own
// replace question is in dialogs/save_dialog.h.

#include "dialogs/save_dialog.h"
#include "engine/form_bounds.h"

#include <QString>

#include <filesystem>

class QWidget;

namespace rq {

struct TEngineState;
class UserPort;

// The pixels per inch of the primary screen (96 when there is none).
int MonitorPPI();
// ScreenScale with the primary screen's pixels per inch.
double ScreenScale(TEngineState& engine);

// The screen's work area less the room for the task bar (AppWorkArea).
TWorkArea ScreenWorkArea(const TEngineState& engine);

// (left, top, left + width, top + height) of the form's normal bounds.
TRect GetFormBounds(const QWidget& form);
// Places the form on the rectangle, each side limited to the work area.
void SetFormBounds(const TRect& bounds, QWidget& form, const TEngineState& engine);
// Shrinks a form that is larger than the work area to fit it, and centres it
// when asked. Returns the pixels per inch it was fitted to (FitPPI).
int FitFormToScreen(QWidget& form, bool centre, const TEngineState& engine);

} // namespace rq
