#pragma once
// Signals as a started program gets them. `ProgramSignals` makes this process
// stand as the program does when it starts one: the quit signals held back on
// this thread (as main holds them), INT and QUIT ignored (as a shell leaves
// them for a program it starts in the background). `SignalMasksOf` reads what
// a process got from /proc.

#include <pthread.h>
#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace rq::test {

class ProgramSignals {
public:
    ProgramSignals() {
        sigset_t quit;
        sigemptyset(&quit);
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&quit, signal);
        pthread_sigmask(SIG_BLOCK, &quit, &mask_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGINT, &ignore, &interrupt_);
        sigaction(SIGQUIT, &ignore, &quit_);
    }
    ~ProgramSignals() {
        sigaction(SIGQUIT, &quit_, nullptr);
        sigaction(SIGINT, &interrupt_, nullptr);
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    ProgramSignals(const ProgramSignals&) = delete;
    ProgramSignals& operator=(const ProgramSignals&) = delete;

    // The bits of those signals in a mask of SignalMasksOf.
    static std::uint64_t Bits() {
        std::uint64_t bits = 0;
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
            bits |= std::uint64_t{1} << (signal - 1);
        return bits;
    }

private:
    sigset_t mask_{};
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

struct SignalMasks {
    std::uint64_t Blocked = 0;
    std::uint64_t Ignored = 0;
};

// The signals process `pid` blocks and ignores; none when it cannot be read.
inline std::optional<SignalMasks> SignalMasksOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::optional<std::uint64_t> blocked, ignored;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigBlk:")) blocked = std::stoull(line.substr(7), nullptr, 16);
        if (line.starts_with("SigIgn:")) ignored = std::stoull(line.substr(7), nullptr, 16);
    }
    if (!blocked || !ignored) return std::nullopt;
    return SignalMasks{*blocked, *ignored};
}

// True when process `pid` has ended: gone, or a zombie not reaped yet.
inline bool ProcessEnded(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("State:")) return line.find_first_of("ZX") != std::string::npos;
    return true;
}

} // namespace rq::test
