#include "engine/atomic_file.h"
#include "engine/temporary_files.h"
#include "support/other_process.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Two copies of the program may write into one folder (a backup folder both
// use). The clean-up at the start of one never takes the file the other is
// writing; once that copy has died, its file is a leftover like any other.
TEST(CutOffWrites, AFileAnotherCopyIsWritingStaysUntilThatCopyIsGone) {
    test::TempDir dir;
    const fs::path target = dir / "backup.db3";
    test::OtherProcess writer([&] {
        // Left open for the life of the process, as a write in progress is.
        auto* file = new TAtomicFileWriter;
        std::string error;
        return file->Open(target, error) && file->Write("half of it");
    });
    ASSERT_TRUE(writer.Started());
    const std::vector<std::string> writing = namesIn(dir.path());
    ASSERT_EQ(writing.size(), 1u);
    std::ofstream(dir / (writing[0] + "-journal")) << "its journal";
    std::ofstream(dir / "backup.db3.tmp5") << "cut off";
    std::ofstream(dir / "backup.db3.tmp5-journal") << "cut off";
    std::ofstream(dir / "backup.db3.tmp6-journal") << "of a file that is gone";

    const auto ours = [](std::string_view name) { return name == "backup.db3"; };
    RemoveCutOffWrites(dir.path(), ours);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{writing[0], writing[0] + "-journal"}));

    writer.End();
    RemoveCutOffWrites(dir.path(), ours);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The program's own writes in progress are claimed just the same.
TEST(CutOffWrites, AWriteInProgressKeepsItsFile) {
    test::TempDir dir;
    TAtomicFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "options.ini", error)) << error;
    RemoveCutOffWrites(dir.path(), [](std::string_view) { return true; });
    ASSERT_TRUE(writer.Write("[Options]"));
    ASSERT_TRUE(writer.Commit(error)) << error;
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"options.ini"});
}

} // namespace
} // namespace rq
