/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal. The signals are blocked and read from a
 * signalfd that a QSocketNotifier watches, so quitRequested is emitted from the event loop.
 * HoldQuitSignals blocks them early so that threads started later inherit the mask. The object
 * unblocks, on destruction, only the signals it blocked itself.
 */
#include "mainwindow/quit_signals.h"

#include <QSocketNotifier>

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace rq {
namespace {

sigset_t quitSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

} // namespace

void HoldQuitSignals() {
    const sigset_t set = quitSignalSet();
    // This changes only the calling thread's mask; threads created afterwards inherit it.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TQuitSignals::TQuitSignals(QObject* parent) : QObject(parent) {
    const sigset_t set = quitSignalSet();
    sigset_t before;
    // The earlier mask is kept so that heldHere_ holds only the signals blocked here. Signals that
    // HoldQuitSignals already held stay blocked after destruction.
    pthread_sigmask(SIG_BLOCK, &set, &before);
    sigemptyset(&heldHere_);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        if (!sigismember(&before, signal)) sigaddset(&heldHere_, signal);
    // Non-blocking, so that drain stops once no signal is pending.
    fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) {
        // Unread, held-back signals would leave the program deaf to them: on
        // this thread they end it as they would without this object.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        sigemptyset(&heldHere_);
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // Draining first keeps the notifier from firing again for the same signals; several
        // pending signals give one quitRequested.
        drain();
        emit quitRequested();
    });
}

TQuitSignals::~TQuitSignals() {
    if (fd_ < 0) return;
    // The notifier is removed before the descriptor it watches is closed.
    delete notifier_;
    drain();
    ::close(fd_);
    pthread_sigmask(SIG_UNBLOCK, &heldHere_, nullptr);
}

void TQuitSignals::drain() {
    signalfd_siginfo info;
    // Reads stop at the first read that does not return a whole record, which on this non-blocking
    // descriptor happens once nothing is pending.
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    }
}

} // namespace rq
