#pragma once
// The progress display of a long run: a bar with a caption while it goes on,
// and the elapsed time and rate once it completed. The main window shows it;
// headless runs and tests give their own.

#include <cstdint>
#include <string>

namespace rq {

class TRunProgress {
public:
    virtual ~TRunProgress() = default;

    // Shows the bar at 0 of `count` with the caption and starts the clock.
    virtual void Start(std::int64_t count, const std::string& caption) = 0;
    // Moves the bar; shown when the run next lets the event loop run.
    virtual void Position(std::int64_t position) = 0;
    // Hides the bar. With `timing` (a completed run) the elapsed time and the
    // rate for `count` items are shown (no rate for 0 items: nothing was
    // made); without, both are cleared.
    virtual void Stop(bool timing, std::int64_t count) = 0;
};

} // namespace rq
