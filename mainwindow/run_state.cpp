/*
 * Keeps the run flags of TRunState: each Escape decision is written to both Escape flags, guards
 * refuse commands while busy or while the pattern screen is open, and TRunScope holds Busy for its
 * own lifetime.
 */
#include "mainwindow/run_state.h"

#include "engine/user_port.h"
#include "resources/texts.h"

namespace rq {

void LoopEscape(TRunState& state, bool isEscape) {
    state.Escaped = isEscape;
    state.EscapePressed = isEscape;
}

bool IsPatternScreenOpen(const TRunState& state, UserPort& port) {
    if (!state.PatternScreenOpen) return false;
    port.ShowMessage(Tx(TextId::sb_closepatternscreen));
    return true;
}

bool CommandRefused(const TRunState& state, TGuardKind kind, UserPort& port) {
    if (state.Busy) return true;
    // Busy is checked first, so a busy refusal never shows the pattern-screen message; a plain
    // Busy guard never asks about the dialog.
    return kind == TGuardKind::BusyOrPatternScreen && IsPatternScreenOpen(state, port);
}

TRunScope::TRunScope(TRunState& state, std::int64_t count) : state_(state), count_(count) {
    state_.Busy = true;
    // Both Escape flags start cleared, so an Escape pressed before this run cannot stop it.
    state_.Escaped = false;
    state_.EscapePressed = false;
}

TRunScope::~TRunScope() {
    state_.Busy = false;
}

} // namespace rq
