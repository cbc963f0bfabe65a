#pragma once
// How long a test waits. A test waits for a state (a run to stop, a window to
// close, a file to appear, a child process to end), never for a time, and
// gives up only after kWaitLimit: minutes, far beyond the usual time, so that
// only a fault reaches it, never a busy machine. The build sets the figure
// (tests/CMakeLists.txt), longer in a sanitizer build, and gives ctest's
// limit for a whole test from it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <utility>

#ifndef RQ_TEST_WAIT_LIMIT_SECONDS
#error "RQ_TEST_WAIT_LIMIT_SECONDS comes from the build (tests/CMakeLists.txt)"
#endif

namespace rq::test {

inline constexpr std::chrono::seconds kWaitLimit{RQ_TEST_WAIT_LIMIT_SECONDS};
// The same for Qt's waits (QTest::qWaitFor, QProcess::waitForFinished, ...),
// which count milliseconds in an int.
inline constexpr int kWaitLimitMs =
    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kWaitLimit).count());
// Outlasts every wait of a test: a child process given this time (a sleep, a
// download's own limit) ends within the test only when it is ended.
inline constexpr std::chrono::seconds kBeyondTheWait = 2 * kWaitLimit;

// Runs a piece of code that must not hang: when it has not finished in time
// the test fails and the program ends at once, since a thread stuck in a loop
// cannot be stopped and may be eating memory. Give it kWaitLimit.
template <typename Work>
auto FinishesWithin(std::chrono::milliseconds limit, Work&& work) -> decltype(work()) {
    auto result = std::async(std::launch::async, std::forward<Work>(work));
    if (result.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "did not finish within " << limit.count() << " ms";
        std::cerr << "[  FAILED  ] hung: "
                  << testing::UnitTest::GetInstance()->current_test_info()->name() << std::endl;
        std::_Exit(1);
    }
    return result.get();
}

} // namespace rq::test
