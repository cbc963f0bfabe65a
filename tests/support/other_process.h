#pragma once
// A second copy of the program for the length of a test: a child process that
// runs `start` (takes a database lock, say) and then waits until the test
// lets it end. Locks tell programs apart by process, so two copies must be
// two processes. What `start` holds on to must outlive it (leak it: the
// process ends with _exit, and the system frees it then).

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace rq::test {

class OtherProcess {
public:
    explicit OtherProcess(const std::function<bool()>& start) {
        int ready[2];
        int finish[2];
        if (::pipe(ready) != 0 || ::pipe(finish) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(finish[1]);
            const char answer = start() ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
            char ignored;
            // Returns when the test closes its end (or ends itself).
            while (::read(finish[0], &ignored, 1) > 0) {
            }
            // No destructors, no exit handlers: they belong to the test's process.
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(finish[0]);
        finish_ = finish[1];
        char answer = 'n';
        started_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~OtherProcess() { End(); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // True when `start` ran and returned true.
    bool Started() const { return started_; }
    // Lets the process end and waits for it.
    void End() {
        if (pid_ <= 0) return;
        ::close(finish_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int finish_ = -1;
    bool started_ = false;
};

} // namespace rq::test
