#pragma once
// A run's progress on the main window's bar (PBarCreate with CreateLabel),
// with the time and rate once it completed.

#include "engine/run_progress.h"

namespace rq {

class TMain;

class TBarProgress : public TRunProgress {
public:
    explicit TBarProgress(TMain& window) : window_(window) {}

    void Start(std::int64_t count, const std::string& caption) override;
    void Position(std::int64_t position) override;
    void Stop(bool timing, std::int64_t count) override;
    // Moves the bar on by `count`.
    void Advance(int count);

private:
    TMain& window_;
};

} // namespace rq
