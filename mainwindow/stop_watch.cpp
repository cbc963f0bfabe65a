/*
 * Measures elapsed time through a replaceable nanosecond clock, the steady clock by default.
 */
#include "mainwindow/stop_watch.h"

#include <chrono>

namespace rq {
namespace {

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TStopWatch::TStopWatch(bool startNow, TClock clock)
    : clock_(clock ? std::move(clock) : TClock(steadyNanoseconds)) {
    if (startNow) Start();
}

void TStopWatch::Start() {
    // Start also resets the stop time, so a watch started again measures from the new start.
    startTicks_ = stopTicks_ = clock_();
    running_ = true;
}

void TStopWatch::Stop() {
    // A second Stop keeps the first stop time.
    if (!running_) return;
    stopTicks_ = clock_();
    running_ = false;
}

std::int64_t TStopWatch::ElapsedMilliseconds() const {
    const std::int64_t end = running_ ? clock_() : stopTicks_;
    // Integer division drops partial milliseconds: 1,999,999 ns gives 1.
    return (end - startTicks_) / 1'000'000;
}

} // namespace rq
