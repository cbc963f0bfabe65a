#include "dialogs/started_program.h"

#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace rq {
namespace {

// How long a detached start may take the system.
constexpr int kDetachedStartMs = 5000;

// Runs in the started program's process between fork and exec, where only
// async-signal-safe calls may be made. Handlers go at exec by themselves;
// ignored signals and the mask would stay.
void defaultSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // SIGKILL, SIGSTOP and the C library's own signals are refused: they
    // are at their default.
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Between fork and exec of a detached start: this process ends at once (Qt
// takes that as the end of the program) and the one it forks starts the
// program, in a session of its own, owned by the system once this is gone.
// An exec that fails there still reaches Qt, which waits on a pipe the
// forked process holds until its exec. _Fork, unlike fork, is safe here.
void detachedChild() {
    const pid_t pid = ::_Fork();
    if (pid != 0) ::_exit(pid > 0 ? 0 : 1);
    ::setsid();
    defaultSignals();
}

} // namespace

void StartWithDefaultSignals(QProcess& process) {
    process.setChildProcessModifier(defaultSignals);
}

bool StartDetachedProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setChildProcessModifier(detachedChild);
    process.start();
    if (!process.waitForStarted(kDetachedStartMs)) return false;
    if (process.state() != QProcess::NotRunning) process.waitForFinished(kDetachedStartMs);
    return process.state() == QProcess::NotRunning &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace rq
