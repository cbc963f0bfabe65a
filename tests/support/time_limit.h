#pragma once
// Runs a piece of code that must not hang: when it has not finished in time
// the test fails and the program ends at once, since a thread stuck in a loop
// cannot be stopped and may be eating memory.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <utility>

namespace rq::test {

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
