// A program that fails an expectation, then passes a test that prints a line
// of its own: the script must show the failed test, not the last one begun.
#include <gtest/gtest.h>

#include <iostream>

TEST(StandIn, FailsAnExpectation) {
    std::cout << "the failed test's own line\n";
    EXPECT_EQ(3, 1 + 1) << "the expectation that failed";
}

TEST(StandIn, PassesAfterTheFailure) {
    std::cout << "a later test's line\n";
}
