// Nothing the user made is lost at the exit: an edit in the open
// hand-definition dialog goes only once the exit goes ahead, a save that
// fails calls the exit off, and a quit signal ends the program without being
// refused, without waiting for a click, whatever box is up, and keeps the
// work as Yes keeps it. What is kept is read back from the database file
// after a restart.

#include "exit_fixture.h"
#include "resources/format_text.h"
#include "storage/scratch_name.h"
#include "support/full_disk.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QWindow>

#include <csignal>
#include <string>
#include <vector>

namespace rq {
namespace {

using test::TBoxAnswer;

class ExitKeepsWork : public test::ExitFixture {
protected:
    TDefineForm* dialog() { return window->findChild<TDefineForm*>("DefineForm"); }
    QComboBox* westHCPLow() { return dialog()->findChild<TRangePanel*>("HCPRange")->LowBox(); }
    void press(const char* name) {
        QTest::mouseClick(dialog()->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // The HCP of the seat's first pattern; empty without one.
    std::string hcpOf(int s) {
        const std::vector<std::string>& lines = seat(s).PatternLines;
        return lines.empty() ? std::string() : TPatternFields(lines[0])[PatternField::HCP];
    }
};

class ExitWithBoxes : public ExitKeepsWork {
protected:
    // As in the program: the window's close ends it, not the last window's.
    ExitWithBoxes() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    ~ExitWithBoxes() override { QGuiApplication::setQuitOnLastWindowClosed(true); }

    // The window manager's close box: the close comes to the window's
    // platform window from outside, not through QWidget::close.
    void closeBox() {
        QCloseEvent close;
        QCoreApplication::sendEvent(window->windowHandle(), &close);
    }
};

// ---- the hand-definition dialog at the exit --------------------------------

enum class TUserExit { CloseBox, ExitMenu };
struct TEditAtExitCase {
    TUserExit Exit;
    bool NamedProject;
    const char* Name;
};

class DefinitionEditAtExit : public ExitWithBoxes,
                             public testing::WithParamInterface<TEditAtExitCase> {};

// West's HCP typed and carried into the cards view (the seat holds it), no
// OK, on the unnamed project or on a named one with a change; then the
// window's close box or Exit: both are refused with "Close the pattern
// screen first." and nothing more (no "Save this project?" that would drop
// the edit, no end without a word). The dialog stays with its edit, and its
// OK then makes it part of the project that the exit keeps.
TEST_P(DefinitionEditAtExit, TheUsersExitWaitsForTheDialogAndItsEdit) {
    const TEditAtExitCase c = GetParam();
    if (c.NamedProject)
        namedProjectWithWork();
    else
        startProgram();
    QTest::mouseClick(window->SeatButtons[West], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), test::kWaitLimitMs));
    westHCPLow()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(westHCPLow()->lineEdit(), "6");
    press("UseBtn");
    ASSERT_FALSE(seat(West).UsePatterns);
    const std::string typed = hcpOf(West);
    ASSERT_NE(typed, "");

    answerFor = [](const std::string&) { return TBoxAnswer::Ok; };
    if (c.Exit == TUserExit::ExitMenu)
        item("ExitMenu")->trigger();
    else
        closeBox();
    EXPECT_EQ(shownTexts(), std::vector<std::string>{Tx(TextId::sb_closepatternscreen)});
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->ScreenState(), 1);
    EXPECT_TRUE(context().Run.PatternScreenOpen);
    EXPECT_FALSE(seat(West).UsePatterns) << "the cards view, as left";
    EXPECT_EQ(hcpOf(West), typed);

    press("UseBtn");
    EXPECT_EQ(westHCPLow()->currentText(), "6");
    press("OKBtn");
    ASSERT_FALSE(dialog()->isVisible());
    boxes.clear();
    answerFor = [](const std::string&) { return TBoxAnswer::Save; };
    closeBox();
    EXPECT_FALSE(window->isVisible());
    // The unnamed project is kept as it is without a question.
    EXPECT_EQ(shownTexts(), c.NamedProject
                                ? std::vector<std::string>{Tx(TextId::sb_savethisproject)}
                                : std::vector<std::string>{});
    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName,
              c.NamedProject ? "Mine" : std::string(no_name));
    EXPECT_TRUE(seat(West).UsePatterns);
    EXPECT_EQ(hcpOf(West), typed);
    if (c.NamedProject) {
        EXPECT_EQ(northHCP(), "12-14");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryExit, DefinitionEditAtExit,
    testing::Values(TEditAtExitCase{TUserExit::CloseBox, false, "CloseBox_UnnamedProject"},
                    TEditAtExitCase{TUserExit::CloseBox, true, "CloseBox_NamedProjectChanged"},
                    TEditAtExitCase{TUserExit::ExitMenu, false, "ExitMenu_UnnamedProject"},
                    TEditAtExitCase{TUserExit::ExitMenu, true, "ExitMenu_NamedProjectChanged"}),
    [](const testing::TestParamInfo<TEditAtExitCase>& info) {
        return std::string(info.param.Name);
    });

// When the quit signal comes: the program idle, or while the refusal of the
// close box or of Exit is told.
enum class TSignalWithDialogOpen { Idle, CloseBoxRefusal, ExitRefusal };

class QuitSignalWithTheDialogOpen : public ExitWithBoxes,
                                    public testing::WithParamInterface<TSignalWithDialogOpen> {};

// A quit signal with the dialog open ends the program, also while a refusal
// is told (its box goes unanswered): the edit goes as by the dialog's close
// box, and the project is saved without it, the work beside it kept, as Yes
// would save it.
TEST_P(QuitSignalWithTheDialogOpen, EndsTheProgramAndSavesTheProjectWithoutTheEdit) {
    namedProjectWithWork();
    QTest::mouseClick(window->SeatButtons[West], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), test::kWaitLimitMs));
    westHCPLow()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(westHCPLow()->lineEdit(), "6");
    press("UseBtn");
    ASSERT_FALSE(seat(West).UsePatterns);

    answerFor = [](const std::string&) { return TBoxAnswer::QuitSignal; };
    runEventLoop([this] {
        switch (GetParam()) {
        case TSignalWithDialogOpen::Idle:
            return raiseQuitSignal();
        case TSignalWithDialogOpen::CloseBoxRefusal:
            return closeBox();
        case TSignalWithDialogOpen::ExitRefusal:
            return item("ExitMenu")->trigger();
        }
    });
    EXPECT_EQ(signalsRaised, 1);
    EXPECT_FALSE(timedOut) << "the program did not end";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_EQ(shownTexts(), GetParam() == TSignalWithDialogOpen::Idle
                                ? std::vector<std::string>{}
                                : std::vector<std::string>{Tx(TextId::sb_closepatternscreen)});
    restart(setup());
    EXPECT_EQ(northHCP(), "12-14");
    EXPECT_TRUE(seat(West).UsePatterns);
    EXPECT_EQ(hcpOf(West), "");
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, QuitSignalWithTheDialogOpen,
                         testing::Values(TSignalWithDialogOpen::Idle,
                                         TSignalWithDialogOpen::CloseBoxRefusal,
                                         TSignalWithDialogOpen::ExitRefusal),
                         [](const testing::TestParamInfo<TSignalWithDialogOpen>& info) {
                             switch (info.param) {
                             case TSignalWithDialogOpen::Idle:
                                 return "Idle";
                             case TSignalWithDialogOpen::CloseBoxRefusal:
                                 return "WhileTheCloseBoxIsRefused";
                             case TSignalWithDialogOpen::ExitRefusal:
                                 return "WhileExitIsRefused";
                             }
                             return "";
                         });

// ---- a save that fails at the exit ------------------------------------------

enum class TExitRoute { CloseBox, ExitMenu };
struct TFailedSaveAtExitCase {
    TExitRoute Route;
    // A named project is saved after "Save this project?"; the unnamed one
    // without a question.
    bool Named;
};

class SaveFailingAtTheExit : public ExitKeepsWork,
                             public testing::WithParamInterface<TFailedSaveAtExitCase> {
protected:
    // The window's close or Exit; true when the window went.
    bool exitTheProgram() {
        if (GetParam().Route == TExitRoute::CloseBox) return window->close();
        item("ExitMenu")->trigger();
        return !window->isVisible();
    }
};

// N-S vulnerable, then the exit with the data folder's disk full: the save
// fails, and the exit is called off. The window stays with the change, the
// message names the cause and says the program stays open; once there is
// room, the next exit keeps the change.
TEST_P(SaveFailingAtTheExit, CallsTheExitOffAndTheNextExitKeepsTheChange) {
    const TFailedSaveAtExitCase c = GetParam();
    startProgram();
    if (c.Named) item("SaveProjectAs")->trigger();
    const std::string name = c.Named ? "Mine" : std::string(no_name);
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, name);
    window->VulButtons[1]->click();
    ASSERT_EQ(context().Project.Settings.VulnerabilityIndex, 1);
    answerFor = [](const std::string& text) {
        return text == Tx(TextId::sb_savethisproject) ? TBoxAnswer::Save : TBoxAnswer::Ok;
    };
    const std::vector<std::string> question =
        c.Named ? std::vector<std::string>{Tx(TextId::sb_savethisproject)}
                : std::vector<std::string>{};
    {
        const test::FullDisk full(appFolder());
        // Opened again, through the full disk.
        context().Storage.DBConnection->close();
        EXPECT_FALSE(exitTheProgram());
    }
    EXPECT_TRUE(window->isVisible());
    std::vector<std::string> told = question;
    told.push_back(FormatText(Tx(TextId::sb_dbdiskfull),
                              {context().ApplicationDatabasePath().parent_path().string()}) +
                   "\n\n" + Tx(TextId::sb_exitcalledoff));
    EXPECT_EQ(shownTexts(), told);
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, name);
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, 1);
    EXPECT_TRUE(context().Project.SettingsChanged);

    // Room made.
    context().Storage.DBConnection->close();
    boxes.clear();
    EXPECT_TRUE(exitTheProgram());
    EXPECT_EQ(shownTexts(), question);
    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, name);
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, 1);
    // The unnamed project's change still counts as unsaved.
    EXPECT_EQ(context().Project.SettingsChanged, !c.Named);
}

INSTANTIATE_TEST_SUITE_P(EveryExit, SaveFailingAtTheExit,
                         testing::Values(TFailedSaveAtExitCase{TExitRoute::CloseBox, true},
                                         TFailedSaveAtExitCase{TExitRoute::ExitMenu, true},
                                         TFailedSaveAtExitCase{TExitRoute::CloseBox, false},
                                         TFailedSaveAtExitCase{TExitRoute::ExitMenu, false}),
                         [](const testing::TestParamInfo<TFailedSaveAtExitCase>& info) {
                             return std::string(info.param.Route == TExitRoute::CloseBox
                                                    ? "CloseBox"
                                                    : "ExitMenu") +
                                    (info.param.Named ? "NamedProject" : "UnnamedProject");
                         });

// With nothing to save, a full disk does not keep the program open: only the
// stamp of the project's last use fails, and that is told.
TEST_F(ExitKeepsWork, WithNothingToSaveAFullDiskLetsTheExitGoAhead) {
    startProgram();
    item("SaveProjectAs")->trigger();
    ASSERT_FALSE(context().Project.SettingsChanged);
    const test::FullDisk full(appFolder());
    context().Storage.DBConnection->close();
    answerFor = [](const std::string&) { return TBoxAnswer::Ok; };
    EXPECT_TRUE(window->close());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{FormatText(
                                Tx(TextId::sb_dbdiskfull),
                                {context().ApplicationDatabasePath().parent_path().string()})});
}

// What ends the program.
enum class TProgramEnd { CloseBox, ExitMenu, QuitSignal, QuitSignalWithoutWindow };

class FullDiskWithNothingToSave : public ExitKeepsWork,
                                  public testing::WithParamInterface<TProgramEnd> {};

// "Mine" saved and unchanged, the data folder's disk full; the whole exit,
// to the program's end. The stamp of the project's last use fails, and so do
// the later steps that write there (the boards' clean-up, compacting): the
// full disk is told once, naming the folder, in a box or, at a quit signal,
// on the error output.
TEST_P(FullDiskWithNothingToSave, IsToldOnceHoweverTheProgramEnds) {
    const TProgramEnd end = GetParam();
    windowsShow = end != TProgramEnd::QuitSignalWithoutWindow;
    startProgram();
    item("SaveProjectAs")->trigger();
    ASSERT_FALSE(context().Project.SettingsChanged);
    const std::string told = FormatText(
        Tx(TextId::sb_dbdiskfull), {context().ApplicationDatabasePath().parent_path().string()});
    answerFor = [](const std::string&) { return TBoxAnswer::Ok; };
    const test::FullDisk full(appFolder());
    context().Storage.DBConnection->close();
    testing::internal::CaptureStderr();
    runEventLoop([&] {
        if (end == TProgramEnd::CloseBox) window->close();
        if (end == TProgramEnd::ExitMenu) item("ExitMenu")->trigger();
        if (end == TProgramEnd::QuitSignal || end == TProgramEnd::QuitSignalWithoutWindow)
            raiseQuitSignal();
    });
    window->FormDestroy();
    const std::string errorOutput = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(timedOut) << "the program did not end";
    const bool inABox = end == TProgramEnd::CloseBox || end == TProgramEnd::ExitMenu;
    std::size_t toldOnTheErrorOutput = 0;
    for (std::size_t at = errorOutput.find(told); at != std::string::npos;
         at = errorOutput.find(told, at + told.size()))
        ++toldOnTheErrorOutput;
    EXPECT_EQ(shownTexts(), inABox ? std::vector<std::string>{told} : std::vector<std::string>{});
    EXPECT_EQ(toldOnTheErrorOutput, inABox ? 0u : 1u) << errorOutput;
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, FullDiskWithNothingToSave,
                         testing::Values(TProgramEnd::CloseBox, TProgramEnd::ExitMenu,
                                         TProgramEnd::QuitSignal,
                                         TProgramEnd::QuitSignalWithoutWindow),
                         [](const testing::TestParamInfo<TProgramEnd>& info) {
                             switch (info.param) {
                             case TProgramEnd::CloseBox:
                                 return "CloseBox";
                             case TProgramEnd::ExitMenu:
                                 return "ExitMenu";
                             case TProgramEnd::QuitSignal:
                                 return "QuitSignal";
                             case TProgramEnd::QuitSignalWithoutWindow:
                                 return "QuitSignalWithoutWindow";
                             }
                             return "";
                         });

// ---- a quit signal ---------------------------------------------------------

enum class TExitScreen { Window, NoWindow };
struct TQuitCase {
    TExitScreen Screen;
    bool DuringARun;
};

class QuitSignal : public ExitKeepsWork, public testing::WithParamInterface<TQuitCase> {};

// A quit signal, idle with a change or during Calculate DD, ends the program
// without any box, with or without a window: the run stops (none of its
// results is kept, its message goes to the error output), and the project is
// saved without a question, as Yes would.
TEST_P(QuitSignal, EndsTheProgramAndKeepsTheWork) {
    const TQuitCase c = GetParam();
    windowsShow = c.Screen == TExitScreen::Window;
    startProgram();
    item("SaveProjectAs")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    if (c.DuringARun)
        dealsToSolve();
    else
        defineNorthHCP("12", "14");

    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value == 32 && signalsRaised == 0) raiseQuitSignal();
    });
    testing::internal::CaptureStderr();
    runEventLoop([&] {
        if (c.DuringARun)
            QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
        else
            raiseQuitSignal();
    });
    const std::string errorOutput = testing::internal::GetCapturedStderr();
    ASSERT_EQ(signalsRaised, 1);
    EXPECT_FALSE(timedOut) << "the program did not end";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{});
    if (c.DuringARun) {
        EXPECT_NE(errorOutput.find(Tx(TextId::sb_ddstopped)), std::string::npos) << errorOutput;
    }

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(northHCP(), "12-14");
    EXPECT_EQ(storedProject("Mine").NorthHCP, "12-14");
    if (c.DuringARun) {
        EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(40, "0"));
        EXPECT_FALSE(context().Run.Busy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WithAndWithoutWindows, QuitSignal,
    testing::Values(TQuitCase{TExitScreen::Window, false}, TQuitCase{TExitScreen::Window, true},
                    TQuitCase{TExitScreen::NoWindow, false},
                    TQuitCase{TExitScreen::NoWindow, true}),
    [](const testing::TestParamInfo<TQuitCase>& info) {
        return std::string(info.param.Screen == TExitScreen::Window ? "Window" : "NoWindow") +
               (info.param.DuringARun ? "DuringCalculateDD" : "Idle");
    });

// ---- a quit signal while a box is up ----------------------------------------

// The box up when the quit signal comes, and what put it there.
enum class TBoxUp {
    // The window manager's close box, then "Save this project?".
    SaveQuestionOfTheCloseBox,
    SaveQuestionOfExit,
    // The close box during Calculate DD: "Stop it and close?".
    StopQuestionDuringARun,
    // Yes to that: the run stops, its message (OK), then "Save this project?".
    SaveQuestionAfterAStoppedRun,
    // Escape during Calculate DD: the run's message that it was stopped.
    MessageOfAStoppedRun,
    // New project: "Save this project?" before the project is left.
    SaveQuestionOfNewProject,
};

struct TBoxCase {
    TBoxUp Box;
    int Signal;
    const char* Name;
};

class QuitSignalAtABox : public ExitWithBoxes, public testing::WithParamInterface<TBoxCase> {
protected:
    static bool duringARun(TBoxUp box) {
        return box == TBoxUp::StopQuestionDuringARun ||
               box == TBoxUp::SaveQuestionAfterAStoppedRun || box == TBoxUp::MessageOfAStoppedRun;
    }
    // The boxes that show, the last one up when the signal comes.
    static std::vector<std::string> boxesShown(TBoxUp box) {
        switch (box) {
        case TBoxUp::StopQuestionDuringARun:
            return {Tx(TextId::sb_stoprunandclose)};
        case TBoxUp::SaveQuestionAfterAStoppedRun:
            return {Tx(TextId::sb_stoprunandclose), Tx(TextId::sb_ddstopped),
                    Tx(TextId::sb_savethisproject)};
        case TBoxUp::MessageOfAStoppedRun:
            return {Tx(TextId::sb_ddstopped)};
        default:
            return {Tx(TextId::sb_savethisproject)};
        }
    }
};

// The signal ends the program at once: the box goes unanswered, the command
// or the run it belongs to ends (the run keeps none of its results, New
// project is called off), nothing more shows, and the project is saved with
// its change, as Yes would save it.
TEST_P(QuitSignalAtABox, EndsTheProgramAndKeepsTheWork) {
    const TBoxCase c = GetParam();
    startProgram();
    item("SaveProjectAs")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    if (duringARun(c.Box))
        dealsToSolve();
    else
        defineNorthHCP("12", "14");
    const std::vector<std::string> expected = boxesShown(c.Box);
    signalsToRaise = {c.Signal};
    answerFor = [this, &expected](const std::string& text) {
        // The signal at the last box of the case, once; any other box is
        // answered as the case says, and one the case does not expect as by
        // Escape.
        if (boxes.size() == expected.size() && text == expected.back() && signalsRaised == 0)
            return TBoxAnswer::QuitSignal;
        if (text == Tx(TextId::sb_stoprunandclose)) return TBoxAnswer::Yes;
        if (text == Tx(TextId::sb_ddstopped)) return TBoxAnswer::Ok;
        return TBoxAnswer::Escape;
    };
    bool acted = false;
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value < 8 || acted) return;
        acted = true;
        if (c.Box == TBoxUp::MessageOfAStoppedRun)
            QTest::keyClick(window->DealNumberLabel, Qt::Key_Escape);
        else
            closeBox();
    });
    runEventLoop([&] {
        switch (c.Box) {
        case TBoxUp::SaveQuestionOfTheCloseBox:
            return closeBox();
        case TBoxUp::SaveQuestionOfExit:
            return item("ExitMenu")->trigger();
        case TBoxUp::SaveQuestionOfNewProject:
            return item("NewProject")->trigger();
        default:
            return QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
        }
    });
    EXPECT_EQ(signalsRaised, 1);
    EXPECT_FALSE(timedOut) << "the program did not end";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(shownTexts(), expected);

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(storedProject("Mine").NorthHCP, "12-14");
    if (duringARun(c.Box)) {
        EXPECT_TRUE(acted);
        EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(40, "0"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, QuitSignalAtABox,
    testing::Values(
        TBoxCase{TBoxUp::SaveQuestionOfTheCloseBox, SIGTERM, "SaveQuestionOfTheCloseBox"},
        TBoxCase{TBoxUp::SaveQuestionOfExit, SIGINT, "SaveQuestionOfExit"},
        TBoxCase{TBoxUp::StopQuestionDuringARun, SIGHUP, "StopQuestionDuringARun"},
        TBoxCase{TBoxUp::SaveQuestionAfterAStoppedRun, SIGTERM, "SaveQuestionAfterAStoppedRun"},
        TBoxCase{TBoxUp::MessageOfAStoppedRun, SIGHUP, "MessageOfAStoppedRun"},
        TBoxCase{TBoxUp::SaveQuestionOfNewProject, SIGINT, "SaveQuestionOfNewProject"}),
    [](const testing::TestParamInfo<TBoxCase>& info) { return std::string(info.param.Name); });

// ---- a quit signal while boxes are stacked -------------------------------------

// What asked "Save this project?", which stays up beneath the message.
enum class TAskedBy { ExitMenu, CloseBox, NewProject };

struct TStackedCase {
    TAskedBy Asker;
    int Signal;
    const char* Name;
};

class QuitSignalWithBoxesStacked : public ExitWithBoxes,
                                   public testing::WithParamInterface<TStackedCase> {};

// "Save this project?" is up when another copy of the program is started:
// its message shows above the question. One quit signal at that message
// ends the program: both boxes go unanswered, and the project is saved with
// its change, as Yes would save it.
TEST_P(QuitSignalWithBoxesStacked, OneSignalEndsTheProgramAndKeepsTheWork) {
    const TStackedCase c = GetParam();
    namedProjectWithWork();
    signalsToRaise = {c.Signal};
    answerFor = [this](const std::string& text) {
        if (text == Tx(TextId::sb_savethisproject)) {
            // The second copy tells the first while the question waits.
            QTimer::singleShot(0, window.get(), &TMain::UniqueInstance1OtherInstance);
            return TBoxAnswer::LeftUp;
        }
        if (text == Tx(TextId::sb_secondcopyended) && signalsRaised == 0)
            return TBoxAnswer::QuitSignal;
        return TBoxAnswer::Escape;
    };
    runEventLoop([&] {
        switch (c.Asker) {
        case TAskedBy::ExitMenu:
            return item("ExitMenu")->trigger();
        case TAskedBy::CloseBox:
            return closeBox();
        case TAskedBy::NewProject:
            return item("NewProject")->trigger();
        }
    });
    EXPECT_EQ(signalsRaised, 1);
    EXPECT_FALSE(timedOut) << "the program did not end";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{Tx(TextId::sb_savethisproject),
                                                      Tx(TextId::sb_secondcopyended)}));

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(storedProject("Mine").NorthHCP, "12-14");
}

INSTANTIATE_TEST_SUITE_P(
    TwoBoxes, QuitSignalWithBoxesStacked,
    testing::Values(TStackedCase{TAskedBy::ExitMenu, SIGTERM, "QuestionOfExit"},
                    TStackedCase{TAskedBy::CloseBox, SIGHUP, "QuestionOfTheCloseBox"},
                    TStackedCase{TAskedBy::NewProject, SIGINT, "QuestionOfNewProject"}),
    [](const testing::TestParamInfo<TStackedCase>& info) { return std::string(info.param.Name); });

// ---- every signal counts ----------------------------------------------------

// When the second signal comes: with the first, before the run has read
// either (a solver call holds the event loop), or once the run has taken the
// first and is stopping.
enum class TSecondSignal { WithTheFirst, WhileTheRunStops };

struct TTwoSignals {
    TSecondSignal When;
    int First;
    int Second;
    const char* Name;
};

class QuitSignalsDuringARun : public ExitKeepsWork,
                              public testing::WithParamInterface<TTwoSignals> {};

// Two signals during Calculate DD: neither is lost, and the program ends
// once the run has stopped, without a box, the work kept.
TEST_P(QuitSignalsDuringARun, TheProgramEndsOnceTheRunHasStopped) {
    const TTwoSignals c = GetParam();
    startProgram();
    item("SaveProjectAs")->trigger();
    dealsToSolve();
    signalsToRaise = {c.First, c.Second};
    bool busyAtTheSecond = false;
    const auto raiseTheSecond = [&] {
        busyAtTheSecond = context().Run.Busy;
        raiseQuitSignal();
    };
    onQuitRequest = [&] {
        if (c.When == TSecondSignal::WhileTheRunStops && signalsRaised == 1) raiseTheSecond();
    };
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value != 32 || signalsRaised != 0) return;
        raiseQuitSignal();
        if (c.When == TSecondSignal::WithTheFirst) raiseTheSecond();
    });
    runEventLoop([&] { QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton); });
    EXPECT_EQ(signalsRaised, 2);
    EXPECT_TRUE(busyAtTheSecond);
    EXPECT_FALSE(timedOut) << "the program did not end";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{});

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(storedProject("Mine").NorthHCP, "12-14");
    EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(40, "0"));
}

INSTANTIATE_TEST_SUITE_P(
    TwoSignals, QuitSignalsDuringARun,
    testing::Values(TTwoSignals{TSecondSignal::WithTheFirst, SIGTERM, SIGTERM, "SameSignalTwice"},
                    TTwoSignals{TSecondSignal::WithTheFirst, SIGINT, SIGHUP, "TwoKinds"},
                    TTwoSignals{TSecondSignal::WhileTheRunStops, SIGTERM, SIGTERM,
                                "SecondWhileTheRunStops"}),
    [](const testing::TestParamInfo<TTwoSignals>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace rq
