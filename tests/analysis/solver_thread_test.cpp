#include "analysis/solver_thread.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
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

// The caller's data that a call works on may go once the thread is gone.
TEST(SolverThread, EndsOnlyAfterTheCallInHand) {
    std::atomic<bool> finished = false;
    {
        TSolverThread thread;
        thread.Start([&] {
            std::this_thread::sleep_for(50ms);
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

} // namespace
} // namespace rq
