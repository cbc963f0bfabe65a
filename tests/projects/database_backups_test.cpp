#include "engine/atomic_file.h"
#include "engine/sha256.h"
#include "engine/temporary_files.h"
#include "projects/backup_record.h"
#include "projects/database_backups.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/database_file_names.h"
#include "storage/db_project.h"
#include "storage/sqlite_connection.h"
#include "storage/storage_test_support.h"
#include "support/child_process.h"
#include "support/file_permissions_enforced.h"
#include "support/full_disk.h"
#include "support/immutable_file.h"
#include "support/read_only_folder.h"
#include "support/small_file_system.h"
#include "support/taken_while_copied.h"
#include "support/test_paths.h"
#include "support/written_on.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

namespace rq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class AutomaticBackups : public ::testing::Test {
protected:
    AutomaticBackups() {
        fs::create_directories(appFolder);
        fs::create_directories(databases);
        db = test::NewDatabase(ApplicationDatabasePath(appFolder));
    }

    TDatabaseBackups backups() {
        return TDatabaseBackups(options, appFolder, databases, [this] { return today; });
    }
    void exitProgram() { backups().BackupApplicationDBs(*db); }

    // The backups from now on in a new folder under `folder`.
    void backupFolderIn(const test::TempDir& folder) {
        databases = folder / "databases";
        fs::create_directories(databases);
    }
    // The same, with a record that knows no backup yet.
    void freshBackupsIn(const test::TempDir& folder) {
        backupFolderIn(folder);
        fs::remove(BackupRecordPath(appFolder));
    }
    // The program's own backup, made at an exit on `day` (the options as
    // they are kept, none rotated away meanwhile).
    fs::path backupMadeOn(sys_days day) {
        const TProgramOptions kept = options;
        const sys_days now = today;
        today = day;
        options.AutomaticBackups = true;
        options.BackupFrequency = 0;
        options.BackupRotate = 1000;
        EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
        today = now;
        options = kept;
        return databases / AutomaticBackupFileName(day);
    }
    static std::string readText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        for (const fs::path& file : backups().AutomaticBackupList())
            names.push_back(file.filename().string());
        return names;
    }

    test::TempDir dir;
    // Underscores and "deals.db3" in folder names must not matter.
    fs::path appFolder = dir / "app_data";
    fs::path databases = dir.path() / "my_deals.db3" / "data_bases";
    std::unique_ptr<SqliteConnection> db;
    TProgramOptions options;
    sys_days today = 2025y / 1 / 1;
};

TEST_F(AutomaticBackups, OneBackupOnTheFirstExitOfTheDay) {
    options.BackupRotate = 5;
    exitProgram();
    EXPECT_EQ(listed(), std::vector<std::string>{"QuillonBackup_45658.2025-01-01.db3"});
    SqliteConnection copy(databases / "QuillonBackup_45658.2025-01-01.db3");
    EXPECT_EQ(test::CountOf(copy, "select count(*) from deltaDB"), 1);

    exitProgram();
    EXPECT_EQ(listed().size(), 1u);
    today += days{1};
    options.BackupFrequency = 0;
    exitProgram();
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(AutomaticBackups, WeeklyBackupAfterSevenDays) {
    options.BackupRotate = 5;
    backupMadeOn(today - days{6});
    exitProgram();
    EXPECT_EQ(listed().size(), 1u);
    today += days{1};
    exitProgram();
    EXPECT_EQ(listed().back(), AutomaticBackupFileName(today));
}

TEST_F(AutomaticBackups, RotationKeepsTheNewestEvenWithBackupsOff) {
    options.AutomaticBackups = false;
    options.BackupRotate = 3;
    std::vector<fs::path> twins;
    for (int age = 5; age >= 1; --age) {
        twins.push_back(DealsTwinName(backupMadeOn(today - days{age})));
        std::ofstream(twins.back()) << "twin";
    }
    exitProgram();
    EXPECT_EQ(listed(), (std::vector<std::string>{AutomaticBackupFileName(today - days{3}),
                                                  AutomaticBackupFileName(today - days{2}),
                                                  AutomaticBackupFileName(today - days{1})}));
    // Twins as older versions left them beside their backups are no
    // backups of the program's: neither counted nor touched.
    for (const fs::path& twin : twins)
        EXPECT_EQ(readText(twin), "twin") << twin;

    options.BackupRotate = 0;
    exitProgram();
    EXPECT_EQ(options.BackupRotate, 1);
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today - days{1})});
}

// Twins of an older layout may hold boards, and files of the user's may have
// any name: the program neither counts, moves, renames nor deletes them.
TEST_F(AutomaticBackups, TwinsAndOtherFilesAreLeftAlone) {
    options.BackupRotate = 1;
    const fs::path backup = backupMadeOn(today - days{2});
    const fs::path twin = DealsTwinName(backup);
    std::ofstream(twin) << "65 boards";
    const fs::path users[] = {databases / "QuillonBackup_my deals.db3",
                              databases / "QuillonBackup_deals.db3", databases / "quillon.db3"};
    for (const fs::path& file : users)
        std::ofstream(file) << "the user's";
    fs::create_directory(databases / "QuillonBackup_1.db3");
    const std::vector<std::string> before = test::NamesIn(databases);
    EXPECT_EQ(listed(), std::vector<std::string>{backup.filename().string()});
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotDue);
    EXPECT_EQ(test::NamesIn(databases), before);
    EXPECT_EQ(readText(twin), "65 boards");
    for (const fs::path& file : users)
        EXPECT_EQ(readText(file), "the user's") << file;
}

TEST_F(AutomaticBackups, AnotherDatabaseGetsNoBackupAndNoRotation) {
    options.BackupRotate = 1;
    backupMadeOn(today - days{40});
    backupMadeOn(today - days{30});
    auto other = test::NewDatabase(dir / "other.db3");
    backups().BackupApplicationDBs(*other);
    EXPECT_EQ(listed().size(), 2u);

    // The application database under another spelling is still itself.
    SqliteConnection sameFile(appFolder / ".." / "app_data" / "quillon.db3");
    backups().BackupApplicationDBs(sameFile);
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
}

// The program makes no links, folders or pipes: one under a backup's name or
// its twin's is the user's. It is neither followed, dated, moved nor deleted;
// under today's name it is left as it is, and today's backup takes the next
// name free (nothing is told), and so does a plain file under today's name
// that the record does not hold. The rotation (one kept) goes on with the
// program's backups.
TEST_F(AutomaticBackups, LinksFoldersAndPipesUnderBackupNamesAreLeftAlone) {
    options.BackupRotate = 1;
    options.BackupFrequency = 0;
    const fs::path usersFile = dir / "users.db3";
    test::NewDatabase(usersFile);
    const std::string usersBytes = readText(usersFile);
    const fs::path nowhere = dir / "nowhere.db3";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } takers[] = {
        {"a link to the user's file",
         [&](const fs::path& todays) { fs::create_symlink(usersFile, todays); }},
        {"a link to no file", [&](const fs::path& todays) { fs::create_symlink(nowhere, todays); }},
        {"a folder", [&](const fs::path& todays) { fs::create_directory(todays); }},
        {"a copy of the user's written the day before",
         [&](const fs::path& todays) {
             fs::copy_file(usersFile, todays);
             ASSERT_TRUE(test::SetWrittenOn(todays, today - days{1}));
         }},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.what);
        test::TempDir folder;
        backupFolderIn(folder);
        const fs::path old = backupMadeOn(today - days{10});
        const fs::path linked = databases / AutomaticBackupFileName(today - days{5});
        fs::create_symlink(usersFile, linked);
        const fs::path twins[] = {DealsTwinName(old), DealsTwinName(linked)};
        ASSERT_EQ(::mkfifo(twins[0].c_str(), 0644), 0);
        fs::create_directory(twins[1]);
        const fs::path todays = databases / AutomaticBackupFileName(today);
        taker.make(todays);

        std::string failure;
        std::string notes;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes), TBackupOutcome::Made);
        EXPECT_EQ(failure, "");
        EXPECT_EQ(notes, "");
        const std::string made = AutomaticBackupFileName(today, 2);
        EXPECT_EQ(listed(), std::vector<std::string>{made});
        std::vector<std::string> left = {todays.filename().string(), made,
                                         linked.filename().string(), twins[0].filename().string(),
                                         twins[1].filename().string()};
        std::sort(left.begin(), left.end());
        EXPECT_EQ(test::NamesIn(databases), left);
        EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere))) << "written through the link";
        EXPECT_EQ(readText(usersFile), usersBytes);
        if (fs::is_regular_file(fs::symlink_status(todays))) {
            EXPECT_EQ(readText(todays), usersBytes);
        }
        EXPECT_TRUE(fs::is_symlink(linked));
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(twins[0])));
        EXPECT_TRUE(fs::is_directory(twins[1]));
        // Today's backup is made.
        EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotDue);
    }
}

// A backup was due and none was made, because the backup folder is full or
// the database failed its check: the exit deletes no older backup.
TEST_F(AutomaticBackups, ABackupDueAndNotMadeDeletesNone) {
    options.BackupRotate = 1;
    const fs::path older = backupMadeOn(today - days{20});
    const fs::path newer = backupMadeOn(today - days{10});
    const std::vector<std::string> both = {older.filename().string(), newer.filename().string()};
    std::string failure;
    {
        test::FullDisk full(databases);
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::Failed);
    }
    EXPECT_EQ(failure, FormatText(Tx(TextId::sb_dbdiskfull), {databases.string()}));
    EXPECT_EQ(listed(), both);
    // Nothing half-written is left behind.
    EXPECT_EQ(test::NamesIn(databases), both);

    test::InsertBoards(*db, 1, 40);
    db->close();
    test::DamageTable(ApplicationDatabasePath(appFolder), "boardplayed");
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotChecked);
    EXPECT_EQ(listed(), both);
}

// Names of the program's form that it never wrote: dated after today (a
// clock set wrong once, far ahead or ten days), before today (a backup
// brought back from another computer), or with a day number that is not
// their date. None stops the backups or is rotated: today's backup is made
// as if they were not there, the rotation (one kept) counts only the real
// backups, and they and their twins are left as they are, exit after exit.
TEST_F(AutomaticBackups, NamesOfTheProgramsFormItNeverWroteAreNoBackups) {
    options.BackupRotate = 1;
    const struct {
        std::string name;
        bool datesNothing; // by its name alone
    } strangers[] = {
        {AutomaticBackupFileName(sys_days{2099y / 11 / 13}), true},
        {AutomaticBackupFileName(today + days{10}), true},
        {AutomaticBackupFileName(today + days{1}), true},
        {AutomaticBackupFileName(today - days{3}), false},
        {AutomaticBackupFileName(today - days{20}), false},
        {"QuillonBackup_73000.2099-11-13.db3", true},
        {"QuillonBackup_99999.2024-10-11.db3", true},
        {"QuillonBackup_45647.2024-12-22.db3", true}, // ten days ago, but 45647 is the day before
    };
    for (const auto& [name, datesNothing] : strangers) {
        SCOPED_TRACE(name);
        test::TempDir folder;
        backupFolderIn(folder);
        const fs::path real = backupMadeOn(today - days{10});
        const fs::path stranger = databases / name;
        test::NewDatabase(stranger);
        const fs::path twin = DealsTwinName(stranger);
        std::ofstream(twin) << "65 boards";
        const std::string bytes = readText(stranger);

        EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
        EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
        EXPECT_FALSE(fs::exists(real)) << "rotated: today's backup took its place";
        EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotDue);
        EXPECT_EQ(readText(stranger), bytes);
        EXPECT_EQ(readText(twin), "65 boards");
        if (datesNothing) {
            EXPECT_TRUE(backups().CheckBackupDate(stranger));
        }
    }
}

// A file under today's backup name that the record does not hold is left as
// it is, whatever its times: written before its day, on it or after, or one
// that kept an older date. It may be the user's, or a backup of the
// program's that a record lost or brought back from an older copy no longer
// holds: it is neither dated nor rotated, its twin stays, nothing blames
// the user, and the backup due that day takes the next name free.
TEST_F(AutomaticBackups, AFileUnderTodaysNameTheRecordDoesNotHoldStaysAsItIs) {
    options.BackupFrequency = 0;
    const fs::path other = dir / "other.db3";
    test::NewDatabase(other);
    const struct {
        const char* what;
        seconds sinceItsDay;
    } cases[] = {
        {"written the evening before", seconds{-1}},
        {"an older file that kept its date", -days{40}},
        {"written as its day began", seconds{0}},
        {"written on its day", hours{15}},
        {"written days later", days{3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        backupFolderIn(folder);
        const fs::path file = databases / AutomaticBackupFileName(today);
        const fs::path twin = DealsTwinName(file);
        fs::copy_file(other, file);
        std::ofstream(twin) << "65 boards";
        for (const fs::path& written : {file, twin})
            ASSERT_TRUE(test::SetWrittenOn(written, today, c.sinceItsDay));
        const std::string bytes = readText(file);

        std::string failure;
        std::string notes;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes), TBackupOutcome::Made);
        EXPECT_EQ(failure + notes, "");
        EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today, 2)});
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes), TBackupOutcome::NotDue);
        EXPECT_EQ(readText(file), bytes);
        EXPECT_EQ(readText(twin), "65 boards");
    }
}

// A file of the user's, a link or a folder takes today's name while the
// backup is copied (a big database takes seconds): it is neither replaced
// nor followed, the name taken is told, the older backup stays and nothing
// of the copy is left behind.
TEST_F(AutomaticBackups, ANameTakenWhileTheBackupIsCopiedIsLeftAsItIs) {
    options.BackupRotate = 1;
    options.BackupFrequency = 0;
    const fs::path usersFile = dir / "users.db3";
    const std::string usersBytes = "the user's";
    std::ofstream(usersFile, std::ios::binary) << usersBytes;
    const fs::path old = backupMadeOn(today - days{10});
    const fs::path todays = databases / AutomaticBackupFileName(today);
    const fs::path nowhere = dir / "nowhere.db3";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> take;
        std::function<void()> expectKept;
    } takers[] = {
        {"a copy of the user's file", [&](const fs::path& name) { fs::copy_file(usersFile, name); },
         [&] { EXPECT_EQ(readText(todays), usersBytes); }},
        {"a link to the user's file",
         [&](const fs::path& name) { fs::create_symlink(usersFile, name); },
         [&] { EXPECT_TRUE(fs::is_symlink(todays)); }},
        {"a link to no file", [&](const fs::path& name) { fs::create_symlink(nowhere, name); },
         [&] {
             EXPECT_TRUE(fs::is_symlink(todays));
             EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere))) << "written through the link";
         }},
        {"a folder", [&](const fs::path& name) { fs::create_directory(name); },
         [&] { EXPECT_TRUE(fs::is_empty(todays)); }},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.what);
        std::string failure;
        {
            const test::TakenWhileCopied taken(
                [&](const std::string& name) { return name == todays.filename(); }, taker.take);
            EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::Failed);
            EXPECT_EQ(taken.Taken(), todays);
        }
        EXPECT_EQ(failure, FormatText(Tx(TextId::sb_backupnametaken), {todays.string()}));
        taker.expectKept();
        EXPECT_EQ(readText(usersFile), usersBytes);
        EXPECT_EQ(listed(), std::vector<std::string>{old.filename().string()});
        EXPECT_EQ(test::NamesIn(databases),
                  (std::vector<std::string>{old.filename().string(), todays.filename().string()}));
        fs::remove(todays);
    }
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(listed(), std::vector<std::string>{todays.filename().string()});
}

// A good backup of ten days ago is the only one, and the database has gone
// bad: the exit makes no backup of it and keeps the good one.
TEST_F(AutomaticBackups, ADamagedDatabaseIsNotBackedUpAndTheGoodBackupStays) {
    const fs::path good = backupMadeOn(today - days{10});
    test::InsertBoards(*db, 1, 40);
    db->close();
    test::DamageTable(ApplicationDatabasePath(appFolder), "boardplayed");
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotChecked);
    EXPECT_EQ(listed(), std::vector<std::string>{good.filename().string()});
}

// A backup of the program's that went bad on the disk (its bytes changed
// beneath the file system) is no reason to delete the good older one.
TEST_F(AutomaticBackups, RotationKeepsTheNewestBackupThatPassesItsCheck) {
    const fs::path good = backupMadeOn(today - days{10});
    const fs::path bad = databases / AutomaticBackupFileName(today - days{3});
    std::ofstream(bad) << "not a database at all";
    TBackupRecord record(BackupRecordPath(appFolder));
    std::string error;
    ASSERT_TRUE(record.Load(error)) << error;
    ASSERT_TRUE(record.Add(bad));
    ASSERT_TRUE(record.Save(error)) << error;
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotDue);
    EXPECT_EQ(listed(), (std::vector<std::string>{good.filename().string(),
                                                  AutomaticBackupFileName(today - days{3})}));

    // Once a newer checked backup exists, the older one may go.
    today += days{4};
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
}

// The empty database made after damage is not backed up (its backup would
// rotate the good ones away) until the user works in it.
TEST_F(AutomaticBackups, ADatabaseMadeAfterDamageWaitsForTheUsersWork) {
    const fs::path good = backupMadeOn(today - days{10});
    MarkMadeAfterDamage(*db, appFolder / "quillon-damaged-20250101-100000.db3");
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Paused);
    EXPECT_EQ(listed(), std::vector<std::string>{good.filename().string()});

    // The copy an import left without a name when it was cut off is no work,
    // boards and all.
    TDBProject projects(*db);
    projects.InsertStaged();
    test::InsertBoards(*db, projects.GetProjectId(), 3);
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Paused);
    EXPECT_EQ(listed(), std::vector<std::string>{good.filename().string()});

    test::NamedProject(projects, "Weak twos");
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
    EXPECT_EQ(projects.GetSetting("database", "madeafterdamage", "none"), "none");
}

// A cut-off copy leaves its temporary file and journal; the clean-up takes
// exactly the names the program makes, and only for its own databases.
TEST_F(AutomaticBackups, WhatCutOffCopiesLeftIsRemovedAndNothingElse) {
    const std::string backup = AutomaticBackupFileName(today);
    const std::string safety = SafetyCopyFileName("20250101-101010");
    const auto temporary = [](const fs::path& file, std::uint32_t n) {
        return TemporaryFileName(file, n);
    };
    const auto staged = [](const fs::path& file, std::uint32_t n) {
        return StagedFileName(file, n);
    };
    const auto journal = [](const fs::path& file) { return JournalFileName(file); };
    const fs::path application = ApplicationDatabasePath(appFolder);
    const struct {
        fs::path file;
        bool removed;
    } cases[] = {
        {temporary(databases / backup, 1234), true},
        {journal(temporary(databases / backup, 1234)), true},
        {temporary(databases / safety, 77), true},
        {journal(temporary(databases / safety, 77)), true},
        {staged(databases / safety, 5), true},
        {journal(temporary(databases / backup, 9)), true}, // its file is gone
        {temporary(databases / AutomaticBackupFileName(today, 2), 12), true},
        {staged(application, 4242), true},
        {journal(staged(application, 4242)), true},
        {temporary(staged(application, 7), 8), true},
        {temporary(application, 5), true},
        // The user's files, and the journals of databases that are there.
        {databases / backup, false},
        {databases / safety, false},
        {databases / (backup + "-journal"), false},
        {databases / "quillon.db3-journal", false},
        {temporary(databases / "QuillonBackup_mine.db3", 3), false},
        {temporary(DealsTwinName(databases / backup), 3), false},
        {temporary(databases / "quillonDB_before_restore.db3", 3), false},
        {databases / (backup + ".tmp1234"), false},
        {databases / (backup + ".tmp"), false},
        {databases / "QuillonBackup_mine.db3.tmp3", false},
        {databases / "notes.db3.tmp5", false},
        {staged(databases / "quillon.db3", 3), false},
        {appFolder / "quillon.db3-journal", false},
        {appFolder / "quillon.db3.tmp1", false},
        {appFolder / "quillon.db3.tmp0012", false},
        {appFolder / "quillon.db3.tmp12345678901234567890123", false},
        {appFolder / "quillon.db3.part4242", false},
        {appFolder / "quillon.db3.partial", false},
        {temporary(application, 12).string() + ".bak", false},
        {appFolder / "Quillon.db3.rodizi-quillon-part-00000005", false},
        {appFolder / "quillon.db3.rodizi-quillon-part-0000000A", false},
        {appFolder / "quillon.db3.rodizi-quillon-part-000000005", false},
        {staged(appFolder / "other.db3", 5), false},
        {temporary(appFolder / backup, 6), false},
    };
    for (const auto& c : cases)
        std::ofstream(c.file) << "bytes";
    RemoveCutOffCopies(appFolder, databases);
    for (const auto& c : cases)
        EXPECT_NE(fs::exists(c.file), c.removed) << c.file;
    EXPECT_TRUE(fs::exists(application));
}

// Files of the user's named like backups, one made by hand and one the user
// renamed, with one backup kept: neither is read for a date nor deleted, the
// new backup is made and only the program's own older backup goes.
TEST_F(AutomaticBackups, FilesOfTheUsersAreNeitherDatedNorRotated) {
    today = 2026y / 10 / 20;
    const fs::path own = backupMadeOn(sys_days{2026y / 10 / 1});
    const fs::path users[] = {databases / "QuillonBackup_mine.db3",
                              databases /
                                  "QuillonBackup_46310.2026-10-11 before the club final.db3",
                              databases / "QuillonBackup_46312.2026-10-13.db3.bak"};
    for (const fs::path& file : users)
        std::ofstream(file) << "the user's";
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
    EXPECT_FALSE(fs::exists(own));
    for (const fs::path& file : users)
        EXPECT_EQ(readText(file), "the user's") << file;

    // Only a backup is read for a date: one of today stops the next.
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotDue);
}

// The record of the backups is what makes a file the program's backup:
// where it cannot be read, nothing is made that could not be recorded and
// nothing is deleted; where the new backup cannot be recorded, it is taken
// back. Each is told with the record's trouble, and every backup stays.
TEST_F(AutomaticBackups, ABackupIsMadeAndRotatedOnlyWithItsRecord) {
    options.BackupRotate = 1;
    options.BackupFrequency = 0;
    const fs::path old = backupMadeOn(today - days{10});
    const fs::path recordFile = BackupRecordPath(appFolder);
    const std::string recordText = readText(recordFile);
    std::string failure;
    {
        ::chmod(recordFile.c_str(), 0);
        test::FilePermissionsEnforced asAnyUser;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::Failed);
    }
    ::chmod(recordFile.c_str(), 0600);
    EXPECT_EQ(failure, FormatText(Tx(TextId::sb_filenotused),
                                  {recordFile.string(), std::generic_category().message(EACCES)}));
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{old.filename().string()});

    {
        const test::ReadOnlyFolder readOnly(appFolder);
        test::FilePermissionsEnforced asAnyUser;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::Failed);
    }
    EXPECT_EQ(failure, FormatText(Tx(TextId::sb_dbreadonly), {appFolder.string()}));
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{old.filename().string()});
    EXPECT_EQ(readText(recordFile), recordText);

    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{AutomaticBackupFileName(today)});
}

// The record is read back whatever the backup folder is called (tabs, line
// breaks and "%" in its name, blanks at its ends, which an edit's blanks at
// the end of a line are not). A line it cannot read, as an edit of the
// user's leaves it, names no backup and takes none of the others along: it
// is told, and kept as it is until the user removes it.
TEST_F(AutomaticBackups, TheRecordHoldsFoldersOfAnyNameAndKeepsWhatItCannotRead) {
    options.BackupRotate = 1;
    databases = dir / " odd\tname %41\nof a\rfolder% ";
    fs::create_directories(databases);
    const fs::path old = backupMadeOn(today - days{10});
    const fs::path recordFile = BackupRecordPath(appFolder);
    const std::string unreadable[] = {"QuillonBackup_45640.2024-12-14.db3\t1\t2",
                                      old.filename().string() +
                                          "\tno inode\t0\t0\t0\t0\t0\t/a/folder"};
    std::ofstream(recordFile, std::ios::app) << "\n" << unreadable[0] << "\n" << unreadable[1];
    EXPECT_EQ(listed(), std::vector<std::string>{old.filename().string()});
    std::string unreadLines;
    EXPECT_EQ(backups().BackupApplicationDBs(*db, nullptr, &unreadLines), TBackupOutcome::Made);
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{AutomaticBackupFileName(today)});
    // Written again, the record holds them right after its heading.
    EXPECT_EQ(unreadLines,
              FormatText(Tx(TextId::sb_backuprecordlines), {recordFile.string(), "2", "2"}));
    const std::string text = readText(recordFile);
    for (const std::string& line : unreadable)
        EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line;
}

// The name of a case: the `name` of its parameter.
constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

// The record as an editor, a sort or a sync tool on a shared drive leaves
// it: with Windows line ends, also in its body only, a byte-order mark,
// blanks and tabs at the ends of its lines, saved as UTF-16 with its mark
// (an editor's "Unicode", either byte order), its lines in the reverse
// order, or blank lines put in. It is the same record: its backups stay the program's and in the
// order they were made (the exit after the edit tells nothing and makes
// nothing), and daily, two kept, the folder holds the two newest, whichever
// form each exit finds.
struct TRecordEdit {
    const char* name;
    std::string (*edit)(const std::string& text);
};

void PrintTo(const TRecordEdit& c, std::ostream* out) {
    *out << c.name;
}

// `text` with Windows line ends from `from` on.
std::string WithWindowsLineEnds(const std::string& text, std::size_t from = 0) {
    std::string edited = text.substr(0, from);
    for (const char c : text.substr(from))
        edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return edited;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// `text` (ASCII) as UTF-16 with its byte-order mark.
std::string AsUtf16(const std::string& text, bool bigEndian) {
    std::string wide = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        EXPECT_GE(c, 0) << "not ASCII";
        wide += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return wide;
}

// The lines of `text` each with `end` added.
std::string WithLineEnds(const std::string& text, const std::string& end) {
    std::string edited;
    for (const char c : text)
        edited += c == '\n' ? end + "\n" : std::string(1, c);
    return edited;
}

// `text` with the lines after its first (the heading) in the reverse order.
std::string WithBodyReversed(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::reverse(lines.begin() + 1, lines.end());
    std::string edited;
    for (const std::string& line : lines)
        edited += line + "\n";
    return edited;
}

class RecordEditedElsewhere : public AutomaticBackups,
                              public testing::WithParamInterface<TRecordEdit> {};

TEST_P(RecordEditedElsewhere, IsTheSameRecord) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    const fs::path recordFile = BackupRecordPath(appFolder);
    const sys_days first = today;
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE(day);
        today = first + days{day};
        std::string failure;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::Made) << failure;
        const std::string edited = GetParam().edit(readText(recordFile));
        std::ofstream(recordFile, std::ios::binary | std::ios::trunc) << edited;
        std::string notes;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes), TBackupOutcome::NotDue)
            << failure;
        EXPECT_EQ(notes, "");
    }
    const std::vector<std::string> lastTwo = {AutomaticBackupFileName(first + days{2}),
                                              AutomaticBackupFileName(first + days{3})};
    EXPECT_EQ(test::NamesIn(databases), lastTwo);
    EXPECT_EQ(listed(), lastTwo);
}

INSTANTIATE_TEST_SUITE_P(
    AutomaticBackups, RecordEditedElsewhere,
    testing::Values(TRecordEdit{"WindowsLineEnds",
                                [](const std::string& text) { return WithWindowsLineEnds(text); }},
                    TRecordEdit{"WindowsLineEndsInItsBodyOnly",
                                [](const std::string& text) {
                                    return WithWindowsLineEnds(text, text.find('\n') + 1);
                                }},
                    TRecordEdit{
                        "AByteOrderMark",
                        [](const std::string& text) { return std::string(kByteOrderMark) + text; }},
                    TRecordEdit{"AByteOrderMarkAndWindowsLineEnds",
                                [](const std::string& text) {
                                    return std::string(kByteOrderMark) + WithWindowsLineEnds(text);
                                }},
                    TRecordEdit{"BlanksAndTabsAtTheEndsOfLines",
                                [](const std::string& text) { return WithLineEnds(text, " \t "); }},
                    TRecordEdit{"BlanksAtTheEndsOfLinesAndWindowsLineEnds",
                                [](const std::string& text) {
                                    return WithWindowsLineEnds(WithLineEnds(text, "  "));
                                }},
                    TRecordEdit{"Utf16LittleEndian",
                                [](const std::string& text) { return AsUtf16(text, false); }},
                    TRecordEdit{"Utf16BigEndianWithWindowsLineEnds",
                                [](const std::string& text) {
                                    return AsUtf16(WithWindowsLineEnds(text), true);
                                }},
                    TRecordEdit{"LinesReversed", WithBodyReversed},
                    TRecordEdit{"BlankLines",
                                [](const std::string& text) {
                                    // Before the heading, between the lines and after them.
                                    std::string edited = "\n \t\n";
                                    for (const char c : text)
                                        edited += c == '\n' ? std::string("\n\n\t \n")
                                                            : std::string(1, c);
                                    return edited;
                                }}),
    caseName);

// Weekly: the backup made last dates the next, whatever its line's place in
// the record (lines sorted the other way by an editor) and its date's: one
// made a day ago makes none due, one made eight days ago before it does not.
TEST_F(AutomaticBackups, TheBackupMadeLastDatesTheNextWhereverItsLine) {
    options.BackupRotate = 5;
    backupMadeOn(today - days{8});
    const fs::path last = backupMadeOn(today - days{1});
    const fs::path recordFile = BackupRecordPath(appFolder);
    const std::string reversed = WithBodyReversed(readText(recordFile));
    std::ofstream(recordFile, std::ios::binary | std::ios::trunc) << reversed;
    ASSERT_EQ(options.BackupFrequency, 1);
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotDue);
    EXPECT_EQ(listed(), (std::vector<std::string>{AutomaticBackupFileName(today - days{8}),
                                                  last.filename().string()}));
    today += days{6};
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
}

// A record whose heading does not read (an edit of the user's) may list any
// backup: it is told with its cause where a backup was due (daily, the last
// made the day before), left byte for byte as it is, and nothing is made or
// deleted, exit after exit (with automatic backups off none is due, and
// the rotation stops without a word). Mended, it is the same record.
TEST_F(AutomaticBackups, ARecordWhoseHeadingDoesNotReadIsKeptAndDeletesNothing) {
    options.BackupFrequency = 0;
    options.BackupRotate = 1000;
    backupMadeOn(today - days{2});
    backupMadeOn(today - days{1});
    options.BackupRotate = 1;
    const fs::path recordFile = BackupRecordPath(appFolder);
    const std::string text = readText(recordFile);
    const std::string edited = "Rodizi Quillon's backups" + text.substr(text.find('\n'));
    std::ofstream(recordFile, std::ios::binary | std::ios::trunc) << edited;
    const std::vector<std::string> before = test::NamesIn(databases);
    for (const bool automatic : {true, true, false}) {
        options.AutomaticBackups = automatic;
        std::string failure;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure),
                  automatic ? TBackupOutcome::Failed : TBackupOutcome::NotDue);
        EXPECT_EQ(failure,
                  automatic ? FormatText(Tx(TextId::sb_backuprecordunread),
                                         {recordFile.string(), "Rodizi Quillon automatic backups"})
                            : "");
        EXPECT_EQ(test::NamesIn(databases), before);
        EXPECT_EQ(readText(recordFile), edited);
    }

    options.AutomaticBackups = true;
    std::ofstream(recordFile, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{AutomaticBackupFileName(today)});
}

// A record that cannot be read (its heading edited, or the file not to be
// read at all) says that the backup could not be made only on a day one was
// due: weekly, on the six days after the last backup it still lists
// nothing is told, nor made or deleted; on the seventh the failure is told.
// A record whose bytes cannot be read lists nothing: a backup counts as due.
TEST_F(AutomaticBackups, ARecordThatCannotBeReadIsToldOnlyWhereABackupWasDue) {
    options.BackupRotate = 1;
    const fs::path last = backupMadeOn(today);
    const fs::path recordFile = BackupRecordPath(appFolder);
    const std::string text = readText(recordFile);
    std::ofstream(recordFile, std::ios::binary | std::ios::trunc)
        << "Rodizi Quillon's backups" << text.substr(text.find('\n'));
    const std::string unread =
        FormatText(Tx(TextId::sb_backuprecordunread),
                   {recordFile.string(), "Rodizi Quillon automatic backups"});
    const sys_days first = today;
    for (int day = 0; day <= 7; ++day) {
        SCOPED_TRACE(day);
        today = first + days{day};
        std::string failure;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure),
                  day < 7 ? TBackupOutcome::NotDue : TBackupOutcome::Failed);
        EXPECT_EQ(failure, day < 7 ? "" : unread);
        EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{last.filename().string()});
    }

    ::chmod(recordFile.c_str(), 0);
    test::FilePermissionsEnforced asAnyUser;
    today = first + days{1};
    std::string failure;
    EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::Failed);
    EXPECT_EQ(failure, FormatText(Tx(TextId::sb_filenotused),
                                  {recordFile.string(), std::generic_category().message(EACCES)}));
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{last.filename().string()});
}

// The backups made in a backup folder the user has left are neither counted
// nor rotated in the new one, and still the program's when the user goes
// back to it.
TEST_F(AutomaticBackups, BackupsOfAnotherFolderWaitForItsReturn) {
    options.BackupRotate = 1;
    const fs::path first = databases;
    const fs::path old = backupMadeOn(today - days{20});
    databases = dir / "elsewhere";
    fs::create_directories(databases);
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_TRUE(fs::exists(old));

    databases = first;
    EXPECT_EQ(listed(), std::vector<std::string>{old.filename().string()});
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{AutomaticBackupFileName(today)});
    EXPECT_EQ(test::NamesIn(dir / "elsewhere"),
              std::vector<std::string>{AutomaticBackupFileName(today)});
}

// What changes none of a backup's bytes, done to each backup after the exit
// that made it: a change of the folder's permissions or owner, a link of the
// user's elsewhere, a nightly archive job that reads it and puts its access
// time back, a tag, the backup copied back over itself with its times. Each
// stays the program's: daily, two are kept and the older go; weekly, the
// backup of the day before makes none due.
struct TNoByteChanged {
    const char* name;
    // Done to `backup`, putting anything of the user's in `elsewhere`; false
    // where this file system allows it not.
    std::function<bool(const fs::path& backup, const fs::path& elsewhere)> change;
    std::size_t leftElsewhere; // files of the user's there at the end
};

void PrintTo(const TNoByteChanged& c, std::ostream* out) {
    *out << c.name;
}

class WhatChangesNoByte : public AutomaticBackups,
                          public testing::WithParamInterface<TNoByteChanged> {};

TEST_P(WhatChangesNoByte, LeavesTheBackupTheProgramsToRotate) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    const sys_days first = today;
    for (int day = 0; day < 4; ++day) {
        today = first + days{day};
        EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
        if (!GetParam().change(databases / AutomaticBackupFileName(today), elsewhere))
            GTEST_SKIP() << "this file system does not allow it";
    }
    const std::vector<std::string> lastTwo = {AutomaticBackupFileName(first + days{2}),
                                              AutomaticBackupFileName(first + days{3})};
    EXPECT_EQ(test::NamesIn(databases), lastTwo);
    EXPECT_EQ(listed(), lastTwo);

    options.BackupFrequency = 1;
    today += days{1};
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotDue);
    EXPECT_EQ(test::NamesIn(databases), lastTwo);
    EXPECT_EQ(test::NamesIn(elsewhere).size(), GetParam().leftElsewhere);
}

INSTANTIATE_TEST_SUITE_P(
    AutomaticBackups, WhatChangesNoByte,
    testing::Values(TNoByteChanged{"ItsMode",
                                   [](const fs::path& backup, const fs::path&) {
                                       return ::chmod(backup.c_str(), 0640) == 0;
                                   },
                                   0},
                    TNoByteChanged{"ItsOwnerAndGroupSetAgain",
                                   [](const fs::path& backup, const fs::path&) {
                                       return ::chown(backup.c_str(), ::getuid(), ::getgid()) == 0;
                                   },
                                   0},
                    TNoByteChanged{"ALinkOfTheUsersElsewhere",
                                   [](const fs::path& backup, const fs::path& elsewhere) {
                                       const fs::path link = elsewhere / backup.filename();
                                       return ::link(backup.c_str(), link.c_str()) == 0;
                                   },
                                   4},
                    TNoByteChanged{"ItsAccessTime",
                                   [](const fs::path& backup, const fs::path&) {
                                       const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
                                       return ::utimensat(AT_FDCWD, backup.c_str(), times, 0) == 0;
                                   },
                                   0},
                    TNoByteChanged{"ReadAndItsTimesPutBack",
                                   [](const fs::path& backup, const fs::path&) {
                                       struct stat before {};
                                       if (::stat(backup.c_str(), &before) != 0) return false;
                                       std::ifstream(backup, std::ios::binary).ignore(1 << 30);
                                       const timespec times[2] = {before.st_atim, before.st_mtim};
                                       return ::utimensat(AT_FDCWD, backup.c_str(), times, 0) == 0;
                                   },
                                   0},
                    TNoByteChanged{"AnExtendedAttribute",
                                   [](const fs::path& backup, const fs::path&) {
                                       return ::setxattr(backup.c_str(), "user.checked", "yes", 3,
                                                         0) == 0;
                                   },
                                   0},
                    TNoByteChanged{"CopiedBackOverItselfWithItsTimes",
                                   [](const fs::path& backup, const fs::path& elsewhere) {
                                       struct stat made {};
                                       if (::stat(backup.c_str(), &made) != 0) return false;
                                       const fs::path aside = elsewhere / "aside.db3";
                                       fs::copy_file(backup, aside,
                                                     fs::copy_options::overwrite_existing);
                                       fs::copy_file(aside, backup,
                                                     fs::copy_options::overwrite_existing);
                                       const timespec times[2] = {made.st_atim, made.st_mtim};
                                       return ::utimensat(AT_FDCWD, backup.c_str(), times, 0) == 0;
                                   },
                                   1}),
    caseName);

// As `mv` to another file system moves a file, and `cp -a` copies one: a
// new file with the bytes and times of the first.
void CopyWithItsTimes(const fs::path& from, const fs::path& to) {
    struct stat status {};
    ASSERT_EQ(::stat(from.c_str(), &status), 0);
    fs::copy_file(from, to);
    const timespec times[2] = {status.st_atim, status.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, to.c_str(), times, 0), 0);
}

// The names of the files the backups' bytes are read from while it lives
// (a copy by the name it is built for); `afterEach` (when given) is called
// with each file as its reading ends.
class TBytesReads {
public:
    explicit TBytesReads(std::function<void(const fs::path& file)> afterEach = nullptr)
        : afterEach_(std::move(afterEach)) {
        current_ = this;
        AsBytesAreRead = [](const fs::path& file, std::int64_t bytes) {
            const std::string name = file.filename().string();
            current_->names.push_back(CutOffWriteTarget(name).value_or(name));
            current_->bytesFrom[current_->names.back()] += bytes;
            if (current_->afterEach_) current_->afterEach_(file);
        };
    }
    ~TBytesReads() {
        AsBytesAreRead = nullptr;
        current_ = nullptr;
    }
    TBytesReads(const TBytesReads&) = delete;
    TBytesReads& operator=(const TBytesReads&) = delete;
    // The names read since the last call, in order of their names.
    std::vector<std::string> Taken() {
        std::vector<std::string> taken = std::move(names);
        names.clear();
        std::sort(taken.begin(), taken.end());
        return taken;
    }
    // The bytes read from the file `name` while it lives.
    std::int64_t BytesFrom(const std::string& name) const {
        const auto at = bytesFrom.find(name);
        return at == bytesFrom.end() ? 0 : at->second;
    }

private:
    std::function<void(const fs::path& file)> afterEach_;
    std::vector<std::string> names;
    std::map<std::string, std::int64_t> bytesFrom;
    static inline TBytesReads* current_ = nullptr;
};

// A file of other bytes under a backup's name given that backup's size and
// modification time: the backup written over in place (the same file, its
// times put back), or another backup of the user's renamed over it and given
// its times. Counting trusts an unchanged size and time, but deleting cannot
// be undone: the rotation (two kept) reads the file first, keeps it, tells
// it once, and goes on with the program's own backups.
TEST_F(AutomaticBackups, AFileGivenABackupsSizeAndTimeIsReadBeforeItIsDeleted) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    const auto writtenOverInPlace = [](const fs::path& backup, const fs::path&) {
        const int fd = ::open(backup.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::pwrite(fd, "the user's", 10, 200), 10);
        ::close(fd);
    };
    const auto anotherRenamedOverIt = [](const fs::path& backup, const fs::path& another) {
        const fs::path users = backup.parent_path().parent_path() / "users.db3";
        fs::copy_file(another, users);
        fs::rename(users, backup);
    };
    const struct {
        const char* what;
        std::function<void(const fs::path& backup, const fs::path& another)> change;
    } cases[] = {{"written over in place", writtenOverInPlace},
                 {"another renamed over it", anotherRenamedOverIt}};
    std::uint32_t project = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        freshBackupsIn(folder);
        const sys_days first = today;
        const auto name = [&](int day) { return AutomaticBackupFileName(first + days{day}); };
        const auto exitOn = [&](int day, std::string* notes = nullptr) {
            today = first + days{day};
            return backups().BackupApplicationDBs(*db, nullptr, notes);
        };
        ASSERT_EQ(exitOn(0), TBackupOutcome::Made);
        test::InsertBoards(*db, project++, 1);
        ASSERT_EQ(exitOn(1), TBackupOutcome::Made);
        const fs::path taken = databases / name(0);
        struct stat made {};
        ASSERT_EQ(::stat(taken.c_str(), &made), 0);
        const std::string madeBytes = readText(taken);
        c.change(taken, databases / name(1));
        const timespec times[2] = {made.st_atim, made.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, taken.c_str(), times, 0), 0);
        const std::string bytes = readText(taken);
        ASSERT_EQ(bytes.size(), madeBytes.size());
        ASSERT_NE(bytes, madeBytes);

        EXPECT_EQ(listed(), (std::vector<std::string>{name(0), name(1)}));
        std::string notes;
        TBytesReads reads;
        EXPECT_EQ(exitOn(2, &notes), TBackupOutcome::Made);
        EXPECT_EQ(notes, FormatText(Tx(TextId::sb_backupbyteschanged), {taken.string()}));
        EXPECT_EQ(reads.Taken(), (std::vector<std::string>{name(0), name(2)}));
        EXPECT_EQ(listed(), (std::vector<std::string>{name(1), name(2)}));
        EXPECT_EQ(exitOn(3, &notes), TBackupOutcome::Made);
        EXPECT_EQ(notes, "");
        EXPECT_EQ(listed(), (std::vector<std::string>{name(2), name(3)}));
        EXPECT_EQ(test::NamesIn(databases), (std::vector<std::string>{name(0), name(2), name(3)}));
        EXPECT_EQ(readText(taken), bytes);
        today = first;
    }
}

// The newer of two backups (daily, two kept) replaced by a file of other
// bytes of its size: another database copied over it, or put in its place
// with its own times as a sync tool brings another computer's. It is the
// user's from the next exit on: told there once, never counted in the
// backup's place (the older backup stays beside the new one) and never
// deleted; the program's own backups rotate on around it.
TEST_F(AutomaticBackups, AFileOfOtherBytesUnderABackupsNameIsNeverCountedNorDeleted) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    // A copy written over the backup gets a later time than the backup's,
    // also where the file system's clock ticks too coarsely to show it.
    const auto copiedOverIt = [](const fs::path& backup, const fs::path& another) {
        const fs::file_time_type made = fs::last_write_time(backup);
        fs::copy_file(another, backup, fs::copy_options::overwrite_existing);
        if (fs::last_write_time(backup) <= made)
            fs::last_write_time(backup, made + std::chrono::seconds(1));
    };
    const auto putInItsPlace = [](const fs::path& backup, const fs::path& another) {
        fs::remove(backup);
        CopyWithItsTimes(another, backup);
    };
    const struct {
        const char* what;
        std::function<void(const fs::path& backup, const fs::path& another)> change;
    } cases[] = {{"another copied over it", copiedOverIt},
                 {"another put in its place with its times", putInItsPlace}};
    std::uint32_t project = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        freshBackupsIn(folder);
        const sys_days first = today;
        const auto name = [&](int day) { return AutomaticBackupFileName(first + days{day}); };
        const auto exitOn = [&](int day, std::string* notes = nullptr) {
            today = first + days{day};
            return backups().BackupApplicationDBs(*db, nullptr, notes);
        };
        ASSERT_EQ(exitOn(0), TBackupOutcome::Made);
        const fs::path another = folder / "another.db3";
        fs::copy_file(databases / name(0), another);
        test::InsertBoards(*db, project++, 1);
        ASSERT_EQ(exitOn(1), TBackupOutcome::Made);
        const fs::path taken = databases / name(1);
        struct stat made {};
        ASSERT_EQ(::stat(taken.c_str(), &made), 0);
        const std::string madeBytes = readText(taken);
        const timespec yesterday[2] = {{0, UTIME_OMIT}, {made.st_mtim.tv_sec - 86400, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, another.c_str(), yesterday, 0), 0);
        c.change(taken, another);
        const std::string bytes = readText(taken);
        ASSERT_EQ(bytes.size(), madeBytes.size());
        ASSERT_NE(bytes, madeBytes);

        std::string notes;
        EXPECT_EQ(exitOn(2, &notes), TBackupOutcome::Made);
        EXPECT_EQ(notes, FormatText(Tx(TextId::sb_backupbyteschanged), {taken.string()}));
        EXPECT_EQ(listed(), (std::vector<std::string>{name(0), name(2)}));
        for (int day = 3; day <= 4; ++day) {
            EXPECT_EQ(exitOn(day, &notes), TBackupOutcome::Made);
            EXPECT_EQ(notes, "");
        }
        EXPECT_EQ(listed(), (std::vector<std::string>{name(3), name(4)}));
        EXPECT_EQ(test::NamesIn(databases), (std::vector<std::string>{name(1), name(3), name(4)}));
        EXPECT_EQ(readText(taken), bytes);
        today = first;
    }
}

// A line of the record copied once more (an edit, a merge of two copies of
// the file) names the same backup: it is counted once, and the rotation
// (two kept) deletes no more than one.
TEST_F(AutomaticBackups, ALineGivenTwiceInTheRecordCountsItsBackupOnce) {
    options.BackupRotate = 2;
    options.BackupFrequency = 0;
    const fs::path recordFile = BackupRecordPath(appFolder);
    for (const bool newest : {true, false}) {
        SCOPED_TRACE(newest ? "the newest backup's line" : "the oldest backup's line");
        test::TempDir folder;
        freshBackupsIn(folder);
        backupMadeOn(today - days{2});
        const fs::path kept = backupMadeOn(today - days{1});
        const std::string text = readText(recordFile);
        const std::size_t firstLine = text.find('\n') + 1;
        const std::size_t secondLine = text.find('\n', firstLine) + 1;
        std::ofstream(recordFile, std::ios::app)
            << (newest ? text.substr(secondLine) : text.substr(firstLine, secondLine - firstLine));

        EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
        EXPECT_EQ(
            test::NamesIn(databases),
            (std::vector<std::string>{kept.filename().string(), AutomaticBackupFileName(today)}));
    }
}

// Another file system mounted on the backup folder for a while (a network
// share, a tmpfs), or another folder put in its place, hides the backups
// there: they stay the program's, and those made meanwhile are the hiding
// folder's. Daily, one kept: each folder holds its newest backup only once
// the other has gone.
struct THider {
    const char* name;
    // Hides `folder` behind another (its own backups moved to `aside` where
    // that is how it hides them); false where the system allows it not.
    bool (*hide)(const fs::path& folder, const fs::path& aside);
    bool (*show)(const fs::path& folder, const fs::path& aside);
    bool inChildProcess; // the mount reaches no other process
};

void PrintTo(const THider& c, std::ostream* out) {
    *out << c.name;
}

class HiddenBackupFolder : public AutomaticBackups, public testing::WithParamInterface<THider> {
protected:
    // Exits on `first` and the days after, the folder hidden for the
    // third and fourth: their outcomes and what the folder holds after each.
    std::string exitsAroundAHiding(sys_days first) {
        SqliteConnection connected(ApplicationDatabasePath(appFolder));
        const fs::path aside = dir / "aside";
        std::string seen;
        for (int day = 0; day < 7; ++day) {
            if (day == 2 && !GetParam().hide(databases, aside)) return kNotHidden;
            if (day == 4 && !GetParam().show(databases, aside)) return "not shown again";
            today = first + days{day};
            const TBackupOutcome outcome = backups().BackupApplicationDBs(connected);
            seen += std::to_string(day) + (outcome == TBackupOutcome::Made ? " made:" : " not:");
            for (const std::string& name : test::NamesIn(databases))
                seen += " " + name;
            seen += "\n";
        }
        return seen;
    }
    static constexpr const char* kNotHidden = "not hidden";
};

TEST_P(HiddenBackupFolder, KeepsItsBackupsTheProgramsToRotate) {
    options.BackupFrequency = 0;
    options.BackupRotate = 1;
    const sys_days first = today;
    const std::optional<std::string> seen =
        GetParam().inChildProcess ? test::InChildProcess([&] { return exitsAroundAHiding(first); })
                                  : exitsAroundAHiding(first);
    ASSERT_TRUE(seen) << "the child process died";
    if (*seen == kNotHidden) GTEST_SKIP() << "this system lets no test mount a file system";
    std::string expected;
    for (int day = 0; day < 7; ++day)
        expected +=
            std::to_string(day) + " made: " + AutomaticBackupFileName(first + days{day}) + "\n";
    EXPECT_EQ(*seen, expected);
}

INSTANTIATE_TEST_SUITE_P(AutomaticBackups, HiddenBackupFolder,
                         testing::Values(THider{"ByAFileSystemMountedOnIt",
                                                [](const fs::path& folder, const fs::path&) {
                                                    return test::MountSmallFileSystem(folder,
                                                                                      8 << 20);
                                                },
                                                [](const fs::path& folder, const fs::path&) {
                                                    return ::umount2(folder.c_str(), 0) == 0;
                                                },
                                                true},
                                         THider{"ByAnotherFolderInItsPlace",
                                                [](const fs::path& folder, const fs::path& aside) {
                                                    std::error_code ec;
                                                    fs::rename(folder, aside, ec);
                                                    return !ec && fs::create_directory(folder, ec);
                                                },
                                                [](const fs::path& folder, const fs::path& aside) {
                                                    std::error_code ec;
                                                    fs::remove_all(folder, ec);
                                                    fs::rename(aside, folder, ec);
                                                    return !ec;
                                                },
                                                false}),
                         caseName);

// The record cannot be written (made immutable, or read-only), or the
// backups cannot be deleted (a read-only backup folder), as fewer backups
// are to be kept: no backup goes that the record still lists, nor one it
// stopped listing stays; every one stays recorded in its place, the cause
// is told, and the next exit that can rotates them.
struct TRotationRefused {
    const char* name;
    // Makes the record or the backups refuse the rotation while it lives;
    // null where this system allows it not.
    std::function<std::shared_ptr<void>(const fs::path& record, const fs::path& backups)> refuse;
    std::function<std::string(const fs::path& record, const fs::path& backups)> cause;
};

void PrintTo(const TRotationRefused& c, std::ostream* out) {
    *out << c.name;
}

// Refused, as it would refuse any user.
struct TReadOnlyFile {
    explicit TReadOnlyFile(fs::path file) : file_(std::move(file)) {
        fs::permissions(file_, fs::perms::owner_read);
    }
    ~TReadOnlyFile() { fs::permissions(file_, test::PrivateMode); }
    fs::path file_;
    test::FilePermissionsEnforced asAnyUser;
};
struct TReadOnlyFolderOfAnyUser {
    explicit TReadOnlyFolderOfAnyUser(const fs::path& folder) : readOnly(folder) {}
    test::ReadOnlyFolder readOnly;
    test::FilePermissionsEnforced asAnyUser;
};

std::string NotUsed(const fs::path& file, int errorNumber) {
    return FormatText(Tx(TextId::sb_filenotused),
                      {file.string(), std::generic_category().message(errorNumber)});
}

class RotationRefused : public AutomaticBackups,
                        public testing::WithParamInterface<TRotationRefused> {};

TEST_P(RotationRefused, DeletesNothingItsRecordStillListsAndIsTold) {
    options.BackupRotate = 3;
    backupMadeOn(today - days{2});
    backupMadeOn(today - days{1});
    backupMadeOn(today);
    const fs::path recordFile = BackupRecordPath(appFolder);
    const std::string recordText = readText(recordFile);
    const std::vector<std::string> all = listed();
    ASSERT_EQ(all.size(), 3u);
    options.BackupRotate = 1;
    std::string failure;
    {
        const std::shared_ptr<void> refused = GetParam().refuse(recordFile, databases);
        if (!refused) GTEST_SKIP() << "this system does not allow it";
        EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::NotRotated);
    }
    EXPECT_EQ(failure, GetParam().cause(recordFile, databases));
    EXPECT_EQ(test::NamesIn(databases), all);
    EXPECT_EQ(listed(), all);
    EXPECT_EQ(readText(recordFile), recordText);

    EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::NotDue);
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{AutomaticBackupFileName(today)});
}

INSTANTIATE_TEST_SUITE_P(
    AutomaticBackups, RotationRefused,
    testing::Values(
        TRotationRefused{
            "AnImmutableRecord",
            [](const fs::path& record, const fs::path&) -> std::shared_ptr<void> {
                auto immutable = std::make_shared<test::ImmutableFile>(record);
                return immutable->Made() ? immutable : nullptr;
            },
            [](const fs::path& record, const fs::path&) { return NotUsed(record, EPERM); }},
        TRotationRefused{
            "AReadOnlyRecord",
            [](const fs::path& record, const fs::path&) -> std::shared_ptr<void> {
                return std::make_shared<TReadOnlyFile>(record);
            },
            [](const fs::path& record, const fs::path&) { return NotUsed(record, EACCES); }},
        TRotationRefused{"AReadOnlyBackupFolder",
                         [](const fs::path&, const fs::path& backups) -> std::shared_ptr<void> {
                             return std::make_shared<TReadOnlyFolderOfAnyUser>(backups);
                         },
                         [](const fs::path&, const fs::path& backups) {
                             return FormatText(Tx(TextId::sb_dbreadonly), {backups.string()});
                         }}),
    caseName);

// A program killed while it makes the day's backup, at any moment up to the
// one the backup takes its name: it leaves a backup the record knows, or
// none and nothing of it. The next start and exit that day finds it (no
// name taken is told) or makes it, and the rotation (one kept) goes on.
struct TKillMoment {
    const char* name;
    void (*arm)();
    bool backupLeft;
};

void PrintTo(const TKillMoment& c, std::ostream* out) {
    *out << c.name;
}

void KillTheProcess() {
    ::kill(::getpid(), SIGKILL);
}

class KilledWhileBackingUp : public AutomaticBackups,
                             public testing::WithParamInterface<TKillMoment> {};

TEST_P(KilledWhileBackingUp, LeavesARecordedBackupOrNone) {
    options.BackupRotate = 1;
    options.BackupFrequency = 0;
    const fs::path yesterdays = backupMadeOn(today - days{1});
    const std::string todays = AutomaticBackupFileName(today);
    const std::optional<std::string> survived = test::InChildProcess([&] {
        GetParam().arm();
        SqliteConnection connected(ApplicationDatabasePath(appFolder));
        backups().BackupApplicationDBs(connected);
        return std::string("not killed");
    });
    ASSERT_FALSE(survived) << *survived;
    std::vector<std::string> recorded = {yesterdays.filename().string()};
    if (GetParam().backupLeft) recorded.push_back(todays);
    EXPECT_EQ(listed(), recorded);

    RemoveCutOffCopies(appFolder, databases);
    std::string failure;
    EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure),
              GetParam().backupLeft ? TBackupOutcome::NotDue : TBackupOutcome::Made)
        << failure;
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{todays});
    today += days{1};
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{AutomaticBackupFileName(today)});
}

INSTANTIATE_TEST_SUITE_P(
    AutomaticBackups, KilledWhileBackingUp,
    testing::Values(TKillMoment{"AsItsFileIsMade",
                                [] {
                                    TFileClaim::BetweenMakingAndClaim = [](const fs::path& file) {
                                        const std::optional<std::string> target =
                                            CutOffWriteTarget(file.filename().string());
                                        if (target && IsAutomaticBackupName(*target))
                                            KillTheProcess();
                                    };
                                },
                                false},
                    TKillMoment{"AsItIsAboutToTakeItsName",
                                [] {
                                    AroundFreeNamePut = [](const fs::path&, bool named) {
                                        if (!named) KillTheProcess();
                                    };
                                },
                                false},
                    TKillMoment{"TheMomentItsNameAppears",
                                [] {
                                    AroundFreeNamePut = [](const fs::path&, bool named) {
                                        if (named) KillTheProcess();
                                    };
                                },
                                true}),
    caseName);

// A program killed while the rotation deletes backups (one kept, two to
// go): as the first is about to go, between the two, or once the last is
// gone and before the record is written again. Each backup it was deleting
// stays in the record, marked, until its file is gone: the next exit
// finishes the deletion, and the folder holds the one backup kept.
struct TRemovalKill {
    const char* name;
    int removal; // the first or the second
    bool removed;
};

void PrintTo(const TRemovalKill& c, std::ostream* out) {
    *out << c.name;
}

TRemovalKill killAtRemoval;
int removalsSeen = 0;

void KillAtTheRemoval(const fs::path&, bool removed) {
    if (removed == killAtRemoval.removed && ++removalsSeen == killAtRemoval.removal)
        KillTheProcess();
}

class KilledWhileRotating : public AutomaticBackups,
                            public testing::WithParamInterface<TRemovalKill> {
protected:
    // Today's exit, killed as GetParam() says, after two days' backups.
    void exitKilledWhileRotating() {
        options.BackupFrequency = 0;
        backupMadeOn(today - days{2});
        backupMadeOn(today - days{1});
        options.BackupRotate = 1;
        const std::optional<std::string> survived = test::InChildProcess([&] {
            killAtRemoval = GetParam();
            AroundBackupRemoval = KillAtTheRemoval;
            SqliteConnection connected(ApplicationDatabasePath(appFolder));
            backups().BackupApplicationDBs(connected);
            return std::string("not killed");
        });
        ASSERT_FALSE(survived) << *survived;
    }
};

TEST_P(KilledWhileRotating, LeavesEveryBackupItWasDeletingRecorded) {
    exitKilledWhileRotating();
    const std::vector<std::string> todays = {AutomaticBackupFileName(today)};
    EXPECT_EQ(listed(), todays);
    std::string failure;
    EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure), TBackupOutcome::NotDue) << failure;
    EXPECT_EQ(test::NamesIn(databases), todays);
    today += days{1};
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(test::NamesIn(databases), std::vector<std::string>{AutomaticBackupFileName(today)});
}

// A file the user put in the place of a backup that was being deleted is
// the user's: the next exit leaves it as it is.
TEST_P(KilledWhileRotating, LeavesAFileOfTheUsersPutInItsPlace) {
    exitKilledWhileRotating();
    const fs::path oldest = databases / AutomaticBackupFileName(today - days{2});
    fs::remove(oldest);
    std::ofstream(oldest) << "the user's";
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::NotDue);
    EXPECT_EQ(readText(oldest), "the user's");
    EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
}

INSTANTIATE_TEST_SUITE_P(AutomaticBackups, KilledWhileRotating,
                         testing::Values(TRemovalKill{"AsTheFirstIsAboutToGo", 1, false},
                                         TRemovalKill{"BetweenTheTwo", 2, false},
                                         TRemovalKill{"OnceTheLastIsGone", 2, true}),
                         caseName);

// The backup folder copied out and back between exits (a restore of the
// folder, `cp -a` or `rsync -a` to another disk and back, or a FAT stick
// mounted again): every file is a new one, of new numbers, with its bytes
// and times. Over two weeks of daily exits, two kept, the backups stay the
// program's: never more than two counted, the folder holds the two newest
// and nothing else, and nothing is told.
TEST_F(AutomaticBackups, BackupsCopiedOutAndBackStayTheProgramsOverTheDays) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    const fs::path away = dir / "away";
    const sys_days first = today;
    for (int day = 0; day < 14; ++day) {
        SCOPED_TRACE(day);
        today = first + days{day};
        for (const int exit : {1, 2}) {
            std::string failure;
            std::string notes;
            EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes),
                      exit == 1 ? TBackupOutcome::Made : TBackupOutcome::NotDue);
            EXPECT_EQ(failure + notes, "");
            std::vector<std::string> newest;
            for (int made = std::max(0, day - 1); made <= day; ++made)
                newest.push_back(AutomaticBackupFileName(first + days{made}));
            EXPECT_EQ(listed(), newest);
            EXPECT_EQ(test::NamesIn(databases), newest);

            fs::create_directories(away);
            for (const std::string& name : test::NamesIn(databases)) {
                CopyWithItsTimes(databases / name, away / name);
                fs::remove(databases / name);
            }
            fs::remove(databases);
            fs::create_directories(databases);
            for (const std::string& name : test::NamesIn(away))
                CopyWithItsTimes(away / name, databases / name);
            fs::remove_all(away);
        }
    }
}

// Reading a big backup costs: an exit reads the new backup once, as it is
// recorded, each backup it deletes once, before it goes, and a kept one
// (four kept, daily) not at all while its size and modification time are
// those it had when its bytes were read; a second exit that day reads
// nothing. Copied out and back with its times (`cp -a`), a kept backup is
// not read; one whose time was set is read once, at the next exit, also
// where that exit deletes it.
TEST_F(AutomaticBackups, AnExitReadsTheNewAndTheDeletedBackupOnceAndAnUnchangedOneNever) {
    options.BackupFrequency = 0;
    options.BackupRotate = 4;
    const sys_days first = today;
    const auto name = [&](int day) { return AutomaticBackupFileName(first + days{day}); };
    TBytesReads reads;
    const auto exitOn = [&](int day) {
        today = first + days{day};
        return backups().BackupApplicationDBs(*db);
    };
    for (int day = 0; day < 6; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(exitOn(day), TBackupOutcome::Made);
        std::vector<std::string> read = {name(day)};
        if (day >= 4) read.insert(read.begin(), name(day - 4));
        EXPECT_EQ(reads.Taken(), read);
        EXPECT_EQ(exitOn(day), TBackupOutcome::NotDue);
        EXPECT_EQ(reads.Taken(), std::vector<std::string>{});
    }
    const fs::path away = dir / "away";
    fs::create_directories(away);
    for (const int day : {3, 5}) {
        CopyWithItsTimes(databases / name(day), away / name(day));
        fs::remove(databases / name(day));
        CopyWithItsTimes(away / name(day), databases / name(day));
    }
    const timespec later[2] = {{0, UTIME_OMIT}, {1'900'000'000, 0}};
    for (const int day : {2, 4})
        ASSERT_EQ(::utimensat(AT_FDCWD, (databases / name(day)).c_str(), later, 0), 0);

    EXPECT_EQ(exitOn(6), TBackupOutcome::Made);
    EXPECT_EQ(reads.Taken(), (std::vector<std::string>{name(2), name(4), name(6)}));
    for (int day = 7; day <= 9; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(exitOn(day), TBackupOutcome::Made);
        EXPECT_EQ(reads.Taken(), (std::vector<std::string>{name(day - 4), name(day)}));
    }
    EXPECT_EQ(test::NamesIn(databases),
              (std::vector<std::string>{name(6), name(7), name(8), name(9)}));
}

// A FAT stick keeps a file's time in two-second steps, and the time of the
// new backup may move to its step between the reading of its bytes under its
// temporary name and its taking its name. The file under the name is then
// read once more, and its bytes, not its time, make it the backup: every
// exit (daily, two kept) makes its backup, deletes the oldest, and tells
// nothing.
TEST_F(AutomaticBackups, ABackupWhoseTimeMovesAsItTakesItsNameIsTheBackup) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    const struct {
        const char* what;
        std::int64_t seconds; // added to the time, its fraction dropped
    } cases[] = {{"two seconds on", 2}, {"a second back", -1}};
    const sys_days first = today;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        freshBackupsIn(folder);
        const auto name = [&](int day) { return AutomaticBackupFileName(first + days{day}); };
        TBytesReads reads([&c](const fs::path& file) {
            const std::optional<std::string> copy = CutOffWriteTarget(file.filename().string());
            if (!copy || !IsAutomaticBackupName(*copy)) return;
            struct stat built {};
            ASSERT_EQ(::stat(file.c_str(), &built), 0);
            const timespec moved[2] = {{0, UTIME_OMIT}, {built.st_mtim.tv_sec + c.seconds, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), moved, 0), 0);
        });
        for (int day = 0; day < 4; ++day) {
            SCOPED_TRACE(day);
            today = first + days{day};
            std::string failure;
            std::string notes;
            EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes), TBackupOutcome::Made)
                << failure;
            EXPECT_EQ(notes, "");
            std::vector<std::string> read = {name(day), name(day)};
            if (day >= 2) read.insert(read.begin(), name(day - 2));
            EXPECT_EQ(reads.Taken(), read);
            std::vector<std::string> kept = {name(day)};
            if (day >= 1) kept.insert(kept.begin(), name(day - 1));
            EXPECT_EQ(listed(), kept);
            EXPECT_EQ(test::NamesIn(databases), kept);
        }
        today = first;
    }
}

// A backup moved away (to another disk, as `mv` moves it) while an exit
// finds it missing, and put back byte for byte: it is the program's backup
// again, counted and rotated (two kept) as the oldest it is.
TEST_F(AutomaticBackups, ABackupPutBackByteForByteIsTheBackupAgain) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    const sys_days first = today;
    const auto name = [&](int day) { return AutomaticBackupFileName(first + days{day}); };
    const auto exitOn = [&](int day) {
        today = first + days{day};
        return backups().BackupApplicationDBs(*db);
    };
    ASSERT_EQ(exitOn(0), TBackupOutcome::Made);
    ASSERT_EQ(exitOn(1), TBackupOutcome::Made);
    const fs::path oldest = databases / name(0);
    const fs::path away = dir / "away.db3";
    CopyWithItsTimes(oldest, away);
    fs::remove(oldest);
    EXPECT_EQ(exitOn(2), TBackupOutcome::Made);
    EXPECT_EQ(test::NamesIn(databases), (std::vector<std::string>{name(1), name(2)}));

    fs::copy_file(away, oldest);
    EXPECT_EQ(listed(), (std::vector<std::string>{name(0), name(1), name(2)}));
    EXPECT_EQ(exitOn(3), TBackupOutcome::Made);
    EXPECT_EQ(test::NamesIn(databases), (std::vector<std::string>{name(2), name(3)}));
}

// The record deleted, emptied, or an older copy of it brought back by a sync
// tool after today's backup was made: the file under today's name may be
// the program's backup or the user's, and nothing tells which. A second
// exit that day takes the next name free for the backup the record no
// longer holds, and tells nothing; a third finds that backup made. The
// file under today's name stays as it is.
struct TRecordLost {
    const char* name;
    // Done to the record `file` that was `before` today's backup.
    void (*lose)(const fs::path& file, const std::string& before);
};

void PrintTo(const TRecordLost& c, std::ostream* out) {
    *out << c.name;
}

class RecordLostAfterTodaysBackup : public AutomaticBackups,
                                    public testing::WithParamInterface<TRecordLost> {};

TEST_P(RecordLostAfterTodaysBackup, TakesTheNextNameAndBlamesNobody) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    backupMadeOn(today - days{1});
    const fs::path recordFile = BackupRecordPath(appFolder);
    const std::string before = readText(recordFile);
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    const fs::path todays = databases / AutomaticBackupFileName(today);
    const std::string bytes = readText(todays);
    GetParam().lose(recordFile, before);

    std::string failure;
    std::string notes;
    EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes), TBackupOutcome::Made);
    EXPECT_EQ(failure + notes, "");
    EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes), TBackupOutcome::NotDue);
    EXPECT_EQ(failure + notes, "");
    EXPECT_EQ(listed().back(), AutomaticBackupFileName(today, 2));
    EXPECT_EQ(readText(todays), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    AutomaticBackups, RecordLostAfterTodaysBackup,
    testing::Values(
        TRecordLost{"Deleted", [](const fs::path& file, const std::string&) { fs::remove(file); }},
        TRecordLost{"Emptied", [](const fs::path& file,
                                  const std::string&) { std::ofstream(file, std::ios::trunc); }},
        TRecordLost{"AnOlderCopyBroughtBack",
                    [](const fs::path& file, const std::string& before) {
                        std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
                    }}),
    caseName);

// Backups recorded as made later than the clock now gives (a clock that
// was set ahead and then put right, a record brought from a computer whose
// clock was ahead): the backups made now are still the last made, so the
// rotation (two kept) keeps the two made today and tomorrow.
TEST_F(AutomaticBackups, TheBackupMadeNowIsTheLastMadeWhateverTheClockSaidBefore) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    backupMadeOn(today - days{2});
    backupMadeOn(today - days{1});
    const fs::path recordFile = BackupRecordPath(appFolder);
    std::string text = readText(recordFile);
    // Each made time a hundred years on, as a clock set ahead wrote it.
    for (std::size_t at = text.find("\tmade\t"); at != std::string::npos;
         at = text.find("\tmade\t", at + 1)) {
        const std::size_t seconds = at + 6;
        const std::size_t point = text.find('.', seconds);
        const long long made = std::stoll(text.substr(seconds, point - seconds));
        text.replace(seconds, point - seconds, std::to_string(made + 100LL * 366 * 86400));
    }
    std::ofstream(recordFile, std::ios::binary | std::ios::trunc) << text;

    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    today += days{1};
    EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
    EXPECT_EQ(listed(), (std::vector<std::string>{AutomaticBackupFileName(today - days{1}),
                                                  AutomaticBackupFileName(today)}));
    EXPECT_EQ(test::NamesIn(databases), listed());
}

// Backups made before this version are left to the user: the lines an
// earlier version wrote of them (with the file's inode number and times:
// with the status-change time, with the folder's identity, with the birth
// time) name no backup, even of the very file that version wrote. Such a
// backup is neither counted nor deleted (one kept); its line is kept as it
// stands, and told with automatic backups on, never with them off.
TEST_F(AutomaticBackups, BackupsOfAnEarlierVersionAreLeftToTheUser) {
    options.BackupRotate = 1;
    options.BackupFrequency = 0;
    const fs::path recordFile = BackupRecordPath(appFolder);
    const auto earlierLines = [&](const fs::path& backup) {
        struct statx made {};
        EXPECT_EQ(::statx(AT_FDCWD, backup.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &made), 0);
        const std::string name = backup.filename().string();
        const std::string folder = fs::canonical(backup.parent_path()).string();
        const std::string identity = std::to_string(made.stx_ino) + "\t" +
                                     std::to_string(made.stx_size) + "\t" +
                                     std::to_string(made.stx_mtime.tv_sec) + "\t" +
                                     std::to_string(made.stx_mtime.tv_nsec) + "\t";
        const std::string born = (made.stx_mask & STATX_BTIME) != 0
                                     ? std::to_string(made.stx_btime.tv_sec) + "\t" +
                                           std::to_string(made.stx_btime.tv_nsec) + "\t"
                                     : std::string("-\t-\t");
        return std::vector<std::string>{name + "\t" + identity +
                                            std::to_string(made.stx_ctime.tv_sec) + "\t" +
                                            std::to_string(made.stx_ctime.tv_nsec) + "\t" + folder,
                                        name + "\tmade\t" + identity + "2049\t1234\t" + folder,
                                        name + "\tmade\t" + identity + born + "-\t-\t" + folder};
    };
    for (std::size_t form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        test::TempDir folder;
        backupFolderIn(folder);
        const fs::path older = backupMadeOn(today - days{3});
        const fs::path old = backupMadeOn(today - days{2});
        const std::string lines = earlierLines(old)[form] + "\n" + earlierLines(older)[form] + "\n";
        std::ofstream(recordFile, std::ios::binary | std::ios::trunc)
            << "Rodizi Quillon automatic backups\n"
            << lines;
        EXPECT_EQ(listed(), std::vector<std::string>{});
        for (const bool automatic : {false, true}) {
            options.AutomaticBackups = automatic;
            std::string failure;
            std::string notes;
            EXPECT_EQ(backups().BackupApplicationDBs(*db, &failure, &notes),
                      automatic ? TBackupOutcome::Made : TBackupOutcome::NotDue);
            EXPECT_EQ(failure, "");
            EXPECT_EQ(notes, automatic ? FormatText(Tx(TextId::sb_backuprecordlines),
                                                    {recordFile.string(), "2", "2"})
                                       : "");
        }
        EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
        EXPECT_EQ(test::NamesIn(databases),
                  (std::vector<std::string>{older.filename().string(), old.filename().string(),
                                            AutomaticBackupFileName(today)}));
        const std::string text = readText(recordFile);
        EXPECT_NE(text.find("\n" + lines), std::string::npos) << text;
    }
}

// Records earlier versions wrote still name their backups, nothing told:
// lines without the digests of the backups' heads (the version before),
// whose backups are counted unread while unchanged and read only as the
// rotation (two kept) deletes them; and lines without the files'
// modification times either (the one before it), whose backups are each
// read once, at the next exit.
TEST_F(AutomaticBackups, LinesOfEarlierVersionsStillNameTheirBackups) {
    options.BackupRotate = 2;
    options.BackupFrequency = 0;
    const struct {
        const char* what;
        std::size_t fieldsLeftOut; // from the sixth on
        bool readAgain;
    } forms[] = {{"without the heads", 1, false}, {"without the heads and the times", 2, true}};
    const sys_days first = today;
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what);
        test::TempDir folder;
        freshBackupsIn(folder);
        today = first;
        const fs::path recordFile = BackupRecordPath(appFolder);
        const fs::path older = backupMadeOn(today - days{2});
        const fs::path old = backupMadeOn(today - days{1});
        std::istringstream in(readText(recordFile));
        std::string text;
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, '\t');)
                fields.push_back(field);
            if (fields.size() == 8)
                fields.erase(fields.begin() + 5, fields.begin() + 5 + form.fieldsLeftOut);
            for (std::size_t i = 0; i < fields.size(); ++i)
                text += (i == 0 ? "" : "\t") + fields[i];
            text += "\n";
        }
        std::ofstream(recordFile, std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(text.find("\t-\t"), std::string::npos) << text;

        TBytesReads reads;
        std::string notes;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, nullptr, &notes), TBackupOutcome::Made);
        EXPECT_EQ(notes, "");
        std::vector<std::string> read{older.filename().string(), AutomaticBackupFileName(today)};
        if (form.readAgain)
            read = {older.filename().string(), old.filename().string(),
                    AutomaticBackupFileName(today)};
        EXPECT_EQ(reads.Taken(), read);
        EXPECT_EQ(
            test::NamesIn(databases),
            (std::vector<std::string>{old.filename().string(), AutomaticBackupFileName(today)}));
        today += days{1};
        EXPECT_EQ(backups().BackupApplicationDBs(*db), TBackupOutcome::Made);
        EXPECT_EQ(reads.Taken(), (std::vector<std::string>{old.filename().string(),
                                                           AutomaticBackupFileName(today)}));
        EXPECT_EQ(test::NamesIn(databases),
                  (std::vector<std::string>{AutomaticBackupFileName(today - days{1}),
                                            AutomaticBackupFileName(today)}));
    }
}

// A file of the user's under a backup's name, of the backup's size and with
// a time of its own, is read once to tell it from the backup copied back
// without its times; where its first bytes are not the backup's (another
// database, a sync tool's copy from another computer), no further than
// them. Either way it is told once, kept, and never counted.
TEST_F(AutomaticBackups, AFileOfOtherBytesIsReadNoFurtherThanItsHeadWhereThatDiffers) {
    options.BackupFrequency = 0;
    options.BackupRotate = 2;
    test::InsertBoards(*db, 1, 400);
    const struct {
        const char* what;
        bool changedInItsHead;
    } cases[] = {{"its first bytes changed", true}, {"its last bytes changed", false}};
    const sys_days first = today;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        freshBackupsIn(folder);
        today = first;
        const fs::path backup = backupMadeOn(today - days{1});
        std::string bytes = readText(backup);
        ASSERT_GT(static_cast<std::int64_t>(bytes.size()), 4 * BackupHeadSize);
        const std::size_t at = c.changedInItsHead ? 100 : bytes.size() - 100;
        bytes[at] = static_cast<char>(~bytes[at]);
        const fs::path users = folder / "users.db3";
        std::ofstream(users, std::ios::binary) << bytes;
        const timespec later[2] = {{0, UTIME_OMIT}, {1'900'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, users.c_str(), later, 0), 0);
        fs::rename(users, backup);

        TBytesReads reads;
        std::string notes;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, nullptr, &notes), TBackupOutcome::Made);
        EXPECT_EQ(notes, FormatText(Tx(TextId::sb_backupbyteschanged), {backup.string()}));
        EXPECT_EQ(reads.BytesFrom(backup.filename().string()),
                  c.changedInItsHead ? BackupHeadSize : static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
        EXPECT_EQ(readText(backup), bytes);
    }
}

// A backup recorded as it was about to take its name (the program was
// killed then) is a backup only where its name holds its bytes: then it is
// counted, and rotated (one kept) with the others; a file of other bytes of
// its size there is the user's, neither counted nor deleted, and nothing is
// told of it: it never was a backup.
TEST_F(AutomaticBackups, ABackupRecordedBeforeItsNameCountsOnlyWithItsBytes) {
    options.BackupRotate = 1;
    options.BackupFrequency = 0;
    const fs::path recordFile = BackupRecordPath(appFolder);
    for (const bool itsBytes : {true, false}) {
        SCOPED_TRACE(itsBytes ? "its bytes" : "other bytes");
        test::TempDir folder;
        freshBackupsIn(folder);
        const fs::path older = backupMadeOn(today - days{2});
        const fs::path intended = databases / AutomaticBackupFileName(today - days{1});
        fs::copy_file(older, intended);
        {
            TBackupRecord record(recordFile);
            std::string error;
            ASSERT_TRUE(record.Load(error)) << error;
            ASSERT_TRUE(record.AddIntended(intended, intended));
            ASSERT_TRUE(record.Save(error)) << error;
        }
        ASSERT_NE(readText(recordFile).find("\tintended\t"), std::string::npos);
        if (!itsBytes) {
            const int fd = ::open(intended.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::pwrite(fd, "the user's", 10, 200), 10);
            ::close(fd);
        }
        const std::string bytes = readText(intended);

        std::string notes;
        EXPECT_EQ(backups().BackupApplicationDBs(*db, nullptr, &notes), TBackupOutcome::Made);
        EXPECT_EQ(notes, "");
        EXPECT_EQ(listed(), std::vector<std::string>{AutomaticBackupFileName(today)});
        std::vector<std::string> left = {AutomaticBackupFileName(today)};
        if (!itsBytes) left.insert(left.begin(), intended.filename().string());
        EXPECT_EQ(test::NamesIn(databases), left);
        if (!itsBytes) {
            EXPECT_EQ(readText(intended), bytes);
        }
    }
}

// The program killed after the record held the day's backup as about to
// take its name, and before it took it: nothing was left under the name. The
// next exit, whether a backup is due or not, drops that line; the backups
// made go on as ever.
TEST_F(AutomaticBackups, ALineForABackupThatNeverTookItsNameGoesAtTheNextExit) {
    options.BackupRotate = 2;
    options.BackupFrequency = 0;
    const fs::path recordFile = BackupRecordPath(appFolder);
    for (const bool due : {true, false}) {
        SCOPED_TRACE(due ? "a backup due" : "none due");
        test::TempDir folder;
        freshBackupsIn(folder);
        const fs::path older = backupMadeOn(today - days{2});
        const fs::path built = folder / "built.db3";
        fs::copy_file(older, built);
        {
            TBackupRecord record(recordFile);
            std::string error;
            ASSERT_TRUE(record.Load(error)) << error;
            ASSERT_TRUE(
                record.AddIntended(databases / AutomaticBackupFileName(today - days{1}), built));
            ASSERT_TRUE(record.Save(error)) << error;
        }
        fs::remove(built);
        ASSERT_NE(readText(recordFile).find("\tintended\t"), std::string::npos);

        options.AutomaticBackups = due;
        EXPECT_EQ(backups().BackupApplicationDBs(*db),
                  due ? TBackupOutcome::Made : TBackupOutcome::NotDue);
        EXPECT_EQ(readText(recordFile).find("\tintended\t"), std::string::npos);
        std::vector<std::string> kept = {older.filename().string()};
        if (due) kept.push_back(AutomaticBackupFileName(today));
        EXPECT_EQ(listed(), kept);
        EXPECT_EQ(test::NamesIn(databases), kept);
    }
}

} // namespace
} // namespace rq
