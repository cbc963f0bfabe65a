#include "storage/damaged_file.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rq {
namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DamagedFile, IsMovedAsideWithItsJournal) {
    test::TempDir dir;
    std::ofstream(dir / "store.sql") << "damaged";
    std::ofstream(dir / "store.sql-journal") << "journal";
    std::string error;
    const auto first = MoveDamagedFileAside(dir / "store.sql", &error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "store.sql"));
    EXPECT_FALSE(std::filesystem::exists(dir / "store.sql-journal"));
    EXPECT_EQ(first->parent_path(), dir.path());
    EXPECT_EQ(first->extension(), ".sql");
    EXPECT_NE(first->filename().string().find("store-damaged-"), std::string::npos);
    EXPECT_EQ(fileText(*first), "damaged");
    EXPECT_EQ(fileText(first->string() + "-journal"), "journal");

    // A second one within the same second gets a name of its own.
    std::ofstream(dir / "store.sql") << "again";
    const auto second = MoveDamagedFileAside(dir / "store.sql", &error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(fileText(*second), "again");
}

TEST(DamagedFile, ALeftoverGoesToAnotherFolderUnderANameNoListingTakes) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "backups");
    std::ofstream(dir / "deals.db3") << "65 boards";
    std::ofstream(dir / "deals.db3-journal") << "journal";
    std::string error;
    const auto kept = MoveLeftoverAside(dir / "deals.db3", dir / "backups", &error);
    ASSERT_TRUE(kept) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "deals.db3"));
    EXPECT_EQ(kept->parent_path(), dir / "backups");
    EXPECT_TRUE(kept->filename().string().starts_with("leftover-deals-"));
    EXPECT_EQ(kept->extension(), ".db3");
    EXPECT_EQ(fileText(*kept), "65 boards");
    EXPECT_EQ(fileText(kept->string() + "-journal"), "journal");

    std::ofstream(dir / "quillon.db3") << "not ours";
    const auto foreign = MoveForeignFileAside(dir / "quillon.db3", &error);
    ASSERT_TRUE(foreign) << error;
    EXPECT_TRUE(foreign->filename().string().starts_with("quillon-foreign-"));
}

TEST(DamagedFile, AFileThatIsNotThereIsReported) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(MoveDamagedFileAside(dir / "missing.sql", &error));
    EXPECT_NE(error.find("missing.sql"), std::string::npos);
}

} // namespace
} // namespace rq
