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
#include <QStackedWidget>
#include <QThread>
#include <QTimer>

namespace rq {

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

void TMain::ShowMessage(const std::string& text) {
    if (setup_.Dialogs) return setup_.Dialogs->ShowMessage(text);
    ShowMessageBox(isVisible() ? this : nullptr, QMessageBox::Information, QStr(text));
}

bool TMain::AskYesNo(const std::string& question) {
    if (setup_.Dialogs) return setup_.Dialogs->AskYesNo(question);
    return AskQuestionBox(isVisible() ? this : nullptr, QStr(question),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<bool> TMain::AskYesNoCancel(const std::string& question, TAnswerWords words) {
    if (setup_.Dialogs) return setup_.Dialogs->AskYesNoCancel(question, words);
    const QMessageBox::StandardButton no =
        words == TAnswerWords::SaveDontSaveCancel ? QMessageBox::Discard : QMessageBox::No;
    const QMessageBox::StandardButton yes =
        words == TAnswerWords::SaveDontSaveCancel ? QMessageBox::Save : QMessageBox::Yes;
    std::vector<std::pair<QMessageBox::StandardButton, QString>> captions;
    if (words == TAnswerWords::SaveDontSaveCancel)
        captions = {{QMessageBox::Save, QTx(TextId::sb_save)},
                    {QMessageBox::Discard, QTx(TextId::sb_dontsave)},
                    {QMessageBox::Cancel, QTx(TextId::sb_cancel)}};
    const QMessageBox::StandardButton answer =
        AskQuestionBox(isVisible() ? this : nullptr, QStr(question), yes | no | QMessageBox::Cancel,
                       yes, captions);
    if (answer == yes) return true;
    if (answer == no) return false;
    return std::nullopt;
}

void TMain::WarningBeep() {
    if (setup_.Dialogs) return setup_.Dialogs->WarningBeep();
    QApplication::beep();
}

void TMain::PlayBeep(int frequency, int durationMs) {
    if (setup_.Dialogs) return setup_.Dialogs->PlayBeep(frequency, durationMs);
    // No portable tone: the system's beep stands for it.
    QApplication::beep();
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
    if (window_.context_.Run.CloseWhenIdle)
        QTimer::singleShot(0, &window_, [w = &window_] { w->close(); });
}

bool TMain::RefusedWhileBusy() {
    return CommandRefused(context_.Run, TGuardKind::Busy, *this);
}

bool TMain::RefusedForProjectCommand() {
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
    TRunState& run = context_.Run;
    if (run.Busy) {
        // A run left going with its window gone could never be stopped.
        event->ignore();
        if (!run.CloseWhenIdle && AskYesNo(Tx(TextId::sb_stoprunandclose))) {
            run.CloseWhenIdle = true;
            LoopEscape(run, true);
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
        while (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            box->reject();
            if (box->isVisible()) break;
        }
        return;
    }
    // Closing the main window ends the program, whatever else is open: an
    // edit in the hand-definition dialog is discarded as by its close box, and
    // "Save this project?" is asked while the window still shows. Its Cancel
    // keeps the program going, unless the system ends it.
    if (defineForm_ && defineForm_->ScreenState() == 1) defineForm_->close();
    if (!settleProjectAtExit(!systemExit_)) {
        event->ignore();
        return;
    }
    event->accept();
    endEventLoop();
}

void TMain::CloseForTheSystem() {
    systemExit_ = true;
    close();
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
    // the windows' close that follows cannot be called off.
    if (watched == qApp && event->type() == QEvent::Quit) systemExit_ = true;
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
