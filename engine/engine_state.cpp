/*
 * Keeps a positive monitor resolution and recomputes PPIRatio from it against ScreenPPI.
 */
#include "engine/engine_state.h"

namespace rq {

double ScreenScale(TEngineState& state, int monitorPPI) {
    if (monitorPPI > 0) state.MonitorScreenPPI = monitorPPI;
    state.PPIRatio = double(state.MonitorScreenPPI) / TEngineState::ScreenPPI;
    return state.PPIRatio;
}

} // namespace rq
