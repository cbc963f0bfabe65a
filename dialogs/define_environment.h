#pragma once
// What the hand-definition dialog reads and uses of the program: the seats
// and translated names, the options, the colours of the scheme in force, the
// display settings of the controls, the port for messages and tones, and how
// a dialog is fitted to the screen.

#include <functional>

class QWidget;

namespace rq {

struct TEngineState;
struct TProgramOptions;
struct TSchemeColors;
struct TDisplayContext;
class UserPort;

struct TDefineEnvironment {
    TEngineState& Engine;
    UserPort& Port;
    const TProgramOptions& Options;
    const TSchemeColors& Colors;
    const TDisplayContext* Display = nullptr;
    // Fits a dialog into the screen's work area (FitFormToScreen); none in tests.
    std::function<void(QWidget& dialog, bool centre)> Fit;
};

} // namespace rq
