// A command is carried out whole or not at all: an import that fails halfway
// keeps nothing of itself, a save that fails at "Save this project?" calls
// the command off, and a copy a command makes holds the projects as the
// command leaves them, the same however it is opened. What each leaves is
// read back from the database files after a restart.

#include "dialogs/database_form.h"
#include "dialogs/project_searcher.h"
#include "project_work_fixture.h"
#include "projects/project_list.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"
#include "storage/db_library.h"
#include "storage/project_boards.h"
#include "storage/scratch_name.h"
#include "support/full_disk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;

class WholeCommands : public test::ProjectWorkFixture {
protected:
    void TearDown() override {
        // Room again for the exit's writes.
        full.reset();
    }
    TMainSetup setup() {
        TMainSetup s;
        s.AskProjectName = [this](const std::string&) { return nameAnswer; };
        s.PickProject = [this](TProjectSearchMode mode) -> std::optional<std::string> {
            ++pickers;
            if (mode != TProjectSearchMode::Delete) return "Spring Cup";
            TDBProject(*context().Storage.DBConnection).DeleteByName("Spring Cup");
            if (diskFullAfterPicker) makeDiskFull();
            return std::nullopt;
        };
        return s;
    }
    // The Database command's dialog with `file` in its edit, OK clicked; the
    // dialog is cancelled when it stays open. False when it did not open.
    bool runDatabaseCommand(const char* command, const fs::path& file,
                            const std::function<void(TDatabaseForm&)>& beforeOK = {}) {
        return withModal<TDatabaseForm>(item(command), [&](TDatabaseForm& form) {
            form.findChild<QLineEdit*>("Edit2")->setText(QString::fromStdString(file.string()));
            if (beforeOK) beforeOK(form);
            form.findChild<QPushButton*>("OKBtn")->click();
        });
    }
    // The window's action; an error that escapes it is told as the program's
    // application object tells it.
    void trigger(const char* name) {
        try {
            item(name)->trigger();
        } catch (const std::exception& error) {
            port.messages.push_back(DatabaseTroubleText(error));
        }
    }
    // Every write into the folder of the connected database refused from
    // now on; the open connection goes through the full disk once it opens
    // again.
    void makeDiskFull(std::optional<sqlite3_int64> roomLeft = std::nullopt) {
        context().Storage.DBConnection->close();
        full.emplace(context().ConnectedFile().parent_path(), roomLeft);
    }
    std::string diskFullTold() {
        return FormatText(Tx(TextId::sb_dbdiskfull),
                          {context().ConnectedFile().parent_path().string()});
    }
    // A column of the project row of `name` in the connected database.
    std::string storedColumn(const std::string& name, const std::string& column) {
        SqliteConnection& db = *context().Storage.DBConnection;
        SqliteStatement select(db, "select " + column + " from project where projectname = ?1");
        select.bindText(1, name);
        const std::string value = select.step() ? select.columnText(0) : "(none)";
        select.reset();
        db.commit();
        return value;
    }
    // Board rows of the three board tables that `where` picks, committed.
    static long long boardRowsWhere(SqliteConnection& db, const std::string& where) {
        long long rows = 0;
        for (const char* table : {"boardplayed", "board", "biddingdecision"})
            rows +=
                test::CountOf(db, std::string("select count(*) from ") + table + " where " + where);
        db.commit();
        return rows;
    }
    // Board rows of a project that does not exist.
    long long orphanRows() {
        return boardRowsWhere(*context().Storage.DBConnection,
                              "projectid > 0 and projectid not in (select projectid from project)");
    }
    // Board rows the file holds outside their project's own place (parked,
    // set aside) or of no project at all.
    static long long rowsOutsideProjects(const fs::path& file) {
        SqliteConnection db(file);
        return boardRowsWhere(db, "projectid not in (select projectid from project)");
    }
    static long long boardsIn(const fs::path& file, const std::string& project) {
        SqliteConnection db(file);
        return test::CountCommitted(db, "select count(*) from boardplayed join project using "
                                        "(projectid) where projectname = '" +
                                            project + "'");
    }

    // "Mine", a Practice project whose boards have no double-dummy results,
    // saved: East-West on the left panel solves them (a run that writes
    // them) and is the change the question saves.
    void practiceProjectChangedByARun() {
        copyBoards();
        SqliteConnection& db = *context().Storage.DBConnection;
        db.execute("update board set hasddscores = 0 where projectid = " +
                   std::to_string(context().Storage.ProjectBoards->GetProjectId()));
        db.commit();
        item("SaveProject")->trigger();
        ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
        home = context().ConnectedFile();
        ASSERT_EQ(vulnerabilityIn(home), "0");
        window->VulButtons[E_W]->click();
        ASSERT_EQ(boardColumn("hasddscores"), std::vector<std::string>(4, "1"));
        ASSERT_TRUE(context().Project.ProjectChanged);
    }
    // A library item "Opening" in `db`: what Import library looks for.
    static void libraryItem(SqliteConnection& db) {
        TDBLibrary item(db);
        item.Insert(true);
        item.Row.SetText("itemname", "Opening");
        item.PatternSet.Row.SetText("description", "Opening");
        item.PatternSet.SetPatterns({EmptyPatternLine()});
        item.Save();
    }
    // The vulnerability of "Mine" in `file`, read as another program reads it.
    static std::string vulnerabilityIn(const fs::path& file) {
        SqliteConnection db(file);
        return test::TextCommitted(
            db, "select vulnerability from project where projectname = 'Mine'", "(none)");
    }
    static std::string integrityIn(const fs::path& file) {
        SqliteConnection db(file);
        return test::TextCommitted(db, "pragma integrity_check", "(nothing)");
    }

    fs::path home;
    std::optional<std::string> nameAnswer = "Mine";
    bool diskFullAfterPicker = false;
    int pickers = 0;
    std::optional<test::FullDisk> full;
};

// ---- an import that fails halfway ----------------------------------------------

// The open project "alpha" with its sample deals and their double-dummy
// results, and "beta" beside it; Import projects with Overwrite from a file
// holding an "alpha", a "beta" and a large "zbig", on a disk that fills up
// with "zbig". Nothing of the import is kept: both projects stay the user's,
// the open one with its deals on the screen and in the file, no rows are
// left without a project, and the message says so.
TEST_F(WholeCommands, AnImportThatFailsHalfwayKeepsEveryProjectAsItWas) {
    nameAnswer = "alpha";
    start(setup());
    dealsWithResults(6);
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "alpha");
    sourceProject("beta", 3);
    const std::uint32_t alpha = context().Storage.DBProject->GetProjectId();
    const std::uint32_t beta = context().Storage.DBProject->FindByName("beta");
    const std::vector<std::string> deals = boardColumn("deal");

    const fs::path source = dir / "club.db3";
    {
        auto db = test::NewDatabase(source);
        TDBProject projects(*db);
        test::NamedProject(projects, "alpha", "", 2);
        test::NamedProject(projects, "beta", "", 1);
        test::NamedProject(projects, "zbig", "", 4000);
    }
    // Room for the import's working copy of the file and a little more.
    const auto sourceSize = static_cast<sqlite3_int64>(fs::file_size(source));
    ASSERT_TRUE(runDatabaseCommand("ImportProjects", source, [&](TDatabaseForm& form) {
        form.findChild<QRadioButton*>("RadioButton2")->click(); // Overwrite
        makeDiskFull(sourceSize + sourceSize / 2);
    }));
    full.reset();
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_dbm_import_stopped) + "\n\n" +
                                                      diskFullTold()});

    const auto expectAsItWas = [&](const char* when) {
        SCOPED_TRACE(when);
        TDBProject& projects = *context().Storage.DBProject;
        EXPECT_EQ(context().Project.Settings.CurrentProjectName, "alpha");
        EXPECT_EQ(projects.GetProjectId(), alpha);
        EXPECT_EQ(projects.FindByName("alpha"), alpha);
        EXPECT_EQ(projects.FindByName("beta"), beta);
        EXPECT_EQ(projects.FindByName("zbig"), 0u);
        EXPECT_EQ(boardColumn("deal"), deals);
        EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(6, "1"));
        EXPECT_EQ(context().Run.BoardCount, 6);
        EXPECT_EQ(storedProject("beta").Boards, 3);
        EXPECT_EQ(orphanRows(), 0);
    };
    expectAsItWas("after the import");
    restart(setup());
    expectAsItWas("after a restart");
}

// ---- a save that fails at "Save this project?" ---------------------------------

// The commands that ask "Save this project?" before they leave the project.
const char* const kAskingCommands[] = {
    "NewProject",     "OpenProject",    "OpenRecentProject", "DeleteProjects",    "ConnectQN",
    "ConnectDB",      "BackupDB",       "RestoreDB",         "ExportLibrary",     "ImportLibrary",
    "ExportProjects", "ImportProjects", "CreateDB",          "DeleteProjectDeals"};

// The named project "Mine" made East-West vulnerable since its save; the
// command, Save, and a full disk: the save fails and the command is called
// off (Delete projects saves only once a project was deleted: the deletion
// stands, told). The project stays open with its change, nothing of the
// command is done, and once there is room the change is saved and read back
// after a restart.
class SaveThatFails : public WholeCommands, public ::testing::WithParamInterface<const char*> {
protected:
    // The work on another database, the one Reconnect leaves.
    void workOnAnotherDatabase() {
        const fs::path other = dir / "other" / "work.db3";
        fs::create_directories(other.parent_path());
        test::NewDatabase(other);
        ASSERT_TRUE(runDatabaseCommand("ConnectDB", other));
        ASSERT_EQ(context().ConnectedFile(), other);
        port.messages.clear();
    }
    void run(const std::string& command) {
        if (command == "OpenRecentProject") {
            window->OpenRecentProjectClick();
            const auto& recent = context().Project.RecentProjects;
            for (std::size_t k = 0; k < recent.size(); ++k)
                if (recent[k].Name == "Spring Cup")
                    return window->RecentFileClick(static_cast<int>(k));
            FAIL() << "Spring Cup is not among the recent projects";
        }
        const bool databaseCommand =
            command != "NewProject" && command != "OpenProject" && command != "DeleteProjects";
        if (!databaseCommand) return item(command.c_str())->trigger();
        EXPECT_FALSE(runDatabaseCommand(command.c_str(), dir / "file.db3"))
            << "the command's dialog opened";
    }
};

TEST_P(SaveThatFails, CallsTheCommandOffAndKeepsTheChange) {
    const std::string command = GetParam();
    writeOptions("[Options]\nReconnectAtStartup=True\n");
    start(setup());
    if (command == "ConnectQN") workOnAnotherDatabase();
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    sourceProject("Spring Cup", 2);
    window->VulButtons[E_W]->click();
    ASSERT_EQ(context().Project.Settings.VulnerabilityIndex, E_W);
    const std::uint32_t mine = context().Storage.DBProject->GetProjectId();
    const std::string storedVulnerability = storedColumn("Mine", "vulnerability");
    const fs::path database = context().ConnectedFile();
    const QString title = window->windowTitle();
    pickers = 0;

    const bool deletes = command == "DeleteProjects";
    diskFullAfterPicker = deletes;
    if (!deletes) makeDiskFull();
    port.threeWayAnswers = {true}; // Save
    run(command);
    full.reset();
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(deletes ? TextId::sb_deletedbutnotsaved
                                                                 : TextId::sb_commandcalledoff) +
                                                      "\n\n" + diskFullTold()});
    EXPECT_EQ(pickers, command == "OpenProject" || deletes ? 1 : 0);
    EXPECT_EQ(context().ConnectedFile(), database);
    EXPECT_EQ(context().Storage.DBProject->GetProjectId(), mine);
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, E_W);
    EXPECT_TRUE(window->VulButtons[E_W]->isChecked());
    EXPECT_TRUE(context().Project.SettingsChanged) << "still to be saved";
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(storedColumn("Mine", "vulnerability"), storedVulnerability);
    EXPECT_EQ(storedProject("Spring Cup").Exists, !deletes);

    item("SaveProject")->trigger();
    restart(setup());
    EXPECT_EQ(context().ConnectedFile(), database);
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, E_W);
}

INSTANTIATE_TEST_SUITE_P(EveryAskingCommand, SaveThatFails, ::testing::ValuesIn(kAskingCommands),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// ---- a save at the question, then a disk that fills up ------------------------------

// Database commands that change the connected database, and that fail at
// their last step when its disk fills up.
const char* const kCommandsChangingTheDatabase[] = {"ImportProjects", "DeleteProjectDeals"};

class SavedAtTheQuestion : public WholeCommands,
                           public ::testing::WithParamInterface<const char*> {};

// "Mine" saved, then made East-West vulnerable; the command, Save at "Save
// this project?", and the disk holding the database fills up before OK: the
// import fails before its commit, Delete project deals at the compaction
// after its deletion. The save was made before the command began and
// stays: in the file at OK (read as another program reads it, which sees
// nothing still pending on the program's connection), after the failure
// and after a restart, the file sound.
TEST_P(SavedAtTheQuestion, StaysWhateverTheCommandDoesAfterwards) {
    const std::string command = GetParam();
    const bool imports = command == "ImportProjects";
    start(setup());
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    const fs::path database = context().ConnectedFile();
    // Deals of the Leads type to delete, and a file large enough that its
    // compaction needs more room than the deletion.
    sourceProject("Spring Cup", 2);
    sourceProject("Archive", 300);
    {
        SqliteConnection& db = *context().Storage.DBConnection;
        db.execute("update project set pgmboardscreated = 0 where projectname = 'Spring Cup';"
                   "update project set pgmboardscreated = 2 where projectname = 'Archive'");
        db.commit();
    }
    window->VulButtons[E_W]->click();
    const std::string changed = std::to_string(E_W);
    ASSERT_NE(storedColumn("Mine", "vulnerability"), changed);

    const fs::path source = dir / "club.db3";
    {
        auto db = test::NewDatabase(source);
        TDBProject projects(*db);
        test::NamedProject(projects, "Mine", "", 2);
        test::NamedProject(projects, "zbig", "", 4000);
    }
    const auto sourceSize = static_cast<sqlite3_int64>(fs::file_size(source));
    port.threeWayAnswers = {true}; // Save
    std::string atOK;
    ASSERT_TRUE(
        runDatabaseCommand(command.c_str(), imports ? source : database, [&](TDatabaseForm& form) {
            atOK = vulnerabilityIn(database);
            if (imports) {
                form.findChild<QRadioButton*>("RadioButton2")->click(); // Overwrite
                makeDiskFull(sourceSize + sourceSize / 2);
            } else {
                form.findChild<QCheckBox*>("CheckBox1")->click(); // Leads
                makeDiskFull(64 * 1024);
            }
        }));
    full.reset();
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(atOK, changed) << "saved before the command began";
    const std::vector<std::string> told =
        imports
            ? std::vector<std::string>{Tx(TextId::sb_dbm_import_stopped) + "\n\n" + diskFullTold()}
            : std::vector<std::string>{Tx(TextId::sb_dbm_deals_deleted_notcompacted) + "\n\n" +
                                           diskFullTold(),
                                       Tx(TextId::sb_dbm_done)};
    EXPECT_EQ(port.messages, told);
    EXPECT_EQ(vulnerabilityIn(database), changed);
    EXPECT_EQ(storedProject("Spring Cup").Boards, imports ? 2 : 0);
    EXPECT_EQ(storedProject("zbig").Exists, false);

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, E_W);
    EXPECT_FALSE(context().Project.SettingsChanged);
    EXPECT_EQ(storedProject("Archive").Boards, 300);
    window->FormDestroy();
    window.reset();
    EXPECT_EQ(integrityIn(database), "ok");
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, SavedAtTheQuestion,
                         ::testing::ValuesIn(kCommandsChangingTheDatabase),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// ---- the user's path: a run's change, Save, and a disk full from then on ----------

// The commands that ask "Save this project?", but Delete projects, which
// saves only once the projects chosen are deleted.
const char* const kCommandsAfterTheSave[] = {
    "NewProject",     "OpenProject",    "OpenRecentProject", "OpenProjectFile",   "ConnectQN",
    "ConnectDB",      "BackupDB",       "RestoreDB",         "ExportLibrary",     "ImportLibrary",
    "ExportProjects", "ImportProjects", "CreateDB",          "DeleteProjectDeals"};

class SaveThenFullDisk : public WholeCommands, public ::testing::WithParamInterface<const char*> {
protected:
    // A file of another club: "Mine", "Spring Cup", a large "zbig" and a
    // library item.
    fs::path clubFile() {
        const fs::path club = dir / "club" / "club.db3";
        fs::create_directories(club.parent_path());
        auto db = test::NewDatabase(club);
        TDBProject projects(*db);
        test::NamedProject(projects, "Mine", "", 2);
        test::NamedProject(projects, "Spring Cup", "", 1);
        test::NamedProject(projects, "zbig", "", 4000);
        libraryItem(*db);
        return club;
    }
    void run(const std::string& command, const fs::path& club, const fs::path& backup,
             const fs::path& projectFile) {
        if (command == "NewProject" || command == "OpenProject")
            return item(command.c_str())->trigger();
        if (command == "OpenRecentProject") {
            window->OpenRecentProjectClick();
            const auto& recent = context().Project.RecentProjects;
            for (std::size_t k = 0; k < recent.size(); ++k)
                if (recent[k].Name == "Spring Cup")
                    return window->RecentFileClick(static_cast<int>(k));
            FAIL() << "Spring Cup is not among the recent projects";
        }
        if (command == "OpenProjectFile") return window->LoadOldProjectFile(projectFile);
        const fs::path inFullFolder = home.parent_path() / "copy.db3";
        fs::path file = inFullFolder;
        if (command == "ConnectQN") file = context().Engine.AppFolder / "quillon.db3";
        if (command == "ConnectDB" || command == "ImportLibrary" || command == "ImportProjects")
            file = club;
        if (command == "RestoreDB") file = backup;
        if (command == "DeleteProjectDeals") file = home;
        ASSERT_TRUE(runDatabaseCommand(command.c_str(), file, [&](TDatabaseForm& form) {
            atTheDialog = vulnerabilityIn(home);
            if (command == "ImportProjects")
                form.findChild<QRadioButton*>("RadioButton2")->click(); // Overwrite
            if (command == "DeleteProjectDeals")
                form.findChild<QCheckBox*>("CheckBox3")->click(); // the open project
        }));
    }

    std::string atTheDialog;
};

// The user's path: the run the vulnerability starts writes the project's
// boards, Save at "Save this project?", and the disk holding the database
// fills up as the save's commit ends, so that whatever the command goes on
// to write finds no room (the import's working copy finds room, its commit
// none). The save is in the file while the command's dialog is up, after
// the command, and after a restart; the file is sound.
TEST_P(SaveThenFullDisk, KeepsTheSave) {
    const std::string command = GetParam();
    writeOptions("[Options]\nReconnectAtStartup=True\n");
    start(setup());
    if (command == "ConnectQN") {
        const fs::path other = dir / "other" / "work.db3";
        fs::create_directories(other.parent_path());
        test::NewDatabase(other);
        ASSERT_TRUE(runDatabaseCommand("ConnectDB", other));
        ASSERT_EQ(context().ConnectedFile(), other);
        port.messages.clear();
    }
    practiceProjectChangedByARun();
    const fs::path club = clubFile();
    const fs::path backup = dir / "backup.db3";
    ASSERT_TRUE(runDatabaseCommand("BackupDB", backup));
    const fs::path projectFile = dir / "delta.ini";
    std::ofstream(projectFile) << "[Options]\nProject=delta\n";
    port.messages.clear();
    port.answers = {true}; // overwrite the database (Restore)
    port.threeWayAnswers = {true};
    const auto clubSize = static_cast<sqlite3_int64>(fs::file_size(club));
    context().Storage.DBConnection->close();
    full.emplace(home.parent_path(),
                 command == "ImportProjects" ? std::optional(clubSize + clubSize / 2)
                                             : std::nullopt,
                 test::TFillsUp::AfterNextCommit);
    try {
        run(command, club, backup, projectFile);
    } catch (const std::exception& error) {
        // Told as the program's application object tells it.
        port.messages.push_back(DatabaseTroubleText(error));
    }
    EXPECT_TRUE(test::FullDisk::Filled());
    full.reset();
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    if (!atTheDialog.empty()) {
        EXPECT_EQ(atTheDialog, std::to_string(E_W)) << "saved before the command began";
    }
    EXPECT_EQ(vulnerabilityIn(home), std::to_string(E_W));
    EXPECT_EQ(integrityIn(home), "ok");

    restart(setup());
    EXPECT_EQ(vulnerabilityIn(home), std::to_string(E_W));
    if (context().Project.Settings.CurrentProjectName == "Mine") {
        EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, E_W);
        EXPECT_FALSE(context().Project.SettingsChanged);
    }
    window->FormDestroy();
    window.reset();
    EXPECT_EQ(integrityIn(home), "ok");
}

// "Mine" saved, then made East-West vulnerable; New or Open, Save at the
// question, and the disk full from the save's commit on: the command cannot
// go on and says which command was not carried out, then why; the save
// stays.
class LeavingThenFullDisk : public SaveThenFullDisk {};

TEST_P(LeavingThenFullDisk, SaysWhichCommandFailedAndWhy) {
    const std::map<std::string, TextId> captions = {
        {"NewProject", TextId::mw_newproject},
        {"OpenProject", TextId::mw_openproject},
        {"OpenRecentProject", TextId::mw_openrecentproject},
        {"OpenProjectFile", TextId::mw_openoldproject}};
    const auto caption = captions.find(GetParam());
    ASSERT_NE(caption, captions.end());
    start(setup());
    copyBoards();
    item("SaveProject")->trigger();
    home = context().ConnectedFile();
    window->VulButtons[E_W]->click();
    const fs::path projectFile = dir / "delta.ini";
    std::ofstream(projectFile) << "[Options]\nProject=delta\n";
    port.messages.clear();
    port.threeWayAnswers = {true};
    context().Storage.DBConnection->close();
    full.emplace(home.parent_path(), std::nullopt, test::TFillsUp::AfterNextCommit);
    try {
        run(caption->first, clubFile(), dir / "none.db3", projectFile);
    } catch (const std::exception& error) {
        port.messages.push_back(DatabaseTroubleText(error));
    }
    EXPECT_TRUE(test::FullDisk::Filled());
    EXPECT_EQ(port.messages,
              std::vector<std::string>{
                  FormatText(Tx(TextId::mw_commandnotcarriedout), {Tx(caption->second)}) + "\n\n" +
                  diskFullTold()});
    full.reset();
    EXPECT_EQ(vulnerabilityIn(home), std::to_string(E_W));
}

INSTANTIATE_TEST_SUITE_P(EveryLeavingCommand, LeavingThenFullDisk,
                         ::testing::Values("NewProject", "OpenProject", "OpenRecentProject",
                                           "OpenProjectFile"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(EveryAskingCommand, SaveThenFullDisk,
                         ::testing::ValuesIn(kCommandsAfterTheSave),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// ---- Don't Save, and a disk full before the command begins ------------------------

// The Database commands, each of which puts the boards as last saved in the
// project's place as it begins.
const char* const kDatabaseCommands[] = {"ConnectDB",      "BackupDB",      "RestoreDB",
                                         "ExportLibrary",  "ImportLibrary", "ExportProjects",
                                         "ImportProjects", "CreateDB",      "DeleteProjectDeals"};

class DontSaveThenFullDisk : public WholeCommands,
                             public ::testing::WithParamInterface<const char*> {};

// "Mine" changed by the run, the command, Don't Save, and the disk full
// before OK, so that the command cannot begin: the message names the command
// and says that nothing changed, then why; the project stays open with its
// changes, and the file is as last saved.
TEST_P(DontSaveThenFullDisk, NamesTheCommandThatWasNotCarriedOut) {
    start(setup());
    practiceProjectChangedByARun();
    port.threeWayAnswers = {false}; // Don't Save
    port.messages.clear();
    // A database to read for the commands that read one, a new name for the
    // others.
    const std::string command = GetParam();
    fs::path file = dir / "other.db3";
    if (command == "ConnectDB" || command == "RestoreDB" || command == "ImportLibrary" ||
        command == "ImportProjects") {
        auto db = test::NewDatabase(file);
        TDBProject projects(*db);
        test::NamedProject(projects, "Spring Cup", "", 1);
        libraryItem(*db);
    }
    std::string caption;
    ASSERT_TRUE(runDatabaseCommand(command.c_str(), file, [&](TDatabaseForm& form) {
        caption = form.Maintenance().Controls.ActionLabel;
        makeDiskFull();
    }));
    ASSERT_FALSE(caption.empty());
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(Tx(TextId::sb_dbm_notcarriedout), {caption}) +
                                       "\n\n" + diskFullTold()});
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, E_W);
    EXPECT_TRUE(context().Project.SettingsChanged);
    full.reset();
    EXPECT_EQ(vulnerabilityIn(home), "0");
    EXPECT_EQ(integrityIn(home), "ok");
}

INSTANTIATE_TEST_SUITE_P(EveryDatabaseCommand, DontSaveThenFullDisk,
                         ::testing::ValuesIn(kDatabaseCommands),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// ---- a command not carried out whose boards cannot come back ----------------------

// "Mine" changed by the run, Database > Restore, Don't Save: the command
// puts the boards as last saved in the project's place before it begins.
// The disk fills while "overwrite the database?" is up, and No: the
// command is not carried out, and the boards cannot be put back. The
// window lets go of the project and says so, rather than keeping changes
// that a save would store over the boards of the last save and that the
// exit dropped without a word. The database holds the project as it was
// last saved, opened again after a restart.
TEST_F(WholeCommands, ACommandWhoseBoardsCannotComeBackLetsGoOfTheProject) {
    start(setup());
    practiceProjectChangedByARun();
    port.threeWayAnswers = {false}; // Don't Save
    port.answers = {false};         // overwrite the database: No
    port.onQuestion = [this](const std::string& question) {
        if (question == Tx(TextId::sb_dbm_restore_question)) makeDiskFull();
    };
    const fs::path backup = dir / "backup.db3";
    {
        auto db = test::NewDatabase(backup);
        TDBProject projects(*db);
        test::NamedProject(projects, "Spring Cup", "", 1);
    }
    ASSERT_TRUE(runDatabaseCommand("RestoreDB", backup));
    port.onQuestion = nullptr;
    EXPECT_EQ(port.messages,
              std::vector<std::string>{Tx(TextId::sb_projectnotputback) + "\n\n" + diskFullTold()});
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "");
    EXPECT_FALSE(window->windowTitle().contains("Mine"));
    EXPECT_EQ(boards(), 0u);
    EXPECT_FALSE(item("SaveProject")->isEnabled());
    full.reset();

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, 0);
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(4, "0"));
    window->FormDestroy();
    window.reset();
    EXPECT_EQ(rowsOutsideProjects(home), 0);
    EXPECT_EQ(integrityIn(home), "ok");
}

// ---- a save of the open project that fails ----------------------------------------

enum class TSaveRoute { Save, SaveAs };
struct TFailedSaveCase {
    TSaveRoute Route;
    // The open project before the save: the unnamed one, or "Mine" saved.
    bool Named;
    // The name given: "Mine", a new one, or that of "Spring Cup", whose
    // overwriting the user agreed to.
    const char* Name;
    // What the disk has room for: nothing, or the first writes of the save.
    std::optional<sqlite3_int64> Room;
    const char* CaseName;
};

class FailedSave : public WholeCommands, public ::testing::WithParamInterface<TFailedSaveCase> {};

// The open project made East-West vulnerable since its last save, with
// deals; Save project or Save project as, a name given, and a disk that
// fills up: the save fails and leaves all as it was. The project keeps the
// name it had (none for the unnamed one), its change flags and its boards;
// nothing of the save is stored, the project whose name was given is kept;
// the message says that the save failed and why. Once there is room, the
// next exit keeps the change under the old name, read back after a restart.
TEST_P(FailedSave, LeavesTheProjectAsItWas) {
    const TFailedSaveCase c = GetParam();
    nameAnswer = "Mine";
    start(setup());
    if (c.Named) item("SaveProject")->trigger();
    const std::string name = c.Named ? "Mine" : std::string(no_name);
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, name);
    sourceProject("Spring Cup", 2);
    clickTab(BiddingDecisionsMode);
    everySeatTakesAnyHand();
    createDeals(30);
    ASSERT_EQ(boards(), 30u);
    window->VulButtons[E_W]->click();
    ASSERT_TRUE(context().Project.SettingsChanged || context().Project.ProjectChanged);
    const std::uint32_t id = context().Storage.DBProject->GetProjectId();
    const std::vector<std::string> deals = boardColumn("deal");
    const TProjectState before = context().Project;
    const QString title = window->windowTitle();
    const std::string storedVulnerability = storedColumn("Mine", "vulnerability");

    nameAnswer = c.Name;
    makeDiskFull(c.Room);
    trigger(c.Route == TSaveRoute::Save ? "SaveProject" : "SaveProjectAs");
    full.reset();
    EXPECT_EQ(port.messages,
              std::vector<std::string>{Tx(TextId::sb_projectnotsaved) + "\n\n" + diskFullTold()});
    const TProjectState& after = context().Project;
    EXPECT_EQ(after.Settings.CurrentProjectName, name);
    EXPECT_EQ(after.ReplacedProjectId, 0u);
    EXPECT_EQ(after.Settings.VulnerabilityIndex, E_W);
    EXPECT_TRUE(after.SettingsChanged) << "the change is still to be saved";
    EXPECT_EQ(after.ProjectChanged, before.ProjectChanged);
    EXPECT_EQ(after.FreshSampleDeals, before.FreshSampleDeals);
    EXPECT_EQ(after.Settings.BoardsCreatedMode, before.Settings.BoardsCreatedMode);
    EXPECT_EQ(after.RecentProjects, before.RecentProjects);
    EXPECT_TRUE(window->VulButtons[E_W]->isChecked());
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(context().Storage.DBProject->GetProjectId(), id);
    EXPECT_EQ(context().Storage.ProjectBoards->GetProjectId(), id);
    EXPECT_EQ(boardColumn("deal"), deals);
    EXPECT_EQ(storedColumn("Mine", "vulnerability"), storedVulnerability);
    EXPECT_EQ(storedProject("Spring Cup").Boards, 2);
    if (std::string(c.Name) == "Other") {
        EXPECT_EQ(storedColumn("Other", "projectid"), "(none)");
    }

    // Room again: the exit keeps the change as the project stands.
    port.threeWayAnswers = {true}; // Save
    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, name);
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, E_W);
    EXPECT_EQ(storedProject("Spring Cup").Boards, 2);
    if (std::string(c.Name) == "Other") {
        EXPECT_EQ(storedColumn("Other", "projectid"), "(none)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, FailedSave,
    ::testing::Values(
        TFailedSaveCase{TSaveRoute::Save, false, "Mine", std::nullopt, "SaveOfTheUnnamedProject"},
        TFailedSaveCase{TSaveRoute::SaveAs, false, "Mine", std::nullopt,
                        "SaveAsOfTheUnnamedProject"},
        TFailedSaveCase{TSaveRoute::SaveAs, false, "Spring Cup", std::nullopt,
                        "SaveAsOfTheUnnamedProjectOverAnother"},
        TFailedSaveCase{TSaveRoute::SaveAs, true, "Other", std::nullopt, "SaveAsACopy"},
        TFailedSaveCase{TSaveRoute::SaveAs, true, "Other", 40000, "SaveAsACopyHalfWay"},
        TFailedSaveCase{TSaveRoute::SaveAs, true, "Spring Cup", std::nullopt,
                        "SaveAsACopyOverAnother"},
        TFailedSaveCase{TSaveRoute::Save, true, "Mine", std::nullopt, "SaveOfTheNamedProject"}),
    [](const ::testing::TestParamInfo<TFailedSaveCase>& info) {
        return std::string(info.param.CaseName);
    });

// ---- a deletion on a full disk ---------------------------------------------------

// The commands that delete a project: the Database menu's Delete projects
// (one chosen in the picker) and File > Delete project (the open one).
enum class TDeletion { DeleteProjects, DeleteProject };

class DeletionOnAFullDisk : public WholeCommands,
                            public ::testing::WithParamInterface<TDeletion> {};

// "Mine" open and saved, "Spring Cup" beside it; the command, Yes to
// "Delete this project?", and the disk full as the deletion begins: the
// message names the command and says that the project was not deleted, then
// why. The project is in the database with its boards, and the open one
// stays open.
TEST_P(DeletionOnAFullDisk, NamesTheCommandAndKeepsTheProject) {
    const bool picker = GetParam() == TDeletion::DeleteProjects;
    TMainSetup withRealPicker;
    withRealPicker.AskProjectName = [](const std::string&) {
        return std::optional<std::string>("Mine");
    };
    start(withRealPicker);
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    const std::uint32_t mine = context().Storage.DBProject->GetProjectId();
    sourceProject("Spring Cup", 2);
    const std::string target = picker ? "Spring Cup" : "Mine";
    port.onQuestion = [&](const std::string& question) {
        if (question == DeleteProjectQuestion(target)) makeDiskFull();
    };
    port.answers = {true};
    if (picker) {
        ASSERT_TRUE(withModal<TProjectSearcher>(item("DeleteProjects"), [&](TProjectSearcher& s) {
            s.findChild<QLineEdit*>("ProjectNameEdit")->setText(QString::fromStdString(target));
            // An error that escapes is told as the program's application
            // object tells it.
            try {
                s.findChild<QPushButton*>("OKBtn")->click();
            } catch (const std::exception& error) {
                port.messages.push_back(DatabaseTroubleText(error));
            }
        }));
    } else {
        trigger("deleteProject");
    }
    full.reset();
    EXPECT_EQ(port.questions, std::vector<std::string>{DeleteProjectQuestion(target)});
    const TextId command = picker ? TextId::mw_deleteprojects : TextId::mw_deleteproject;
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(Tx(TextId::sb_projectnotdeleted), {Tx(command)}) +
                                       "\n\n" + diskFullTold()});
    EXPECT_TRUE(storedProject(target).Exists);
    EXPECT_EQ(storedProject("Spring Cup").Boards, 2);
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(context().Storage.DBProject->GetProjectId(), mine);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, DeletionOnAFullDisk,
                         ::testing::Values(TDeletion::DeleteProjects, TDeletion::DeleteProject),
                         [](const ::testing::TestParamInfo<TDeletion>& info) {
                             return std::string(info.param == TDeletion::DeleteProjects
                                                    ? "DeleteProjects"
                                                    : "DeleteProject");
                         });

// ---- a command carried out whose project cannot be opened ---------------------------

enum class TTakingBack { Restore, Connect, ImportProjects };
// What the user does once there is room again.
enum class TAfterwards { SaveAsOverAProjectThere, ChangeAndSave, NewProjectSavedAs, Exit };
using TTakingBackCase = std::tuple<TTakingBack, TAfterwards>;

class DatabaseTakenBack : public WholeCommands,
                          public ::testing::WithParamInterface<TTakingBackCase> {
protected:
    // The named projects of `file`, each as "name: North's HCP, vulnerability".
    static std::vector<std::string> namedProjectsIn(const fs::path& file) {
        SqliteConnection db(file);
        std::vector<std::pair<std::uint32_t, std::string>> rows;
        {
            SqliteStatement select(db, "select projectid, projectname from project where "
                                       "projectname <> '' and projectname <> ?1 order by "
                                       "projectname");
            select.bindText(1, no_name);
            while (select.step())
                rows.emplace_back(static_cast<std::uint32_t>(select.columnInt64(0)),
                                  select.columnText(1));
        }
        std::vector<std::string> projects;
        for (const auto& [id, name] : rows) {
            TDBProject reader(db);
            reader.projectid = id;
            reader.Load();
            const auto& patterns = reader.Players[North]->PatternSet.Patterns;
            const std::string hcp =
                patterns.empty() ? ""
                                 : TPatternFields(patterns[0]->PatternString())[PatternField::HCP];
            projects.push_back(name + ": " + hcp + ", " + reader.Row.GetText("vulnerability"));
        }
        db.commit();
        return projects;
    }
    // Pattern rows of no pattern set: what saving a project without a row
    // would leave.
    static long long patternsOutsideSets(const fs::path& file) {
        SqliteConnection db(file);
        return test::CountCommitted(db, "select count(*) from pattern where patternsetid not in "
                                        "(select patternsetid from patternset)");
    }
};

// "Mine" saved with North 12-14, then made East-West vulnerable; the
// Database command (Don't Save at "Save this project?") is carried out, and
// the disk holding the database it leaves fills up as it says "Done.", so
// that no project of that database can be opened. The screen then shows no
// project and the message says why; nothing of "Mine" goes into that
// database afterwards, neither by Save project or Save project as (which,
// as Create deals and Read deals from PBN, wait for a project; Save project
// as once wrote "Mine" over a project the command left) nor by the exit, once there is room again;
// New project starts a project of its own there. Read back after a restart, the database holds what
// the command left in it.
TEST_P(DatabaseTakenBack, WithoutItsProjectTakesNothingOfTheOldOne) {
    const auto [command, afterwards] = GetParam();
    start(setup());
    defineNorthHCP("12", "14");
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    window->VulButtons[E_W]->click();
    const fs::path application = context().ConnectedFile();

    const fs::path club = dir / "club" / "club.db3";
    fs::create_directories(club.parent_path());
    {
        auto db = test::NewDatabase(club);
        TDBProject projects(*db);
        test::NamedProject(projects, "alpha", "", 2);
    }
    const fs::path left = command == TTakingBack::Connect ? club : application;
    std::vector<std::string> expected{"alpha: , 0"};
    if (command == TTakingBack::ImportProjects) expected.push_back("Mine: 12-14, 0");
    if (command == TTakingBack::Restore) {
        ASSERT_EQ(namedProjectsIn(club), expected);
    }

    port.threeWayAnswers = {false}; // Don't Save
    port.answers = {true};          // overwrite the database
    port.onMessage = [&](const std::string& text) {
        if (text == Tx(TextId::sb_dbm_done)) full.emplace(left.parent_path());
    };
    const char* name = command == TTakingBack::Restore   ? "RestoreDB"
                       : command == TTakingBack::Connect ? "ConnectDB"
                                                         : "ImportProjects";
    try {
        EXPECT_TRUE(runDatabaseCommand(name, club));
    } catch (const std::exception& error) {
        // Told as the program's application object tells it.
        port.messages.push_back(DatabaseTroubleText(error));
    }
    port.onMessage = nullptr;
    const std::string diskFull =
        FormatText(Tx(TextId::sb_dbdiskfull), {left.parent_path().string()});
    ASSERT_FALSE(port.messages.empty());
    EXPECT_EQ(port.messages.back(), diskFull + "\n\n" + Tx(TextId::sb_noprojectopen));
    EXPECT_EQ(context().ConnectedFile(), left);
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "");
    const std::vector<std::string>& northLines = seat(North).PatternLines;
    EXPECT_TRUE(northLines.empty() || TPatternFields(northLines[0])[PatternField::HCP].empty())
        << "nothing of Mine on the screen";
    EXPECT_FALSE(window->VulButtons[E_W]->isChecked());
    EXPECT_FALSE(window->windowTitle().contains("Mine"));
    EXPECT_FALSE(window->windowTitle().contains(QString::fromStdString(Tx(TextId::sb_notsaved))));
    EXPECT_EQ(boards(), 0u);
    // Nor are there a project to save and one to store deals in.
    for (const char* command : {"SaveProject", "SaveProjectAs", "MIReadRodiziFile"})
        EXPECT_FALSE(item(command)->isEnabled()) << command;
    EXPECT_FALSE(window->CreateDealsBtn->isEnabled());
    full.reset();

    nameAnswer = "Other";
    switch (afterwards) {
    case TAfterwards::SaveAsOverAProjectThere:
        // The name of a project the command left, given with Yes to
        // overwriting it.
        nameAnswer = "alpha";
        trigger("SaveProjectAs");
        break;
    case TAfterwards::ChangeAndSave:
        window->VulButtons[N_S]->click();
        trigger("SaveProject");
        break;
    case TAfterwards::NewProjectSavedAs:
        trigger("NewProject");
        EXPECT_EQ(context().Project.Settings.CurrentProjectName, no_name);
        EXPECT_TRUE(item("SaveProjectAs")->isEnabled());
        EXPECT_TRUE(window->CreateDealsBtn->isEnabled());
        trigger("SaveProjectAs");
        EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Other");
        expected.push_back("Other: , 0");
        break;
    case TAfterwards::Exit:
        break;
    }
    window->FormDestroy();
    window.reset();
    // In the order of their names.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namedProjectsIn(left), expected);
    EXPECT_EQ(patternsOutsideSets(left), 0);
    EXPECT_EQ(rowsOutsideProjects(left), 0);
    if (command == TTakingBack::Connect) {
        EXPECT_EQ(namedProjectsIn(application), std::vector<std::string>{"Mine: 12-14, 0"});
    }
}

std::string takingBackName(const ::testing::TestParamInfo<TTakingBackCase>& info) {
    const auto [command, afterwards] = info.param;
    const std::string first = command == TTakingBack::Restore   ? "Restore"
                              : command == TTakingBack::Connect ? "Connect"
                                                                : "ImportProjects";
    switch (afterwards) {
    case TAfterwards::SaveAsOverAProjectThere:
        return first + "_ThenSaveAsOverAProjectThere";
    case TAfterwards::ChangeAndSave:
        return first + "_ThenChangeAndSave";
    case TAfterwards::NewProjectSavedAs:
        return first + "_ThenNewProjectSavedAs";
    case TAfterwards::Exit:
        return first + "_ThenExit";
    }
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, DatabaseTakenBack,
    ::testing::Combine(
        ::testing::Values(TTakingBack::Restore, TTakingBack::Connect, TTakingBack::ImportProjects),
        ::testing::Values(TAfterwards::SaveAsOverAProjectThere, TAfterwards::ChangeAndSave,
                          TAfterwards::NewProjectSavedAs, TAfterwards::Exit)),
    takingBackName);

// ---- the copies a command makes, however they are opened -------------------------

enum class TFileKind { BackupMade, LeftByACutOffCommand };
enum class TOpening { Start, Connect, Restore };

// The named project "Samples" with sample deals not kept with it (and their
// double-dummy results), saved. Database > Backup carried out leaves it
// without its deals: the backup holds it so, and nothing set aside or
// parked. A file a Database command cut off by the program's end left, the
// deals set aside in it, holds them still. Each file gives the same project
// opened at a start, by Connect and by Restore, and the restore's safety
// copy holds nothing set aside or parked either.
class CopiesOfTheDatabase : public WholeCommands,
                            public ::testing::WithParamInterface<std::tuple<TFileKind, TOpening>> {
};

TEST_P(CopiesOfTheDatabase, HoldTheProjectAsTheCommandLeftItHoweverOpened) {
    const auto [kind, opening] = GetParam();
    nameAnswer = "Samples";
    start(setup());
    dealsWithResults(8);
    item("SaveProject")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    ASSERT_FALSE(context().Options.SaveSampleDeals);
    const std::uint32_t samples = context().Storage.DBProject->GetProjectId();
    const fs::path application = context().ConnectedFile();

    const fs::path file = dir / "made.db3";
    if (kind == TFileKind::BackupMade) {
        ASSERT_TRUE(runDatabaseCommand("BackupDB", file));
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(rowsOutsideProjects(file), 0) << "nothing set aside or parked in the backup";
        EXPECT_EQ(boardsIn(file, "Samples"), 0) << "as the backup left the project";
    }
    window->FormDestroy();
    window.reset();
    if (kind == TFileKind::LeftByACutOffCommand) {
        fs::copy_file(application, file);
        SqliteConnection db(file);
        TProjectBoards::SetBoardsAside(samples, db);
    }

    if (opening == TOpening::Start)
        fs::copy_file(file, application, fs::copy_options::overwrite_existing);
    start(setup());
    if (opening == TOpening::Connect) {
        ASSERT_TRUE(runDatabaseCommand("ConnectDB", file));
        ASSERT_EQ(context().ConnectedFile(), file);
    }
    if (opening == TOpening::Restore) {
        port.answers = {true}; // overwrite the database
        ASSERT_TRUE(runDatabaseCommand("RestoreDB", file));
        int safetyCopies = 0;
        for (const auto& entry : fs::directory_iterator(context().Engine.DatabasesFolder)) {
            if (!MatchesFileMask(entry.path().filename().string(), SafetyCopyMask)) continue;
            ++safetyCopies;
            EXPECT_EQ(rowsOutsideProjects(entry.path()), 0) << "nothing set aside or parked";
        }
        EXPECT_EQ(safetyCopies, 1);
    }
    const std::size_t boards = kind == TFileKind::BackupMade ? 0 : 8;
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Samples");
    EXPECT_EQ(context().Run.BoardCount, static_cast<int>(boards));
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(boards, "1"));
}

std::string copyCaseName(const ::testing::TestParamInfo<std::tuple<TFileKind, TOpening>>& info) {
    const TOpening opening = std::get<1>(info.param);
    return std::string(std::get<0>(info.param) == TFileKind::BackupMade ? "Backup" : "CutOff") +
           (opening == TOpening::Start     ? "_AtAStart"
            : opening == TOpening::Connect ? "_ByConnect"
                                           : "_ByRestore");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, CopiesOfTheDatabase,
    ::testing::Combine(::testing::Values(TFileKind::BackupMade, TFileKind::LeftByACutOffCommand),
                       ::testing::Values(TOpening::Start, TOpening::Connect, TOpening::Restore)),
    copyCaseName);

} // namespace
} // namespace rq
