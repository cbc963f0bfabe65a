// A program that stops inside a test, after a test that passed, as one does
// on a sanitizer's report: the script must show the test it stopped in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

TEST(StandIn, PassesBeforeTheStop) {
    std::cout << "an earlier test's line\n";
}

TEST(StandIn, StopsTheProgram) {
    std::cout << "the stopped test's last line" << std::endl;
    std::abort();
}
