/*
 * Runs handed-over calls on one worker thread. Start stores the call and sets busy_ under the
 * mutex, then notifies. run wakes on the same condition variable, makes the call with the mutex
 * released, keeps what it threw and clears busy_. Wait and WaitFor sleep until busy_ clears; Wait
 * also rethrows the stored error.
 */
#include "analysis/solver_thread.h"

#include <stdexcept>
#include <utility>

namespace rq {

TSolverThread::TSolverThread() : thread_([this] { run(); }) {}

TSolverThread::~TSolverThread() {
    {
        std::lock_guard lock(mutex_);
        // quit_ is set under the lock so run cannot miss it between its check and its wait. run
        // returns only when no call is pending, so join waits for a call in hand.
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TSolverThread::Start(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        // A second Start before the first call was waited for throws and leaves the call in hand
        // untouched.
        if (busy_) throw std::logic_error("the solver thread is still busy");
        call_ = std::move(call);
        busy_ = true;
        error_ = nullptr;
    }
    changed_.notify_all();
}

bool TSolverThread::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return !busy_; });
}

void TSolverThread::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void TSolverThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A call in hand is made before the thread ends.
        changed_.wait(lock, [this] { return busy_ || quit_; });
        if (!busy_) return;
        std::function<void()> call = std::move(call_);
        // Unlocked while the call runs, so that Start's check, Wait and WaitFor can take the mutex
        // meanwhile.
        lock.unlock();
        std::exception_ptr error;
        try {
            call();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        // The error is stored before busy_ clears, so a Wait woken by this notify finds it.
        error_ = error;
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace rq
