#pragma once
// The thread a double-dummy run hands its solver calls to, so that the run's
// own thread, which owns the database connection and the window, stores and
// shows one chunk while the solver works on the next. One call at a time;
// the run's thread waits for it while it turns the event loop.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace rq {

class TSolverThread {
public:
    TSolverThread();
    // Waits for the call in hand (a solver call cannot be cut short), then
    // ends the thread. What the call threw is dropped: the run already ends.
    ~TSolverThread();
    TSolverThread(const TSolverThread&) = delete;
    TSolverThread& operator=(const TSolverThread&) = delete;

    // Hands `call` to the thread. The call given before must have been
    // waited for (Wait or a WaitFor that returned true).
    void Start(std::function<void()> call);
    // True once the call returned; waits at most `timeout` for it.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Waits until the call returned; rethrows what it threw.
    void Wait();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> call_;
    bool busy_ = false; // a call was handed over and has not returned
    bool quit_ = false;
    std::exception_ptr error_;
    std::thread thread_; // last: started once the members above exist
};

} // namespace rq
