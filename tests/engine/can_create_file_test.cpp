#include "engine/can_create_file.h"
#include "support/fake_user_port.h"
#include "support/file_permissions_enforced.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace rq {
namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CanCreateFile, WritesNewAndReplacesExistingFiles) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto file = dir / "out.csv";
    EXPECT_TRUE(CanCreateFile({"a", "b"}, file, port));
    EXPECT_EQ(readAll(file), "a\nb\n");
    EXPECT_TRUE(CanCreateFile({"c"}, file, port));
    EXPECT_EQ(readAll(file), "c\n");
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file that opens for reading but not for writing is refused before anything
// is written, not saved over.
TEST(CanCreateFile, ReadOnlyFileIsRefusedAndKept) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto file = dir / "held.csv";
    std::ofstream(file) << "old\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    test::FilePermissionsEnforced asAnyUser;
    EXPECT_FALSE(CanCreateFile({"new"}, file, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], file.string() + "\nClose this file before you click OK.");
    EXPECT_EQ(readAll(file), "old\n");
}

TEST(CanCreateFile, MissingFolderGivesTheDeniedMessage) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto file = dir / "no-such-folder" / "out.csv";
    EXPECT_FALSE(CanCreateFile({"x"}, file, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], file.string() + "\nAccess to this folder or file was denied.\n"
                                                "Please choose a name other than:");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(CanCreateFile, FolderInPlaceOfTheFileGivesTheDeniedMessage) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto folder = dir / "taken";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(CanCreateFile({"x"}, folder, port));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].find("Access to this folder or file was denied."),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Opening a pipe to test it would wait for a reader for ever.
TEST(CanCreateFile, APipeInPlaceOfTheFileIsRefusedAtOnce) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto fifo = dir / "out.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const bool written =
        test::FinishesWithin(test::kWaitLimit, [&] { return CanCreateFile({"x"}, fifo, port); });
    EXPECT_FALSE(written);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], fifo.string() + "\nAccess to this folder or file was denied.\n"
                                                "Please choose a name other than:");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

} // namespace
} // namespace rq
