// The private world every test program runs in (tests/support/private_world.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rq {
namespace {

namespace fs = std::filesystem;

// A death test of the thread-safe kind starts the program again, from the
// folder it was started in and by the name it was started by (by hand:
// "./test_engine"); the child lives in its parent's world.
TEST(PrivateWorld, ADeathTestsChildFindsTheProgramAndLivesInItsParentsWorld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* world = std::getenv("RQ_TEST_WORLD");
    ASSERT_NE(world, nullptr);
    const fs::path work = fs::path(world) / "work";
    ASSERT_EQ(fs::current_path(), work);
    const std::string home = std::getenv("HOME");
    EXPECT_EXIT(std::exit(fs::current_path() == work && std::getenv("HOME") == home ? 7 : 1),
                ::testing::ExitedWithCode(7), "");
}

} // namespace
} // namespace rq
