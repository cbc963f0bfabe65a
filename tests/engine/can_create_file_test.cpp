/*
 * Tests CanCreateFile, which writes the given lines, each ended by a newline, to a file and tells
 * the user through the port why it could not. Also tests CannotCreateFileText, which builds that
 * reason from an error number. Every refusal leaves the file system as it was: an existing file
 * keeps its content, a missing folder is not made, and a pipe is neither opened nor replaced.
 * Messages name the file and, where the folder is the cause, the folder too.
 */
#include "engine/can_create_file.h"
#include "support/fake_user_port.h"
#include "support/file_permissions_enforced.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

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
    // One entry in the folder means replacing a file leaves no second file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A file that opens for reading but not for writing is refused before anything
// is written, not saved over.
TEST(CanCreateFile, ReadOnlyFileIsRefusedAndKept) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto file = dir / "held.csv";
    std::ofstream(file) << "old\n";
    // Only the owner may read, so the file opens for reading but not for writing.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    test::FilePermissionsEnforced asAnyUser;
    EXPECT_FALSE(CanCreateFile({"new"}, file, port));
    ASSERT_EQ(port.messages.size(), 1u);
    // The message is the file's path, a line break, then the request to close it.
    EXPECT_EQ(port.messages[0], file.string() + "\nClose this file before you click OK.");
    EXPECT_EQ(readAll(file), "old\n");
}

// The message names what stopped the write, and the file stays as it was
// (nothing made where there was nothing).
TEST(CanCreateFile, AMissingFolderIsNamed) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto folder = dir / "Desktop";
    const auto file = folder / "out.csv";
    EXPECT_FALSE(CanCreateFile({"x"}, file, port));
    EXPECT_EQ(port.messages, std::vector<std::string>{"The file " + file.string() +
                                                      " could not be written: the folder " +
                                                      folder.string() + " does not exist."});
    // Refusing must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(CanCreateFile, AFolderThatMayNotBeWrittenToIsNamed) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto folder = dir / "Desktop";
    std::filesystem::create_directory(folder);
    // The folder gets read and search rights without write, so no file can be made in it.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    test::FilePermissionsEnforced asAnyUser;
    const auto file = folder / "out.csv";
    EXPECT_FALSE(CanCreateFile({"x"}, file, port));
    EXPECT_EQ(port.messages, std::vector<std::string>{"The file " + file.string() +
                                                      " could not be written: the folder " +
                                                      folder.string() + " may not be written to."});
    // The failed attempt left nothing in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

TEST(CanCreateFile, AFolderInPlaceOfTheFileIsNamedAsSuch) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto folder = dir / "taken";
    std::filesystem::create_directory(folder);
    // The path given is the folder itself, which must not be taken for a file.
    EXPECT_FALSE(CanCreateFile({"x"}, folder, port));
    EXPECT_EQ(port.messages, std::vector<std::string>{"The file " + folder.string() +
                                                      " could not be used: it is a folder, a "
                                                      "pipe or a device, not a file."});
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Opening a pipe to test it would wait for a reader for ever.
TEST(CanCreateFile, APipeInPlaceOfTheFileIsRefusedAtOnce) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto fifo = dir / "out.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A call that opened the pipe would block, so it must return false within test::kWaitLimit.
    const bool written =
        test::FinishesWithin(test::kWaitLimit, [&] { return CanCreateFile({"x"}, fifo, port); });
    EXPECT_FALSE(written);
    EXPECT_EQ(port.messages, std::vector<std::string>{"The file " + fifo.string() +
                                                      " could not be used: it is a folder, a "
                                                      "pipe or a device, not a file."});
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A full or read-only disk cannot be made here: the cause is read from the
// error number the write ends with; one no sentence names is told in the
// system's words.
TEST(CannotCreateFileText, NamesTheCauseOfTheErrorNumber) {
    // Both the out-of-space and the over-quota numbers give the disk-full sentence, which names
    // the folder holding the file.
    for (const int full : {ENOSPC, EDQUOT})
        EXPECT_EQ(CannotCreateFileText("/media/stick/out.csv", full),
                  "The file /media/stick/out.csv could not be written: the disk holding the "
                  "folder /media/stick is full.");
    // A read-only file system is told the same way as a folder without write rights.
    EXPECT_EQ(CannotCreateFileText("/media/stick/out.csv", EROFS),
              "The file /media/stick/out.csv could not be written: the folder /media/stick may "
              "not be written to.");
    // Any other number falls back to the system's own text for it, followed by a full stop.
    EXPECT_EQ(CannotCreateFileText("/media/stick/out.csv", EIO),
              "The file /media/stick/out.csv could not be used: " +
                  std::generic_category().message(EIO) + ".");
}

} // namespace
} // namespace rq
