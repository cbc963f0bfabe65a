/*
 * Drives one seat's pattern editor: a row of navigation buttons, the included/excluded radios and
 * the pattern name sit over a three-tab bar that mirrors the TPatternPages stack. Each entry the
 * user goes into is remembered in entered_ and checked when the application-wide focus leaves it
 * (focusMoved). PatternExit and FinishPatterns check the whole pattern before it is written back
 * through the session. checking_ is set around every check, so focus moves caused by message boxes
 * or by refocusing a refused entry are not taken as new exits, and the pages' ReadingPattern flag
 * holds the handlers back while ReadPattern fills the controls.
 */
#include "dialogs/define_pattern_view.h"

#include "controls/form_theme.h"
#include "controls/range_panel.h"
#include "dialogs/pattern_pages.h"
#include "dialogs/qt_texts.h"
#include "engine/define_session.h"
#include "engine/engine_state.h"
#include "engine/pattern_entry_checks.h"
#include "engine/pattern_line.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace rq {
namespace {

// Returns the edit's current text as a std::string; every check and store works on these.
std::string text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Builds a top-row button carrying a "Tag" property; it is never made the default button when it
// gets the focus.
QPushButton* navButton(QWidget* parent, const char* name, int tag) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("Tag", tag);
    // A click runs the checks itself; taking the focus would run them twice.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Listens to every focus change in the application; focusMoved drops those that do not concern
// this view's entries.
TDefinePatternView::TDefinePatternView(const TDefineEnvironment& env, QWidget* parent)
    : QWidget(parent), env_(env) {
    setObjectName("PatternPanel");
    build();
    connect(qApp, &QApplication::focusChanged, this, &TDefinePatternView::focusMoved);
}

// Drops the focusChanged link before the child widgets are destroyed, so focus shifts during
// teardown no longer reach focusMoved.
TDefinePatternView::~TDefinePatternView() {
    QObject::disconnect(qApp, nullptr, this, nullptr);
}

void TDefinePatternView::build() {
    // Lays out two bands, the top band (buttons, choice, number and name) and the tab bar, with
    // the pages taking all remaining height.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName("PanelTop");
    top->setAutoFillBackground(true);
    auto* tl = new QHBoxLayout(top);
    tl->setContentsMargins(10, 8, 10, 8);
    priorBtn_ = navButton(top, "PriorBtn", 1);
    nextBtn_ = navButton(top, "NextBtn", 2);
    addBtn_ = navButton(top, "AddBtn", 1);
    copyBtn_ = navButton(top, "CopyBtn", 0);
    deleteBtn_ = navButton(top, "DeleteBtn", 0);
    resetBtn_ = navButton(top, "ResetBtn", 0);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    buttons->addWidget(priorBtn_, 0, 0);
    buttons->addWidget(nextBtn_, 0, 1);
    buttons->addWidget(addBtn_, 0, 2);
    buttons->addWidget(copyBtn_, 1, 0);
    buttons->addWidget(deleteBtn_, 1, 1);
    buttons->addWidget(resetBtn_, 1, 2);
    tl->addLayout(buttons);
    tl->addSpacing(16);

    auto* choice = new QVBoxLayout;
    shouldBe_ = new QLabel(top);
    choice->addWidget(shouldBe_);
    auto* radios = new QHBoxLayout;
    rbInc_ = new QRadioButton(top);
    rbInc_->setObjectName("RBINC");
    rbExc_ = new QRadioButton(top);
    rbExc_->setObjectName("RBEXC");
    // The group makes Included and Excluded exclusive.
    auto* group = new QButtonGroup(top);
    group->addButton(rbInc_);
    group->addButton(rbExc_);
    radios->addWidget(rbInc_);
    radios->addWidget(rbExc_);
    choice->addLayout(radios);
    tl->addLayout(choice);
    tl->addSpacing(16);

    auto* naming = new QVBoxLayout;
    patternNumber_ = new QLabel(top);
    patternNumber_->setObjectName("PatternNumber");
    QFont bold = patternNumber_->font();
    bold.setBold(true);
    patternNumber_->setFont(bold);
    naming->addWidget(patternNumber_);
    auto* nameRow = new QHBoxLayout;
    patNameLabel_ = new QLabel(top);
    patName_ = new QLineEdit(top);
    patName_->setObjectName("PatName");
    patNameLabel_->setBuddy(patName_);
    nameRow->addWidget(patNameLabel_);
    nameRow->addWidget(patName_, 1);
    naming->addLayout(nameRow);
    tl->addLayout(naming, 1);
    rows->addWidget(top);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName("DefineTab");
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    // Adds exactly three tabs, one per page of TPatternPages; Translate fills their titles and
    // ShowPage keeps the bar and the stack on the same index.
    for (int page = 0; page < 3; ++page)
        tabs_->addTab(QString());
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(8, 6, 8, 0);
    tabRow->addWidget(tabs_);
    tabRow->addStretch(1);
    rows->addLayout(tabRow);

    pages_ = new TPatternPages(env_, this);
    pages_->setAutoFillBackground(true);
    rows->addWidget(pages_, 1);

    connect(priorBtn_, &QPushButton::clicked, this, [this] { NextPatBtnClick(-1); });
    connect(nextBtn_, &QPushButton::clicked, this, [this] { NextPatBtnClick(1); });
    connect(addBtn_, &QPushButton::clicked, this, [this] { CopyAddBtnClick(true); });
    connect(copyBtn_, &QPushButton::clicked, this, [this] { CopyAddBtnClick(false); });
    connect(deleteBtn_, &QPushButton::clicked, this, &TDefinePatternView::DelPatBtnClick);
    connect(resetBtn_, &QPushButton::clicked, this, &TDefinePatternView::ResetBtnClick);
    // toggled on rbExc fires whichever radio becomes checked, so IncExcChange runs on both
    // changes; clicked comes only from the user and may store the pattern.
    connect(rbExc_, &QRadioButton::toggled, this, [this] { IncExcChange(); });
    connect(rbInc_, &QRadioButton::clicked, this, &TDefinePatternView::PatternRGClick);
    connect(rbExc_, &QRadioButton::clicked, this, &TDefinePatternView::PatternRGClick);
    // currentChanged reports -1 when the bar has no current tab; that case is ignored.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int page) {
        if (page >= 0) DefineTabTabClick(page);
    });
    // Page buttons on the pages step relative to the current page; ShowPage clamps the result, so
    // stepping past the first or third page stays there.
    pages_->OnPageButton = [this](int delta) { DefineTabTabClick(Page() + delta); };
    pages_->OnSwap = [this](int pair) { SwapSuitsClick(pair); };
    pages_->OnHelp = [this](int link) {
        if (OnHelp) OnHelp(link);
    };
}

// The pages translate first, because the tab titles are read back from them.
void TDefinePatternView::Translate(int seat) {
    priorBtn_->setText(QTx(TextId::df_prior));
    nextBtn_->setText(QTx(TextId::df_next));
    addBtn_->setText(QTx(TextId::df_add));
    copyBtn_->setText(QTx(TextId::df_copy));
    deleteBtn_->setText(QTx(TextId::df_delete));
    resetBtn_->setText(QTx(TextId::df_reset));
    shouldBe_->setText(QTx(TextId::df_patternshouldbe));
    rbInc_->setText(QTx(TextId::df_included));
    rbExc_->setText(QTx(TextId::df_excluded));
    patNameLabel_->setText(QTx(TextId::sb_name));
    pages_->Translate(seat);
    for (int page = 0; page < 3; ++page)
        tabs_->setTabText(page, pages_->PageTitle(page));
}

// A new session starts at pattern 0 with nothing pending; nothing is shown until ReadPattern or
// UsePatternBtn runs.
void TDefinePatternView::Attach(TDefineSession* session) {
    session_ = session;
    entered_ = nullptr;
    patternIndex_ = 0;
}

// The stack's index is the current page; the tab bar only mirrors it.
int TDefinePatternView::Page() const {
    return pages_->currentIndex();
}

// Clamps pages to 0..2. The bar's signals are blocked so that setting its index does not reach
// DefineTabTabClick, which would call ShowPage again and run RangeExit.
void TDefinePatternView::ShowPage(int page) {
    page = std::clamp(page, 0, 2);
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(page);
    pages_->setCurrentIndex(page);
}

// ---- showing and storing a pattern -------------------------------------

void TDefinePatternView::UsePatternBtn() {
    patternIndex_ = 0;
    ReadPattern(false);
    entered_ = nullptr;
    pages_->SetTotalPointsWidgets();
}

void TDefinePatternView::ReadPattern(bool useTemplate) {
    if (!session_) return;
    // While this is set, the handlers that store, delete or change pages return at once, so
    // filling the controls below stores nothing.
    pages_->ReadingPattern = true;
    patName_->setText(QStr(session_->Seat().PatternSetName));
    // Keeps the index within the seat's patterns, and at 0 when there are none. For example, index
    // 5 with 3 patterns becomes 2.
    patternIndex_ = std::clamp(patternIndex_, 0, std::max(session_->PatternCount() - 1, 0));
    // A pattern left with a refused entry shows what was typed into it.
    const TPatternFields* typed = session_->Refused(patternIndex_);
    // Chooses what to show: the empty template for Reset, otherwise the refused typing kept by the
    // session, otherwise the stored line padded out to all fields.
    const TPatternFields fields =
        useTemplate ? EmptyPatternFields()
        : typed     ? *typed
                    : TPatternFields::Padded(session_->PatternLine(patternIndex_));
    pages_->ShowFields(fields, env_.Options.DefaultRanges);
    // An Included field of "0" checks Included; any other value checks Excluded. shownFields
    // writes the same code back.
    if (fields[PatternField::Included] == "0")
        rbInc_->setChecked(true);
    else
        rbExc_->setChecked(true);
    // Called directly because setChecked raises no toggled when that radio was already checked.
    IncExcChange();
    const int count = session_->PatternCount();
    // Shows one-based numbers: index 0 of 3 patterns reads 1 and 3.
    patternNumber_->setText(QStr(FormatText(
        Tx(TextId::sb_patternxofy), {std::to_string(patternIndex_ + 1), std::to_string(count)})));
    const int scheme = env_.Options.ColorNumber;
    for (QPushButton* button : {copyBtn_, addBtn_, resetBtn_, deleteBtn_})
        SetButtonState(*button, true, scheme);
    // Prior needs an earlier pattern and Next a later one. At index 0 of 3, Prior is off and Next
    // is on; with a single pattern both are off.
    SetButtonState(*priorBtn_, patternIndex_ >= 1, scheme);
    SetButtonState(*nextBtn_, patternIndex_ < count - 1, scheme);
    // The guard drops before the page is shown again, so DefineTabTabClick runs its range check
    // and puts the focus on Included.
    pages_->ReadingPattern = false;
    DefineTabTabClick(Page());
}

// Reads the fields from the pages and sets Included to "1" when Excluded is checked, "0"
// otherwise.
TPatternFields TDefinePatternView::shownFields() const {
    TPatternFields fields = pages_->ReadFields();
    fields.Set(PatternField::Included, rbExc_->isChecked() ? "1" : "0");
    return fields;
}

void TDefinePatternView::takeName() {
    const std::string name = text(patName_);
    // Only a real change marks the definition as changed; retyping the same name does not.
    if (name != session_->Seat().PatternSetName) {
        session_->DefinitionChanged = true;
        session_->Seat().PatternSetName = name;
    }
}

// Makes no checks: callers that need them go through PatternExit or check first, as PatternRGClick
// does.
void TDefinePatternView::SavePattern() {
    if (!session_) return;
    session_->StorePattern(patternIndex_, shownFields().Text());
    takeName();
}

// Without a session there is nothing to store, and leaving counts as accepted.
bool TDefinePatternView::PatternExit(bool stay) {
    if (!session_) return true;
    QWidget* refusedInput = nullptr;
    // A pending range is validated and copied to its twin but never refuses; any other pending
    // entry gets its exit check and its message.
    if (kindOf(entered_) == EntryKind::Range) {
        RangeExit();
    } else if (entered_) {
        QWidget* pending = entered_;
        // checking_ stops focusMoved from treating the message box's focus changes as exits.
        checking_ = true;
        if (!exitCheck(pending)) refusedInput = pending;
        checking_ = false;
    }
    // Even when the pending entry passes, every entry of the pattern is scanned, so a bad entry
    // the user never left is still found.
    if (!refusedInput) refusedInput = refusedEntry();
    if (refusedInput) {
        // Nothing typed is lost: the pattern keeps it until it passes.
        session_->KeepRefused(patternIndex_, shownFields());
        takeName();
        if (stay) focusInput(refusedInput);
        return false;
    }
    // Accepted: the pattern is stored and nothing stays pending.
    SavePattern();
    entered_ = nullptr;
    return true;
}

bool TDefinePatternView::FinishPatterns() {
    if (!session_) return true;
    // Commits a pending range before the pattern on screen is checked.
    RangeExit();
    if (!PatternExit()) return false;
    // Every pattern left with a refused entry is checked again, shown with its
    // message; one that now passes is stored.
    for (int wrong = session_->FirstRefused(); wrong >= 0; wrong = session_->FirstRefused()) {
        entered_ = nullptr;
        patternIndex_ = wrong;
        ReadPattern(false);
        if (!PatternExit()) return false;
    }
    return true;
}

// ---- checks of single entries ------------------------------------------

void TDefinePatternView::RangeExit() {
    // Totals are refreshed once here, which covers the case of no pending range, and again after
    // the twin has been updated.
    pages_->SetTotalPointsWidgets();
    auto* panel = qobject_cast<TRangePanel*>(entered_);
    if (!panel) return;
    panel->ValidateRange();
    // A range appears on both the basic and the advanced page, with one panel on each. Whichever
    // panel was edited passes its text to the other, which is validated as well.
    for (int suit = club; suit <= spade; ++suit) {
        TRangePanel* twin = panel == pages_->Basic(suit) ? pages_->Adv(suit)
                            : panel == pages_->Adv(suit) ? pages_->Basic(suit)
                                                         : nullptr;
        if (!twin) continue;
        twin->SetRangeText(panel->GetRangeText(), env_.Options.DefaultRanges);
        twin->ValidateRange();
    }
    // Cleared only when the pending entry is a range panel; other pending entries stay pending.
    entered_ = nullptr;
    pages_->SetTotalPointsWidgets();
}

void TDefinePatternView::showMessage(const std::string& text) {
    env_.Port.ShowMessage(text);
}

bool TDefinePatternView::honorExit(QLineEdit* edit) {
    const std::string typed = text(edit);
    // Accepted text ends the pending state. Refused text is erased and the edit stays pending, so
    // focusMoved brings the focus back to it.
    if (HonorTextOK(typed)) {
        entered_ = nullptr;
        return true;
    }
    showMessage(HonorRefusal(typed));
    edit->clear();
    entered_ = edit;
    return false;
}

bool TDefinePatternView::shapeExit(QLineEdit* edit) {
    // The check's version replaces the shown text either way, and the entry never stays pending,
    // even when refused.
    entered_ = nullptr;
    const TShapeCheck check = CheckShapeText(text(edit));
    edit->setText(QStr(check.Shown));
    if (check.Message.empty()) return true;
    showMessage(check.Message);
    return false;
}

bool TDefinePatternView::cardExit(QLineEdit* edit) {
    // Checked against the other card edit of the same suit (Always against Never, and the
    // reverse); the port is handed to the check here, while refused() passes none.
    const TCardEntryCheck check =
        CheckCardEntry(text(edit), text(partnerOf(edit)), env_.Engine.Language, &env_.Port);
    edit->setText(QStr(check.Shown));
    // Only a clash keeps the entry pending; after other messages the entry is let go.
    entered_ = check.Clash ? edit : nullptr;
    for (const std::string& message : check.Messages)
        showMessage(message);
    // Any message counts as a refusal.
    return check.Messages.empty();
}

// Dispatches by kind. edit is null for a range panel, which takes the RangeExit path and always
// passes; inputs of no known kind pass as well.
bool TDefinePatternView::exitCheck(QWidget* input) {
    auto* edit = qobject_cast<QLineEdit*>(input);
    switch (kindOf(input)) {
    case EntryKind::Range:
        RangeExit();
        return true;
    case EntryKind::Honor:
        return honorExit(edit);
    case EntryKind::Shape:
        return shapeExit(edit);
    case EntryKind::Always:
    case EntryKind::Never:
        return cardExit(edit);
    case EntryKind::None:
        break;
    }
    return true;
}

// The Always and Never edits of one suit are each other's partner; any other edit yields nullptr.
QLineEdit* TDefinePatternView::partnerOf(const QLineEdit* edit) const {
    for (int suit = club; suit <= spade; ++suit) {
        if (edit == pages_->Always(suit)) return pages_->Never(suit);
        if (edit == pages_->Never(suit)) return pages_->Always(suit);
    }
    return nullptr;
}

// Applies the same rules as the exit checks, but silently and without touching the edit or
// entered_, so it can scan a whole pattern.
bool TDefinePatternView::refused(QLineEdit* edit) const {
    const std::string typed = text(edit);
    switch (kindOf(edit)) {
    case EntryKind::Honor:
        return !HonorTextOK(typed);
    case EntryKind::Shape:
        return !CheckShapeText(typed).Message.empty();
    case EntryKind::Always:
    case EntryKind::Never:
        return !CheckCardEntry(typed, text(partnerOf(edit)), env_.Engine.Language, nullptr)
                    .Messages.empty();
    default:
        return false;
    }
}

// Sets the scan order, so the first refused edit found is the one reported: eight included shapes,
// eight excluded shapes, the honour edits from spades down, then Always and Never for each suit
// from spades down.
std::vector<QLineEdit*> TDefinePatternView::checkedEdits() const {
    std::vector<QLineEdit*> edits;
    for (int n = 1; n <= 8; ++n)
        edits.push_back(pages_->IncShape(n));
    for (int n = 1; n <= 8; ++n)
        edits.push_back(pages_->ExcShape(n));
    for (int suit = spade; suit >= club; --suit)
        edits.push_back(pages_->Honor(suit));
    for (int suit = spade; suit >= club; --suit) {
        edits.push_back(pages_->Always(suit));
        edits.push_back(pages_->Never(suit));
    }
    return edits;
}

// The first refused edit gets its exit check again, under checking_, only to show its message.
QWidget* TDefinePatternView::refusedEntry() {
    for (QLineEdit* edit : checkedEdits()) {
        if (!refused(edit)) continue;
        checking_ = true;
        exitCheck(edit);
        checking_ = false;
        return edit;
    }
    // Passing one by one is not enough: the Always cards of all suits together may not exceed a
    // hand, and the Spades Always edit is named for that case.
    if (alwaysCardCount() > CardsPerHand) {
        showMessage(Tx(TextId::sb_toomanyrequired));
        return pages_->Always(spade);
    }
    return nullptr;
}

// Counts through CountEntryCards with the engine's language, since the card letters typed depend
// on it.
int TDefinePatternView::alwaysCardCount() const {
    std::array<std::string, SuitCount> always;
    for (int suit = club; suit <= spade; ++suit)
        always[suit] = text(pages_->Always(suit));
    return CountEntryCards(always, env_.Engine.Language);
}

// ---- focus: which entry is pending --------------------------------------

TDefinePatternView::EntryKind TDefinePatternView::kindOf(const QWidget* input) const {
    // Null is no entry. Range panels are found through the pages' list, and edits by comparing
    // with each suit's and each shape slot's widget.
    if (!input) return EntryKind::None;
    for (const TRangeInput& range : pages_->RangeInputs())
        if (range.Panel == input) return EntryKind::Range;
    for (int suit = club; suit <= spade; ++suit) {
        if (input == pages_->Honor(suit)) return EntryKind::Honor;
        if (input == pages_->Always(suit)) return EntryKind::Always;
        if (input == pages_->Never(suit)) return EntryKind::Never;
    }
    for (int n = 1; n <= 8; ++n)
        if (input == pages_->IncShape(n) || input == pages_->ExcShape(n)) return EntryKind::Shape;
    return EntryKind::None;
}

// Walks up from the focused widget to the first ancestor that is an entry, stopping at this view,
// so focus on a child of a range panel counts as the panel.
QWidget* TDefinePatternView::inputOf(QWidget* widget) const {
    for (; widget && widget != this; widget = widget->parentWidget())
        if (kindOf(widget) != EntryKind::None) return widget;
    return nullptr;
}

void TDefinePatternView::focusInput(QWidget* input) {
    // Restores the old guard value, so a call made inside a check leaves checking_ set for its
    // caller.
    const bool was = checking_;
    checking_ = true;
    const int page = pages_->PageOf(input);
    // Brings the entry's page forward first; a negative page from PageOf leaves the current page
    // as it is.
    if (page >= 0 && page != Page()) ShowPage(page);
    input->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(input)) edit->selectAll();
    entered_ = input;
    checking_ = was;
}

void TDefinePatternView::focusMoved(QWidget* from, QWidget* to) {
    // Ignored during any check, without a session, or while the view is hidden.
    if (checking_ || !session_ || !isVisible()) return;
    QWidget* left = inputOf(from);
    QWidget* entered = inputOf(to);
    // A move inside one entry, such as between a range panel's children, is no exit.
    if (left == entered) return;
    // Focus going to another window (a message box) or nowhere is no exit.
    if (!to || to->window() != window()) return;
    // Only the pending entry is checked on leaving. If a refusal keeps it pending, the focus is
    // pulled back and the entry just reached is not taken as pending.
    if (left && left == entered_) {
        checking_ = true;
        const bool accepted = exitCheck(left);
        checking_ = false;
        if (!accepted && entered_ == left) {
            focusInput(left);
            return;
        }
    }
    // Only a move onto an entry changes entered_; otherwise it keeps what the check left there.
    if (entered) entered_ = entered;
}

// ---- navigation and the other buttons ----------------------------------

void TDefinePatternView::leavePattern() {
    // Commits a pending range first, so its text is in the fields that PatternExit stores.
    RangeExit();
    // The messages show, but the move goes ahead: a refused pattern keeps what
    // was typed, and OK checks it again.
    PatternExit(false);
    entered_ = nullptr;
}

// Stores the pattern on screen or keeps its refused typing, then moves delta places: Prior at
// index 0 stays at 0.
void TDefinePatternView::NextPatBtnClick(int delta) {
    if (!session_) return;
    leavePattern();
    patternIndex_ = std::clamp(patternIndex_ + delta, 0, session_->PatternCount() - 1);
    ReadPattern(false);
}

void TDefinePatternView::CopyAddBtnClick(bool add) {
    if (!session_) return;
    leavePattern();
    // A copy of a refused pattern is a copy of what was typed, refused as well.
    const TPatternFields* typed = add ? nullptr : session_->Refused(patternIndex_);
    const std::optional<TPatternFields> copied =
        typed ? std::optional<TPatternFields>(*typed) : std::nullopt;
    const std::string line = add ? DeclarerPatternLine() : session_->PatternLine(patternIndex_);
    // At the limit only the message shows; the index and the screen stay as they are.
    if (!session_->AppendPattern(line)) {
        showMessage(FormatText(Tx(TextId::df_patternlimit),
                               {std::to_string(TDefineSession::PatternLimit)}));
        return;
    }
    // A new pattern opens on the first page; a copy keeps the current page.
    if (add) ShowPage(0);
    patternIndex_ = session_->PatternCount() - 1;
    if (copied) session_->KeepRefused(patternIndex_, *copied);
    ReadPattern(false);
}

void TDefinePatternView::DelPatBtnClick() {
    // Ignored while ReadPattern fills the controls. The session returns the index to show after
    // the deletion.
    if (!session_ || pages_->ReadingPattern) return;
    entered_ = nullptr;
    patternIndex_ = session_->DeletePattern(patternIndex_);
    ReadPattern(false);
}

// The session's EraseName runs, then the empty template is shown; nothing is stored here.
void TDefinePatternView::ResetBtnClick() {
    if (!session_) return;
    entered_ = nullptr;
    session_->EraseName();
    ReadPattern(true);
}

void TDefinePatternView::EraseAllPatsClick() {
    if (!session_) return;
    entered_ = nullptr;
    session_->EraseAllPatterns();
    ShowPage(0);
    patternIndex_ = 0;
    ReadPattern(false);
}

// Ignored during ReadPattern. Otherwise a pending range is committed before the page changes, and
// the focus moves to Included, away from any entry on the old page.
void TDefinePatternView::DefineTabTabClick(int page) {
    if (pages_->ReadingPattern) return;
    RangeExit();
    ShowPage(page);
    rbInc_->setFocus(Qt::OtherFocusReason);
}

void TDefinePatternView::IncExcChange() {
    // Excluded together with excluded shapes would be a double negative, so the message shows and
    // Included is checked again.
    if (rbExc_->isChecked() && pages_->AnyExcludedShape()) {
        showMessage(Tx(TextId::sb_nodoubleneg));
        rbInc_->setChecked(true);
        return; // checking Included comes back here
    }
    // The excluded shapes can be edited only while the pattern is Included.
    pages_->SetExcludedShapesEnabled(rbInc_->isChecked());
}

void TDefinePatternView::PatternRGClick() {
    if (!session_ || pages_->ReadingPattern) return;
    // Stored at once, unless some entry would be refused: then it waits for
    // the next check, which names the entry.
    for (QLineEdit* edit : checkedEdits())
        if (refused(edit)) return;
    if (alwaysCardCount() > CardsPerHand) return;
    SavePattern();
}

// Commits a pending range first, so the swap moves the text just typed.
void TDefinePatternView::SwapSuitsClick(int pair) {
    RangeExit();
    pages_->SwapSuits(pair, env_.Options.DefaultRanges);
}

} // namespace rq
