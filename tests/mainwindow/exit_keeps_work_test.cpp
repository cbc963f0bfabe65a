// Nothing the user made is lost at the exit: an edit in the open
// hand-definition dialog goes only once the exit goes ahead, and a quit
// signal ends the program without being refused, without waiting for a
// question nobody sees, and without dropping the work on Escape. What is kept
// is read back from the database file after a restart.

#include "controls/bid_box.h"
#include "dialogs/message_box_port.h"
#include "mainwindow/quit_signals.h"
#include "project_work_fixture.h"
#include "resources/texts.h"
#include "support/time_limit.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QWindow>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace rq {
namespace {

// How a message box is answered.
enum class TBoxAnswer { Yes, No, Save, Cancel, Ok, Escape, CloseBox, Unanswered, QuitSignal };

void answerExitBox(QMessageBox& box, TBoxAnswer answer) {
    // A box without the button is left as by Escape, so that the test goes on.
    const auto click = [&box](QMessageBox::StandardButton button) {
        if (QAbstractButton* shown = box.button(button)) return shown->click();
        ADD_FAILURE() << "no such button on \"" << box.text().toStdString() << "\"";
        box.reject();
    };
    switch (answer) {
    case TBoxAnswer::Yes:
        return click(QMessageBox::Yes);
    case TBoxAnswer::No:
        return click(QMessageBox::No);
    case TBoxAnswer::Save:
        return click(QMessageBox::Save);
    case TBoxAnswer::Cancel:
        return click(QMessageBox::Cancel);
    case TBoxAnswer::Ok:
        return click(QMessageBox::Ok);
    case TBoxAnswer::Escape:
        return QTest::keyClick(&box, Qt::Key_Escape);
    case TBoxAnswer::CloseBox:
        box.close();
        return;
    case TBoxAnswer::Unanswered:
        box.reject();
        return;
    case TBoxAnswer::QuitSignal:
        // Left to the program, which has the signal while the box is up.
        return;
    }
}

// One box as it showed.
struct TExitBox {
    std::string Text;
    QMessageBox::StandardButtons Buttons;
};

class ExitKeepsWork : public test::ProjectWorkFixture {
protected:
    ExitKeepsWork() {
        // Every box that shows is recorded and answered by `answerFor`, also
        // one nobody should see: a test fails, it does not hang.
        QObject::connect(&boxWatch_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == answering_) return;
            // A box that stayed after its answer (a close box it ignores)
            // goes as by Escape.
            if (box == answered_) return box->reject();
            answering_ = box;
            boxes.push_back({box->text().toStdString(), box->standardButtons()});
            const TBoxAnswer answer = answerFor(boxes.back().Text);
            // The quit signal comes while the box is up, as the signal's
            // notifier brings it.
            if (answer == TBoxAnswer::QuitSignal)
                QTimer::singleShot(0, window.get(), &TMain::CloseForTheSystem);
            answerExitBox(*box, answer);
            answering_ = nullptr;
            answered_ = box;
        });
        boxWatch_.start(10);
    }
    // The exit steps run while the port and the box watch still exist.
    ~ExitKeepsWork() override {
        if (window) window->FormDestroy();
    }

    // Where windows show, the boxes of the program's own port: messages and
    // questions show as in the program. Without, the program finds the
    // offscreen platform, where no box can show.
    TMainSetup setup() {
        TMainSetup s;
        s.AskProjectName = [](const std::string&) { return std::optional<std::string>("Mine"); };
        if (windowsShow) s.Dialogs = &boxPort_;
        return s;
    }
    void startProgram() {
        realMessageBoxes = true;
        start(setup());
    }
    // A project named "Mine", saved; then North 12-14, not saved.
    void namedProjectWithWork() {
        startProgram();
        item("SaveProjectAs")->trigger();
        ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
        defineNorthHCP("12", "14");
        ASSERT_EQ(storedProject("Mine").NorthHCP, "");
    }

    // In the Bidding Decisions mode: 40 deals without trick tables.
    void dealsToSolve() {
        clickTab(BiddingDecisionsMode);
        everySeatTakesAnyHand();
        defineNorthHCP("12", "14");
        window->DealNumber->setText("40");
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        ASSERT_EQ(boards(), 40u);
        TUpdatingGuard updating(context().Project);
        window->ABox->SetContract("2SN");
        window->BBox->SetContract("4SN");
    }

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

    // The program's event loop runs `act` and ends when the window ends it,
    // or after `limit` (then `timedOut`), so that a program that refuses to
    // end fails the test.
    void runEventLoop(const std::function<void()>& act, int limitMs = test::kWaitLimitMs) {
        QTimer::singleShot(0, window.get(), act);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            timedOut = true;
            QCoreApplication::exit(0);
        });
        guard.start(limitMs);
        QCoreApplication::exec();
    }

    std::function<TBoxAnswer(const std::string& text)> answerFor = [](const std::string&) {
        return TBoxAnswer::Unanswered;
    };
    std::vector<TExitBox> boxes;
    bool windowsShow = true;
    bool timedOut = false;

private:
    TMessageBoxPort boxPort_;
    QTimer boxWatch_;
    QMessageBox* answering_ = nullptr;
    QPointer<QMessageBox> answered_;
};

// ---- the hand-definition dialog at the exit --------------------------------

enum class TCallOff { CancelButton, Escape, QuestionCloseBox, ExitMenu };

class DefinitionEditAtExit : public ExitKeepsWork, public testing::WithParamInterface<TCallOff> {};

// West's HCP typed and carried into the cards view (the seat holds it), no
// OK; then the window's close box and Cancel, Escape or the question's close
// box, or Exit (refused while the dialog is open): the dialog stays with its
// edit, and its OK then makes it part of the project that the exit saves.
TEST_P(DefinitionEditAtExit, CallingTheExitOffKeepsTheDialogAndItsEdit) {
    namedProjectWithWork();
    QTest::mouseClick(window->SeatButtons[West], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), test::kWaitLimitMs));
    westHCPLow()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(westHCPLow()->lineEdit(), "6");
    press("UseBtn");
    ASSERT_FALSE(seat(West).UsePatterns);
    const std::string typed = hcpOf(West);
    ASSERT_NE(typed, "");

    const TCallOff route = GetParam();
    answerFor = [route](const std::string&) {
        return route == TCallOff::CancelButton       ? TBoxAnswer::Cancel
               : route == TCallOff::Escape           ? TBoxAnswer::Escape
               : route == TCallOff::QuestionCloseBox ? TBoxAnswer::CloseBox
                                                     : TBoxAnswer::Ok;
    };
    if (route == TCallOff::ExitMenu)
        item("ExitMenu")->trigger();
    else
        EXPECT_FALSE(window->close());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, Tx(route == TCallOff::ExitMenu ? TextId::sb_closepatternscreen
                                                            : TextId::sb_savethisproject));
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
    answerFor = [](const std::string&) { return TBoxAnswer::Save; };
    EXPECT_TRUE(window->close());
    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_TRUE(seat(West).UsePatterns);
    EXPECT_EQ(hcpOf(West), typed);
    EXPECT_EQ(northHCP(), "12-14");
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DefinitionEditAtExit,
                         testing::Values(TCallOff::CancelButton, TCallOff::Escape,
                                         TCallOff::QuestionCloseBox, TCallOff::ExitMenu),
                         [](const testing::TestParamInfo<TCallOff>& info) {
                             switch (info.param) {
                             case TCallOff::CancelButton:
                                 return "CancelButton";
                             case TCallOff::Escape:
                                 return "Escape";
                             case TCallOff::QuestionCloseBox:
                                 return "QuestionCloseBox";
                             case TCallOff::ExitMenu:
                                 return "ExitMenu";
                             }
                             return "";
                         });

// Once the exit goes ahead the edit goes, as by the dialog's close box: the
// question and the save see West as it was, the work beside it is saved.
TEST_F(ExitKeepsWork, AnExitThatGoesAheadSavesTheProjectWithoutTheOpenEdit) {
    namedProjectWithWork();
    QTest::mouseClick(window->SeatButtons[West], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), test::kWaitLimitMs));
    westHCPLow()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(westHCPLow()->lineEdit(), "6");
    press("UseBtn");
    ASSERT_FALSE(seat(West).UsePatterns);

    answerFor = [](const std::string&) { return TBoxAnswer::Save; };
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    restart(setup());
    EXPECT_EQ(northHCP(), "12-14");
    EXPECT_TRUE(seat(West).UsePatterns);
    EXPECT_EQ(hcpOf(West), "");
}

// ---- a quit signal ---------------------------------------------------------

enum class TExitScreen { Window, NoWindow };
struct TQuitCase {
    TExitScreen Screen;
    bool DuringARun;
};

class QuitSignal : public ExitKeepsWork, public testing::WithParamInterface<TQuitCase> {};

// The quit signal during Calculate DD stops the run (none of its results is
// kept) and ends the program; no question keeps it going, and no message of
// the run waits for a click. Where a window can show, "Save this project?" is
// asked (Yes); where none can, no box shows and the project is saved, as Yes
// would.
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
    answerFor = [](const std::string& text) {
        if (text == Tx(TextId::sb_stoprunandclose)) return TBoxAnswer::No;
        if (text == Tx(TextId::sb_savethisproject)) return TBoxAnswer::Yes;
        return TBoxAnswer::Ok;
    };

    TQuitSignals quitSignals;
    QObject::connect(&quitSignals, &TQuitSignals::quitRequested, window.get(),
                     &TMain::CloseForTheSystem);
    bool raised = false;
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value == 32 && !raised) raised = ::raise(SIGTERM) == 0;
    });
    testing::internal::CaptureStderr();
    runEventLoop([&] {
        if (c.DuringARun)
            QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
        else
            raised = ::raise(SIGTERM) == 0;
    });
    const std::string errorOutput = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(raised);
    EXPECT_FALSE(timedOut) << "the program did not end";
    EXPECT_FALSE(window->isVisible());

    std::vector<std::string> shown;
    for (const TExitBox& box : boxes)
        shown.push_back(box.Text);
    // The run's own message goes to the error output: nothing waits for a click.
    EXPECT_EQ(shown, c.Screen == TExitScreen::Window
                         ? std::vector<std::string>{Tx(TextId::sb_savethisproject)}
                         : std::vector<std::string>{});
    if (c.DuringARun) {
        EXPECT_NE(errorOutput.find("The calculation was stopped: no result of this run was kept."),
                  std::string::npos)
            << errorOutput;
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

class QuitSignalQuestion : public ExitKeepsWork, public testing::WithParamInterface<TBoxAnswer> {};

// The system's "Save this project?" has Yes and No only; its Escape and close
// box keep the work, as Yes does; only No drops it.
TEST_P(QuitSignalQuestion, OnlyNoDropsTheWork) {
    namedProjectWithWork();
    const TBoxAnswer answer = GetParam();
    answerFor = [answer](const std::string&) { return answer; };
    TQuitSignals quitSignals;
    QObject::connect(&quitSignals, &TQuitSignals::quitRequested, window.get(),
                     &TMain::CloseForTheSystem);
    runEventLoop([] { ::raise(SIGTERM); });
    EXPECT_FALSE(timedOut) << "the program did not end";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, Tx(TextId::sb_savethisproject));
    EXPECT_EQ(boxes[0].Buttons, QMessageBox::Yes | QMessageBox::No);

    restart(setup());
    EXPECT_EQ(storedProject("Mine").NorthHCP, answer == TBoxAnswer::No ? "" : "12-14");
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, QuitSignalQuestion,
                         testing::Values(TBoxAnswer::Escape, TBoxAnswer::CloseBox, TBoxAnswer::Yes,
                                         TBoxAnswer::No),
                         [](const testing::TestParamInfo<TBoxAnswer>& info) {
                             switch (info.param) {
                             case TBoxAnswer::Escape:
                                 return "Escape";
                             case TBoxAnswer::CloseBox:
                                 return "CloseBox";
                             case TBoxAnswer::Yes:
                                 return "Yes";
                             case TBoxAnswer::No:
                                 return "No";
                             default:
                                 return "Other";
                             }
                         });

// ---- a quit signal while the window's own close asks -------------------------

// Where the close stands when the quit signal comes: at the question of the
// window manager's close box, of Exit, of the close box during a run, or at
// the question of the system's own close (a second signal).
enum class TCloseAsking { CloseBox, ExitMenu, CloseBoxDuringARun, QuitSignal };

class QuitSignalDuringTheClose : public ExitKeepsWork,
                                 public testing::WithParamInterface<TCloseAsking> {
protected:
    // As in the program: the window's close ends it, not the last window's.
    QuitSignalDuringTheClose() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    ~QuitSignalDuringTheClose() override { QGuiApplication::setQuitOnLastWindowClosed(true); }

    // The window manager's close box: the close comes to the window's
    // platform window from outside, not through QWidget::close.
    void closeBox() {
        QCloseEvent close;
        QCoreApplication::sendEvent(window->windowHandle(), &close);
    }
};

// The signal is not lost in the close under way, nor does it take the
// window away under the question: the question goes as by Escape, the run
// stops, and the close goes on as the system's, whose question keeps the
// work with Yes or Escape (a second signal). The program ends.
TEST_P(QuitSignalDuringTheClose, EndsTheProgramAndKeepsTheWork) {
    const TCloseAsking asking = GetParam();
    startProgram();
    item("SaveProjectAs")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    if (asking == TCloseAsking::CloseBoxDuringARun)
        dealsToSolve();
    else
        defineNorthHCP("12", "14");
    answerFor = [this, asking](const std::string& text) {
        if (text == Tx(TextId::sb_stoprunandclose)) return TBoxAnswer::QuitSignal;
        if (text != Tx(TextId::sb_savethisproject)) return TBoxAnswer::Ok;
        const bool systems = boxes.back().Buttons == (QMessageBox::Yes | QMessageBox::No);
        if (!systems) return TBoxAnswer::QuitSignal;
        return asking == TCloseAsking::QuitSignal ? TBoxAnswer::QuitSignal : TBoxAnswer::Yes;
    };
    bool closed = false;
    QObject::connect(window->PBarCreate, &QProgressBar::valueChanged, [&](int value) {
        if (value < 8 || closed) return;
        closed = true;
        closeBox();
    });
    runEventLoop(
        [&] {
            switch (asking) {
            case TCloseAsking::CloseBox:
                return closeBox();
            case TCloseAsking::ExitMenu:
                return item("ExitMenu")->trigger();
            case TCloseAsking::CloseBoxDuringARun:
                return QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
            case TCloseAsking::QuitSignal:
                return window->CloseForTheSystem();
            }
        },
        test::kWaitLimitMs);
    EXPECT_FALSE(timedOut) << "the program did not end";
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().Text, Tx(TextId::sb_savethisproject));
    EXPECT_EQ(boxes.back().Buttons, QMessageBox::Yes | QMessageBox::No) << "the system's question";

    restart(setup());
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(storedProject("Mine").NorthHCP, "12-14");
    if (asking == TCloseAsking::CloseBoxDuringARun) {
        EXPECT_TRUE(closed);
        EXPECT_EQ(boardColumn("hasddscores"), std::vector<std::string>(40, "0"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, QuitSignalDuringTheClose,
                         testing::Values(TCloseAsking::CloseBox, TCloseAsking::ExitMenu,
                                         TCloseAsking::CloseBoxDuringARun,
                                         TCloseAsking::QuitSignal),
                         [](const testing::TestParamInfo<TCloseAsking>& info) {
                             switch (info.param) {
                             case TCloseAsking::CloseBox:
                                 return "CloseBox";
                             case TCloseAsking::ExitMenu:
                                 return "ExitMenu";
                             case TCloseAsking::CloseBoxDuringARun:
                                 return "CloseBoxDuringARun";
                             case TCloseAsking::QuitSignal:
                                 return "SecondQuitSignal";
                             }
                             return "";
                         });

} // namespace
} // namespace rq
