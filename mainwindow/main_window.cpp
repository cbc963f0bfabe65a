#include "mainwindow/main_window.h"

#include "controls/bid_box.h"
#include "controls/rodizi_grid.h"
#include "dialogs/define_form.h"
#include "dialogs/mask_form.h"
#include "dialogs/message_boxes.h"
#include "dialogs/practice_deal_form.h"
#include "dialogs/qt_texts.h"
#include "dialogs/switch_pattern_form.h"
#include "dialogs/tip_form.h"
#include "mainwindow/form_helpers.h"
#include "mainwindow/program_facts.h"
#include "projects/hand_panel.h"
#include "projects/project_commands.h"
#include "resources/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>

#include <utility>

namespace rq {
namespace {

// The depth of the event loop a modal box waits in.
constexpr const char* kBoxEventLoop = "rqBoxEventLoop";

} // namespace

TMain::TMain(TMainSetup setup, QWidget* parent)
    : QMainWindow(parent), setup_(std::move(setup)), context_(*this, setup_.DDSLibrary) {
    setObjectName("Main");
    SetProgramFacts(context_.Engine);
    context_.Storage.Locks.Keep(setup_.ProgramLock);
    // Before any control is made: the controls size themselves by it.
    ScreenScale(context_.Engine);
    display_.Engine = &context_.Engine;
    // Sorted headings are marked in black, not red and green.
    display_.SortAscendingColor = Qt::black;
    display_.SortDescendingColor = Qt::black;

    buildMenus();
    buildLayout();
    makeProjectWindow();
    makeHandPanel();
    buildOptionMenus();
    resize(1120, 760);

    TipTimer = new QTimer(this);
    TipTimer->setObjectName("TipTimer");
    TipTimer->setInterval(1000);
    connect(TipTimer, &QTimer::timeout, this, &TMain::TipTimerTimer);

    // Sees the keys typed into every control of the window (KeyPreview).
    qApp->installEventFilter(this);
}

TMain::~TMain() {
    qApp->removeEventFilter(this);
    // The controls go while the context they show is still there.
    delete takeCentralWidget();
}

// ---- UserPort ----------------------------------------------------------------

UserPort& TMain::dialogs() {
    // Once the system ends the program, nothing waits for a click that may
    // never come: the system stops a program that waits.
    if (systemExit_) return systemEnd_;
    if (setup_.Dialogs) return *setup_.Dialogs;
    return boxes_;
}

bool TMain::boxesCanShow() const {
    return setup_.Dialogs != nullptr || MessageBoxesCanShow();
}

void TMain::ShowMessage(const std::string& text) {
    dialogs().ShowMessage(text);
}

bool TMain::AskYesNo(const std::string& question) {
    return dialogs().AskYesNo(question);
}

std::optional<bool> TMain::AskYesNoCancel(const std::string& question, TAnswerWords words) {
    return dialogs().AskYesNoCancel(question, words);
}

bool TMain::AskYesNoEscapeMeansYes(const std::string& question) {
    return dialogs().AskYesNoEscapeMeansYes(question);
}

void TMain::WarningBeep() {
    dialogs().WarningBeep();
}

void TMain::PlayBeep(int frequency, int durationMs) {
    dialogs().PlayBeep(frequency, durationMs);
}

void TMain::ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TMain::EscapePressed() {
    return context_.Run.EscapePressed;
}

// ---- run state -------------------------------------------------------------

TMain::TRun::TRun(TMain& window, std::int64_t count)
    : window_(window), scope_(window.context_.Run, count) {
    window_.DealNumber->setEnabled(false);
}

TMain::TRun::~TRun() {
    window_.DealNumber->setEnabled(true);
    window_.restoreCursor();
    // Once the run has unwound, the close asked for during it goes ahead.
    if (window_.context_.Run.CloseWhenIdle) QTimer::singleShot(0, &window_, &TMain::closeWhenIdle);
}

bool TMain::RefusedWhileBusy() {
    return CommandRefused(context_.Run, TGuardKind::Busy, *this);
}

bool TMain::RefusedWhileBusyOrPatternScreen() {
    return CommandRefused(context_.Run, TGuardKind::BusyOrPatternScreen, *this);
}

QString TMain::numberText(double value, int decimals) const {
    return QLocale::system().toString(value, 'f', decimals);
}

// ---- events ----------------------------------------------------------------

void TMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt shows the window again after it was minimised; the start-up runs once,
    // and only once the event loop runs, so that ending the program works.
    if (formShown_ || !formCreated_) return;
    formShown_ = true;
    QTimer::singleShot(0, this, &TMain::FormShow);
}

void TMain::closeEvent(QCloseEvent* event) {
    if (closeAccepted_) return event->accept();
    const QScopedValueRollback<bool> closing(closing_, true);
    TRunState& run = context_.Run;
    if (run.Busy) {
        // A run left going with its window gone could never be stopped.
        event->ignore();
        const bool userStops =
            !systemExit_ && !run.CloseWhenIdle && AskYesNo(Tx(TextId::sb_stoprunandclose));
        // The system's end is not refused, also when it comes during that
        // question: the run stops as by Escape, a box of it goes unanswered,
        // and the window closes once the run has unwound.
        if (userStops || systemExit_) {
            run.CloseWhenIdle = true;
            LoopEscape(run, true);
            if (systemExit_) dismissModalBoxes();
        }
        return;
    }
    // The start-up may still open the last project (a box of it is up): the
    // close is carried out once it has, or that project would go unsettled.
    // The box goes as by Escape, so that nobody needs to answer it when the
    // session ends.
    if (formShown_ && !startedUp_) {
        event->ignore();
        closeAfterStartUp_ = true;
        dismissModalBoxes();
        return;
    }
    // A close asked for during a run is carried out or called off here.
    run.CloseWhenIdle = false;
    // The user's close is refused as Exit is while the hand-definition dialog
    // is open, or its edit would go without a word. A quit signal that comes
    // while the refusal is told carries the close on as the system's.
    const bool refused = !systemExit_ && RefusedWhileBusyOrPatternScreen();
    if (refused && !systemExit_) {
        event->ignore();
        return;
    }
    // Closing the main window ends the program, whatever else is open, and
    // "Save this project?" is asked while the window still shows; its Cancel,
    // or a save of changes that fails, keeps the program going, unless the
    // system ends it. The system ends it also with the hand-definition
    // dialog open: the save sees the seat as the dialog's Cancel would leave
    // it, and the edit goes with the exit.
    std::optional<TSeat> edit = putDefinitionEditAside();
    bool settled = settleProjectAtExit(!systemExit_);
    // A quit signal during the question answered it as by Escape: the
    // system's exit follows, which saves the work without asking.
    if (!settled && systemExit_) settled = settleProjectAtExit(false);
    if (edit) takeDefinitionEditBack(std::move(*edit));
    if (!settled) {
        event->ignore();
        return;
    }
    // The edit is discarded as by the dialog's close box.
    if (defineForm_ && defineForm_->ScreenState() == 1) defineForm_->close();
    closeAccepted_ = true;
    event->accept();
    endEventLoop();
}

std::optional<TSeat> TMain::putDefinitionEditAside() {
    if (!defineForm_ || defineForm_->ScreenState() != 1) return std::nullopt;
    const int edited = defineForm_->CurrentSeat();
    TSeat inForce = handPanel_->SeatInForce(edited);
    return std::exchange(context_.Engine.DefinedSeats[static_cast<std::size_t>(edited)],
                         std::move(inForce));
}

void TMain::takeDefinitionEditBack(TSeat edit) {
    context_.Engine.DefinedSeats[static_cast<std::size_t>(defineForm_->CurrentSeat())] =
        std::move(edit);
}

void TMain::dismissModalBoxes() {
    while (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        box->reject();
        if (box->isVisible()) break;
    }
}

void TMain::dismissBoxesOfTheClose() {
    if (!closing_) return;
    // A box above the question (a message of another copy started meanwhile)
    // would otherwise be the only one answered.
    if (dismissTopBox()) QTimer::singleShot(10, this, &TMain::dismissBoxesOfTheClose);
}

void TMain::CloseForTheSystem() {
    systemExit_ = true;
    // A close under way, its question up, goes on as the system's: a second
    // close would be lost in it (from the close box, Qt would even take the
    // window away under the question). The question goes as by Escape, with
    // every box above it, and the system's exit that follows keeps the work.
    if (closing_) return dismissBoxesOfTheClose();
    closeWhenIdle();
}

void TMain::closeWhenIdle() {
    if (closeAccepted_ || formDestroyed_) return;
    // A run is stopped by the close itself; its end comes back here.
    if (!context_.Run.Busy &&
        (systemExit_ ? dismissTopBox() : QApplication::activeModalWidget() != nullptr)) {
        // Not a zero timer: a box the user is to answer may stay up a while.
        QTimer::singleShot(50, this, &TMain::closeWhenIdle);
        return;
    }
    close();
}

bool TMain::dismissTopBox() {
    // A menu open on the window goes first.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return false;
    const QVariant ownLoop = box->property(kBoxEventLoop);
    if (ownLoop.isValid() && QThread::currentThread()->loopLevel() > ownLoop.toInt()) return true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &escape);
    // A box that Escape leaves up (no button takes it) is not answered.
    if (box->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
        else
            box->close();
    }
    if (box->isVisible()) box->hide();
    return true;
}

void TMain::endEventLoop() {
    // Outside the event loop (a test drives the window) an exit request would
    // linger and end the next event loop the moment it starts.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode_);
}

void TMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
    // The platform ends the application (the session manager's last word):
    // as a quit signal does, whatever box is up. Once the window has closed,
    // the event loop it ended goes as Qt ends it.
    if (watched == qApp && event->type() == QEvent::Quit && !closeAccepted_) {
        CloseForTheSystem();
        return true;
    }
    // A modal box waits in an event loop of its own, one deeper than the code
    // that showed it: dismissTopBox answers it only while that loop runs.
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget->isModal())
            widget->setProperty(kBoxEventLoop, QThread::currentThread()->loopLevel() + 1);
    }
    // The result grids fit their columns to the width they finally get.
    if (event->type() == QEvent::Resize && DecisionStack &&
        (watched == LeadGrid || watched == decisionGrid(DecisionStack->currentIndex())))
        FormResize();
    if (event->type() == QEvent::KeyPress && context_.Run.KeyPreview) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Modifier keys alone type nothing and leave a pending Escape alone.
        if (widget && widget->window() == this &&
            (key->key() == Qt::Key_Escape || !key->text().isEmpty()))
            LoopEscape(context_.Run, key->key() == Qt::Key_Escape);
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace rq
