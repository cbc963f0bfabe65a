/*
 * Runs the modeless hand-definition dialog over one TDefineSession at a time. ShowForSeat creates
 * the session, attaches both views held in a QStackedWidget, and shows the card view or the
 * pattern view as the seat's UsePatterns flag says; the Use button flips that flag. screenState_
 * gates the click handlers: they act only in state 1 (open), finish moves to state 2 before
 * calling the close callback, and closeEvent ends at state 0, first restoring the seat if the
 * window is closed while still open. OK and Save to library run the same chain of checks. Keys
 * reach the card view through an application-wide event filter.
 */
#include "dialogs/define_form.h"

#include "controls/form_theme.h"
#include "dialogs/define_card_view.h"
#include "dialogs/define_pattern_view.h"
#include "dialogs/dialog_look.h"
#include "dialogs/open_help_url.h"
#include "dialogs/pattern_pages.h"
#include "dialogs/qt_texts.h"
#include "engine/advanced_mode.h"
#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "resources/texts.h"
#include "settings/color_schemes.h"
#include "settings/program_options.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace rq {
namespace {

constexpr int kHelpPatterns = 6; // help link of the dialog's Help menu

// Bottom buttons never become the default, so Enter presses none of OK, Cancel or Use; they take
// focus only by Tab.
QPushButton* bottomButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    button->setMinimumWidth(110);
    return button;
}

} // namespace

TDefineForm::TDefineForm(const TDefineEnvironment& env, QWidget* parent)
    : QDialog(parent, Qt::Tool), env_(env) {
    setObjectName("DefineForm");
    setModal(false);
    build();
    // Filters the events of every object in the application, so key presses sent to child widgets
    // reach eventFilter; the destructor removes the filter.
    qApp->installEventFilter(this);
}

TDefineForm::~TDefineForm() {
    qApp->removeEventFilter(this);
}

void TDefineForm::build() {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* menu = new QMenuBar(this);
    eraseMenu_ = menu->addAction(QString());
    eraseMenu_->setObjectName("EraseMenu");
    helpButton_ = menu->addAction(QString());
    helpButton_->setObjectName("HelpButton");
    connect(eraseMenu_, &QAction::triggered, this, &TDefineForm::EraseAllPatsClick);
    connect(helpButton_, &QAction::triggered, this, [this] { openHelp(kHelpPatterns); });
    libraryMenu_ = new QMenu(menu);
    libraryMenu_->setObjectName("LibraryMenu");
    // The Library menu is inserted before the Erase action, so it comes first in the menu bar.
    menu->insertMenu(eraseMenu_, libraryMenu_);
    readLibrary_ = libraryMenu_->addAction(QString(), this, &TDefineForm::ReadLibraryClick);
    readLibrary_->setObjectName("ReadLibrary");
    saveLibrary_ = libraryMenu_->addAction(QString(), this, &TDefineForm::SaveLibraryClick);
    saveLibrary_->setObjectName("SaveLibrary");
    rows->setMenuBar(menu);

    views_ = new QStackedWidget(this);
    cardView_ = new TDefineCardView(env_, views_);
    patternView_ = new TDefinePatternView(env_, views_);
    // Help links from the pattern view go through openHelp, so setting OnHelp replaces them too.
    patternView_->OnHelp = [this](int link) { openHelp(link); };
    views_->addWidget(cardView_);
    views_->addWidget(patternView_);
    rows->addWidget(views_, 1);

    panelBottom_ = new QWidget(this);
    panelBottom_->setObjectName("PanelBottom");
    auto* bl = new QHBoxLayout(panelBottom_);
    bl->setContentsMargins(10, 8, 10, 8);
    useBtn_ = bottomButton(panelBottom_, "UseBtn");
    okBtn_ = bottomButton(panelBottom_, "OKBtn");
    cancelBtn_ = bottomButton(panelBottom_, "CancelBtn");
    bl->addWidget(useBtn_);
    bl->addStretch(1);
    bl->addWidget(okBtn_);
    bl->addWidget(cancelBtn_);
    rows->addWidget(panelBottom_);
    connect(okBtn_, &QPushButton::clicked, this, &TDefineForm::OKBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &TDefineForm::CancelBtnClick);
    connect(useBtn_, &QPushButton::clicked, this, &TDefineForm::UseCardsorPatternsClick);
    // translate needs every widget made above, including both views.
    translate();
}

void TDefineForm::translate() {
    setWindowTitle(QTx(TextId::df_formcaption));
    okBtn_->setText(QTx(TextId::sb_ok));
    cancelBtn_->setText(QTx(TextId::sb_cancel));
    eraseMenu_->setText(QTx(TextId::df_eraseall));
    helpButton_->setText(QTx(TextId::df_help));
    libraryMenu_->setTitle(QTx(TextId::df_library));
    readLibrary_->setText(QTx(TextId::df_readlibrary));
    saveLibrary_->setText(QTx(TextId::df_savelibrary));
    cardView_->Translate();
    // The pattern view's texts depend on the seat, which is why ShowForSeat runs translate again
    // for each seat.
    patternView_->Translate(currentSeat_);
}

// Panels are looked up by object name, and a missing one is skipped. Hovered unselected tabs get
// the main panel colour with its lightness adjusted by -4 in scheme 0 and by -10 in every other
// scheme.
void TDefineForm::applyColors() {
    const TSchemeColors& colors = env_.Colors;
    const int scheme = env_.Options.ColorNumber;
    ApplyDialogLook(*this, {&colors, &env_.Options, env_.Display, env_.Fit});
    PaintBackground(*panelBottom_, colors.AltPanelColor);
    if (QWidget* top = patternView_->findChild<QWidget*>("PanelTop"))
        PaintBackground(*top, colors.AltPanelColor);
    for (const char* name : {"PanelBasic", "PanelAdvanced", "PanelPair"})
        if (QWidget* page = patternView_->findChild<QWidget*>(name))
            PaintBackground(*page, colors.MainPanelColor);
    PaintBackground(*patternView_->Pages(), colors.MainPanelColor);
    PaintBackground(*cardView_, colors.MainPanelColor);
    if (auto* tabs = patternView_->findChild<QTabBar*>("DefineTab")) {
        const int lighter = scheme == 0 ? -4 : -10;
        tabs->setStyleSheet(
            QStringLiteral("QTabBar::tab { background: %1; border: 1px solid rgb(160, 160, 160);"
                           " border-bottom: none; padding: 4px 14px; margin-right: 2px; }"
                           " QTabBar::tab:selected { background: %2; }"
                           " QTabBar::tab:hover:!selected { background: %3; }")
                .arg(CssColor(colors.AltPanelColor), CssColor(colors.MainPanelColor),
                     CssColor(AdjustLightness(colors.MainPanelColor, lighter))));
    }
    // The card button colours come from the scheme, so the buttons are restyled together with the
    // panels.
    cardView_->SetupButtons();
}

bool TDefineForm::ShowForSeat(int seat, TCloseCallBack closeCallBack, const TSeat* opening) {
    // Only state 1 refuses, besides a seat outside North..West. A dialog closed by OK or Cancel
    // but still on screen (state 2) can therefore be opened again.
    if (screenState_ == 1 || seat < North || seat > West) return false;
    closeCallBack_ = std::move(closeCallBack);
    currentSeat_ = seat;
    screenState_ = 1;
    translate();

    // Each opening makes a new session for the seat and replaces the previous one; both views
    // point at it before anything is shown.
    session_ = std::make_unique<TDefineSession>(env_.Engine, seat, opening);
    cardView_->Attach(session_.get());
    patternView_->Attach(session_.get());

    applyColors();
    TPatternPages* pages = patternView_->Pages();
    // The Advanced Mode bid appears only for North, and only when BiddingDecisionsMode is set and
    // returns true.
    pages->SetAdvancedModeBidShown(seat == North && BiddingDecisionsMode && BiddingDecisionsMode());
    // The owner-drawn boxes are hard to read on dense screens.
    pages->SetBidBoxStyle(env_.Engine.MonitorScreenPPI > 120);
    // The last page is reopened only when the same seat as last time is opened again; any other
    // seat starts on the first page. closeEvent saves lastDefinePage_.
    patternView_->ShowPage(lastDefineSeat_ == seat ? lastDefinePage_ : 0);
    lastDefineSeat_ = seat;
    displayHand();
    // The keyboard suit starts on spades at every opening.
    cardView_->ChangeSuit(spade);
    show();
    fitAndCentre();
    raise();
    activateWindow();
    return true;
}

// Sizes the dialog to its contents, lets Fit keep it on the screen without centring it, then
// centres it over the parent's frame when there is a parent.
void TDefineForm::fitAndCentre() {
    adjustSize();
    if (env_.Fit) env_.Fit(*this, false);
    // It opens over the main window.
    if (QWidget* anchor = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(anchor->frameGeometry().center());
        move(frame.topLeft());
    }
}

void TDefineForm::openHelp(int link) {
    if (OnHelp)
        OnHelp(link);
    else
        OpenHelpURL(env_.Options, link, env_.Port);
}

// false before the first ShowForSeat, when there is no session.
bool TDefineForm::DefinitionChanged() const {
    return session_ && session_->DefinitionChanged;
}

bool TDefineForm::PatternViewShown() const {
    return views_->currentWidget() == patternView_;
}

void TDefineForm::setCaption() {
    setWindowTitle(QTx(TextId::sb_define) + QStringLiteral("  ") +
                   QStr(env_.Engine.SeatNames[static_cast<std::size_t>(currentSeat_)]));
}

// Dereferences the session, so it runs only after ShowForSeat has created one.
void TDefineForm::displayHand() {
    if (session_->Seat().UsePatterns)
        showPatternView();
    else
        showCardView();
}

void TDefineForm::showCardView() {
    views_->setCurrentWidget(cardView_);
    setCaption();
    // The Use button offers the view that is not shown. Erase all applies only to patterns, so it
    // is disabled here.
    useBtn_->setText(IndentCaption(QTx(TextId::df_usepatterns)));
    eraseMenu_->setEnabled(false);
    cardView_->ReadCards();
    // Keys go to the cards, not to an entry of the hidden pattern view.
    cardView_->setFocus(Qt::OtherFocusReason);
}

void TDefineForm::showPatternView() {
    views_->setCurrentWidget(patternView_);
    setCaption();
    useBtn_->setText(IndentCaption(QTx(TextId::df_usecards)));
    eraseMenu_->setEnabled(true);
    patternView_->UsePatternBtn();
}

// Going from cards to patterns runs no card checks: only UsePatterns is flipped and the other view
// shown.
void TDefineForm::UseCardsorPatternsClick() {
    if (screenState_ != 1) return;
    // Leaving the patterns stores them all, so nothing typed is lost.
    if (PatternViewShown() && !patternView_->FinishPatterns()) return;
    TSeat& seat = session_->Seat();
    seat.UsePatterns = !seat.UsePatterns;
    displayHand();
}

void TDefineForm::EraseAllPatsClick() {
    if (screenState_ == 1 && PatternViewShown()) patternView_->EraseAllPatsClick();
}

// In the card view, the chosen cards and the name are stored before FinishCards checks them, with
// the port for its messages.
bool TDefineForm::closeDefs() {
    if (PatternViewShown()) return true; // the pattern checks ran before
    cardView_->Store13Cards();
    return session_->FinishCards(env_.Port);
}

// The steps stop at the first refusal and leave the dialog open, but UpdateDefinitionChanged runs
// even after a failed pattern or card check. The seat is compiled only when every check passes,
// and finish(1) then reports OK.
void TDefineForm::OKBtnClick() {
    if (screenState_ != 1) return;
    bool ok = !PatternViewShown() || patternView_->FinishPatterns();
    if (ok) ok = closeDefs();
    session_->UpdateDefinitionChanged();
    if (ok) ok = checkNorthBids();
    if (!ok) return;
    CompileHandDefinition(session_->Seat());
    finish(1);
}

// Only North's patterns are checked; the mode and pattern count that CheckAdvancedMode reports are
// not used here.
bool TDefineForm::checkNorthBids() {
    const TSeat& seat = session_->Seat();
    if (currentSeat_ != North || !seat.UsePatterns) return true;
    bool advancedMode = false;
    int northPatternCount = 0;
    return CheckAdvancedMode(seat, advancedMode, northPatternCount, env_.Port);
}

// ---- the pattern-set library ---------------------------------------------

void TDefineForm::ReadLibraryClick() {
    // Does nothing without a ShowLibrary handler or while the dialog is not open.
    if (screenState_ != 1 || !ShowLibrary) return;
    std::string name;
    if (!ShowLibrary(TLibraryMode::Read, session_->Seat(), name)) return;
    // The seat now holds the item read; Cancel still goes back to the opening.
    session_->Seat().PatternSetName = name;
    // The session is restarted on the item read and the definition counts as changed; displayHand
    // then shows the view that the item's UsePatterns selects.
    session_->Restart();
    session_->DefinitionChanged = true;
    displayHand();
}

// Runs the same checks as OK, in the same order, but keeps the dialog open and compiles nothing.
void TDefineForm::SaveLibraryClick() {
    if (screenState_ != 1 || !ShowLibrary) return;
    // The edit is finished as OK finishes it, so the item holds what is on screen.
    bool ok = !PatternViewShown() || patternView_->FinishPatterns();
    if (ok) ok = closeDefs();
    session_->UpdateDefinitionChanged();
    if (ok) ok = checkNorthBids();
    if (!ok) return;
    TSeat& seat = session_->Seat();
    // In the card view, the library name comes from the name edit.
    if (!seat.UsePatterns) seat.PatternSetName = cardView_->CardName()->text().toStdString();
    std::string name = seat.PatternSetName;
    if (!ShowLibrary(TLibraryMode::Save, seat, name)) return;
    seat.PatternSetName = name;
    // Saving names the library item; Cancel still gives the seat its old name.
    session_->NoteLibraryName();
    displayHand();
}

// Dereferences the session, so it is usable only after ShowForSeat.
TSeat TDefineForm::SeatAfterCancel() const {
    return session_->RestoredSeat();
}

void TDefineForm::CancelBtnClick() {
    if (screenState_ != 1) return;
    // Restore undoes the edit before finish(2) reports Cancel.
    session_->Restore();
    finish(2);
}

// Escape and other rejects go through Cancel. QDialog::reject is not called, so finish closes the
// window instead.
void TDefineForm::reject() {
    CancelBtnClick();
}

// State 2 is set before the callback runs, so the click handlers ignore events while the dialog is
// closing.
void TDefineForm::finish(int reason) {
    screenState_ = 2;
    if (closeCallBack_) closeCallBack_(reason);
    // The main window's callback closes the dialog; without one it closes here.
    if (isVisible()) close();
}

void TDefineForm::closeEvent(QCloseEvent* event) {
    // The page is remembered for the next opening of the same seat.
    lastDefinePage_ = patternView_->Page();
    // Still being open here means the close box ended the edit: the seat is restored as by Cancel
    // and reason 3 is reported. After OK or Cancel the state is already 2, so nothing is undone.
    if (screenState_ == 1) {
        session_->Restore();
        screenState_ = 2;
        if (closeCallBack_) closeCallBack_(3);
    }
    // State 0 marks the dialog closed and ready for ShowForSeat.
    screenState_ = 0;
    // QDialog's own handler would reject (cancel) a second time.
    event->accept();
}

// Acts only on key presses sent to widgets while the dialog is open, visible and showing the card
// view; every other event goes to QDialog's handler.
bool TDefineForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || screenState_ != 1 || !isVisible() ||
        PatternViewShown() || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* target = static_cast<QWidget*>(watched);
    // Keys typed into the name belong to the name.
    if (target->window() != this || QApplication::focusWidget() == cardView_->CardName())
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Held keys are swallowed, so auto-repeat cannot toggle a card over and over.
    if (key->isAutoRepeat()) return true;
    // Keys that HandleKey takes stop here; the rest go on as usual.
    if (cardView_->HandleKey(key->key(), key->modifiers())) return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace rq
