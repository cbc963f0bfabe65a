#include "storage/database_file_names.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace rq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

TEST(DatabaseFileNames, DealsTwinChangesTheFileNameOnly) {
    EXPECT_EQ(DealsTwinName("/data/quillon.db3"), fs::path("/data/quillon_deals.db3"));
    // A folder with ".db3" in its name stays where it is.
    EXPECT_EQ(DealsTwinName("/old.db3/x/my.db3"), fs::path("/old.db3/x/my_deals.db3"));
    EXPECT_EQ(DealsTwinName("/a/b.db3.db3"), fs::path("/a/b_deals.db3.db3"));
}

TEST(DatabaseFileNames, ExtensionIsAddedUnlessExactlyDb3) {
    const std::pair<const char*, const char*> cases[] = {
        {"/d/foo", "/d/foo.db3"},         {"/d/foo.db3", "/d/foo.db3"},
        {"/d/foo.DB3", "/d/foo.DB3.db3"}, {"/d/foo.sql", "/d/foo.sql.db3"},
        {"/d.db3/foo", "/d.db3/foo.db3"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(WithDatabaseExtension(given), expected) << given;
}

TEST(DatabaseFileNames, BackupNameCarriesDayNumberAndDate) {
    EXPECT_EQ(AutomaticBackupFileName(sys_days{2025y / 1 / 1}),
              "QuillonBackup_45658.2025-01-01.db3");
    EXPECT_EQ(AutomaticBackupFileName(sys_days{2024y / 12 / 31}),
              "QuillonBackup_45657.2024-12-31.db3");
    // The second name of a day, where a file of another's has the first.
    EXPECT_EQ(AutomaticBackupFileName(sys_days{2025y / 1 / 1}, 2),
              "QuillonBackup_45658.2025-01-01_2.db3");
    EXPECT_EQ(DatabaseBaseName("/x/quillon.db3"), "quillon");
}

// Only a whole name of the program's own form, whose day number is its
// date, is an automatic backup or a safety copy; a file the user named or
// renamed alike never is, nor is the deals twin older versions left beside a
// backup. A backup's name dated after today dates nothing; it still has the
// form of one (the target of a cut-off write that carries the program's
// mark, a backup made in a zone already on the next day).
TEST(DatabaseFileNames, OnlyTheProgramsOwnNamesAreBackupsOrSafetyCopies) {
    const sys_days today = 2100y / 1 / 1;
    const struct {
        const char* what;
        std::string name;
        std::optional<int32_t> day; // as an automatic backup
        bool backupOrSafetyCopy;
        bool automaticBackup; // of any date
    } cases[] = {
        {"an automatic backup", AutomaticBackupFileName(sys_days{2025y / 1 / 1}), 45658, true,
         true},
        {"a backup of a later year", "QuillonBackup_73002.2099-11-13.db3", 73002, true, true},
        {"the second backup of a day", "QuillonBackup_73002.2099-11-13_2.db3", 73002, true, true},
        {"the twelfth backup of a day", "QuillonBackup_73002.2099-11-13_12.db3", 73002, true, true},
        {"a backup numbered 1", "QuillonBackup_73002.2099-11-13_1.db3", {}, false, false},
        {"a number with a leading zero", "QuillonBackup_73002.2099-11-13_02.db3", {}, false, false},
        {"the twin of a numbered backup",
         "QuillonBackup_73002.2099-11-13_2_deals.db3",
         {},
         false,
         false},
        {"its deals twin", "QuillonBackup_73002.2099-11-13_deals.db3", {}, false, false},
        {"a day number that is not its date",
         "QuillonBackup_46300.2026-10-01.db3",
         {},
         false,
         false},
        {"the twin of such a name", "QuillonBackup_46300.2026-10-01_deals.db3", {}, false, false},
        {"a day number far from its date", "QuillonBackup_99999.2026-10-11.db3", {}, false, false},
        {"a date that does not exist", "QuillonBackup_46082.2026-02-29.db3", {}, false, false},
        {"a backup of today", AutomaticBackupFileName(today), 73051, true, true},
        {"a backup dated after today", AutomaticBackupFileName(today + days{1}), {}, true, true},
        {"the twin of one dated after today",
         DealsTwinName(AutomaticBackupFileName(today + days{1})).string(),
         {},
         false,
         false},
        {"a safety copy", SafetyCopyFileName("20250101-101010"), {}, true, false},
        {"the second safety copy of a second",
         SafetyCopyFileName("20250101-101010", 2),
         {},
         true,
         false},
        {"a hand-made name", "QuillonBackup_mine.db3", {}, false, false},
        {"a renamed backup",
         "QuillonBackup_46310.2026-10-11 before the club final.db3",
         {},
         false,
         false},
        {"a backup with a suffix", "QuillonBackup_46310.2026-10-11.db3.bak", {}, false, false},
        {"another letter case", "quillonbackup_46310.2026-10-11.db3", {}, false, false},
        {"a leading zero", "QuillonBackup_046310.2026-10-11.db3", {}, false, false},
        {"no date", "QuillonBackup_46310.db3", {}, false, false},
        {"a short date", "QuillonBackup_46310.2026-10-1.db3", {}, false, false},
        {"a renamed twin", "QuillonBackup_my deals.db3", {}, false, false},
        {"the safety copy of older versions", "quillonDB_before_restore.db3", {}, false, false},
        {"a renamed safety copy",
         "quillonDB_before_restore-20250101-101010 mine.db3",
         {},
         false,
         false},
        {"a safety copy numbered 1",
         "quillonDB_before_restore-20250101-101010_1.db3",
         {},
         false,
         false},
        {"a short time stamp", "quillonDB_before_restore-20250101-1010.db3", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AutomaticBackupDay(c.name, today), c.day);
        EXPECT_EQ(IsBackupOrSafetyCopyName(c.name), c.backupOrSafetyCopy);
        EXPECT_EQ(IsAutomaticBackupName(c.name), c.automaticBackup);
    }
}

TEST(DatabaseFileNames, SameFileIsFoundWhateverTheSpelling) {
    test::TempDir dir;
    fs::create_directory(dir / "sub");
    std::ofstream(dir / "a.db3") << "x";
    fs::create_symlink(dir / "a.db3", dir / "link.db3");
    const fs::path a = dir / "a.db3";
    EXPECT_TRUE(SameDatabaseFile(a, dir.path() / "sub" / ".." / "a.db3"));
    EXPECT_TRUE(SameDatabaseFile(a, dir.path().string() + "//a.db3"));
    EXPECT_TRUE(SameDatabaseFile(a, dir / "link.db3"));
    EXPECT_FALSE(SameDatabaseFile(a, dir / "A.db3"));
    // Files that do not exist yet compare by their normal form.
    EXPECT_TRUE(SameDatabaseFile(dir / "new.db3", dir.path() / "sub" / ".." / "new.db3"));
    EXPECT_FALSE(SameDatabaseFile(dir / "new.db3", dir / "other.db3"));
    EXPECT_TRUE(IsInFolder(dir.path() / "sub" / ".." / "a.db3", dir.path()));
    EXPECT_FALSE(IsInFolder(a, dir / "sub"));
}

// The lock lies beside the file a name leads to: through a chain of links,
// a relative one, one into a linked folder and one leading nowhere yet (the
// database is made where it leads).
TEST(DatabaseFileNames, LockFileLiesBesideTheFileALinkLeadsTo) {
    test::TempDir dir;
    fs::create_directories(dir / "real" / "data");
    fs::create_directory_symlink(dir / "real", dir / "folder");
    std::ofstream(dir / "real" / "data" / "a.db3") << "x";
    fs::create_symlink(fs::path("..") / "folder" / "data" / "a.db3", dir / "real" / "rel.db3");
    fs::create_symlink(dir / "real" / "rel.db3", dir / "chain.db3");
    fs::create_symlink(dir / "folder" / "new.db3", dir / "ahead.db3");
    const fs::path a = dir / "real" / "data" / "a.db3.lock";
    const std::pair<fs::path, fs::path> cases[] = {
        {dir / "real" / "data" / "a.db3", a},
        {dir / "folder" / "data" / "a.db3", a},
        {dir / "real" / "rel.db3", a},
        {dir / "chain.db3", a},
        {dir / "ahead.db3", dir / "real" / "new.db3.lock"},
        {dir / "folder" / "missing" / ".." / "none.db3", dir / "real" / "none.db3.lock"},
    };
    for (const auto& [name, lock] : cases)
        EXPECT_EQ(DatabaseLockFileName(name), lock) << name;
}

TEST(DatabaseFileNames, MaskMatchesWithoutRegardToCase) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"QuillonBackup_45658.2025-01-01.db3", "QuillonBackup_*.db3", true},
        {"quillonbackup_1.DB3", "QuillonBackup_*.db3", true},
        {"QuillonBackup_.db3", "QuillonBackup_*.db3", true},
        {"QuillonBackup_1.db3.bak", "QuillonBackup_*.db3", false},
        {"MyQuillonBackup_1.db3", "QuillonBackup_*.db3", false},
        {"a.db3", "?.db3", true},
        {"ab.db3", "?.db3", false},
        {"x.db3.db3", "*.db3", true},
    };
    for (const auto& [name, mask, expected] : cases)
        EXPECT_EQ(MatchesFileMask(name, mask), expected) << name << " " << mask;
}

} // namespace
} // namespace rq
