#pragma once

#include "engine/run_progress.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rq::test {

// Records what a run shows of its progress.
class RecordingProgress : public TRunProgress {
public:
    std::int64_t startedWith = -1;
    std::string caption;
    std::vector<std::int64_t> positions;
    int stops = 0;
    bool timing = false;
    std::int64_t stoppedWith = -1;
    std::function<void(std::int64_t)> onPosition;

    void Start(std::int64_t count, const std::string& text) override {
        startedWith = count;
        caption = text;
    }
    void Position(std::int64_t position) override {
        positions.push_back(position);
        if (onPosition) onPosition(position);
    }
    void Stop(bool withTiming, std::int64_t count) override {
        ++stops;
        timing = withTiming;
        stoppedWith = count;
    }
};

} // namespace rq::test
