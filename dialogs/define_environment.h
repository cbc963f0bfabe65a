#pragma once
// What the hand-definition dialog reads and uses of the program: the seats
// and translated names, the options, the colours of the scheme in force, the
// display settings of the controls and the port for messages and tones.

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
};

} // namespace rq
