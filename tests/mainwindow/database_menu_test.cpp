/*
 * Tests for the main window's Database menu, driving each item through Qt the way a user would. An
 * item opens a modal dialog, and triggering it blocks until that dialog closes. So each test first
 * arms whenDialogOpens, which polls for the active modal dialog and fills in, confirms or rejects
 * it from inside the modal loop, and only then calls trigger(). After each action the tests check
 * the connected file, the window title, project settings, the questions and messages recorded by
 * port, the options file written at exit, and the exact bytes of database files that must stay
 * unwritten.
 */
#include "dialogs/database_form.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_factory.h"
#include "storage/database_file_names.h"
#include "storage/database_lock.h"
#include "storage/schema_steps.h"
#include "storage/storage_test_support.h"
#include "support/other_process.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <functional>
#include <iterator>

namespace rq {
namespace {

namespace fs = std::filesystem;

// Builds on WindowFixture, which provides the window, port, the temporary dir, start(), item() and
// context(); these helpers only prepare files and dialogs.
class DatabaseMenu : public test::WindowFixture {
protected:
    // Handles the maintenance dialog once it is open.
    void whenDialogOpens(std::function<void(QDialog&)> handle) {
        // The timer is parented to the window, so it dies with the window even if no dialog ever
        // shows. It must be started before the action is triggered, because trigger() does not
        // return while the modal dialog runs.
        auto* timer = new QTimer(window.get());
        // The timer is the connection's context object, so the slot stops firing once the timer is
        // deleted.
        QObject::connect(timer, &QTimer::timeout, timer, [timer, handle] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Ticks that come before the dialog is visible, or while no QDialog is modal, do
            // nothing, and polling goes on every 20 ms.
            if (!dialog || !dialog->isVisible()) return;
            // Stopping before handle runs makes the handler run once, even if it opens further
            // modal widgets.
            timer->stop();
            // deleteLater rather than delete, because the timer is the sender of the signal being
            // handled.
            timer->deleteLater();
            // The handler must close the dialog (OK or reject), or the trigger() that opened it
            // never returns.
            handle(*dialog);
        });
        timer->start(20);
    }
    // Types the path into the dialog's Edit2 field and presses OK. The path is captured by value
    // because the lambda runs after this call has returned.
    void chooseAndConfirm(const fs::path& file) {
        whenDialogOpens([file](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("Edit2")->setText(QString::fromStdString(file.string()));
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
    }

    // Runs the schema steps into a new file in the test dir, so the file is a database of this
    // program at the current schema. EXPECT rather than ASSERT, because this function returns a
    // value.
    fs::path clubDatabase(const std::string& name = "club.db3") {
        TQnDeltaWorker worker(port);
        TDatabaseFactory factory;
        EXPECT_TRUE(worker.RunDeltas(factory, dir.path(), name, TQnDeltaWorker::kDatabaseKind));
        return dir / name;
    }
    // Reads the options file as the last exit wrote it.
    std::string optionsText() { return bytesOf(optionsFile()); }
    static std::string bytesOf(const fs::path& file) {
        // If the file does not exist, the stream fails and the range below is empty, giving "".
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// There is exactly one DbMenu, and each action's Tag property equals its position in the menu,
// from 0 to 11.
TEST_F(DatabaseMenu, OneMenuHoldsItsItemsInTagOrder) {
    start();
    EXPECT_EQ(window->menuBar()->findChildren<QMenu*>("DbMenu").size(), 1);
    std::vector<std::pair<QString, int>> items;
    for (QAction* action : window->DbMenu->actions())
        items.emplace_back(action->objectName(), action->property("Tag").toInt());
    const std::vector<std::pair<QString, int>> expected = {
        {"ConnectQN", 0},      {"ConnectDB", 1},      {"BackupDB", 2},
        {"RestoreDB", 3},      {"ExportLibrary", 4},  {"ImportLibrary", 5},
        {"DeleteLibrary", 6},  {"ExportProjects", 7}, {"ImportProjects", 8},
        {"DeleteProjects", 9}, {"CreateDB", 10},      {"DeleteProjectDeals", 11}};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(item("DeleteProjects")->text(), "Delete projects");
}

// Each enabled item, except the two with dialogs of their own, must open a TDatabaseForm whose
// DatabaseAction equals that item's Tag. Rejecting the form leaves the application database and
// the same project in place.
TEST_F(DatabaseMenu, EachItemOpensTheMaintenanceDialogForItsOwnAction) {
    start();
    const std::uint32_t project = context().Storage.DBProject->GetProjectId();
    for (QAction* action : window->DbMenu->actions()) {
        // Delete projects and Delete library items have dialogs of their own;
        // Connect QN is disabled on the application database.
        const QString name = action->objectName();
        if (name == "DeleteProjects" || name == "DeleteLibrary" || !action->isEnabled()) continue;
        // Starts at -1, a value no Tag has, so a dialog that is not a TDatabaseForm makes the
        // comparison fail.
        int opened = -1;
        whenDialogOpens([&opened](QDialog& dialog) {
            if (auto* form = qobject_cast<TDatabaseForm*>(&dialog)) opened = form->DatabaseAction();
            dialog.reject();
        });
        action->trigger();
        EXPECT_EQ(opened, action->property("Tag").toInt()) << action->objectName().toStdString();
        EXPECT_TRUE(context().ApplicationDatabaseConnected());
        EXPECT_EQ(context().Storage.DBProject->GetProjectId(), project);
    }
}

// Connect to a database with no projects, check the title and state, then Connect QN with OK
// returns to the application database and its plain title.
TEST_F(DatabaseMenu, ConnectsAnotherDatabaseAndBackToTheApplicationDatabase) {
    start();
    EXPECT_FALSE(item("ConnectQN")->isEnabled()) << "already on the application database";

    // The unnamed project left changed stays with its database.
    context().Project.SettingsChanged = true;
    // Questions asked during the switch are answered No by default.
    port.defaultAnswer = false;
    chooseAndConfirm(clubDatabase());
    item("ConnectDB")->trigger();
    EXPECT_EQ(context().ConnectedFile(), dir / "club.db3");
    EXPECT_EQ(window->windowTitle(), "Rodizi Quillon  ~  club.db3");
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "no_name")
        << "a database without projects gets its unnamed project";
    EXPECT_FALSE(context().Project.SettingsChanged) << "the new one is as stored";
    EXPECT_TRUE(item("ConnectQN")->isEnabled());
    EXPECT_FALSE(context().Options.SaveSampleDeals) << "forced on only while the project opened";

    // Connect QN's dialog needs no path; OK alone confirms it.
    whenDialogOpens([](QDialog& dialog) { dialog.findChild<QPushButton*>("OKBtn")->click(); });
    item("ConnectQN")->trigger();
    EXPECT_TRUE(context().ApplicationDatabaseConnected());
    EXPECT_EQ(window->windowTitle(), "Rodizi Quillon");
}

// Another copy works on the database used last: this copy stays on the
// application database, and its exit leaves the user's choice for the next
// start, until the user connects a database.
TEST_F(DatabaseMenu, TheDatabaseAnotherCopyHoldsStaysTheOneToReconnect) {
    // A child process holds the lock beside club, so each start below finds that database in use
    // and stays on the application database.
    const fs::path club = clubDatabase();
    const fs::path golf = clubDatabase("golf.db3");
    // The lambda runs in the other process and returns true only when its TryLock gives Taken;
    // Started() is asserted true before the loop relies on it.
    test::OtherProcess other([club] {
        return TDatabaseLock::Beside(club).release()->TryLock() == TDatabaseLock::TResult::Taken;
    });
    ASSERT_TRUE(other.Started());
    // Two passes, each with a fresh options file and a fresh start: false exits without connecting
    // anything, so LastDatabase must still name club; true connects golf first, so the exit writes
    // golf.
    for (const bool connectAnother : {false, true}) {
        SCOPED_TRACE(connectAnother ? "another database connected" : "none connected");
        writeOptions("[Options]\nLastDatabase=" + club.string() + "\nReconnectAtStartup=True\n");
        port.messages.clear();
        start();
        EXPECT_TRUE(context().ApplicationDatabaseConnected());
        EXPECT_EQ(port.messages.size(), 1u) << "told that the other copy works on it";
        if (connectAnother) {
            chooseAndConfirm(golf);
            item("ConnectDB")->trigger();
            ASSERT_EQ(context().ConnectedFile(), golf);
        }
        // FormDestroy runs the exit path and reset destroys the window; the options file is read
        // only after both.
        window->FormDestroy();
        window.reset();
        EXPECT_NE(optionsText().find("LastDatabase=" + (connectAnother ? golf : club).string()),
                  std::string::npos)
            << optionsText();
    }
}

// A damaged database other than the application database gets nothing
// written: not by the start that would reconnect it, nor by Connect, nor by
// the exit (the last use of a project). Each says so, and Connect no "Done.".
TEST_F(DatabaseMenu, ADamagedDatabaseIsNeitherConnectedNorWritten) {
    const fs::path club = clubDatabase();
    {
        SqliteConnection db(club);
        TDBProject projects(db);
        test::NamedProject(projects, "play", "", 40);
    }
    test::DamageTable(club, "boardplayed");
    // Snapshot of the damaged file; each later step compares against it byte for byte.
    const std::string bytes = bytesOf(club);
    writeOptions("[Options]\nLastDatabase=" + club.string() + "\nReconnectAtStartup=True\n");
    start();
    EXPECT_TRUE(context().ApplicationDatabaseConnected());
    // The one message expected at start names both the damaged file and the application database
    // kept connected.
    const std::string told = FormatText(Tx(TextId::sb_dbdamagedstay),
                                        {club.string(), context().ConnectedFile().string()});
    EXPECT_EQ(port.messages, std::vector<std::string>{told});
    EXPECT_EQ(bytesOf(club), bytes) << "written at the start";

    port.messages.clear();
    QString refusal;
    // OK leaves the dialog open with the refusal in ErrorLabel. The label is read before reject
    // ends the modal loop.
    whenDialogOpens([&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Edit2")->setText(QString::fromStdString(club.string()));
        dialog.findChild<QPushButton*>("OKBtn")->click();
        refusal = dialog.findChild<QLabel*>("ErrorLabel")->text();
        dialog.reject();
    });
    item("ConnectDB")->trigger();
    EXPECT_EQ(refusal.toStdString(), told);
    // A refused Connect shows its refusal only in the dialog, and records no port message.
    EXPECT_EQ(port.messages, std::vector<std::string>{});
    EXPECT_TRUE(context().ApplicationDatabaseConnected());
    EXPECT_EQ(bytesOf(club), bytes) << "written by Connect";

    window->FormDestroy();
    window.reset();
    EXPECT_EQ(bytesOf(club), bytes) << "written at the exit";
}

// Rejecting the Connect dialog keeps the application database and an open project, whose id is not
// 0.
TEST_F(DatabaseMenu, CancelKeepsTheConnection) {
    start();
    whenDialogOpens([](QDialog& dialog) { dialog.reject(); });
    item("ConnectDB")->trigger();
    EXPECT_TRUE(context().ApplicationDatabaseConnected());
    EXPECT_NE(context().Storage.DBProject->GetProjectId(), 0u);
}

// While a TRun object exists, Connect and Verify open no modal dialog and record no message. Once
// the run's scope ends, an open hand-definition screen makes Connect record only the
// close-that-screen text.
TEST_F(DatabaseMenu, RefusedDuringARunAndWhileTheHandDefinitionIsOpen) {
    start();
    {
        TMain::TRun run(*window, 10);
        item("ConnectDB")->trigger();
        window->miVerifyDatabaseClick();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(port.messages.empty()) << "the check would commit the run's work";
    }
    context().Run.PatternScreenOpen = true;
    item("ConnectDB")->trigger();
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_closepatternscreen)});
}

// Damage found during a session leaves the Database menu working: the user
// can put a backup back.
TEST_F(DatabaseMenu, ADatabaseDamagedDuringTheSessionCanBeRestored) {
    start();
    const fs::path backup = dir / "good.db3";
    {
        auto db = test::NewDatabase(backup);
        TDBProject projects(*db);
        test::NamedProject(projects, "Saved work");
    }
    // The live connection is closed first; only then is the application file's project table
    // damaged on disk.
    context().Storage.DBConnection->close();
    test::DamageTable(appFolder() / "quillon.db3", "project");

    chooseAndConfirm(backup);
    item("RestoreDB")->trigger();
    EXPECT_TRUE(context().ApplicationDatabaseConnected());
    EXPECT_EQ(test::CountOf(*context().Storage.DBConnection,
                            "select count(*) from project where projectname = 'Saved work'"),
              1);
    context().Storage.DBConnection->commit();
    // Counts the files in DatabasesFolder whose names match SafetyCopyMask; exactly one is
    // expected after the restore.
    int safetyCopies = 0;
    for (const auto& entry : fs::directory_iterator(context().Engine.DatabasesFolder))
        if (MatchesFileMask(entry.path().filename().string(), SafetyCopyMask)) ++safetyCopies;
    EXPECT_EQ(safetyCopies, 1) << "the damaged file is kept";
}

// An unnamed practice project with boards, then Database > Import projects:
// the unnamed project is still the one open, with its boards, and the
// imported project stands beside it.
TEST_F(DatabaseMenu, AnImportLeavesTheOpenUnnamedProjectInPlace) {
    start();
    const std::uint32_t unnamed = context().Storage.DBProject->GetProjectId();
    test::InsertBoards(*context().Storage.DBConnection, unnamed, 4);
    // Mode 2 is checked again after the import as MainTab index 2.
    context().Project.Settings.MainMode = 2;
    context().Project.Settings.BoardsCreatedMode = 2;
    // The exit saves the unnamed project; the next start opens it.
    window->FormDestroy();
    window.reset();
    start();
    ASSERT_EQ(context().Storage.ProjectBoards->GetCount(), 4);
    const fs::path exported = dir / "exported.db3";
    {
        auto db = test::NewDatabase(exported);
        TDBProject projects(*db);
        test::NamedProject(projects, "Club", "", 2);
    }

    // Imports a database holding one project named Club. The open project must stay the unnamed
    // one, and Club must be findable beside it.
    chooseAndConfirm(exported);
    item("ImportProjects")->trigger();
    EXPECT_EQ(context().Storage.DBProject->GetProjectId(), unnamed);
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "no_name");
    EXPECT_EQ(context().Storage.ProjectBoards->GetCount(), 4);
    EXPECT_EQ(window->MainTab->currentIndex(), 2);
    EXPECT_NE(context().Storage.DBProject->FindByName("Club"), 0u);
}

// The unnamed project with definitions and settings not saved yet, Import
// projects and No to "Save this project?": it comes back as it was, Cancel
// too leaves it changed, and the next start reads it back from the file.
TEST_F(DatabaseMenu, AfterAnImportTheUnnamedProjectKeepsItsUnsavedSettings) {
    start();
    const std::uint32_t unnamed = context().Storage.DBProject->GetProjectId();
    TSeatArray& defined = context().Engine.DefinedSeats;
    defined[East].UsePatterns = true;
    defined[East].PatternSetName = "strongnt";
    defined[East].PatternLines = {test::Line({{PatternField::HCP, "15-17"}})};
    defined[South].UsePatterns = true;
    defined[South].PatternLines = {test::Line({{PatternField::HCP, "8-9"}})};
    // Each seat's summary is redrawn from the definitions just set.
    for (const int seat : {East, South})
        window->HandSummary(seat);
    // The hand-definition dialog marks its changes so.
    context().Project.SettingsChanged = true;
    biddingDecisionsMode();
    window->DealNumber->setText("250");
    // Checked three times: after No and Cancel, after No and a real import, and after a restart
    // that reads everything back from the file.
    const auto expectAsLeft = [&](const char* when) {
        SCOPED_TRACE(when);
        // The window of a restart has seats of its own.
        const TSeatArray& seats = context().Engine.DefinedSeats;
        EXPECT_EQ(context().Storage.DBProject->GetProjectId(), unnamed);
        EXPECT_EQ(context().Project.Settings.CurrentProjectName, "no_name");
        EXPECT_TRUE(seats[East].UsePatterns);
        EXPECT_EQ(seats[East].PatternSetName, "strongnt");
        EXPECT_EQ(seats[East].PatternLines,
                  std::vector<std::string>{test::Line({{PatternField::HCP, "15-17"}})});
        EXPECT_TRUE(seats[South].UsePatterns) << "not back to cards";
        EXPECT_EQ(context().Project.Settings.MainMode, 1);
        EXPECT_EQ(window->MainTab->currentIndex(), 1);
        EXPECT_EQ(context().Project.Settings.DealsToCreate, 250);
        EXPECT_EQ(window->DealNumber->text(), "250");
        EXPECT_TRUE(context().Project.SettingsChanged) << "still to be saved under a name";
    };

    // One queued answer, No to "Save this project?"; the dialog is then cancelled, and exactly
    // that one question must have been asked.
    port.answers = {false};
    whenDialogOpens([](QDialog& dialog) { dialog.reject(); });
    item("ImportProjects")->trigger();
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    expectAsLeft("after No and Cancel");

    const fs::path exported = dir / "exported.db3";
    {
        auto db = test::NewDatabase(exported);
        TDBProject projects(*db);
        test::NamedProject(projects, "Club", "", 2);
    }
    // A fresh single No for the second Import, which this time is confirmed with a file.
    port.answers = {false};
    chooseAndConfirm(exported);
    item("ImportProjects")->trigger();
    ASSERT_NE(context().Storage.DBProject->FindByName("Club"), 0u);
    expectAsLeft("after No and the import");

    // Full exit path, then a new start, so the last check reads from the database file.
    window->FormDestroy();
    window.reset();
    start();
    expectAsLeft("after a restart");
}

// The unnamed project kept at a Database command not carried out (No to
// "Save this project?", then Cancel) is what a kill gives back: the deals
// made since go at the next start, and the user is told.
TEST_F(DatabaseMenu, AKillAfterACommandNotCarriedOutGivesBackTheUnnamedProjectAsKept) {
    start();
    const std::uint32_t unnamed = context().Storage.DBProject->GetProjectId();
    // Both flags are set so the command asks "Save this project?" before its dialog.
    context().Project.SettingsChanged = true;
    context().Project.ProjectChanged = true;
    port.answers = {false};
    whenDialogOpens([](QDialog& dialog) { dialog.reject(); });
    item("ImportProjects")->trigger();
    ASSERT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    // These boards are written into the unnamed project after it was kept, so the restart must not
    // show them.
    test::InsertBoards(*context().Storage.DBConnection, unnamed, 4);

    // Nothing of the program's end runs, as after kill -9.
    window.reset();
    port.messages.clear();
    start();
    EXPECT_EQ(context().Storage.DBProject->GetProjectId(), unnamed);
    EXPECT_EQ(context().Storage.ProjectBoards->GetCount(), 0);
    // The message names the connected file the project was given back from.
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(Tx(TextId::sb_givenbackaslastsaved),
                                                  {context().ConnectedFile().string()})});
}

// With an undamaged database, Verify records one message containing the integrity-ok text.
TEST_F(DatabaseMenu, VerifyReportsOnTheConnectedDatabase) {
    start();
    window->miVerifyDatabaseClick();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].find(Tx(TextId::sb_verify_integrity_ok)), std::string::npos);
}

} // namespace
} // namespace rq
