/*
 * Drives the main window through a test fixture and checks its start-up, its three modes, runs,
 * the progress display, the testing menu and the ways the program ends. Each test calls start()
 * first. It then reads results from the window's widgets, from context(), and from what the
 * fixture's port recorded: messages, questions, question words and beeps. Answers to questions are
 * queued in port.answers before the action that asks. The fixture's helpers write projects and
 * boards straight into the SQLite store and commit, so the window finds them as stored data. Tests
 * that check the options file call FormDestroy before looking for it.
 */
#include "controls/bid_box.h"
#include "mainwindow/quit_signals.h"
#include "resources/texts.h"
#include "storage/db_board_played.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/time_limit.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include <csignal>

namespace rq {
namespace {

namespace fs = std::filesystem;

// Adds helpers on top of the window fixture that act on the tab bar and on the project store.
class MainWindow : public test::WindowFixture {
protected:
    // Clicks the centre of the tab's rectangle, so the tab change goes through the bar's own mouse
    // handling as a user's click does.
    void clickTab(QTabBar* bar, int index) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // A new project named `name`, committed; the project store then holds it.
    std::uint32_t namedProject(const std::string& name) {
        // Insert makes the row, and GetProjectId then gives its id, which the update below uses to
        // find the row to rename.
        TDBProject& project = *context().Storage.DBProject;
        project.Insert();
        const std::uint32_t id = project.GetProjectId();
        SqliteStatement rename(*context().Storage.DBConnection,
                               "update project set projectname = ?1 where projectid = ?2");
        rename.bindText(1, name);
        rename.bindInt(2, id);
        rename.run();
        // Ends the transaction, so the project and its new name are stored before a test opens the
        // project by id.
        context().Storage.DBConnection->commit();
        return id;
    }
    // Inserts boards with sequence ids 1 to count, for example 1, 2 and 3 for count 3, all for the
    // project the window has open. SetOwnTransaction(false) leaves the commit to the single commit
    // at the end.
    void insertBoards(int count) {
        SqliteConnection& connection = *context().Storage.DBConnection;
        TDBBoardPlayed store(connection, context().Storage.ProjectBoards->GetProjectId());
        store.SetOwnTransaction(false);
        for (int n = 1; n <= count; ++n) {
            TBoardData board;
            board.projectid = context().Storage.ProjectBoards->GetProjectId();
            board.sequenceid = n;
            store.Insert(board);
        }
        connection.commit();
    }
};

// A fresh folder gives the first start. It must show no message, create the database, the
// temporary SQL file and the databases folder, and open the unnamed project on tab 0 with the
// solver loaded.
TEST_F(MainWindow, AFirstStartMakesItsFilesAndOpensTheUnnamedProjectInLeadsMode) {
    start();
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_TRUE(fs::exists(appFolder() / "quillon.db3"));
    EXPECT_TRUE(fs::exists(appFolder() / "RodiziQuillon-temp.sql"));
    EXPECT_TRUE(fs::is_directory(dir / "Documents" / "Rodizi Quillon" / "databases"));
    EXPECT_EQ(window->windowTitle(), "Rodizi Quillon");
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "no_name");
    EXPECT_EQ(window->MainTab->currentIndex(), 0);
    EXPECT_EQ(window->MainStack->currentWidget(), window->LeadPanel);
    EXPECT_FALSE(context().Project.Updating);
    EXPECT_TRUE(context().DDS.IsLoaded());
    EXPECT_FALSE(window->TestMenu->menuAction()->isVisible());
    // In the Leads mode East declares and South leads.
    EXPECT_EQ(window->LeadBox->Dcl(), East);
    EXPECT_FALSE(window->LeadBox->DeclarerBox()->isEnabled());
    // The dealer's messages name seats and suits in the interface language.
    EXPECT_EQ(context().Engine.SuitNames[club], "Clubs");
    EXPECT_EQ(context().Engine.SuitNames[spade], "Spades");
    EXPECT_EQ(context().Engine.SeatNames[West], "West");
    EXPECT_EQ(context().Engine.PassText, "Pass");

    // The options file is checked only after FormDestroy, which is where it is written.
    window->FormDestroy();
    EXPECT_TRUE(fs::exists(optionsFile()));
}

// Saving the settings right after opening makes the stored project match the open one. A later tab
// switch alone must then give no Save question and no message at exit.
TEST_F(MainWindow, AProjectLeftUnchangedIsNotQuestionedAtExit) {
    start();
    const std::uint32_t id = namedProject("club");
    window->OpenTheProject(std::to_string(id));
    TDBProject& project = *context().Storage.DBProject;
    TProjectIO io = context().ProjectIO();
    ASSERT_TRUE(SaveProjectSettings(io, project)); // as "Save project" leaves it
    window->OpenTheProject(std::to_string(id));
    EXPECT_EQ(window->windowTitle(), "Rodizi Quillon  ~  club");
    clickTab(window->MainTab, 1);

    window->FormDestroy();
    EXPECT_TRUE(port.questions.empty()) << port.questions.front();
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
}

// Tab index 0, 1 and 2 set MainMode to the same number and show the Leads, middle and Practice
// panels. The statistics panel is visible only in mode 2.
TEST_F(MainWindow, TheTabsSwitchBetweenTheThreeModes) {
    start();
    clickTab(window->MainTab, 1);
    EXPECT_EQ(context().Project.Settings.MainMode, 1);
    EXPECT_EQ(window->MainStack->currentWidget(), window->MainMidPanel);
    EXPECT_TRUE(window->ABox->isVisibleTo(window.get()));
    EXPECT_FALSE(window->LeadBox->isVisibleTo(window.get()));

    clickTab(window->MainTab, 2);
    EXPECT_EQ(context().Project.Settings.MainMode, 2);
    EXPECT_EQ(window->MainStack->currentWidget(), window->PracticePanel);
    EXPECT_TRUE(window->StatisticsPanel->isVisibleTo(window.get()));

    clickTab(window->MainTab, 0);
    EXPECT_EQ(window->MainStack->currentWidget(), window->LeadPanel);
    EXPECT_FALSE(window->StatisticsPanel->isVisibleTo(window.get()));
}

// Boards written straight to the database are not counted while the shown tab is clicked again.
// Setting LastShownTab to -1 makes MainTabChange reload, so the count goes from 0 to 3.
TEST_F(MainWindow, TheTabShownIsRefreshedOnlyWhenForced) {
    start();
    insertBoards(3);
    clickTab(window->MainTab, 0);
    EXPECT_EQ(context().Run.BoardCount, 0) << "clicking the tab shown does nothing";
    // -1 matches no tab, so the next MainTabChange cannot treat the current tab as already shown.
    context().Run.LastShownTab = -1;
    window->MainTabChange();
    EXPECT_EQ(context().Run.BoardCount, 3);
}

TEST_F(MainWindow, ARunKeepsItsModeItsCountAndItsDealsField) {
    start();
    window->DealNumber->setText("250");
    EXPECT_EQ(context().Project.Settings.DealsToCreate, 250);
    {
        // The run keeps the count it is built with, here 250. While it exists the deals field is
        // disabled, typed text does not change the setting, and tab clicks are refused. Leaving
        // the block ends the run and restores all of this.
        TMain::TRun run(*window, context().Project.Settings.DealsToCreate);
        EXPECT_TRUE(context().Run.Busy);
        EXPECT_FALSE(window->DealNumber->isEnabled());
        window->DealNumber->setText("7");
        EXPECT_EQ(context().Project.Settings.DealsToCreate, 250);
        EXPECT_EQ(run.Count(), 250);

        clickTab(window->MainTab, 2);
        EXPECT_EQ(window->MainTab->currentIndex(), 0) << "the tab bar stays on the run's mode";
        EXPECT_EQ(context().Project.Settings.MainMode, 0);
        EXPECT_TRUE(window->RefusedWhileBusy());
    }
    EXPECT_FALSE(context().Run.Busy);
    EXPECT_TRUE(window->DealNumber->isEnabled());
}

// The close box and File > Exit during a run ask the same question.
class CloseDuringARun : public MainWindow, public testing::WithParamInterface<bool> {
protected:
    // The parameter true triggers File > Exit; false closes the window by its close box.
    void closeAsTheCase() {
        if (GetParam())
            item("ExitMenu")->trigger();
        else
            window->close();
    }
};

// A No to the stop question leaves the run going and the window shown. A Yes asks the run to stop
// and sets EscapePressed, but the window stays up as long as the run exists. It closes only after
// the block ends the run.
TEST_P(CloseDuringARun, AsksToStopIt) {
    start();
    {
        TMain::TRun run(*window, 10);
        port.answers = {false};
        closeAsTheCase();
        EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_stoprunandclose)});
        EXPECT_FALSE(run.StopRequested());
        EXPECT_TRUE(window->isVisible());

        port.answers = {true};
        closeAsTheCase();
        EXPECT_EQ(port.questions.size(), 2u);
        EXPECT_TRUE(run.StopRequested());
        EXPECT_TRUE(context().Run.EscapePressed);
        EXPECT_TRUE(window->isVisible());
    }
    // The close happens after the run ends and is not immediate, so the test waits for it up to
    // the fixture's time limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, test::kWaitLimitMs));
}

// Names each instance by its route, so a failure shows which of the two ways of closing broke.
INSTANTIATE_TEST_SUITE_P(CloseBoxAndExit, CloseDuringARun, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FileExit" : "CloseBox");
                         });

// KeyPreview lets Escape typed into any control reach the run. A lone Shift types no character and
// keeps the flag. The digit 5 clears it.
TEST_F(MainWindow, EscapeReachesARunFromAnyControlUntilAnotherKeyIsTyped) {
    start();
    ASSERT_TRUE(context().Run.KeyPreview);
    QTest::keyClick(window->DealNumber, Qt::Key_Escape);
    EXPECT_TRUE(context().Run.Escaped);
    EXPECT_TRUE(window->EscapePressed());
    QTest::keyClick(window->DealNumber, Qt::Key_Shift);
    EXPECT_TRUE(context().Run.Escaped) << "a modifier alone types nothing";
    QTest::keyClick(window->DealNumber, Qt::Key_5);
    EXPECT_FALSE(context().Run.Escaped);
}

// The second argument shows or hides the bar. When the bar is hidden, the third argument decides
// whether the time panel appears (true) or stays hidden with an empty label (false). While the bar
// shows, a busy cursor is set and the bar reads "value of maximum boards".
TEST_F(MainWindow, TheProgressBarShowsARunAndItsTimesAfterwards) {
    start();
    window->SetProgressBar(window->PBarCreate, true, false, 100, window->CreateLabel,
                           "Creating Deals");
    EXPECT_TRUE(window->PBarCreate->isVisible());
    EXPECT_EQ(window->PBarCreate->maximum(), 100);
    EXPECT_EQ(window->CreateLabel->text(), "Creating Deals");
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // Shown at once, laid out below the buttons, before the event loop runs
    // again (a solver call holds it for seconds).
    EXPECT_EQ(window->PBarCreate->text(), "0 of 100 boards");
    // The bar must already be laid out below the preview button and the label, and be wider than
    // half the button, with no event loop turn in between.
    EXPECT_GT(window->PBarCreate->y(), window->PreviewDeals->geometry().bottom());
    EXPECT_GT(window->PBarCreate->y(), window->CreateLabel->geometry().bottom());
    EXPECT_GT(window->PBarCreate->width(), window->PreviewDeals->width() / 2);
    window->PBarCreate->setValue(37);
    EXPECT_EQ(window->PBarCreate->text(), "37 of 100 boards");

    window->SetProgressBar(window->PBarCreate, false, true, 100, window->CreateLabel, "");
    EXPECT_FALSE(window->PBarCreate->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window->TimePanel->isVisible());
    EXPECT_TRUE(window->TimeLab->text().startsWith("Total time: "));

    // A stopped run shows no time.
    window->SetProgressBar(window->PBarCreate, true, false, 5, window->CreateLabel, "x");
    window->SetProgressBar(window->PBarCreate, false, false, 5, window->CreateLabel, "");
    EXPECT_FALSE(window->TimePanel->isVisible());
    EXPECT_TRUE(window->TimeLab->text().isEmpty());
}

// A solver library that cannot be loaded must give a message naming the file and exit code 1. The
// options are still written at FormDestroy.
TEST_F(MainWindow, AMissingSolverIsExplainedAndTheProgramEndsWithItsOptionsWritten) {
    TMainSetup setup;
    setup.DDSLibrary = "libdds-does-not-exist.so.0";
    start(setup);
    ASSERT_FALSE(port.messages.empty());
    EXPECT_NE(port.messages.front().find("libdds-does-not-exist.so.0"), std::string::npos);
    EXPECT_EQ(window->ExitCode(), 1);
    window->FormDestroy();
    EXPECT_TRUE(fs::exists(optionsFile()));
}

// The access code must match exactly: a value that differs only in letter case leaves the testing
// menu hidden and makes the toggle do nothing.
TEST_F(MainWindow, TheTestingMenuNeedsTheExactAccessCode) {
    writeOptions("[ServerSettings]\nTheTester=VWQ\n");
    start();
    EXPECT_FALSE(window->TestMenu->menuAction()->isVisible());
    // Without access the toggle gives no message, so an empty message list shows it did nothing.
    window->ToggleTestModeClick();
    EXPECT_TRUE(port.messages.empty()) << "no tester, no toggle";
    window->FormDestroy();
    // Dropping the window lets start() build a new one that reads the rewritten options.
    window.reset();

    writeOptions("[ServerSettings]\nTheTester=vwq\n");
    start();
    EXPECT_TRUE(window->TestMenu->menuAction()->isVisible());
    EXPECT_EQ(window->windowTitle(), "Rodizi Quillon 5.13.b");
    // Each toggle reports its new state in a message, and the title then shows both modes ahead of
    // the program's name.
    window->ToggleTestModeClick();
    EXPECT_EQ(port.messages.back(), "Test mode is now On");
    window->miToggleOptimizationClick();
    EXPECT_EQ(port.messages.back(), "HCP/Shape optimization is now Off.");
    EXPECT_EQ(window->windowTitle(), "TESTMODE -  Brute force - Rodizi Quillon 5.13.b");
}

// While the pattern screen is marked open, Exit only shows the close-the-pattern-screen message
// and the window stays. Once the flag is cleared, the same command closes it.
TEST_F(MainWindow, ExitIsRefusedWhileTheHandDefinitionIsOpen) {
    start();
    context().Run.PatternScreenOpen = true;
    window->ExitMenuClick();
    EXPECT_EQ(port.messages.back(), Tx(TextId::sb_closepatternscreen));
    EXPECT_TRUE(window->isVisible());
    context().Run.PatternScreenOpen = false;
    window->ExitMenuClick();
    EXPECT_FALSE(window->isVisible());
}

// However the user ends the program, "Save this project?" has the window
// behind it, and is asked once, with Cancel. Where the system ends it (a quit
// signal, the end of the session) nothing is asked: nobody may be there to
// answer.
TEST_F(MainWindow, TheExitQuestionComesWhileTheWindowStillShows) {
    // Each route gets a fresh start and its own project with SettingsChanged set, so a Save
    // question would be due at exit.
    enum class Route { CloseBox, ExitMenu, QuitSignal, EndOfSession };
    for (const Route route :
         {Route::CloseBox, Route::ExitMenu, Route::QuitSignal, Route::EndOfSession}) {
        start();
        // The route's number in the name gives each pass through the loop a project of its own.
        const std::uint32_t id = namedProject("club" + std::to_string(static_cast<int>(route)));
        window->OpenTheProject(std::to_string(id));
        context().Project.SettingsChanged = true;

        std::vector<bool> shownAtQuestion;
        port.questions.clear();
        port.threeWayWords.clear();
        port.escapeMeansYesQuestions.clear();
        // Records whether the window is still visible at the moment each question is asked.
        port.onQuestion = [&](const std::string&) {
            shownAtQuestion.push_back(window->isVisible());
        };
        // One answer is queued, so a second question would find no queued answer.
        port.answers = {false};
        if (route == Route::CloseBox) {
            window->close();
        } else if (route == Route::ExitMenu) {
            window->ExitMenu->trigger();
        } else if (route == Route::EndOfSession) {
            // The session manager's last word: the application quits, from
            // its event loop as in the program.
            QTimer::singleShot(0, qApp, [] {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &quit);
            });
            QCoreApplication::exec();
        } else {
            // TQuitSignals turns the raised SIGTERM into quitRequested, which is connected here to
            // CloseForTheSystem. The signal's handling is not synchronous, so the test waits for
            // the window to close.
            TQuitSignals quitSignals;
            QObject::connect(&quitSignals, &TQuitSignals::quitRequested, window.get(),
                             &TMain::CloseForTheSystem);
            ::raise(SIGTERM);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, test::kWaitLimitMs))
                << "the quit signal did not close the window";
        }
        EXPECT_FALSE(window->isVisible()) << static_cast<int>(route);
        window->FormDestroy();
        // Only the routes the user starts may ask. System routes must close with no question, no
        // question words and no visibility record.
        const bool bySystem = route == Route::QuitSignal || route == Route::EndOfSession;
        EXPECT_EQ(port.questions, bySystem
                                      ? std::vector<std::string>{}
                                      : std::vector<std::string>{Tx(TextId::sb_savethisproject)})
            << static_cast<int>(route);
        EXPECT_EQ(shownAtQuestion, bySystem ? std::vector<bool>{} : std::vector<bool>{true})
            << static_cast<int>(route);
        EXPECT_EQ(port.threeWayWords,
                  bySystem ? std::vector<TAnswerWords>{}
                           : std::vector<TAnswerWords>{TAnswerWords::SaveDontSaveCancel})
            << static_cast<int>(route);
        EXPECT_TRUE(port.escapeMeansYesQuestions.empty()) << static_cast<int>(route);
        port.onQuestion = nullptr;
        // Destroys the window, so the next route starts with a new one.
        window.reset();
    }
}

// Told to end while a box of the start-up is up (here: a newer database to
// reconnect to), the program takes the box as not answered, ends once the
// start-up has opened the last project, and settles that one: the unnamed
// project's unsaved state is kept for the next start.
TEST_F(MainWindow, AnExitDuringTheStartUpSettlesTheProjectItOpens) {
    // Raising the stored version by 3 makes this database newer than the program's, so the
    // start-up puts up a box about it.
    const fs::path newer = dir / "club.db3";
    {
        auto db = test::NewDatabase(newer);
        db->execute("update deltaDB set deltaVersion = deltaVersion + 3");
        db->commit();
    }
    writeOptions("[Options]\nLastDatabase=" + newer.string() +
                 "\nReconnectAtStartup=True\nNoNameChanged=True\n");
    // A real modal message box is needed so the timer below can find it as the active modal
    // widget.
    realMessageBoxes = true;
    int boxes = 0;
    std::vector<bool> shownAfterClose;
    QTimer closer;
    // Every 10 ms, while a message box is up, this counts it, closes the window as a system quit
    // would, records whether the window stayed visible, and rejects the box if it is still open.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++boxes;
        window->close(); // as SIGTERM does
        shownAfterClose.push_back(window->isVisible());
        if (box->isVisible()) box->reject();
    });
    closer.start(10);
    // start() returns once the start-up is done; the timer is stopped so it cannot act on later
    // boxes.
    start();
    closer.stop();

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(shownAfterClose, std::vector<bool>{true}) << "the window waits for the start-up";
    EXPECT_FALSE(window->isVisible()) << "closed once the start-up ended";
    // Rejecting the box counts as No, so the newer database is not connected.
    EXPECT_FALSE(context().ConnectedFile() == newer) << "the box's No";
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "no_name");
    window->FormDestroy();
    EXPECT_TRUE(context().Options.NoNameChanged);
    std::ifstream options(optionsFile());
    const std::string text{std::istreambuf_iterator<char>(options), {}};
    EXPECT_NE(text.find("NoNameChanged=True"), std::string::npos) << text;
}

// The copy that runs on is told of the one that was started and ended.
TEST_F(MainWindow, AnotherCopyIsAnnouncedWithABeep) {
    // The other-instance notice gives one warning beep and one message, and the running window
    // stays shown.
    start();
    window->UniqueInstance1OtherInstance();
    EXPECT_EQ(port.warningBeeps, 1);
    EXPECT_EQ(port.messages.back(), "A second copy of Rodizi Quillon was started and has been "
                                    "terminated. This one goes on running.");
    EXPECT_TRUE(window->isVisible());
}

// The window is hidden and shown again, and events are processed so any queued show handling runs.
// An unchanged GameStore pointer shows the start-up did not run a second time.
TEST_F(MainWindow, TheStartUpRunsOnceAlsoWhenTheWindowIsShownAgain) {
    start();
    const TRodiziINI* store = context().GameStore.get();
    window->hide();
    window->show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(context().GameStore.get(), store);
}

} // namespace
} // namespace rq
