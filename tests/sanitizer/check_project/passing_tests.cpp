// The programs that pass, in the stand-in project of the test of
// scripts/check-sanitizers.
#include <gtest/gtest.h>

#include <iostream>

TEST(StandIn, Passes) {
    std::cout << "a passing program's line\n";
    EXPECT_EQ(2, 1 + 1);
}
