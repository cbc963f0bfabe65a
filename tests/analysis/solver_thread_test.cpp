#include "analysis/solver_thread.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace rq {
namespace {

using namespace std::chrono_literals;

TEST(SolverThread, CallsRunOneAtATimeAndWhatOneThrowsComesBack) {
    TSolverThread thread;
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    thread.Start([&] { ranOn = std::this_thread::get_id(); });
    thread.Wait();
    EXPECT_NE(ranOn, caller);

    std::atomic<bool> release = false;
    thread.Start([&] {
        while (!release)
            std::this_thread::sleep_for(1ms);
    });
    EXPECT_FALSE(thread.WaitFor(5ms));
    EXPECT_THROW(thread.Start([] {}), std::logic_error) << "one call at a time";
    release = true;
    EXPECT_TRUE(thread.WaitFor(test::kWaitLimit));

    thread.Start([] { throw std::runtime_error("no memory"); });
    EXPECT_THROW(thread.Wait(), std::runtime_error);
    thread.Start([] {});
    EXPECT_NO_THROW(thread.Wait()) << "the error went with its call";
}

// The state the kernel shows of one of this process's threads: 'R' running,
// 'S' asleep (waiting for a lock, a condition or a join), ...
char ThreadState(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), {}};
    // The thread's name in parentheses may hold blanks: the state follows the
    // last ')'.
    const std::size_t nameEnd = text.rfind(')');
    return nameEnd == std::string::npos || nameEnd + 2 >= text.size() ? '?' : text[nameEnd + 2];
}

// The caller's data that a call works on may go once the thread is gone. The
// call returns only once its owner is ending the thread and asleep there, or
// has gone on without waiting for it, which fails.
TEST(SolverThread, EndsOnlyAfterTheCallInHand) {
    const pid_t ownerThread = gettid();
    // Shared with the call, which a thread that did not wait may still make.
    struct Flags {
        std::atomic<bool> ending = false;
        std::atomic<bool> ownerWentOn = false;
        std::atomic<bool> finished = false;
    };
    const auto flags = std::make_shared<Flags>();
    // Its destructor's body runs before its thread's destructor.
    struct Owner {
        explicit Owner(std::atomic<bool>& ending) : ending(ending) {}
        ~Owner() { ending = true; }
        std::atomic<bool>& ending;
        TSolverThread thread;
    };
    {
        Owner owner(flags->ending);
        owner.thread.Start([flags, ownerThread] {
            const auto giveUp = std::chrono::steady_clock::now() + test::kWaitLimit;
            while (!(flags->ending && ThreadState(ownerThread) == 'S') && !flags->ownerWentOn &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(1ms);
            flags->finished = !flags->ownerWentOn;
        });
    }
    const bool finishedBefore = flags->finished;
    flags->ownerWentOn = true;
    EXPECT_TRUE(finishedBefore) << "the thread ended before its call";
}

} // namespace
} // namespace rq
