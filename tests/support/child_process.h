#pragma once
// Runs part of a test in a child process, for what must not reach the test's
// own process: a limit on file sizes, a file system mounted for the test.
// The child hands back one text; it ends with _exit, so nothing of the
// test's own (objects, exit handlers) is torn down twice.

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>

namespace rq::test {

// The text `run` returned in the child; nothing when the child died first.
inline std::optional<std::string> InChildProcess(const std::function<std::string()>& run) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(pipeEnds[0]);
        const std::string text = run();
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t written = ::write(pipeEnds[1], data, left);
            if (written <= 0) ::_exit(1);
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

// In a child process: the system ends it when a file it writes grows past
// `bytes` (SIGXFSZ, without a core file), as a kill in the middle of a write.
inline void EndWhenAFileGrowsPast(rlim_t bytes) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit sizes{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &sizes);
}

} // namespace rq::test
