/*
 * Tests DeleteFileIfExists in a temporary folder. A file that exists is removed, and a missing one
 * also counts as success with no error text. A path that cannot be removed as a file gives false
 * and an error naming it, and the path stays on disk.
 */
#include "files/delete_file_if_exists.h"

#include "support/test_paths.h"

#include <fstream>

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(DeleteFileIfExists, DeletesAnExistingFileAndAcceptsAMissingOne) {
    test::TempDir dir;
    const auto file = dir / "out.csv";
    std::ofstream(file) << "x";
    std::string error;
    EXPECT_TRUE(DeleteFileIfExists(file, &error));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The file is gone now, so this second call has nothing to delete and still returns true;
    // error stays empty across both calls.
    EXPECT_TRUE(DeleteFileIfExists(file, &error));
    EXPECT_TRUE(error.empty());
}

TEST(DeleteFileIfExists, ReportsAFileThatCannotBeDeleted) {
    test::TempDir dir;
    // A non-empty folder in place of the file cannot be removed as a file.
    const auto blocked = dir / "out.csv";
    std::filesystem::create_directory(blocked);
    std::ofstream(blocked / "inside") << "x";
    std::string error;
    EXPECT_FALSE(DeleteFileIfExists(blocked, &error));
    EXPECT_NE(error.find("Cannot delete the file"), std::string::npos);
    EXPECT_NE(error.find("out.csv"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(blocked));
}

} // namespace
} // namespace rq
