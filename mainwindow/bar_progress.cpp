/*
 * Drives the main window's PBarCreate bar and CreateLabel through TRunProgress. Start and Stop go
 * through the window's SetProgressBar. Position and Advance set the bar's value directly.
 */
#include "mainwindow/bar_progress.h"

#include "mainwindow/main_window.h"

#include <QProgressBar>

namespace rq {

void TBarProgress::Start(std::int64_t count, const std::string& caption) {
    window_.SetProgressBar(window_.PBarCreate, true, false, count, window_.CreateLabel,
                           QString::fromStdString(caption));
}

void TBarProgress::Position(std::int64_t position) {
    // QProgressBar takes an int, so the position is narrowed.
    window_.PBarCreate->setValue(static_cast<int>(position));
}

void TBarProgress::Stop(bool timing, std::int64_t count) {
    window_.SetProgressBar(window_.PBarCreate, false, timing, count, window_.CreateLabel, {});
}

void TBarProgress::Advance(int count) {
    window_.PBarCreate->setValue(window_.PBarCreate->value() + count);
}

} // namespace rq
