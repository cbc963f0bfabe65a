#include "engine/atomic_file.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rq {
namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int filesIn(const std::filesystem::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(AtomicFileWriter, TheTargetChangesOnlyAtCommit) {
    test::TempDir dir;
    const auto target = dir / "out.txt";
    std::ofstream(target, std::ios::binary) << "old and longer";
    std::string error;
    {
        TAtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target, error));
        writer.Write("new");
        EXPECT_EQ(bytesOf(target), "old and longer");
        EXPECT_EQ(filesIn(dir.path()), 2);
        ASSERT_TRUE(writer.Commit(error));
    }
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(filesIn(dir.path()), 1);
    {
        TAtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target, error));
        writer.Write("dropped");
    } // never committed
    EXPECT_EQ(bytesOf(target), "new");
    EXPECT_EQ(filesIn(dir.path()), 1);
}

TEST(AtomicFileWriter, AFileThatCannotBeMadeNamesTheTarget) {
    test::TempDir dir;
    TAtomicFileWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Open(dir / "missing" / "out.txt", error));
    EXPECT_NE(error.find("out.txt"), std::string::npos);
    EXPECT_FALSE(writer.Write("x"));
    EXPECT_FALSE(writer.Commit(error));
}

} // namespace
} // namespace rq
