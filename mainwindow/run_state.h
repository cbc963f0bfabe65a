#pragma once
// The run state of the main window: the flags that refuse commands while a
// run is in progress, carry an Escape key press into a running loop and keep
// what the screen shows in step with the data. Updating lives with the project
// state (TProjectState), since the project loaders set it too.

#include <cstdint>

namespace rq {

class UserPort;

struct TRunState {
    // A deal run or a double-dummy run is in progress.
    bool Busy = false;
    // The last key pressed on the window was Escape; EscapePressed is the copy
    // that code outside the window (the double-dummy batch) reads.
    bool Escaped = false;
    bool EscapePressed = false;
    // The window sees the keys typed into its controls (once a project is open).
    bool KeyPreview = false;
    // The close box was used during a run: the program ends when the run has stopped.
    bool CloseWhenIdle = false;

    bool DealsAvailable = false;
    // The project setting "usecards" is "true": South held fixed cards when the
    // boards were made.
    bool BoardsUseCards = false;
    int BoardCount = 0;
    // The tab last shown; -1 makes the next tab change refresh whatever the tab.
    int LastShownTab = -1;

    // The Testing menu is shown; the dealer's shape/HCP optimisation.
    bool TesterMode = false;
    bool UseShapeOptimization = true;
    // North's patterns carry Advanced Mode bids.
    bool AdvancedMode = false;
    // The hand-definition dialog is open (its ScreenState is 1).
    bool PatternScreenOpen = false;
};

// One key press the window saw while KeyPreview is on. Only keys that type
// something count: Shift or Ctrl alone leave a pending Escape alone.
void LoopEscape(TRunState& state, bool isEscape);

// Which commands a guard refuses.
enum class TGuardKind {
    // Starts a run or changes data: returns at once while Busy.
    Busy,
    // Also refused, with a message, while the hand-definition dialog is open:
    // the project commands, Exit and the user's close box, Exchange Hands and
    // the Database menu, the seat buttons, and what uses the seat definitions
    // the dialog is editing in place: every run (Create deals, Calculate DD
    // and the contract boxes and vulnerability that start it, Read deals from
    // PBN), the mode switch and Total Points Adjustments. As the seat buttons
    // are refused while Busy, no run and no open dialog ever meet: the
    // dialog's OK never falls into a run.
    BusyOrPatternScreen,
};

// True when the command must not run now; the pattern-screen refusal tells
// the user why, a Busy refusal is silent.
bool CommandRefused(const TRunState& state, TGuardKind kind, UserPort& port);

// Shows "Close the pattern screen first." and returns true while the
// hand-definition dialog is open.
bool IsPatternScreenOpen(const TRunState& state, UserPort& port);

// A run in progress: Busy for the scope's lifetime, the Escape flags cleared
// at the start, and the run's own copy of the count it was started with, so
// that a change of the deals field during the run changes nothing of it.
class TRunScope {
public:
    TRunScope(TRunState& state, std::int64_t count);
    ~TRunScope();
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

    std::int64_t Count() const { return count_; }
    // Escape was pressed (seen after the run let the event loop run).
    bool StopRequested() const { return state_.Escaped; }

private:
    TRunState& state_;
    std::int64_t count_;
};

} // namespace rq
