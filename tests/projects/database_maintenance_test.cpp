// The maintenance dialog's controls, checks and the connect, backup, restore,
// create and delete-deals actions.
#include "projects/maintenance_fixture.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_locks.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/child_process.h"
#include "support/file_permissions_enforced.h"
#include "support/full_disk.h"
#include "support/other_process.h"
#include "support/read_only_folder.h"
#include "support/small_file_system.h"
#include "support/taken_while_copied.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;
using test::MaintenanceFixture;

class Maintenance : public MaintenanceFixture {};

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Maintenance, ControlsFollowTheAction) {
    struct Case {
        int action;
        const char* actionLabel;
        const char* label2;
        bool edit2Enabled;
        bool importOptions;
        bool projectTypes;
        std::array<bool, 5> boxes;
    };
    const Case cases[] = {
        {daReconnect,
         "Reconnect Rodizi Quillon database",
         "Rodizi Quillon database",
         false,
         false,
         false,
         {}},
        {daConnect, "Connect database", "New database", true, false, false, {}},
        {daBackup, "Backup connected database", "Backup name", true, false, false, {}},
        {daRestore, "Restore Rodizi Quillon database", "Restore from", true, false, false, {}},
        {daExportLibrary, "Export library", "Library", true, false, false, {}},
        {daImportLibrary, "Import library", "Library", true, true, false, {}},
        {daExportProjects,
         "Export projects",
         "Project database",
         true,
         false,
         true,
         {true, true, true, true, false}},
        {daImportProjects,
         "Import projects",
         "Project database",
         true,
         true,
         true,
         {true, true, true, false, true}},
        {daCreateDatabase, "Create empty database", "Database name", true, false, false, {}},
        {daDeleteProjectDeals,
         "Delete deals from projects",
         "Project database",
         true,
         false,
         true,
         {true, true, false, true, false}},
    };
    for (const Case& c : cases) {
        form.DatabaseAction = c.action;
        form.Controls.ErrorLabel = "old";
        form.Controls.CheckBoxChecked[0] = true;
        form.FormShow();
        const TMaintenanceControls& ui = form.Controls;
        SCOPED_TRACE(c.action);
        EXPECT_EQ(ui.ActionLabel, c.actionLabel);
        EXPECT_EQ(ui.Label2, c.label2);
        EXPECT_EQ(ui.Edit2Enabled, c.edit2Enabled);
        EXPECT_EQ(ui.SearchBtnEnabled, c.edit2Enabled);
        EXPECT_EQ(ui.ImportOptionsVisible, c.importOptions);
        EXPECT_EQ(ui.ProjectTypesVisible, c.projectTypes);
        EXPECT_EQ(ui.CheckBoxVisible, c.boxes);
        EXPECT_FALSE(ui.CheckBoxChecked[0]);
        EXPECT_EQ(ui.ErrorLabel, "");
        EXPECT_EQ(ui.Edit2Visible, c.action != daDeleteProjectDeals);
        form.FormClose();
    }
}

TEST_F(Maintenance, EditAndFoldersPerAction) {
    options.SavedBackupFolder = (dir / "backups").string();
    options.SavedInputFolder = (dir / "in").string();
    options.SavedOutputFolder = (dir / "out").string();
    const auto edit2 = [&](int action) {
        form.DatabaseAction = action;
        form.FormShow();
        std::string text = form.Controls.Edit2;
        form.FormClose();
        return text;
    };
    EXPECT_EQ(edit2(daReconnect), appDatabase.string());
    EXPECT_EQ(edit2(daConnect), (dir / "backups" / "").string());
    EXPECT_EQ(edit2(daCreateDatabase), (dir / "backups" / "").string());
    EXPECT_EQ(edit2(daImportLibrary), (dir / "in" / "").string());
    EXPECT_EQ(edit2(daBackup), (engine.DatabasesFolder / "backup quillon 250101.db3").string());
    EXPECT_EQ(edit2(daExportLibrary),
              (engine.DatabasesFolder / "Library quillon 250101.db3").string());
    project.Settings.CurrentProjectName = "Spring: Cup?";
    EXPECT_EQ(edit2(daExportProjects),
              (engine.DatabasesFolder / "project Spring Cup.db3").string());
    project.Settings.CurrentProjectName = "no_name";
    EXPECT_EQ(edit2(daExportProjects), (engine.DatabasesFolder / "project.db3").string());
    options.FileMask = "P";
    EXPECT_EQ(edit2(daBackup), (engine.DatabasesFolder / "quillon.db3").string());
    EXPECT_EQ(edit2(daDeleteProjectDeals), appDatabase.string());

    // Each group of actions remembers its own folder.
    form.DatabaseAction = daExportProjects;
    form.RememberDBFolder(dir / "elsewhere" / "x.db3");
    EXPECT_EQ(options.SavedOutputFolder, (dir / "elsewhere").string());
    form.DatabaseAction = daRestore;
    form.RememberDBFolder(dir / "safe" / "x.db3");
    EXPECT_EQ(options.SavedBackupFolder, (dir / "safe").string());
    form.DatabaseAction = daDeleteProjectDeals;
    form.RememberDBFolder(dir / "nowhere" / "x.db3");
    EXPECT_EQ(options.SavedInputFolder, (dir / "in").string());

    form.DatabaseAction = daBackup;
    form.FormShow();
    form.Controls.ErrorLabel = "old";
    const TSearchRequest request = form.SearchRequest();
    EXPECT_TRUE(request.Save);
    EXPECT_EQ(request.FileName, "quillon.db3");
    EXPECT_EQ(request.Folder, dir / "safe" / "");
    EXPECT_EQ(form.Controls.ErrorLabel, "");
    form.FormClose();
}

TEST_F(Maintenance, DefaultNamesComeFromTheProgramsMaskBuilder) {
    TDatabaseMaintenance versioned{
        {port, storage, engine, options, project, [this] { return today; }, "5.13.b"}};
    options.FileMask = "P,V,D";
    project.Settings.CurrentProjectName = "Spring Cup";
    versioned.DatabaseAction = daExportProjects;
    versioned.FormShow();
    EXPECT_EQ(versioned.Controls.Edit2,
              (engine.DatabasesFolder / "Spring Cup 5.13.b 250101.db3").string());
    versioned.FormClose();
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(Maintenance, ProjectTypesAndTheWholeChoiceExcludeEachOther) {
    form.DatabaseAction = daExportProjects;
    form.FormShow();
    auto& checked = form.Controls.CheckBoxChecked;
    checked[1] = true;
    form.CheckBox3Change();
    EXPECT_FALSE(checked[3]);
    checked[1] = false;
    form.CheckBox3Change(); // the last type unchecked: the whole choice comes back
    EXPECT_TRUE(checked[3]);
    checked[0] = true;
    form.CheckBox3Change();
    checked[3] = true;
    form.CheckBoxRadio();
    EXPECT_EQ(checked, (std::array<bool, 5>{false, false, false, true, false}));
    form.FormClose();

    form.DatabaseAction = daImportProjects;
    form.FormShow();
    checked[2] = false;
    form.CheckBox3Change();
    EXPECT_TRUE(checked[4]);

    form.DatabaseAction = daDeleteProjectDeals;
    form.EnableUI();
    checked = {false, false, false, false, false};
    form.CheckBox3Change();
    EXPECT_FALSE(checked[3]); // both may stay unchecked here
    form.FormClose();
}

TEST_F(Maintenance, GeneralChecksRefuseWithTheirTexts) {
    const fs::path folder = dir.path();
    test::NewDatabase(folder / "sound.db3");
    test::NewDatabase(folder / "noproject.db3");
    std::ofstream(folder / "text.db3") << "this is no database";
    struct Case {
        int action;
        std::string edit2;
        std::string error;
    };
    const Case cases[] = {
        {daConnect, "", "This field must have a value"},
        {daConnect, (folder / "missing" / "x.db3").string(), "Please supply a name and folder"},
        {daConnect, (folder / "").string(), "Please supply a name and folder"},
        {daConnect, "x.db3", "Please supply a name and folder"},
        {daConnect, (folder / "text.db3").string(), "This is not a valid database"},
        {daConnect, (folder / "absent").string(),
         "This file doesn't exist: " + (folder / "absent.db3").string()},
        {daRestore, (folder / "backup").string(),
         "This file doesn't exist: " + (folder / "backup.db3").string()},
        {daImportLibrary, (folder / "sound").string(), "This database has no library functions"},
        {daImportProjects, (folder / "noproject.db3").string(), "This database has no projects"},
        {daRestore, (engine.AppFolder / ".." / "app" / "quillon.db3").string(),
         "The databases are the same"},
        {daBackup, (engine.AppFolder.string() + "//quillon.db3"), "The databases are the same"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit2);
        form.DatabaseAction = c.action;
        form.FormShow();
        form.Controls.Edit2 = c.edit2;
        EXPECT_EQ(form.OKBtnClick(), TDialogResult::None);
        EXPECT_EQ(form.Controls.ErrorLabel, c.error);
        form.FormClose();
    }
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(Maintenance, ExtensionIsAddedAndWrittenBack) {
    form.DatabaseAction = daConnect;
    form.FormShow();
    form.Controls.Edit2 = (dir / "foo").string();
    EXPECT_FALSE(form.GeneralChecks());
    EXPECT_EQ(form.Controls.Edit2, (dir / "foo.db3").string());
    form.Controls.Edit2 = (dir / "foo.DB3").string();
    form.GeneralChecks();
    EXPECT_EQ(form.Controls.Edit2, (dir / "foo.DB3.db3").string());
    form.FormClose();
}

TEST_F(Maintenance, ConnectUpgradesAndNamesTheNewDatabase) {
    test::MakeDatabaseAtVersion(dir / "foo.db3", 30);
    EXPECT_EQ(run(daConnect, dir / "foo"), TDialogResult::OK)
        << form.Controls.ErrorLabel << (port.messages.empty() ? "" : port.messages[0]);
    EXPECT_EQ(form.DatabaseName(), dir / "foo.db3");
    EXPECT_EQ(port.messages, std::vector<std::string>{"Done."});
    SqliteConnection connected(dir / "foo.db3");
    EXPECT_EQ(count(connected, "select deltaVersion from deltaDB"), TQnDeltaWorker::kSchemaVersion);
    EXPECT_EQ(options.SavedBackupFolder, dir.path().string());

    EXPECT_EQ(run(daReconnect, appDatabase), TDialogResult::OK);
    EXPECT_EQ(form.DatabaseName(), appDatabase);
}

// The program would work on the file it connects: a damaged one is refused
// before anything (the write test) is written to it, and no "Done." follows.
TEST_F(Maintenance, ConnectLeavesADamagedDatabaseAsItIs) {
    const fs::path damaged = dir / "damaged.db3";
    {
        auto db = test::NewDatabase(damaged);
        test::InsertBoards(*db, 1, 40);
    }
    test::DamageTable(damaged, "boardplayed");
    const std::string bytes = fileBytes(damaged);
    EXPECT_EQ(run(daConnect, damaged), TDialogResult::None);
    EXPECT_EQ(form.Controls.ErrorLabel,
              FormatText(Tx(TextId::sb_dbdamagedstay), {damaged.string(), appDatabase.string()}));
    EXPECT_EQ(port.messages, std::vector<std::string>{});
    EXPECT_EQ(fileBytes(damaged), bytes);
}

TEST_F(Maintenance, ConnectRefusesADatabaseItCannotWrite) {
    test::NewDatabase(dir / "busy.db3");
    SqliteConnection other(dir / "busy.db3");
    other.execute("update deltadb set deltaversion = deltaversion"); // holds the write lock
    EXPECT_EQ(run(daConnect, dir / "busy.db3"), TDialogResult::None);
    // The cause and the file, not SQLite's words or its statement.
    EXPECT_EQ(port.messages, std::vector<std::string>{FormatText(Tx(TextId::sb_dblocked),
                                                                 {(dir / "busy.db3").string()})});
    other.rollback();
}

// A database another copy of the program works on, in whatever folder and by
// whatever name (a symbolic or a hard link), is neither connected (which would
// upgrade it) nor replaced by a new file: the dialog says so and stays open.
TEST_F(Maintenance, ADatabaseAnotherCopyWorksOnIsLeftAlone) {
    const fs::path club = dir / "elsewhere" / "club.db3";
    fs::create_directories(club.parent_path());
    test::MakeDatabaseAtVersion(club, 30);
    const fs::path soft = dir / "soft.db3";
    const fs::path hard = dir / "hard.db3";
    fs::create_symlink(club, soft);
    fs::create_hard_link(club, hard);
    const std::string bytes = fileBytes(club);
    test::OtherProcess other([club] {
        const auto* held = new std::shared_ptr<TDatabaseLock>(TDatabaseLocks().Take(club));
        return *held != nullptr;
    });
    ASSERT_TRUE(other.Started());
    for (const fs::path& name : {club, soft, hard}) {
        for (const int action :
             {daConnect, daBackup, daExportLibrary, daExportProjects, daCreateDatabase}) {
            SCOPED_TRACE(name.string() + " " + std::to_string(action));
            EXPECT_EQ(run(action, name), TDialogResult::None);
            EXPECT_EQ(form.Controls.ErrorLabel,
                      FormatText(Tx(TextId::sb_dbinuse), {name.string()}));
            EXPECT_EQ(fileBytes(club), bytes);
            EXPECT_EQ(form.DatabaseName(), appDatabase);
        }
    }
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(port.questions.empty());

    other.End();
    EXPECT_EQ(run(daConnect, hard), TDialogResult::OK) << form.Controls.ErrorLabel;
    EXPECT_EQ(form.DatabaseName(), hard);
}

// A lock file beside the target that is a pipe stops the actions that
// replace the file at once, with the message naming it; the target is not
// made.
TEST_F(Maintenance, APipeAtTheLockOfTheTargetIsRefusedAtOnce) {
    const fs::path target = dir / "out.db3";
    const fs::path lockFile = DatabaseLockFileName(target);
    ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0);
    for (const int action : {daBackup, daExportLibrary, daExportProjects, daCreateDatabase}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(test::FinishesWithin(test::kWaitLimit, [&] { return run(action, target); }),
                  TDialogResult::None);
        EXPECT_EQ(form.Controls.ErrorLabel,
                  FormatText(Tx(TextId::sb_locknotfile), {lockFile.string()}));
        EXPECT_FALSE(fs::exists(target));
    }
}

TEST_F(Maintenance, BackupCopiesTheConnectedDatabase) {
    const std::uint32_t id = makeProject(*storage.DBConnection, "Mine", 0, 2);
    const fs::path target = dir / "copy.db3";
    std::ofstream(target) << "older file";
    std::ofstream(DealsTwinName(target)) << "twin";

    port.answers = {false};
    EXPECT_EQ(run(daBackup, target), TDialogResult::None);
    EXPECT_EQ(port.questions,
              std::vector<std::string>{"This file exists. Do you want to overwrite it?"});
    EXPECT_EQ(form.Controls.ErrorLabel, "");

    EXPECT_EQ(run(daBackup, target), TDialogResult::OK);
    EXPECT_FALSE(fs::exists(DealsTwinName(target)));
    SqliteConnection copy(target);
    EXPECT_EQ(
        count(copy, "select count(*) from boardplayed where projectid = " + std::to_string(id)), 2);
    EXPECT_EQ(form.DatabaseName(), appDatabase);
}

// Work pending on the connection when a Database command begins (a write not
// yet committed) is part of what the command works on and stays afterwards:
// the connection is closed for the command, which would roll it back.
TEST_F(Maintenance, WorkPendingWhenACommandBeginsIsKept) {
    const std::uint32_t id = makeProject(*storage.DBConnection, "Mine", 0, 2);
    const std::string boards =
        "select count(*) from boardplayed where projectid = " + std::to_string(id);
    storage.DBConnection->execute(
        "delete from boardplayed where rowid = (select min(rowid) from boardplayed "
        "where projectid = " +
        std::to_string(id) + ")");
    ASSERT_TRUE(storage.DBConnection->inTransaction());

    const fs::path target = dir / "copy.db3";
    EXPECT_EQ(run(daBackup, target), TDialogResult::OK);
    SqliteConnection copy(target);
    EXPECT_EQ(count(copy, boards), 1);
    SqliteConnection other(appDatabase);
    EXPECT_EQ(count(other, boards), 1);
}

TEST_F(Maintenance, BackupThatCannotBeWrittenKeepsTheOldFile) {
    // A folder in the way of the new file: the copy cannot take its name.
    const fs::path target = dir / "blocked.db3";
    fs::create_directories(target / "inside");
    EXPECT_EQ(run(daBackup, target), TDialogResult::None);
    EXPECT_EQ(port.messages.back(),
              Tx(TextId::sb_dbm_backup_db) + " was not carried out: " + target.string() +
                  " could not be written. " + "Cannot write the file: " + target.string() + " (" +
                  Tx(TextId::sb_notaplainfile) + ")");
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(count("select count(*) from deltaDB"), 1); // the live database is intact
}

// Each file the dialog writes, where it cannot be written: in a folder the
// user may not write to, or on a full disk. The message tells that folder
// and that cause, not a file in use by another program or a temporary file
// that is missing; no file takes the name.
struct TWrittenFile {
    const char* name;
    int action;
    std::array<bool, 5> boxes;
};

void PrintTo(const TWrittenFile& c, std::ostream* out) {
    *out << c.name;
}

class FileTheDialogWrites : public MaintenanceFixture,
                            public ::testing::WithParamInterface<TWrittenFile> {
protected:
    FileTheDialogWrites() {
        // The open project, which "Only this project" exports.
        const std::uint32_t mine = makeProject(*storage.DBConnection, "Mine", 0, 2);
        storage.DBProject->projectid = mine;
        folder = dir / "out";
        fs::create_directory(folder);
    }
    void write() {
        form.DatabaseAction = GetParam().action;
        form.FormShow();
        form.Controls.Edit2 = (folder / "written.db3").string();
        form.Controls.CheckBoxChecked = GetParam().boxes;
        caption = form.Controls.ActionLabel;
        EXPECT_EQ(form.OKBtnClick(), TDialogResult::None);
        form.FormClose();
    }
    // One message: the command not carried out, the file the user named (not
    // the one the program builds it in), and the cause.
    void expectTold(TextId cause) {
        ASSERT_EQ(port.messages.size(), 1u) << port.messages.front();
        const std::string& told = port.messages.back();
        EXPECT_EQ(told.rfind(caption + " was not carried out: " +
                                 (folder / "written.db3").string() + " could not be written. ",
                             0),
                  0u)
            << told;
        EXPECT_NE(told.find(FormatText(Tx(cause), {folder.string()})), std::string::npos) << told;
        EXPECT_EQ(told.find(Tx(TextId::sb_fileopened)), std::string::npos) << told;
        EXPECT_EQ(test::NamesIn(folder), std::vector<std::string>{});
    }
    fs::path folder;
    std::string caption;
};

TEST_P(FileTheDialogWrites, InAReadOnlyFolderIsToldAsSuch) {
    const test::ReadOnlyFolder readOnly(folder);
    {
        const test::FilePermissionsEnforced enforced;
        write();
    }
    expectTold(TextId::sb_dbreadonly);
}

TEST_P(FileTheDialogWrites, OnAFullDiskIsToldAsSuch) {
    {
        const test::FullDisk full(folder);
        write();
    }
    expectTold(TextId::sb_dbdiskfull);
}

INSTANTIATE_TEST_SUITE_P(
    Maintenance, FileTheDialogWrites,
    ::testing::Values(
        TWrittenFile{"Backup", daBackup, {}}, TWrittenFile{"LibraryExport", daExportLibrary, {}},
        TWrittenFile{"ProjectsExport", daExportProjects, {true, true, true, false, false}},
        TWrittenFile{"CurrentProjectExport", daExportProjects, {false, false, false, true, false}},
        TWrittenFile{"NewDatabase", daCreateDatabase, {}}),
    [](const ::testing::TestParamInfo<TWrittenFile>& info) {
        return std::string(info.param.name);
    });

class Restore : public MaintenanceFixture {
protected:
    Restore() {
        makeProject(*storage.DBConnection, "Current", 0, 1);
        auto backup = test::NewDatabase(source);
        makeProject(*backup, "FromBackup", 1, 3);
    }
    std::vector<std::string> appProjects() {
        SqliteConnection app(appDatabase);
        return names(app, "select projectname from project order by projectname");
    }
    // The safety copies in the databases folder, oldest first.
    std::vector<fs::path> safetyCopies() const {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(engine.DatabasesFolder))
            if (MatchesFileMask(entry.path().filename().string(), SafetyCopyMask))
                copies.push_back(entry.path());
        std::sort(copies.begin(), copies.end());
        return copies;
    }
    fs::path safety() const {
        const std::vector<fs::path> copies = safetyCopies();
        EXPECT_EQ(copies.size(), 1u);
        return copies.empty() ? fs::path() : copies.back();
    }
    static std::vector<std::string> projectsIn(const fs::path& file) {
        SqliteConnection db(file);
        return names(db, "select projectname from project order by projectname");
    }
    // The backup could not be copied beside the application database for
    // `cause` (of its folder): one message names both files, the cause and
    // where the safety copy is; the database, its folder and the safety copy
    // hold what they held.
    void expectNotCopiedBesideTheDatabase(TextId cause) {
        EXPECT_EQ(port.messages,
                  std::vector<std::string>{
                      FormatText(Tx(TextId::sb_dbm_restore_notcopied),
                                 {source.string(), appDatabase.string(),
                                  FormatText(Tx(cause), {engine.AppFolder.string()})}) +
                      "\n\nFor safety reasons we made a backup first: " + safety().string()});
        EXPECT_EQ(appProjects(), std::vector<std::string>{"Current"});
        EXPECT_EQ(projectsIn(safety()), std::vector<std::string>{"Current"});
        EXPECT_EQ(test::NamesIn(engine.AppFolder),
                  (std::vector<std::string>{"quillon.db3", "quillon.db3.lock"}));
    }

    fs::path source = dir / "saved.db3";
};

TEST_F(Restore, ReplacesTheApplicationDatabaseAfterASafetyCopy) {
    EXPECT_EQ(run(daRestore, source), TDialogResult::OK);
    EXPECT_EQ(appProjects(), std::vector<std::string>{"FromBackup"});
    EXPECT_EQ(form.DatabaseName(), appDatabase);
    EXPECT_EQ(projectsIn(safety()), std::vector<std::string>{"Current"});
    EXPECT_EQ(port.messages,
              (std::vector<std::string>{
                  "For safety reasons we made a backup first: " + safety().string(), "Done."}));
    EXPECT_EQ(port.questions,
              std::vector<std::string>{"This will overwrite the Quillon DB. Continue?"});
}

TEST_F(Restore, NoClosesTheDialogWithoutChange) {
    port.answers = {false};
    EXPECT_EQ(run(daRestore, source), TDialogResult::Cancel);
    EXPECT_EQ(appProjects(), std::vector<std::string>{"Current"});
    EXPECT_TRUE(safetyCopies().empty());
}

// The hooks around a command: BeforeAction as each OK starts it,
// ActionNotCarriedOut after each start that did not carry it out (declined,
// failed, or cut off by an error), never after a command carried out.
TEST_F(Restore, OnlyACommandCarriedOutKeepsWhatItsStartTook) {
    std::vector<std::string> calls;
    form.BeforeAction = [&calls] { calls.push_back("start"); };
    form.ActionNotCarriedOut = [&calls] { calls.push_back("not carried out"); };
    form.DatabaseAction = daRestore;
    form.FormShow();
    const auto ok = [&] {
        form.Controls.Edit2 = source.string();
        return form.OKBtnClick();
    };
    port.answers = {false};
    EXPECT_EQ(ok(), TDialogResult::Cancel);
    const fs::path folder = engine.DatabasesFolder;
    engine.DatabasesFolder = dir / "vanished";
    EXPECT_EQ(ok(), TDialogResult::None);
    engine.DatabasesFolder = folder;
    form.BeforeAction = [&calls] {
        calls.push_back("start");
        throw SqliteError(10, "disk I/O error");
    };
    EXPECT_EQ(ok(), TDialogResult::None);
    form.BeforeAction = [&calls] { calls.push_back("start"); };
    EXPECT_EQ(ok(), TDialogResult::OK);
    form.FormClose();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start", "not carried out", "start", "not carried out",
                                        "start", "not carried out", "start"}));
    EXPECT_EQ(appProjects(), std::vector<std::string>{"FromBackup"});
}

TEST_F(Restore, FailingSafetyCopyLeavesTheApplicationDatabaseUntouched) {
    engine.DatabasesFolder = dir / "vanished"; // no folder to write the copy into
    EXPECT_EQ(run(daRestore, source), TDialogResult::None);
    ASSERT_EQ(port.messages.size(), 1u);
    const std::string& told = port.messages[0];
    EXPECT_EQ(told.rfind("The restore was stopped before anything changed: the safety copy " +
                             (dir / "vanished" / "quillonDB_before_restore-").string(),
                         0),
              0u)
        << told;
    EXPECT_NE(told.find(std::make_error_code(std::errc::no_such_file_or_directory).message()),
              std::string::npos)
        << told;
    EXPECT_EQ(appProjects(), std::vector<std::string>{"Current"});
}

// A full disk under the application database: the safety copy (on another
// disk) is made, the copy of the backup is not. One message names the files
// and the cause, and where the safety copy is; nothing is left behind.
TEST_F(Restore, AFullDiskIsToldOnceWithTheFileAndTheCause) {
    {
        const test::FullDisk full(engine.AppFolder);
        EXPECT_EQ(run(daRestore, source), TDialogResult::None);
    }
    expectNotCopiedBesideTheDatabase(TextId::sb_dbdiskfull);
}

// The folder of the application database is read-only: the safety copy is
// made elsewhere, the restored file cannot be made beside the database. The
// message tells that folder as read-only, and where the safety copy is.
TEST_F(Restore, AReadOnlyDatabaseFolderIsToldAsSuch) {
    {
        const test::ReadOnlyFolder readOnly(engine.AppFolder);
        const test::FilePermissionsEnforced enforced;
        EXPECT_EQ(run(daRestore, source), TDialogResult::None);
    }
    expectNotCopiedBesideTheDatabase(TextId::sb_dbreadonly);
}

// The backup folder is full. The restore stops before its safety copy, and
// the user reads the first cause, the full disk SQLite met, not what the copy
// of the file's bytes that follows it ran into.
class FullBackupFolder : public Restore {
protected:
    // The restore in a child process, after `prepare` (which may refuse with
    // a reason); its messages, or the reason.
    std::string restoreInChild(const std::function<std::string()>& prepare) {
        const std::optional<std::string> told = test::InChildProcess([&] {
            const std::string refused = prepare();
            if (!refused.empty()) return refused;
            run(daRestore, source);
            std::string messages;
            for (const std::string& message : port.messages)
                messages += message + "\n";
            return messages;
        });
        return told.value_or("the child process died");
    }
    void expectTheFullDiskTold(const std::string& told) {
        const std::string start = "The restore was stopped before anything changed: the safety "
                                  "copy " +
                                  (engine.DatabasesFolder / "quillonDB_before_restore-").string();
        EXPECT_EQ(told.rfind(start, 0), 0u) << told;
        const std::string cause =
            FormatText(Tx(TextId::sb_dbdiskfull), {engine.DatabasesFolder.string()});
        EXPECT_TRUE(told.ends_with(" could not be written. " + cause + "\n")) << told;
        EXPECT_EQ(appProjects(), std::vector<std::string>{"Current"});
        EXPECT_TRUE(fs::is_empty(engine.DatabasesFolder));
    }
};

// SQLite is told a full disk, and a limit on file sizes stops the copy of the
// bytes, as a disk whose last space SQLite's copy did not free would.
TEST_F(FullBackupFolder, TheFirstCauseIsToldWhenTheCopyOfTheBytesFailsToo) {
    const auto limit = static_cast<rlim_t>(fs::file_size(appDatabase) / 2);
    const std::string told = restoreInChild([&] {
        new test::FullDisk(engine.DatabasesFolder); // for the life of the child
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit sizes{limit, limit};
        return ::setrlimit(RLIMIT_FSIZE, &sizes) == 0 ? std::string() : "no limit on file sizes";
    });
    expectTheFullDiskTold(told);
}

// A real small file system where the system lets the test mount one (CI runs
// as root); elsewhere the injected failure above stands for it.
TEST_F(FullBackupFolder, ARealFullDiskIsToldAsAFullDisk) {
    const std::string noMount = "no small file system";
    ASSERT_GT(fs::file_size(appDatabase), 16384u);
    const std::string told = restoreInChild([&] {
        return test::MountSmallFileSystem(engine.DatabasesFolder, 16384) ? std::string() : noMount;
    });
    if (told == noMount) GTEST_SKIP() << "this system lets no test mount a file system";
    expectTheFullDiskTold(told);
}

TEST_F(Restore, DamagedSourceStopsBeforeTheApplicationDatabaseChanges) {
    // Valid enough for the checks, but the upgrade cannot bring it up to date.
    {
        SqliteConnection broken(source);
        broken.execute("update deltaDB set deltaVersion = 20; drop table genericData;"
                       "create view genericData as select 1 as x");
        broken.commit();
    }
    EXPECT_EQ(run(daRestore, source), TDialogResult::None);
    EXPECT_EQ(port.messages.back(),
              "The restore was stopped. The Rodizi Quillon database was left as it was.\n\n"
              "For safety reasons we made a backup first: " +
                  safety().string());
    EXPECT_EQ(appProjects(), std::vector<std::string>{"Current"});
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(engine.AppFolder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"quillon.db3", "quillon.db3.lock"}));
}

// Every restore keeps the database it replaces, and the program never
// deletes such a copy: after three restores (one backup kept), the work the
// first one replaced is still there, and the exit's rotation of the
// automatic backups leaves them all.
TEST_F(Restore, EverySafetyCopyIsKept) {
    ASSERT_EQ(options.BackupRotate, 1);
    const fs::path second = dir / "second.db3";
    {
        auto backup = test::NewDatabase(second);
        makeProject(*backup, "SecondBackup", 0, 1);
    }
    EXPECT_EQ(run(daRestore, source), TDialogResult::OK);
    EXPECT_EQ(run(daRestore, second), TDialogResult::OK);
    EXPECT_EQ(run(daRestore, source), TDialogResult::OK);
    EXPECT_EQ(port.messages[2],
              "For safety reasons we made a backup first: " + safetyCopies()[1].string());
    form.BackupApplicationDBs();
    const std::vector<fs::path> copies = safetyCopies();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(projectsIn(copies[0]), std::vector<std::string>{"Current"});
    EXPECT_EQ(projectsIn(copies[1]), std::vector<std::string>{"FromBackup"});
    EXPECT_EQ(projectsIn(copies[2]), std::vector<std::string>{"SecondBackup"});
    EXPECT_EQ(appProjects(), std::vector<std::string>{"FromBackup"});
}

// A file of the user's takes the safety copy's name while the copy is made:
// it keeps its bytes, and the restore stops before anything changed, telling
// why. Tried again, the restore makes its copy under a name of its own.
TEST_F(Restore, ASafetyCopyNeverReplacesAFileThatTookItsName) {
    fs::path users;
    {
        const test::TakenWhileCopied taken(
            [](const std::string& name) { return MatchesFileMask(name, SafetyCopyMask); },
            [](const fs::path& name) { std::ofstream(name, std::ios::binary) << "the user's"; });
        EXPECT_EQ(run(daRestore, source), TDialogResult::None);
        users = taken.Taken();
    }
    ASSERT_FALSE(users.empty());
    EXPECT_EQ(fileBytes(users), "the user's");
    const std::string cause =
        FormatText(Tx(TextId::sb_filenotused),
                   {users.string(), std::make_error_code(std::errc::file_exists).message()});
    EXPECT_EQ(port.messages, std::vector<std::string>{FormatText(Tx(TextId::sb_dbm_safety_failed),
                                                                 {users.string(), cause})});
    EXPECT_EQ(appProjects(), std::vector<std::string>{"Current"});
    EXPECT_EQ(safetyCopies(), std::vector<fs::path>{users});

    EXPECT_EQ(run(daRestore, source), TDialogResult::OK);
    EXPECT_EQ(appProjects(), std::vector<std::string>{"FromBackup"});
    const std::vector<fs::path> copies = safetyCopies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(fileBytes(users), "the user's");
    EXPECT_EQ(projectsIn(copies[0] == users ? copies[1] : copies[0]),
              std::vector<std::string>{"Current"});
}

// A safety copy is a backup like any other: restoring it makes a copy of the
// database it replaces, under a new name, and leaves the one restored (and
// the single copy older versions kept) as it was.
TEST_F(Restore, RestoringASafetyCopyKeepsItAndSavesTheDatabaseItReplaces) {
    const fs::path old = engine.DatabasesFolder / "quillonDB_before_restore.db3";
    fs::copy_file(source, old);
    const std::string oldBytes = fileBytes(old);
    EXPECT_EQ(run(daRestore, old), TDialogResult::OK);
    EXPECT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(appProjects(), std::vector<std::string>{"FromBackup"});
    const fs::path first = safety();
    EXPECT_EQ(projectsIn(first), std::vector<std::string>{"Current"});
    EXPECT_EQ(fileBytes(old), oldBytes);

    const std::string firstBytes = fileBytes(first);
    EXPECT_EQ(run(daRestore, first), TDialogResult::OK);
    EXPECT_EQ(appProjects(), std::vector<std::string>{"Current"});
    const std::vector<fs::path> copies = safetyCopies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0], first);
    EXPECT_EQ(fileBytes(first), firstBytes);
    EXPECT_EQ(projectsIn(copies[1]), std::vector<std::string>{"FromBackup"});
    EXPECT_EQ(fileBytes(old), oldBytes);
}

TEST_F(Maintenance, CreateMakesAnEmptyDatabaseWithOneUnnamedProject) {
    const fs::path target = dir / "fresh.db3";
    std::ofstream(target) << "old";
    std::ofstream(DealsTwinName(target)) << "twin";
    port.answers = {false};
    EXPECT_EQ(run(daCreateDatabase, target), TDialogResult::None);
    EXPECT_EQ(form.Controls.ErrorLabel, "");

    EXPECT_EQ(run(daCreateDatabase, target), TDialogResult::OK);
    EXPECT_FALSE(fs::exists(DealsTwinName(target)));
    SqliteConnection created(target);
    EXPECT_EQ(count(created, "select deltaVersion from deltaDB"), TQnDeltaWorker::kSchemaVersion);
    EXPECT_EQ(names(created, "select projectname from project"),
              std::vector<std::string>{"no_name"});
    EXPECT_EQ(count(created, "select count(*) from player"), 4);
    EXPECT_EQ(form.DatabaseName(), appDatabase); // the user stays where he was
}

TEST_F(Maintenance, DeleteDealsByTypeOrOfTheOpenProject) {
    SqliteConnection& db = *storage.DBConnection;
    const std::uint32_t leads = makeProject(db, "Leads", 0, 2);
    const std::uint32_t bidding = makeProject(db, "Bidding", 1, 2);
    const std::uint32_t practice = makeProject(db, "Practice", 2, 2);
    const auto boards = [&](std::uint32_t id) {
        return count("select count(*) from boardplayed where projectid = " + std::to_string(id)) +
               count("select count(*) from board where projectid = " + std::to_string(id)) +
               count("select count(*) from biddingdecision where projectid = " +
                     std::to_string(id));
    };
    ASSERT_EQ(boards(leads), 6);

    form.DatabaseAction = daDeleteProjectDeals;
    form.FormShow();
    form.Controls.CheckBoxChecked = {true, false, false, false, false};
    EXPECT_EQ(form.OKBtnClick(), TDialogResult::OK);
    form.FormClose();
    EXPECT_EQ(boards(leads), 0);
    EXPECT_EQ(boards(bidding), 6);
    EXPECT_EQ(boards(practice), 6);

    storage.ProjectBoards->SetProject(practice);
    form.FormShow();
    form.Controls.CheckBoxChecked = {false, true, false, true, false};
    EXPECT_EQ(form.OKBtnClick(), TDialogResult::OK);
    form.FormClose();
    EXPECT_EQ(boards(bidding), 6);
    EXPECT_EQ(boards(practice), 0);
}

// The deletion is one commit, made before the database is compacted. A
// disk without room for the deletion keeps every deal, the command not
// carried out, and says so. One that fills up at the compaction takes
// nothing back: the deals stay deleted, the command stands as carried out
// (what leaving the open project did is not undone), and the message says
// that they were deleted and why the database was not compacted.
TEST_F(Maintenance, DeleteDealsOnAFullDiskSaysWhatWasDeleted) {
    SqliteConnection& db = *storage.DBConnection;
    const std::uint32_t leads = makeProject(db, "Leads", 0, 2);
    // Enough of the file stays for its compaction to need more room than the
    // deletion.
    const std::uint32_t practice = makeProject(db, "Practice", 2, 300);
    const std::string full = FormatText(Tx(TextId::sb_dbdiskfull), {engine.AppFolder.string()});
    const auto boardsOf = [&](std::uint32_t id) {
        return count("select count(*) from boardplayed where projectid = " + std::to_string(id));
    };
    struct Case {
        std::optional<sqlite3_int64> room;
        TDialogResult result;
        int notCarriedOut;
        std::vector<std::string> told;
        long long leadsLeft;
    };
    const Case cases[] = {
        {std::nullopt,
         TDialogResult::None,
         1,
         {Tx(TextId::sb_dbm_deals_notdeleted) + "\n\n" + full},
         2},
        {64 * 1024,
         TDialogResult::OK,
         0,
         {Tx(TextId::sb_dbm_deals_deleted_notcompacted) + "\n\n" + full, Tx(TextId::sb_dbm_done)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room ? "room for the deletion only" : "no room at all");
        port.messages.clear();
        int notCarriedOut = 0;
        form.ActionNotCarriedOut = [&] { ++notCarriedOut; };
        form.DatabaseAction = daDeleteProjectDeals;
        form.FormShow();
        form.Controls.CheckBoxChecked = {true, false, false, false, false};
        TDialogResult result = TDialogResult::None;
        {
            const test::FullDisk disk(engine.AppFolder, c.room);
            result = form.OKBtnClick();
        }
        form.FormClose();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(notCarriedOut, c.notCarriedOut);
        EXPECT_EQ(port.messages, c.told);
        EXPECT_EQ(boardsOf(leads), c.leadsLeft);
        EXPECT_EQ(boardsOf(practice), 300);
    }
}

} // namespace
} // namespace rq
