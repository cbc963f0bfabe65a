/*
 * Builds one dialog holding the controls of every practice-deal action, then on each showing shows
 * only those of the action in env_.Practice.PracticeDealAction. showEvent runs FormShow, which
 * sets texts and look, records the current board position as PracticeStartPosition, prepares the
 * add panel and calls EnableUI to reset and reveal the action's controls. OK runs CheckInput and
 * then applyAction inside a try block. Every path that reaches the action sets the board list's
 * index back to PracticeStartPosition - 1. done() runs for OK and Cancel alike and tells the add
 * panel to finish its board search before the dialog closes.
 */
#include "dialogs/practice_deal_form.h"

#include "analysis/practice_bidding.h"
#include "analysis/practice_deal_edits.h"
#include "analysis/practice_input_check.h"
#include "analysis/practice_numbering.h"
#include "analysis/practice_state.h"
#include "controls/form_theme.h"
#include "dialogs/practice_add_panel.h"
#include "dialogs/practice_bid_panel.h"
#include "dialogs/qt_texts.h"
#include "engine/deal_seed.h"
#include "engine/engine_state.h"
#include "engine/random_source.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "settings/program_options.h"
#include "storage/database_trouble.h"
#include "storage/project_state.h"
#include "storage/sqlite_error.h"
#include "storage/storage_state.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace rq {
namespace {

// Index i labels the radio button with id i, so the order North, East, South, West is the seat
// order of the switch groups and of the first four dealer items.
constexpr std::array<TextId, 4> kSeatNames = {TextId::sb_north, TextId::sb_east, TextId::sb_south,
                                              TextId::sb_west};
// The four vulnerability labels in button-id order; EnableUI appends a fifth item for the
// vulnerability group.
constexpr std::array<TextId, 4> kVulNames = {TextId::sb_none, TextId::sb_ns, TextId::sb_ew,
                                             TextId::sb_both};

// The dialog's title by action (Rotate and Edit deal show no dialog).
constexpr std::array<TextId, 9> kActionTitles = {TextId::sb_pd_change_boardnumbers,
                                                 TextId::sb_pd_dealer,
                                                 TextId::sb_pd_vulnerability,
                                                 TextId::sb_pd_caption,
                                                 TextId::sb_pd_caption,
                                                 TextId::sb_pd_switchhands,
                                                 TextId::sb_pd_addbidding,
                                                 TextId::sb_pd_adddeals,
                                                 TextId::sb_pd_createsettings};
// Enforced at the end of EnableUI after adjustSize, so a small action never shrinks the dialog
// below 514 by 400.
constexpr int kFormMinimumWidth = 514;
constexpr int kFormMinimumHeight = 400;

// The validator admits only zero to five digits: no sign, no other characters, and the text may be
// empty. number() therefore always parses to 0..99999.
QLineEdit* numberEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(60);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
    return edit;
}

QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* text = new QLabel(parent);
    text->setObjectName(QString::fromLatin1(name));
    return text;
}

// Item i becomes the text of the button with id i, so the group must have at least items.size()
// buttons. The switch groups have 4 buttons and get 4 labels; the dealer and vulnerability groups
// have 5 and get 5.
void setItems(QButtonGroup& buttons, const std::vector<TextId>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        buttons.button(static_cast<int>(i))->setText(QTx(items[i]));
}

// toInt yields 0 for an empty or unparsable text, so an empty edit counts as 0 here.
int number(const QLineEdit& edit) {
    return edit.text().trimmed().toInt();
}

} // namespace

// Every widget is created once; EnableUI later decides per action which of them are visible.
TPracticeDealForm::TPracticeDealForm(TPracticeDealEnvironment environment, QWidget* parent)
    : QDialog(parent), env_(std::move(environment)) {
    setObjectName(QStringLiteral("PracticeDealForm"));
    setModal(true);

    ActionLabel = namedLabel(this, "ActionLabel");
    QFont title = ActionLabel->font();
    title.setBold(true);
    title.setItalic(true);
    title.setPointSizeF(title.pointSizeF() + 2);
    ActionLabel->setFont(title);

    BasicPanel = new QFrame(this);
    BasicPanel->setObjectName(QStringLiteral("BasicPanel"));
    lblDeals = namedLabel(BasicPanel, "lblDeals");
    DealFromEB = numberEdit(BasicPanel, "DealFromEB");
    lblDealsTo = namedLabel(BasicPanel, "lblDealsTo");
    DealToEb = numberEdit(BasicPanel, "DealToEb");
    lblFrom = namedLabel(BasicPanel, "lblFrom");
    lblBoards = namedLabel(BasicPanel, "lblBoards");
    BoardsNoFrom = numberEdit(BasicPanel, "BoardsNoFrom");
    BoardsToLbl = namedLabel(BasicPanel, "BoardsToLbl");
    BoardsNoTo = numberEdit(BasicPanel, "BoardsNoTo");
    // Dealer and vulnerability offer five choices (four fixed values plus one rule); each switch
    // group offers the four seats.
    DealerGroup = radioGroup("DealerGroup", 5, dealerButtons_);
    VulGroup = radioGroup("VulGroup", 5, vulButtons_);
    SwitchGroup1 = radioGroup("SwitchGroup1", 4, switchButtons_[0]);
    SwitchGroup2 = radioGroup("SwitchGroup2", 4, switchButtons_[1]);
    // Starting choices only; EnableUI and the create-settings action overwrite them from stored
    // settings.
    SetDealerChoice(ByBoardNumber);
    SetVulChoice(ByBoardNumber);
    // The seat constants double as button ids, so this preselects the pair North and South.
    switchButtons_[0]->button(North)->setChecked(true);
    switchButtons_[1]->button(South)->setChecked(true);

    auto* ranges = new QGridLayout;
    ranges->addWidget(lblDeals, 0, 0);
    ranges->addWidget(DealFromEB, 0, 1);
    ranges->addWidget(lblDealsTo, 0, 2);
    ranges->addWidget(DealToEb, 0, 3);
    ranges->addWidget(lblFrom, 0, 4);
    ranges->addWidget(lblBoards, 1, 0);
    ranges->addWidget(BoardsNoFrom, 1, 1);
    ranges->addWidget(BoardsToLbl, 1, 2);
    ranges->addWidget(BoardsNoTo, 1, 3);
    ranges->setColumnStretch(5, 1);
    auto* groups = new QHBoxLayout;
    for (QGroupBox* group : {DealerGroup, VulGroup, SwitchGroup1, SwitchGroup2})
        groups->addWidget(group);
    groups->addStretch(1);
    auto* basic = new QVBoxLayout(BasicPanel);
    basic->setContentsMargins(0, 0, 0, 0);
    basic->addLayout(ranges);
    basic->addLayout(groups);
    basic->addStretch(1);

    BidPanel = new TPracticeBidPanel(env_.Port, env_.Engine.SeatNames, env_.Look, this);
    AddPanel = new TPracticeAddPanel(env_.Storage, this);
    AddPanel->PickProject = env_.PickProject;
    AddPanel->PreviewBoards = env_.PreviewBoards;
    ErrorLabel = NewErrorLabel(this, "ErrorLabel");
    ErrorLabel->setStyleSheet(QStringLiteral("color: red; font-style: italic;"));
    OKBtn = new QPushButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // With autoDefault off, neither button becomes the default when it gets focus.
    for (QPushButton* button : {OKBtn, CancelBtn})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ErrorLabel);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    // Never smaller than the panel shown needs.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addWidget(ActionLabel);
    layout->addWidget(BasicPanel);
    // All panels sit in the layout together; only the shown one takes space. The bid and add
    // panels get the spare height.
    layout->addWidget(BidPanel, 1);
    layout->addWidget(AddPanel, 1);
    layout->addLayout(buttons);

    // OK goes through the checks and accepts only on success. Cancel rejects directly; both reach
    // done().
    connect(OKBtn, &QPushButton::clicked, this, &TPracticeDealForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TPracticeDealForm::~TPracticeDealForm() = default;

// Reads the storage state on every call, so it always gives the board list of the project open at
// that moment. ProjectBoards must be set while the dialog is in use.
TProjectBoards& TPracticeDealForm::boards() {
    return *env_.Storage.ProjectBoards;
}

// Buttons get ids 0..items-1 from top to bottom, so checkedId() is the chosen index. The new
// button group is returned through the reference argument and is owned by the group box.
QGroupBox* TPracticeDealForm::radioGroup(const char* name, int items, QButtonGroup*& buttons) {
    auto* group = new QGroupBox(BasicPanel);
    group->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(group);
    buttons = new QButtonGroup(group);
    for (int i = 0; i < items; ++i) {
        auto* item = new QRadioButton(group);
        buttons->addButton(item, i);
        column->addWidget(item);
    }
    return group;
}

// checkedId() is -1 only when no button is checked; the constructor checks one in every group.
int TPracticeDealForm::DealerChoice() const {
    return dealerButtons_->checkedId();
}

int TPracticeDealForm::VulChoice() const {
    return vulButtons_->checkedId();
}

int TPracticeDealForm::SwitchSeat(int group) const {
    return switchButtons_[static_cast<std::size_t>(group)]->checkedId();
}

// An index with no button (e.g. 7) leaves the current choice unchanged, because button() then
// returns null.
void TPracticeDealForm::SetDealerChoice(int index) {
    if (QAbstractButton* item = dealerButtons_->button(index)) item->setChecked(true);
}

void TPracticeDealForm::SetVulChoice(int index) {
    if (QAbstractButton* item = vulButtons_->button(index)) item->setChecked(true);
}

// FormShow runs before the base class shows the dialog, so texts, look and visible controls are
// set before the first paint of each showing.
void TPracticeDealForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TPracticeDealForm::FormShow() {
    setWindowTitle(QTx(TextId::sb_pd_caption));
    OKBtn->setText(QTx(TextId::sb_ok));
    CancelBtn->setText(QTx(TextId::sb_cancel));
    BidPanel->SetCaptions();
    AddPanel->SetCaptions();
    ApplyDialogLook(*this, env_.Look);
    if (env_.Look.Colors) PaintBackground(*this, env_.Look.Colors->AltPanelColor);
    BidPanel->BidPanelButtons();
    // Cleared on every showing, before any action can set it again.
    env_.Practice.DDResetDone = false;
    // 1-based position of the current board; the OK paths turn it back into the 0-based index with
    // -1.
    env_.Practice.PracticeStartPosition = boards().LiveCount();
    AddPanel->SearchBoardsPrepare(1, 0);
    EnableUI();
    // Sized after EnableUI so the fit covers the controls that were just revealed.
    FitDialog(*this, env_.Look, true);
}

// Runs for accept, reject and closing alike, so the call paired with FormShow's
// SearchBoardsPrepare(1, 0) always happens.
void TPracticeDealForm::done(int result) {
    AddPanel->SearchBoardsPrepare(3, 0);
    QDialog::done(result);
}

// Every control is first returned to its default, then the action's own controls are shown, so
// nothing left over from an earlier action stays visible or filled in.
void TPracticeDealForm::EnableUI() {
    TProjectBoards& list = boards();
    const int action = env_.Practice.PracticeDealAction;
    const QString position = QString::number(list.LiveCount());
    BasicPanel->show();
    // The default range is the current board alone: at board 7 of 20 the edits read 7 to 7 and
    // lblFrom reads "from 20".
    DealFromEB->setText(position);
    DealToEb->setText(position);
    DealFromEB->setEnabled(true);
    DealToEb->setEnabled(true);
    lblDeals->setText(QTx(TextId::sb_pd_deals));
    lblDealsTo->setText(QTx(TextId::sb_pd_to));
    lblFrom->setText(QTx(TextId::sb_pd_from) + QStringLiteral(" ") +
                     QString::number(list.GetCount()));

    lblBoards->setText(QTx(TextId::sb_boardnumbers));
    BoardsToLbl->setText(QTx(TextId::sb_pd_to));
    BoardsNoFrom->setText(QStringLiteral("1"));
    BoardsNoTo->setText(QStringLiteral("16"));
    for (QWidget* control : std::initializer_list<QWidget*>{lblBoards, BoardsNoFrom, BoardsToLbl,
                                                            BoardsNoTo, ErrorLabel})
        control->hide();
    ErrorLabel->clear();

    for (QGroupBox* group : {DealerGroup, VulGroup, SwitchGroup1, SwitchGroup2})
        group->hide();
    DealerGroup->setTitle(QTx(TextId::sb_dealer));
    VulGroup->setTitle(QTx(TextId::sb_vulnerability));
    SwitchGroup1->setTitle(QTx(TextId::sb_switchhands));
    // A blank title lines the second group up with the first, so the two read as one pair under
    // one heading.
    SwitchGroup2->setTitle(QStringLiteral(" "));
    std::vector<TextId> seats(kSeatNames.begin(), kSeatNames.end());
    for (QButtonGroup* group : switchButtons_)
        setItems(*group, seats);
    // The dealer list is the four seats plus the extra rule; the switch groups were already
    // labelled with the four seats only.
    seats.push_back(TextId::sb_pd_bridgelogic);
    setItems(*dealerButtons_, seats);
    std::vector<TextId> vulnerabilities(kVulNames.begin(), kVulNames.end());
    vulnerabilities.push_back(TextId::sb_pd_bridgelogic);
    setItems(*vulButtons_, vulnerabilities);

    BidPanel->hide();
    AddPanel->hide();
    AddPanel->Reset();

    // Actions outside the table leave the previous title text in place.
    if (action >= 0 && action < static_cast<int>(kActionTitles.size()))
        ActionLabel->setText(QTx(kActionTitles[static_cast<std::size_t>(action)]));
    const auto showBoardNumbers = [this] {
        for (QWidget* control :
             std::initializer_list<QWidget*>{lblBoards, BoardsNoFrom, BoardsToLbl, BoardsNoTo})
            control->show();
    };
    switch (action) {
    // Renumbering defaults to the whole list, 1 to GetCount().
    case paBoardNumbers:
        DealFromEB->setText(QStringLiteral("1"));
        DealToEb->setText(QString::number(list.GetCount()));
        showBoardNumbers();
        break;
    case paDealer:
        DealerGroup->show();
        break;
    case paVulnerability:
        VulGroup->show();
        break;
    case paSwitchHands:
        SwitchGroup1->show();
        SwitchGroup2->show();
        break;
    // The grid starts from the current board's dealer and auction; with no board loaded it starts
    // at North with an empty auction.
    case paBidding: {
        const TBoardData* board = list.ReloadBoard();
        BidPanel->EnableBidGrid(board ? HandFromString(board->dealer) : North,
                                board ? board->auction : std::string());
        BidPanel->show();
        break;
    }
    // Copying deals uses only the add panel, so the range panel is hidden.
    case paCopyDeals:
        AddPanel->show();
        BasicPanel->hide();
        break;
    // The range is fixed to 1..PracticeSetSize and cannot be edited; board numbers and both rules
    // come from the stored settings text.
    case paCreateSettings: {
        const TCreateSettings settings = ParseCreateSettings(env_.Project.Settings.CreateSettings);
        const QString size = QString::number(env_.Practice.PracticeSetSize);
        DealFromEB->setText(QStringLiteral("1"));
        DealToEb->setText(size);
        DealFromEB->setEnabled(false);
        DealToEb->setEnabled(false);
        lblFrom->setText(QTx(TextId::sb_pd_from) + QStringLiteral(" ") + size);
        showBoardNumbers();
        BoardsNoFrom->setText(QString::number(settings.FirstNumber));
        BoardsNoTo->setText(QString::number(settings.LastNumber));
        SetDealerChoice(settings.DealerRule);
        SetVulChoice(settings.VulnerabilityRule);
        DealerGroup->show();
        VulGroup->show();
        break;
    }
    default:
        break;
    }
    // adjustSize fits the visible controls first; the result is then raised to the minimum in each
    // dimension separately.
    adjustSize();
    resize(std::max(width(), kFormMinimumWidth), std::max(height(), kFormMinimumHeight));
}

// The raw texts and choices go to CheckPracticeInput, which returns the first error. That error
// goes to the add panel's label for copying and to ErrorLabel otherwise.
bool TPracticeDealForm::CheckInput() {
    const int action = env_.Practice.PracticeDealAction;
    TPracticeInput input;
    input.Action = action;
    input.DealFrom = DealFromEB->text().toStdString();
    input.DealTo = DealToEb->text().toStdString();
    input.BoardsFrom = BoardsNoFrom->text().toStdString();
    input.BoardsTo = BoardsNoTo->text().toStdString();
    input.BoardCount = boards().GetCount();
    input.SwitchSeatA = SwitchSeat(0);
    input.SwitchSeatB = SwitchSeat(1);
    input.SourceBoardCount = AddPanel->SourceBoardCount();
    input.SelectionType = AddPanel->SelectionType();
    input.RandomText = AddPanel->BoardRandomSelection->text().toStdString();
    input.ListText = AddPanel->BoardListSelection->text().toStdString();
    if (const std::optional<TextId> error = CheckPracticeInput(input)) {
        (action == paCopyDeals ? AddPanel->ErrorMessageAddDeals : ErrorLabel)->setText(QTx(*error));
        return false;
    }
    // A specific board list is parsed again for its own message. The text is set even when empty,
    // which clears the label.
    if (action == paCopyDeals && input.SelectionType == stSpecific) {
        const TBoardListReading listed = ParseBoardList(input.ListText, input.SourceBoardCount);
        AddPanel->ErrorMessageAddDeals->setText(QStr(listed.Error));
        return listed.Error.empty();
    }
    // Only bidding needs a check against the boards themselves.
    if (action != paBidding) return true;
    // Positions count the boards as they are now.
    TProjectBoards& list = boards();
    // The list is reloaded and the dealer of each board in the range compared with the grid's
    // dealer; the index is then put back whatever the outcome.
    list.LoadBoardList();
    const std::optional<std::string> wrongDealer =
        BiddingDealerError(list, number(*DealFromEB), number(*DealToEb),
                           BidPanel->Grid.BiddingDealer, env_.Engine.SeatNames);
    list.SetIndex(env_.Practice.PracticeStartPosition - 1);
    if (!wrongDealer) return true;
    // A wrong dealer is reported through the user port, not in the dialog's label.
    env_.Port.ShowMessage(*wrongDealer);
    return false;
}

void TPracticeDealForm::OKBtnClick() {
    // Both labels are hidden before checking and both shown on failure; only the one CheckInput
    // filled carries text.
    ErrorLabel->hide();
    AddPanel->ErrorMessageAddDeals->hide();
    if (!CheckInput()) {
        ErrorLabel->show();
        AddPanel->ErrorMessageAddDeals->show();
        return;
    }
    try {
        // A declined question leaves the dialog open with the index restored and nothing changed.
        if (!applyAction()) {
            boards().SetIndex(env_.Practice.PracticeStartPosition - 1);
            return;
        }
    } catch (const SqliteError& error) {
        env_.Port.ShowMessage(
            FormatText(Tx(TextId::sb_practicenotstored), {DatabaseTroubleText(error)}));
        boards().LoadBoardList();
        boards().SetIndex(env_.Practice.PracticeStartPosition - 1);
        return;
    }
    // Success restores the starting board index before the dialog closes.
    boards().SetIndex(env_.Practice.PracticeStartPosition - 1);
    accept();
}

// Reloads the list so the range positions count the current boards. Empty range edits arrive as 0.
// Returns false only from the dealer and switch-hands helpers or when copying was declined.
bool TPracticeDealForm::applyAction() {
    TProjectBoards& list = boards();
    list.LoadBoardList();
    const int dealFrom = number(*DealFromEB);
    const int dealTo = number(*DealToEb);
    switch (env_.Practice.PracticeDealAction) {
    case paBoardNumbers:
        SetBoardNumbers(list, dealFrom, dealTo, number(*BoardsNoFrom), number(*BoardsNoTo));
        break;
    case paDealer:
        return ChangeDealer(list, dealFrom, dealTo, DealerChoice(), env_.Port);
    case paVulnerability:
        // The solver goes along because a vulnerability change affects the par.
        SetVulnerability(list, dealFrom, dealTo, VulChoice(), env_.Solver);
        break;
    case paSwitchHands:
        return SwitchHands(list, dealFrom, dealTo, SwitchSeat(0), SwitchSeat(1), env_.Practice,
                           env_.Port);
    case paBidding:
        SetBidding(list, dealFrom, dealTo, BidPanel->Grid.AuctionText());
        break;
    // A stored non-zero seed continues the previous sequence; zero seeds afresh from the clock.
    // The advanced seed is written back even when the user declines.
    case paCopyDeals: {
        TEngineState& engine = env_.Engine;
        TRandomSource random;
        random.Seed = engine.DealSeed != 0 ? engine.DealSeed
                                           : RunSeed(false, std::chrono::system_clock::now());
        bool declined = false;
        // AddDeals gets a picker giving a random number below n and a confirmation asked before
        // copying and renumbering; a refusal is recorded in declined.
        const StoreResult added = AddPanel->AddDeals(
            list, [&](std::uint32_t n) { return random.Below(n); },
            [this, &list, &declined](TProjectBoards& source, const std::vector<int>& positions) {
                declined = !AgreeToCopyAndRenumber(list, source, positions,
                                                   env_.Project.Settings.CreateSettings, env_.Port);
                return !declined;
            });
        engine.DealSeed = random.Seed;
        if (declined) return false;
        // A failed add is only reported: the result is still true, so the dialog closes.
        if (!added) env_.Port.ShowMessage(added.message);
        break;
    }
    // Only the stored settings text changes here; no board is touched.
    case paCreateSettings:
        env_.Project.Settings.CreateSettings = CreateSettingsText(
            {number(*BoardsNoFrom), number(*BoardsNoTo), DealerChoice(), VulChoice()});
        break;
    default:
        break;
    }
    return true;
}

} // namespace rq
