#pragma once
// The main window as the program runs it at its exit: the real message
// boxes, each one that shows recorded and answered by the test, real quit
// signals (SIGTERM, SIGINT, SIGHUP) read as the program reads them, and the
// program's own event loop, which the window ends. What is kept is read back
// from the database file after a restart.

#include "controls/bid_box.h"
#include "dialogs/message_box_port.h"
#include "mainwindow/quit_signals.h"
#include "project_work_fixture.h"
#include "resources/texts.h"
#include "support/time_limit.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace rq::test {

// How a message box is answered.
enum class TBoxAnswer {
    Yes,
    No,
    Save,
    DontSave,
    Cancel,
    Ok,
    Escape,
    CloseBox,
    Unanswered,
    QuitSignal,
    // Left up, unanswered, while another box shows above it.
    LeftUp
};

inline void AnswerExitBox(QMessageBox& box, TBoxAnswer answer) {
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
    case TBoxAnswer::DontSave:
        return click(QMessageBox::Discard);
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
    case TBoxAnswer::LeftUp:
        // Left to the program, which has the signal while the box is up.
        return;
    }
}

// One box as it showed.
struct TExitBox {
    std::string Text;
    QMessageBox::StandardButtons Buttons;
};

class ExitFixture : public ProjectWorkFixture {
protected:
    ExitFixture() {
        // Every box that shows is recorded and answered by `answerFor`, also
        // one nobody should see: a test fails, it does not hang.
        QObject::connect(&boxWatch_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == answering_ || box == leftUp_) return;
            // A box that stayed after its answer (a close box it ignores)
            // goes as by Escape.
            if (box == answered_) return box->reject();
            answering_ = box;
            boxes.push_back({box->text().toStdString(), box->standardButtons()});
            const TBoxAnswer answer = answerFor(boxes.back().Text);
            // The quit signal comes while the box is up.
            if (answer == TBoxAnswer::QuitSignal) raiseQuitSignal();
            AnswerExitBox(*box, answer);
            answering_ = nullptr;
            if (answer == TBoxAnswer::LeftUp)
                leftUp_ = box;
            else
                answered_ = box;
        });
        boxWatch_.start(10);
    }
    // The exit steps run while the port and the box watch still exist.
    ~ExitFixture() override {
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
    // The program as it runs: real boxes, the quit signals ending it.
    void startProgram() {
        realMessageBoxes = true;
        start(setup());
        QObject::connect(&quitSignals_, &TQuitSignals::quitRequested, window.get(),
                         &TMain::CloseForTheSystem);
        QObject::connect(&quitSignals_, &TQuitSignals::quitRequested, window.get(), [this] {
            if (onQuitRequest) onQuitRequest();
        });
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

    // The next quit signal, raised in the program; read on the event loop's
    // thread as the program reads it.
    void raiseQuitSignal() {
        const int signal = signalsToRaise.empty() ? SIGTERM : signalsToRaise.front();
        if (!signalsToRaise.empty()) signalsToRaise.erase(signalsToRaise.begin());
        ASSERT_EQ(::raise(signal), 0);
        ++signalsRaised;
    }

    // The program's event loop runs `act` and ends when the window ends it,
    // or after `limit` (then `timedOut`), so that a program that refuses to
    // end fails the test.
    void runEventLoop(const std::function<void()>& act,
                      std::chrono::milliseconds limit = kWaitLimit) {
        QTimer::singleShot(0, window.get(), act);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            timedOut = true;
            QCoreApplication::exit(0);
        });
        guard.start(limit);
        QCoreApplication::exec();
    }

    // The texts of the boxes that showed, in order.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const TExitBox& box : boxes)
            texts.push_back(box.Text);
        return texts;
    }

    std::function<TBoxAnswer(const std::string& text)> answerFor = [](const std::string&) {
        return TBoxAnswer::Unanswered;
    };
    std::vector<TExitBox> boxes;
    // The signals raiseQuitSignal raises, in order; SIGTERM after them.
    std::vector<int> signalsToRaise;
    int signalsRaised = 0;
    // Called on each quit request, once the window has taken it.
    std::function<void()> onQuitRequest;
    bool windowsShow = true;
    bool timedOut = false;

private:
    // Before the window: the signals are held back from then on, as main
    // holds them, so that a raised one waits for the event loop.
    TQuitSignals quitSignals_;
    TMessageBoxPort boxPort_;
    QTimer boxWatch_;
    QMessageBox* answering_ = nullptr;
    QPointer<QMessageBox> answered_;
    QPointer<QMessageBox> leftUp_;
};

} // namespace rq::test
