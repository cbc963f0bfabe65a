#include "storage/staged_file.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace rq {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What another library builds (a PDF, a database) replaces its target as the
// atomic writer's files do.
TEST(StagedFile, ReplacesThroughALinkAndKeepsTheMode) {
    test::TempDir dir;
    const fs::path file = dir / "real" / "sheet.pdf";
    test::MakePrivateFileBehindLink(file, "old", dir / "sheet.pdf");
    {
        TStagedFile staged(dir / "sheet.pdf");
        EXPECT_TRUE(staged.Refusal().empty());
        EXPECT_EQ(staged.path().parent_path(), dir / "real");
        std::ofstream(staged.path()) << "new";
        ASSERT_TRUE(staged.Commit());
    }
    EXPECT_TRUE(fs::is_symlink(dir / "sheet.pdf"));
    EXPECT_EQ(bytesOf(file), "new");
    EXPECT_EQ(test::ModeOf(file), test::PrivateMode);
}

// A staged file replacing a private file (the database a restore replaces,
// a PDF of the user's) is private from its making, not only once it takes the
// file's name: what is built in it is never readable by others. A new file
// has the usual permissions.
TEST(StagedFile, APrivateFileIsPrivateFromTheMakingOfItsReplacement) {
    test::TempDir dir;
    const fs::path file = dir / "real" / "quillon.db3";
    test::MakePrivateFileBehindLink(file, "old", dir / "quillon.db3");
    const mode_t mask = ::umask(022);
    for (const fs::path& target : {file, dir / "quillon.db3"}) {
        TStagedFile staged(target);
        EXPECT_EQ(test::ModeOf(staged.path()), test::PrivateMode) << target;
    }
    TStagedFile fresh(dir / "new.pdf");
    EXPECT_EQ(test::ModeOf(fresh.path()), fs::perms::owner_read | fs::perms::owner_write |
                                              fs::perms::group_read | fs::perms::others_read);
    ::umask(mask);
}

// A staged file is claimed from its making: a clean-up of cut-off writes
// (another copy's start) leaves it while it is built.
TEST(StagedFile, IsKeptThroughACleanUpWhileItIsBuilt) {
    test::TempDir dir;
    TStagedFile staged(dir / "export.db3");
    RemoveCutOffWrites(dir.path(), [](std::string_view) { return true; });
    ASSERT_TRUE(fs::exists(staged.path()));
    std::ofstream(staged.path()) << "new";
    ASSERT_TRUE(staged.Commit());
    EXPECT_EQ(bytesOf(dir / "export.db3"), "new");
}

TEST(StagedFile, APipeOrFolderIsRefusedAndKept) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.pdf").c_str(), 0600), 0);
    fs::create_directories(dir / "folder.pdf");
    for (const char* name : {"pipe.pdf", "folder.pdf"}) {
        TStagedFile staged(dir / name);
        EXPECT_NE(staged.Refusal().find(name), std::string::npos) << staged.Refusal();
        std::ofstream(staged.path()) << "new";
        EXPECT_FALSE(staged.Commit()) << name;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.pdf"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.pdf"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2);
}

} // namespace
} // namespace rq
