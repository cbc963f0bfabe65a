#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_factory.h"
#include "storage/sqlite_error.h"
#include "storage/storage_test_support.h"
#include "support/file_permissions_enforced.h"
#include "support/full_disk.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sys/stat.h>

namespace rq {
namespace {

void writeRandomBytes(const std::filesystem::path& file) {
    std::mt19937 random(7);
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 8192; ++i)
        out.put(static_cast<char>(random()));
}

std::string fileContents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DatabaseFactory, CreateDatabaseMakesAFile) {
    test::TempDir dir;
    EXPECT_TRUE(TDatabaseFactory::CreateDatabase(dir / "new.db3"));
    EXPECT_TRUE(std::filesystem::exists(dir / "new.db3"));
    EXPECT_FALSE(TDatabaseFactory::CreateDatabase(dir / "no-folder" / "new.db3"));
}

TEST(DatabaseFactory, ReadDeltaVersionCreatesTheVersionTableOnce) {
    test::TempDir dir;
    auto db = TDatabaseFactory::NewConnection(dir / "v.db3");
    TDatabaseFactory factory;
    EXPECT_EQ(factory.GetDeltaVersion(*db), 0);
    EXPECT_EQ(test::CountOf(*db, "select count(*) from deltaDB"), 1);
    EXPECT_EQ(factory.GetDeltaVersion(*db), 0);
    EXPECT_EQ(test::CountOf(*db, "select count(*) from deltaDB"), 1);
    EXPECT_EQ(test::CountOf(*db, "select deltaVersion from deltaDB"), 0);
}

TEST(DatabaseFactory, MissingOrNullVersionReadsAsZeroAndHugeAsDamaged) {
    const struct {
        const char* fill;
        int expected;
    } cases[] = {
        {"", 0},
        {"insert into deltaDB values (null)", 0},
        {"insert into deltaDB values (17)", 17},
        {"insert into deltaDB values (-3)", -3},
        {"insert into deltaDB values (99999999999)", -1},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        SqliteConnection db(dir / "v.db3");
        db.execute("create table deltaDB (deltaVersion INTEGER)");
        if (*c.fill) db.execute(c.fill);
        db.commit();
        TDatabaseFactory factory;
        EXPECT_EQ(factory.GetDeltaVersion(db), c.expected) << c.fill;
        EXPECT_FALSE(db.inTransaction());
    }
}

TEST(DatabaseFactory, TableExistsIsFalseOnADamagedFileAndExactOnQuotes) {
    test::TempDir dir;
    writeRandomBytes(dir / "junk.db3");
    SqliteConnection junk(dir / "junk.db3");
    TDatabaseFactory factory;
    EXPECT_FALSE(factory.TableExistsIn(junk, "deltaDB"));
    EXPECT_FALSE(junk.inTransaction());
    EXPECT_THROW(factory.ReadDeltaVersion(), SqliteError);

    SqliteConnection db(dir / "quotes.db3");
    db.execute("create table \"it's\" (x)");
    db.commit();
    EXPECT_TRUE(factory.TableExistsIn(db, "it's"));
    EXPECT_FALSE(factory.TableExists("it"));
    EXPECT_FALSE(factory.TableExists("it's' or '1'='1"));
    EXPECT_FALSE(db.inTransaction()); // the check leaves no transaction behind

    db.execute("insert into \"it's\" values (1)");
    EXPECT_TRUE(factory.TableExists("it's"));
    EXPECT_TRUE(db.inTransaction()); // a transaction that was open stays open
}

// Another program's database is never written: no version table, no schema.
TEST(DatabaseFactory, AFileWithTablesOfItsOwnIsForeignAndStaysUnchanged) {
    test::TempDir dir;
    {
        SqliteConnection other(dir / "accounts.db3");
        other.execute("create table ledger (amount integer)");
        other.commit();
    }
    const std::string bytes = fileContents(dir / "accounts.db3");
    SqliteConnection db(dir / "accounts.db3");
    TDatabaseFactory factory;
    EXPECT_EQ(factory.GetDeltaVersion(db), TDatabaseFactory::kForeignDatabase);
    EXPECT_FALSE(db.inTransaction());
    db.close();
    EXPECT_EQ(fileContents(dir / "accounts.db3"), bytes);
}

// A file another connection holds is no file without the version table:
// taken for one, a good database would get deltaDB made again.
TEST(DatabaseFactory, ABusyFileIsNeverTakenForOneWithoutTheTable) {
    test::TempDir dir;
    test::NewDatabase(dir / "good.db3");
    SqliteConnection holder(dir / "good.db3");
    holder.executeWithoutTransaction("BEGIN EXCLUSIVE");
    SqliteConnection db(dir / "good.db3");
    db.setBusyTimeout(std::chrono::milliseconds(50));
    TDatabaseFactory factory;
    try {
        factory.TableExistsIn(db, "deltaDB");
        ADD_FAILURE() << "a busy file read as one without the table";
    } catch (const SqliteError& error) {
        EXPECT_TRUE(error.isBusy()) << error.what();
    }
    EXPECT_THROW(factory.GetDeltaVersion(db), SqliteError);
    holder.rollback();
    EXPECT_TRUE(factory.TableExistsIn(db, "deltaDB"));
    EXPECT_EQ(test::CountOf(db, "select count(*) from sqlite_master where name = 'deltaDB'"), 1);
}

TEST(DatabaseFactory, VacuumLeavesTheConnectionClosedUntilItsNextUse) {
    test::TempDir dir;
    SqliteConnection db(dir / "v.db3");
    db.execute("create table t (x); insert into t values (1)");
    db.commit();
    TDatabaseFactory::Vacuum(db);
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(test::CountOf(db, "select count(*) from t"), 1);
    EXPECT_TRUE(db.isOpen());
}

class Backup : public ::testing::Test {
protected:
    void SetUp() override {
        source = std::make_unique<SqliteConnection>(dir / "source.db3");
        source->execute("create table t (x); insert into t values ('copied')");
        source->commit();
    }
    test::TempDir dir;
    std::unique_ptr<SqliteConnection> source;
};

TEST_F(Backup, CopiesIntoANewOrExistingFileAndLeavesNoTemporaryFile) {
    {
        std::ofstream old(dir / "backup.db3");
        old << "an older backup";
    }
    ASSERT_TRUE(TDatabaseFactory::BackupDatabase(*source, dir / "backup.db3"));
    SqliteConnection copy(dir / "backup.db3");
    EXPECT_EQ(test::CountOf(copy, "select count(*) from t where x = 'copied'"), 1);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(Backup, FailsIntoAMissingFolder) {
    EXPECT_FALSE(TDatabaseFactory::BackupDatabase(*source, dir / "missing" / "backup.db3"));
}

TEST_F(Backup, FailedCopyLeavesTheExistingTargetAlone) {
    // A damaged source: SQLite's backup fails, the old target must survive.
    writeRandomBytes(dir / "junk.db3");
    SqliteConnection junk(dir / "junk.db3");
    {
        std::ofstream old(dir / "backup.db3");
        old << "an older backup";
    }
    EXPECT_FALSE(TDatabaseFactory::BackupDatabase(junk, dir / "backup.db3"));
    EXPECT_EQ(fileContents(dir / "backup.db3"), "an older backup");
}

// A backup replaces the way every file written in place does: through a
// link, keeping the mode, never over a pipe or folder.
TEST_F(Backup, GoesThroughALinkKeepsTheModeAndRefusesWhatIsNoFile) {
    namespace fs = std::filesystem;
    const fs::path file = dir / "kept" / "backup.db3";
    test::MakePrivateFileBehindLink(file, "an older backup", dir / "link.db3");
    ASSERT_TRUE(TDatabaseFactory::BackupDatabase(*source, dir / "link.db3"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.db3"));
    EXPECT_EQ(test::ModeOf(file), test::PrivateMode);
    {
        SqliteConnection copy(file);
        EXPECT_EQ(test::CountOf(copy, "select count(*) from t where x = 'copied'"), 1);
    }

    ASSERT_EQ(::mkfifo((dir / "pipe.db3").c_str(), 0600), 0);
    EXPECT_FALSE(TDatabaseFactory::BackupDatabase(*source, dir / "pipe.db3"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.db3"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 4); // source, kept, link, pipe
}

// A copy through a link is built beside the file the link leads to: a full
// disk or a read-only folder there is told with that folder.
TEST_F(Backup, ThroughALinkTheTroubleOfTheFolderItLeadsToIsTold) {
    namespace fs = std::filesystem;
    const fs::path kept = dir / "kept";
    test::MakePrivateFileBehindLink(kept / "backup.db3", "an older backup", dir / "link.db3");
    std::string failure;
    {
        test::FullDisk full(kept);
        EXPECT_FALSE(TDatabaseFactory::BackupDatabase(*source, dir / "link.db3", &failure));
    }
    EXPECT_EQ(failure, FormatText(Tx(TextId::sb_dbdiskfull), {kept.string()}));

    fs::permissions(kept, fs::perms::owner_write, fs::perm_options::remove);
    {
        const test::FilePermissionsEnforced asAnyUser;
        EXPECT_FALSE(TDatabaseFactory::BackupDatabase(*source, dir / "link.db3", &failure));
    }
    fs::permissions(kept, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(failure, FormatText(Tx(TextId::sb_dbreadonly), {kept.string()}));
    EXPECT_EQ(fileContents(kept / "backup.db3"), "an older backup");
}

TEST_F(Backup, RefusesToCopyADatabaseOntoItself) {
    EXPECT_FALSE(TDatabaseFactory::BackupDatabase(*source, dir / "." / "source.db3"));
    EXPECT_EQ(test::CountOf(*source, "select count(*) from t"), 1);
}

// The bytes of a file stand in for SQLite's copy only where SQLite refused
// the file as damaged and no journal lies beside it. A database another
// connection is writing (busy), or one whose journal holds part of its data,
// is not copied, and the cause is told.
TEST_F(Backup, TheBytesStandInOnlyForADamagedFile) {
    namespace fs = std::filesystem;
    const fs::path junk = dir / "junk.db3";
    writeRandomBytes(junk);
    std::string failure;
    ASSERT_TRUE(TDatabaseFactory::BackupDatabaseFile(junk, dir / "kept.db3", &failure)) << failure;
    EXPECT_EQ(fileContents(dir / "kept.db3"), fileContents(junk));

    const struct {
        const char* what;
        fs::path journal;
    } beside[] = {{"a rollback journal", dir / "junk.db3-journal"},
                  {"a write-ahead log", dir / "junk.db3-wal"}};
    for (const auto& c : beside) {
        SCOPED_TRACE(c.what);
        std::ofstream(c.journal) << "part of its data";
        EXPECT_FALSE(TDatabaseFactory::BackupDatabaseFile(junk, dir / "none.db3", &failure));
        EXPECT_EQ(failure,
                  FormatText(Tx(TextId::sb_dbjournalbeside), {junk.string(), c.journal.string()}));
        EXPECT_FALSE(fs::exists(dir / "none.db3"));
        fs::remove(c.journal);
    }

    SqliteConnection writer(dir / "source.db3");
    writer.executeWithoutTransaction("BEGIN EXCLUSIVE");
    writer.execute("insert into t values ('half a transaction')");
    EXPECT_FALSE(
        TDatabaseFactory::BackupDatabaseFile(dir / "source.db3", dir / "none.db3", &failure));
    EXPECT_EQ(failure, FormatText(Tx(TextId::sb_dblocked), {(dir / "source.db3").string()}));
    EXPECT_FALSE(fs::exists(dir / "none.db3"));
    writer.rollback();
    ASSERT_TRUE(TDatabaseFactory::BackupDatabaseFile(dir / "source.db3", dir / "copy.db3"));
    SqliteConnection copy(dir / "copy.db3");
    EXPECT_EQ(test::CountOf(copy, "select count(*) from t where x = 'copied'"), 1);
}

} // namespace
} // namespace rq
