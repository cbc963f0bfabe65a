#pragma once
// Times a run on the monotonic clock.

#include <cstdint>
#include <functional>

namespace rq {

class TStopWatch {
public:
    // Nanoseconds of a monotonic clock; tests give their own.
    using TClock = std::function<std::int64_t()>;

    explicit TStopWatch(bool startNow = false, TClock clock = {});

    void Start();
    void Stop();
    bool Running() const { return running_; }
    // From Start to Stop; while running, from Start to now. 0 before the first Start.
    std::int64_t ElapsedMilliseconds() const;

private:
    TClock clock_;
    std::int64_t startTicks_ = 0;
    std::int64_t stopTicks_ = 0;
    bool running_ = false;
};

} // namespace rq
