#pragma once
// Turns the end-of-session signals (SIGTERM, SIGINT, SIGHUP) into a Qt signal,
// so that the program ends through its own exit steps (options written,
// project settled) instead of being cut off.

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace rq {

// Holds the end-of-session signals back from every thread: threads started
// later inherit the mask, so no thread but the reader of TQuitSignals takes
// them. A program started inherits the mask too: every program is started
// through dialogs/started_program.h, which gives it the default signals.
// Called first in main, before any thread starts.
void HoldQuitSignals();

// Reads the held-back signals on the thread of its event loop (a signalfd
// watched there): no signal handler, so no thread is interrupted, and none
// depends on how a thread sanitizer defers handlers.
class TQuitSignals : public QObject {
    Q_OBJECT
public:
    explicit TQuitSignals(QObject* parent = nullptr);
    ~TQuitSignals() override;

signals:
    void quitRequested();

private:
    void drain();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // The quit signals this object held back itself (HoldQuitSignals not called).
    sigset_t heldHere_{};
};

} // namespace rq
