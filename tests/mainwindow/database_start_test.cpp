/*
 * Tests for opening the databases at start (OpenDatabases) and for reconnecting the database used
 * last (ReconnectDatabases), each run against files prepared in the app folder or the test dir.
 * The start cases cover leftovers, journals, damaged, linked, page-damaged, foreign and newer
 * files, what a killed restore leaves, a read-only folder and a folder in place of the file. Files
 * that are set aside are found by their name prefix and compared byte for byte with what was there
 * before. The Reconnect fixture opens the databases in SetUp, so each of its tests starts on the
 * application database and checks the TReconnectResult that comes back.
 */
#include "app_fixture.h"
#include "engine/temporary_files.h"
#include "mainwindow/database_start.h"
#include "projects/database_maintenance.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_factory.h"
#include "storage/database_lock.h"
#include "storage/schema_steps.h"
#include "storage/storage_test_support.h"
#include "support/file_permissions_enforced.h"
#include "support/other_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace rq {
namespace {

namespace fs = std::filesystem;

class DatabaseStart : public test::AppFixture {
protected:
    // Scans the folder's top level once and expects exactly one name with the prefix. It returns
    // the last match, or an empty path when there is none; the failure message names the prefix.
    static fs::path onlyFileStartingWith(const fs::path& folder, const std::string& start) {
        fs::path found;
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(start)) {
                found = entry.path();
                ++count;
            }
        EXPECT_EQ(count, 1) << start;
        return found;
    }
    // The application database with a project of boards, then damaged in its
    // boards' pages: it still opens and reads its version.
    void pageDamagedDatabase() {
        {
            // The block closes the new database before DamageTable touches its file.
            auto db = test::NewDatabase(appFolder() / "quillon.db3");
            test::InsertBoards(*db, 1, 40);
        }
        test::DamageTable(appFolder() / "quillon.db3", "boardplayed");
    }
    // A database of this program elsewhere, at the current schema.
    fs::path otherProgramDatabase(const std::string& name) {
        // Runs the schema steps to make a new file, so it has this program's tables at the current
        // schema.
        const fs::path file = dir / name;
        TQnDeltaWorker worker(port);
        TDatabaseFactory factory;
        EXPECT_TRUE(worker.RunDeltas(factory, dir.path(), name, TQnDeltaWorker::kDatabaseKind));
        return file;
    }
};

TEST_F(DatabaseStart, AFirstStartMakesTheApplicationDatabase) {
    // A file with the old name, left by an older version, must be moved into DatabasesFolder under
    // a leftover-deals- prefix with its content unchanged, and no message is recorded.
    writeFile(appFolder() / "deals.db3", "left by an older version");
    ASSERT_TRUE(OpenDatabases(*context));
    EXPECT_TRUE(fs::exists(appFolder() / "quillon.db3"));
    EXPECT_FALSE(fs::exists(appFolder() / "deals.db3"));
    // It may hold boards: it is kept in the backup folder, stamped.
    const fs::path kept = onlyFileStartingWith(context->Engine.DatabasesFolder, "leftover-deals-");
    EXPECT_EQ(readFile(kept), "left by an older version");
    EXPECT_EQ(context->Storage.DeltaWorker.DBVersion, TQnDeltaWorker::kSchemaVersion);
    EXPECT_TRUE(context->ApplicationDatabaseConnected());
    EXPECT_NE(context->Storage.DBProject, nullptr);
    EXPECT_TRUE(port.messages.empty());
}

// Files ending in -journal, in the app folder and in the backup folder, must all still exist after
// the start.
TEST_F(DatabaseStart, JournalsAreLeftForSQLite) {
    const fs::path journals[] = {appFolder() / "old.db3-journal",
                                 context->Engine.DatabasesFolder / "backup.db3-journal"};
    for (const fs::path& journal : journals)
        writeFile(journal, "journal");
    ASSERT_TRUE(OpenDatabases(*context));
    for (const fs::path& journal : journals)
        EXPECT_TRUE(fs::exists(journal)) << journal;
}

TEST_F(DatabaseStart, ADamagedDatabaseIsMovedAsideAndReplaced) {
    const std::string damaged = "this is no database, but somebody's projects were in it";
    // Plain text at the database path cannot open at all. It is kept under a quillon-damaged- name
    // given in the one recovery message, and an empty database at the current schema takes its
    // place.
    writeFile(appFolder() / "quillon.db3", damaged);
    ASSERT_TRUE(OpenDatabases(*context));

    // The old file is kept, byte for byte, under a stamped name the message gives.
    fs::path keptAs;
    for (const auto& entry : fs::directory_iterator(appFolder()))
        if (entry.path().filename().string().starts_with("quillon-damaged-")) keptAs = entry.path();
    ASSERT_FALSE(keptAs.empty());
    EXPECT_EQ(readFile(keptAs), damaged);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].find(Tx(TextId::sb_recovery)), std::string::npos);
    EXPECT_NE(port.messages[0].find(keptAs.string()), std::string::npos);

    // The new database is empty and usable.
    EXPECT_EQ(context->Storage.DeltaWorker.DBVersion, TQnDeltaWorker::kSchemaVersion);
    EXPECT_EQ(context->Storage.DBProject->LastUsedId(), 0u);
}

// The database name is a link to a damaged file: the link goes aside and a
// new file stands at the name. The lock moves with the name, so a second copy
// on the same data folder is still kept out.
TEST_F(DatabaseStart, ADamagedDatabaseBehindALinkIsReplacedUnderTheLock) {
    const fs::path shared = dir / "shared" / "quillon.db3";
    fs::create_directories(shared.parent_path());
    writeFile(shared, "this is no database");
    // The database name becomes a symbolic link to a damaged file in another folder.
    fs::create_symlink(shared, appFolder() / "quillon.db3");
    ASSERT_TRUE(OpenDatabases(*context));
    // symlink_status does not follow links, so this proves a regular file, not the link, now
    // stands at the name.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(appFolder() / "quillon.db3")));

    const fs::path folder = appFolder();
    // The child's lambda returns true only when it takes the folder's lock; Started() must be
    // false because this process holds that lock.
    test::OtherProcess second(
        [folder] { return TDatabaseLock(folder).TryLock() == TDatabaseLock::TResult::Taken; });
    EXPECT_FALSE(second.Started()) << "a second copy works on the new database";
    second.End();
    // The lock beside the old linked file is free, so a child can take it.
    test::OtherProcess onTheOldFile([shared] {
        return TDatabaseLock::Beside(shared)->TryLock() == TDatabaseLock::TResult::Taken;
    });
    EXPECT_TRUE(onTheOldFile.Started()) << "the damaged file is nobody's database now";
}

// Damage that lets the file open is found by the check at start, before the
// program works on it: set aside like a damaged file.
TEST_F(DatabaseStart, APageDamagedDatabaseIsSetAsideAtStart) {
    pageDamagedDatabase();
    const std::string bytes = readFile(appFolder() / "quillon.db3");
    ASSERT_TRUE(OpenDatabases(*context));
    const fs::path kept = onlyFileStartingWith(appFolder(), "quillon-damaged-");
    EXPECT_EQ(readFile(kept), bytes);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].find(kept.string()), std::string::npos);
    // The table had 40 boards before the damage; 0 shows the database in use is a new one.
    EXPECT_EQ(count("select count(*) from boardplayed"), 0) << "a fresh database";
}

// Somebody else's SQLite file at the database path is never written.
TEST_F(DatabaseStart, AForeignDatabaseStaysByteForByteAndIsSetAside) {
    {
        // A valid SQLite file without this program's tables, which must be kept byte for byte
        // under a quillon-foreign- name and reported in one message naming both paths.
        SqliteConnection other(appFolder() / "quillon.db3");
        other.execute("CREATE TABLE ledger (amount INTEGER); INSERT INTO ledger VALUES (12)");
        other.commit();
    }
    const std::string bytes = readFile(appFolder() / "quillon.db3");
    ASSERT_TRUE(OpenDatabases(*context));
    const fs::path kept = onlyFileStartingWith(appFolder(), "quillon-foreign-");
    EXPECT_EQ(readFile(kept), bytes);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0],
              FormatText(Tx(TextId::sb_foreigndb),
                         {(appFolder() / "quillon.db3").string(), kept.string()}));
    EXPECT_EQ(context->Storage.DeltaWorker.DBVersion, TQnDeltaWorker::kSchemaVersion);
}

TEST_F(DatabaseStart, ANewerDatabaseOpensOnlyAfterAYesNamingBothVersions) {
    const fs::path file = appFolder() / "quillon.db3";
    // Three versions past the current schema, written into deltaDB.
    const int newer = TQnDeltaWorker::kSchemaVersion + 3;
    {
        auto db = test::NewDatabase(file);
        db->execute("update deltaDB set deltaVersion = " + std::to_string(newer));
        db->commit();
    }
    const std::string bytes = readFile(file);
    // No to the question leaves the file unchanged and no connection; the question must name both
    // version numbers. A Yes on a second call then connects the same file.
    port.answers = {false};
    EXPECT_FALSE(OpenDatabases(*context));
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_NE(port.questions[0].find(std::to_string(newer)), std::string::npos);
    EXPECT_NE(port.questions[0].find(std::to_string(TQnDeltaWorker::kSchemaVersion)),
              std::string::npos);
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_EQ(context->Storage.DBConnection, nullptr);

    port.answers = {true};
    ASSERT_TRUE(OpenDatabases(*context));
    EXPECT_EQ(context->ConnectedFile(), file);
}

// A restore killed between its steps (here while the copy of the backup is
// being brought up to date, its journal hot) leaves a large staged file
// beside the database. The next start removes it, as it removes a cut-off
// backup's files, and keeps the user's files of like names, the safety copy
// and the database the restore never replaced.
TEST_F(DatabaseStart, WhatAKilledRestoreLeftIsRemovedAtTheNextStart) {
    const fs::path application = appFolder() / "quillon.db3";
    const fs::path databases = context->Engine.DatabasesFolder;
    {
        auto db = test::NewDatabase(application);
        TDBProject projects(*db);
        test::NamedProject(projects, "Current");
        auto backup = test::NewDatabase(dir / "saved.db3");
        TDBProject saved(*backup);
        test::NamedProject(saved, "FromBackup");
    }
    // Runs in a separate process. The hook fires after the Copied step, writes to the staged copy
    // (leaving it a journal) and then kills its own process with SIGKILL, so the lambda never
    // returns true.
    test::OtherProcess restore([&] {
        if (!context->Storage.OpenDatabase(application)) return false;
        TDatabaseMaintenance form(
            {port, context->Storage, context->Engine, context->Options, context->Project, {}, {}});
        form.AfterRestoreStep = [](TRestoreStep step, const fs::path& staged) {
            if (step != TRestoreStep::Copied) return;
            SqliteConnection upgrading(staged);
            upgrading.execute("create table halfway (x)");
            ::kill(::getpid(), SIGKILL);
        };
        port.answers = {true};
        form.DatabaseAction = daRestore;
        form.FormShow();
        form.Controls.Edit2 = (dir / "saved.db3").string();
        form.OKBtnClick();
        return true;
    });
    ASSERT_FALSE(restore.Started()) << "the restore was not killed";
    restore.End();
    // Names that CutOffWriteTarget maps back to quillon.db3 are what the restore staged; exactly
    // two are expected, the file and its journal.
    std::vector<std::string> staged;
    for (const auto& entry : fs::directory_iterator(appFolder()))
        if (CutOffWriteTarget(entry.path().filename().string()) == "quillon.db3")
            staged.push_back(entry.path().filename().string());
    ASSERT_EQ(staged.size(), 2u) << "the staged file and its journal";

    const fs::path backup = databases / "QuillonBackup_45658.2025-01-01.db3";
    const fs::path safety = databases / "quillonDB_before_restore-20250101-101010.db3";
    // Temporary files with their journals, as a cut-off backup and a cut-off safety copy would
    // leave them; the start must remove all four.
    const fs::path cutOff[] = {
        TemporaryFileName(backup, 77), JournalFileName(TemporaryFileName(backup, 77)),
        TemporaryFileName(safety, 5), JournalFileName(TemporaryFileName(safety, 5))};
    // Names close to the temporary-file pattern but not made by TemporaryFileName for a known
    // target, plus one for a user database; each must keep its content.
    const fs::path users[] = {appFolder() / "quillon.db3.partial",
                              appFolder() / "quillon.db3.bak",
                              appFolder() / "quillon.db3.tmp1",
                              appFolder() / "notes.db3.part5",
                              backup.string() + ".tmp",
                              backup.string() + ".tmp77",
                              databases / "QuillonBackup.db3.tmp5",
                              databases / "mine.db3.tmp5",
                              TemporaryFileName(databases / "mine.db3", 5)};
    for (const fs::path& file : cutOff)
        writeFile(file, "half");
    for (const fs::path& file : users)
        writeFile(file, "the user's");

    // The next start must record no message, remove the staged and cut-off files, keep the
    // application database's own project without the backup's, and leave one safety copy.
    ASSERT_TRUE(OpenDatabases(*context));
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    for (const std::string& name : staged)
        EXPECT_FALSE(fs::exists(appFolder() / name)) << name;
    for (const fs::path& file : cutOff)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : users)
        EXPECT_EQ(readFile(file), "the user's") << file;
    EXPECT_EQ(count("select count(*) from project where projectname = 'Current'"), 1);
    EXPECT_EQ(count("select count(*) from project where projectname = 'FromBackup'"), 0);
    onlyFileStartingWith(databases, "quillonDB_before_restore-");
}

TEST_F(DatabaseStart, AReadOnlyFolderIsToldOnceByName) {
    // Removes owner write from the app folder so the database cannot be created there.
    fs::permissions(appFolder(), fs::perms::owner_write, fs::perm_options::remove);
    {
        // The folder is denied as for any user only inside this scope.
        test::FilePermissionsEnforced asAnyUser;
        EXPECT_FALSE(OpenDatabases(*context));
    }
    // Write is given back before the ASSERTs, so a failed assertion cannot leave the folder
    // read-only.
    fs::permissions(appFolder(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], FormatText(Tx(TextId::sb_dbreadonly), {appFolder().string()}));
}

TEST_F(DatabaseStart, ADatabaseThatCannotBeOpenedStopsTheStartWithAMessage) {
    fs::create_directory(appFolder() / "quillon.db3"); // a folder where the file should be
    EXPECT_FALSE(OpenDatabases(*context));
    ASSERT_EQ(port.messages.size(), 1u);
    // rfind at position 0 checks that the message starts with the cannot-open text.
    EXPECT_EQ(port.messages[0].rfind(Tx(TextId::sb_dbcannotopen), 0), 0u) << port.messages[0];
    EXPECT_EQ(context->Storage.DBConnection, nullptr);
}

class Reconnect : public DatabaseStart {
protected:
    // Every Reconnect test starts with the application database already open.
    void SetUp() override { ASSERT_TRUE(OpenDatabases(*context)); }
};

TEST_F(Reconnect, NothingUnlessTheOptionAsks) {
    context->Options.ReconnectAtStartup = false;
    context->Options.LastDatabase = otherProgramDatabase("club.db3").string();
    // With the option off, even an existing database of this program is not connected.
    EXPECT_EQ(ReconnectDatabases(*context), TReconnectResult::Stayed);
    EXPECT_TRUE(context->ApplicationDatabaseConnected());
}

TEST_F(Reconnect, AMissingLastDatabaseIsForgotten) {
    // A LastDatabase that no longer exists is cleared, and the application database stays.
    context->Options.LastDatabase = (dir / "gone.db3").string();
    EXPECT_EQ(ReconnectDatabases(*context), TReconnectResult::Forgotten);
    EXPECT_EQ(context->Options.LastDatabase, "");
    EXPECT_TRUE(context->ApplicationDatabaseConnected());
}

TEST_F(Reconnect, TheConnectedFileUnderAnotherSpellingIsNoSecondConnection) {
    // A path through .. and . that names the same file as the open application database.
    const fs::path spelled = appFolder() / ".." / "Rodizi Quillon" / "." / "quillon.db3";
    context->Options.LastDatabase = spelled.string();
    SqliteConnection* before = context->Storage.DBConnection.get();
    EXPECT_EQ(ReconnectDatabases(*context), TReconnectResult::Stayed);
    // The pointer is unchanged, so no second connection was opened.
    EXPECT_EQ(context->Storage.DBConnection.get(), before);
}

TEST_F(Reconnect, AnotherDatabaseOfThisProgramIsConnected) {
    const fs::path club = otherProgramDatabase("club.db3");
    context->Options.LastDatabase = club.string();
    EXPECT_EQ(ReconnectDatabases(*context), TReconnectResult::Reconnected);
    EXPECT_EQ(context->ConnectedFile(), club);
    EXPECT_FALSE(context->ApplicationDatabaseConnected());
}

// Damage found before the schema steps run: the file gets nothing written,
// the application database stays, and the message says so.
TEST_F(Reconnect, ADamagedLastDatabaseIsToldAndLeftAsItIs) {
    const fs::path club = otherProgramDatabase("club.db3");
    {
        SqliteConnection db(club);
        // The block closes the file before DamageTable writes to it.
        test::InsertBoards(db, 1, 40);
    }
    test::DamageTable(club, "boardplayed");
    const std::string bytes = readFile(club);
    context->Options.LastDatabase = club.string();
    EXPECT_EQ(ReconnectDatabases(*context), TReconnectResult::Stayed);
    EXPECT_TRUE(context->ApplicationDatabaseConnected());
    EXPECT_EQ(port.messages, std::vector<std::string>{
                                 FormatText(Tx(TextId::sb_dbdamagedstay),
                                            {club.string(), context->ConnectedFile().string()})});
    // The damage is found before any schema step, so the file is unchanged.
    EXPECT_EQ(readFile(club), bytes);
}

// A SQLite file without this program's tables gives Stayed, and its bytes are unchanged.
TEST_F(Reconnect, AForeignFileIsLeftUntouched) {
    const fs::path foreign = dir / "accounts.db3";
    {
        SqliteConnection other(foreign);
        other.execute("CREATE TABLE ledger (amount INTEGER)");
        other.commit();
    }
    const std::string bytes = readFile(foreign);
    context->Options.LastDatabase = foreign.string();
    EXPECT_EQ(ReconnectDatabases(*context), TReconnectResult::Stayed);
    EXPECT_TRUE(context->ApplicationDatabaseConnected());
    EXPECT_EQ(readFile(foreign), bytes);
}

} // namespace
} // namespace rq
