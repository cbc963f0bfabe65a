// The Practice Hands tab: one board of the project at a time with its hands,
// double-dummy tricks, par and hand values; stepping through the boards,
// deleting one, editing or rotating its deal, and the practice dialog's
// actions on ranges of boards.
#include "analysis/practice_deal_edits.h"
#include "analysis/practice_numbering.h"
#include "controls/form_theme.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/practice_deal_form.h"
#include "dialogs/print_all_form.h"
#include "dialogs/qt_texts.h"
#include "engine/display_texts.h"
#include "files/board_hand_facts.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/main_window.h"
#include "mainwindow/practice_tab_rules.h"
#include "mainwindow/program_facts.h"
#include "projects/project_commands.h"
#include "resources/format_text.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace rq {
namespace {

// These letters build object names with the suit letters. For example, East's hearts become
// "LabelEH" and "EditEH".
constexpr std::array<const char*, SeatCount> kPracticeSeatLetters = {"N", "E", "S", "W"};
constexpr std::array<const char*, SuitCount> kSuitLetters = {"C", "D", "H", "S"};
// The action buttons by their Tag.
constexpr std::array<const char*, 9> kActionNames = {
    "btBoardSettings", "btDealer",     "btVulnerability", "btRotate",        "btEditDeal",
    "btSwitchHands",   "btAddBidding", "btAddDeal",       "btCreateSettings"};
// kActionCaptions runs in the same tag order as kActionNames, so PracticeButtons[tag] gets its
// caption by the same index.
constexpr std::array<TextId, 9> kActionCaptions = {
    TextId::sb_boardnumbers, TextId::sb_dealer,    TextId::sb_vulnerability,
    TextId::sb_rotate,       TextId::sb_editdeal,  TextId::sb_switchhands,
    TextId::sb_bidding,      TextId::sb_copydeals, TextId::sb_createsettings};
// Rows of the statistics grid: titles, five strains, a gap, five hand values.
constexpr int kStatisticsRows = 12;
// Row 0 holds titles, rows 1 to 5 the strains and row 6 the gap, so the five values fill rows 7 to
// 11. That gives 7 + 5 = 12, which is kStatisticsRows.
constexpr int kFirstValueRow = 7;
constexpr std::array<TextId, 5> kValueTitles = {TextId::sb_hcp, TextId::sb_tp, TextId::sb_ltc,
                                                TextId::sb_zar, TextId::sb_kr};

QPushButton* newButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Any suit that is not club, diamond or heart returns the spade holding.
std::string& holdingOf(THandData& hand, int suit) {
    switch (suit) {
    case club:
        return hand.c;
    case diamond:
        return hand.d;
    case heart:
        return hand.h;
    default:
        return hand.s;
    }
}

// Puts a board list back on the entry it stood on, however the work between ends.
class TListPositionGuard {
public:
    // The index is taken at construction and set back in the destructor, so a return or an
    // exception between the two restores the position.
    explicit TListPositionGuard(TProjectBoards& boards)
        : boards_(boards), index_(boards.GetIndex()) {}
    ~TListPositionGuard() { boards_.SetIndex(index_); }
    TListPositionGuard(const TListPositionGuard&) = delete;
    TListPositionGuard& operator=(const TListPositionGuard&) = delete;

private:
    TProjectBoards& boards_;
    int index_;
};

// Total points, LTC and K-R without fixed decimals; fifteen digits hide the
// binary remainder of a stored 1.2.
QString shortestNumber(double value) {
    // The system locale supplies the decimal separator. Fifteen significant digits in 'g' form
    // print a stored 1.2 as "1.2" and drop trailing zeros.
    return QLocale::system().toString(value, 'g', 15);
}

} // namespace

// ---- layout ------------------------------------------------------------------

QWidget* TMain::buildPracticePanel() {
    PracticePanel = new QFrame(MainStack);
    PracticePanel->setObjectName("PracticePanel");
    PracticePanel->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(PracticePanel);
    BoardNumbering = new QLabel(PracticePanel);
    BoardNumbering->setObjectName("BoardNumbering");
    // This is only a placeholder; DisplayPracticeDeal replaces it with the board's own numbering.
    BoardNumbering->setText(QStringLiteral("Deal 1 (1/16)"));
    QFont bold = BoardNumbering->font();
    bold.setBold(true);
    BoardNumbering->setFont(bold);
    BoardDealer = new QLabel(PracticePanel);
    BoardDealer->setObjectName("BoardDealer");
    auto* captions = new QHBoxLayout;
    captions->addWidget(BoardNumbering);
    captions->addSpacing(24);
    captions->addWidget(BoardDealer);
    captions->addStretch(1);
    column->addLayout(captions);

    // The four hands as a compass: North on top, West and East beside, South below.
    auto* compass = new QGridLayout;
    // The places are indexed by seat in the same order as kPracticeSeatLetters, as (row, column)
    // of the compass grid.
    const std::array<std::pair<int, int>, SeatCount> places = {{{0, 1}, {1, 2}, {2, 1}, {1, 0}}};
    for (int seat = 0; seat < SeatCount; ++seat) {
        auto* hand = new QGridLayout;
        for (int row = 0; row < SuitCount; ++row) {
            // The rows count down from spade, so spades sit on top of each hand.
            const int suit = spade - row;
            const std::string name = std::string(kPracticeSeatLetters[seat]) + kSuitLetters[suit];
            auto* mark = new TRodiziLab(PracticePanel, &display_);
            mark->setObjectName(("Label" + name).c_str());
            mark->SetCaption(QStringLiteral("!") + QString(kSuitLetters[suit]).toLower());
            mark->setFixedWidth(18);
            auto* edit = new QLineEdit(PracticePanel);
            edit->setObjectName(("Edit" + name).c_str());
            // The tag numbers the sixteen edits from 1, as seat * SuitCount + suit + 1. For
            // example, East (seat 1) hearts (suit 2) gives 1 * 4 + 2 + 1 = 7.
            edit->setProperty("Tag", seat * SuitCount + suit + 1);
            edit->setReadOnly(true);
            edit->setMinimumWidth(120);
            PracticeEdits[seat][suit] = edit;
            hand->addWidget(mark, row, 0);
            hand->addWidget(edit, row, 1);
        }
        compass->addLayout(hand, places[seat].first, places[seat].second);
    }
    column->addLayout(compass);

    pdOKBtn = newButton(PracticePanel, "pdOKBtn");
    pdCancelBtn = newButton(PracticePanel, "pdCancelBtn");
    // OK stores the typed deal (mode 2) and Cancel drops it (mode 3). Both stay hidden until
    // EnablePracticeButtons shows them for editing.
    connect(pdOKBtn, &QPushButton::clicked, this, [this] { EditPracticeDeal(2); });
    connect(pdCancelBtn, &QPushButton::clicked, this, [this] { EditPracticeDeal(3); });
    auto* editing = new QHBoxLayout;
    editing->addStretch(1);
    editing->addWidget(pdOKBtn);
    editing->addWidget(pdCancelBtn);
    editing->addStretch(1);
    column->addLayout(editing);
    pdOKBtn->hide();
    pdCancelBtn->hide();

    FirstBtn = newButton(PracticePanel, "FirstBtn");
    PriorBtn = newButton(PracticePanel, "PriorBtn");
    NextBtn = newButton(PracticePanel, "NextBtn");
    LastBtn = newButton(PracticePanel, "LastBtn");
    btDelete = newButton(PracticePanel, "btDelete");
    connect(FirstBtn, &QPushButton::clicked, this, &TMain::FirstBtnClick);
    connect(PriorBtn, &QPushButton::clicked, this, &TMain::PriorBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TMain::NextBtnClick);
    connect(LastBtn, &QPushButton::clicked, this, &TMain::LastBtnClick);
    connect(btDelete, &QPushButton::clicked, this, &TMain::btDeleteClick);
    auto* navigation = new QHBoxLayout;
    for (QPushButton* button : {FirstBtn, PriorBtn, NextBtn, LastBtn})
        navigation->addWidget(button);
    navigation->addSpacing(24);
    navigation->addWidget(btDelete);
    navigation->addStretch(1);
    column->addSpacing(8);
    column->addLayout(navigation);

    auto* actions = new QGridLayout;
    // Each button's tag is its index and is passed on to btPracticeDealClick. The buttons fill
    // three per row, so tag 4 sits at row 1, column 1.
    for (int tag = 0; tag < static_cast<int>(PracticeButtons.size()); ++tag) {
        QPushButton* button = newButton(PracticePanel, kActionNames[tag]);
        button->setProperty("Tag", tag);
        connect(button, &QPushButton::clicked, this, [this, tag] { btPracticeDealClick(tag); });
        PracticeButtons[tag] = button;
        actions->addWidget(button, tag / 3, tag % 3);
    }
    column->addLayout(actions);
    column->addStretch(1);
    return PracticePanel;
}

QLayout* TMain::buildParScore() {
    StatisticsGrid->SetRowCount(kStatisticsRows);
    // The empty first entry stands for the title row; the loop starts at 1, so the strains take
    // rows 1 to 5.
    const std::array<const char*, 6> strains = {"", "!N", "!S ", "!H ", "!D ", "!C "};
    for (int row = 1; row < static_cast<int>(strains.size()); ++row)
        StatisticsGrid->SetCells(0, row, strains[row]);
    // Column 0 holds the row titles and is wider; the other four columns are the seats.
    for (int col = 0; col < 5; ++col)
        StatisticsGrid->SetColWidths(col, col == 0 ? 46 : 38);
    StatisticsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StatisticsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, the height is exactly twelve rows plus the frame on both sides,
    // so every row shows.
    StatisticsGrid->setFixedHeight(kStatisticsRows * StatisticsGrid->DefaultRowHeight() +
                                   2 * StatisticsGrid->frameWidth());
    StatisticsGrid->OnGetCellFormat = [this](TRodiziGrid*, int col, int row,
                                             TFormatOptions& format) {
        StatisticsGridGetCellFormat(col, row, format);
    };

    ParScoreLabel = new QLabel(StatisticsPanel);
    ParScoreLabel->setObjectName("ParScoreLabel");
    ParScoreContract = new QLabel(StatisticsPanel);
    ParScoreContract->setObjectName("ParScoreContract");
    // Plain text keeps a contract from a deal file from being read as rich text.
    ParScoreContract->setTextFormat(Qt::PlainText); // as a deal file had it
    ParScoreNSText = new TRodiziLab(StatisticsPanel, &display_);
    ParScoreNSText->setObjectName("ParScoreNSText");
    ParScoreNSText->SetWordWrap(true);
    auto* par = new QGridLayout;
    par->addWidget(ParScoreLabel, 0, 0);
    par->addWidget(ParScoreContract, 0, 1);
    par->addWidget(ParScoreNSText, 1, 0, 1, 2);
    par->setColumnStretch(1, 1);
    return par;
}

void TMain::applyPracticeCaptions() {
    FirstBtn->setText(QTx(TextId::sb_first));
    PriorBtn->setText(QTx(TextId::sb_prior));
    NextBtn->setText(QTx(TextId::sb_next));
    LastBtn->setText(QTx(TextId::sb_last));
    btDelete->setText(QTx(TextId::sb_delete));
    pdOKBtn->setText(QTx(TextId::sb_ok));
    pdCancelBtn->setText(QTx(TextId::sb_cancel));
    for (std::size_t tag = 0; tag < PracticeButtons.size(); ++tag)
        PracticeButtons[tag]->setText(QTx(kActionCaptions[tag]));
    for (std::size_t i = 0; i < kValueTitles.size(); ++i)
        StatisticsGrid->SetCells(0, kFirstValueRow + static_cast<int>(i), QTx(kValueTitles[i]));
    // The par's sign belongs to North-South: the caption names them.
    const tPlayerNames& letters = context_.Engine.SeatLetters;
    // The letters of North and South are joined and followed by a colon, so the caption tells
    // whose side the par's sign is on.
    ParScoreLabel->setText(QTx(TextId::sb_parscore) + QStringLiteral(" ") +
                           QStr(letters[North] + letters[South]) + QStringLiteral(":"));
}

// ---- what the tab shows ------------------------------------------------------

void TMain::PracticeTabChange() {
    // The tab is emptied first. It then shows the board last shown if it can be found again, or
    // else the first board. With no boards the tab stays empty, but the buttons are still updated.
    ClearPracticeTab();
    TProjectBoards& boards = *context_.Storage.ProjectBoards;
    if (boards.GetCount() > 0 && (returnToShownPracticeBoard() || boards.FirstBoard()))
        DisplayPracticeDeal();
    EnablePracticeButtons(false, true);
}

// The played id recorded by DisplayPracticeDeal is searched for over every list position. When
// found, the list is left on that board and reloaded. When not found, the old index is restored
// and false is returned.
bool TMain::returnToShownPracticeBoard() {
    TProjectBoards& boards = *context_.Storage.ProjectBoards;
    // Boards deleted or replaced since: the id may belong to another board now.
    if (shownPracticeBoard_ == 0 || shownPracticeGeneration_ != boards.Generation()) return false;
    const int index = boards.GetIndex();
    for (int i = 0; i < boards.ListLength(); ++i) {
        boards.SetIndex(i);
        if (boards.CurrentBoardPlayedId() == shownPracticeBoard_)
            return boards.ReloadBoard() != nullptr;
    }
    boards.SetIndex(index);
    return false;
}

void TMain::ClearPracticeTab() {
    BoardNumbering->clear();
    BoardDealer->clear();
    ParScoreNSText->SetCaption(QString());
    ParScoreContract->clear();
    StatisticsGrid->ClearCells(1);
    for (const auto& seat : PracticeEdits)
        for (QLineEdit* edit : seat)
            edit->clear();
}

void TMain::DisplayPracticeDeal() {
    TAppContext& c = context_;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    // The id and generation are recorded so returnToShownPracticeBoard can find this board again
    // after the list moves.
    TBoardData& board = boards.GetBoardData();
    shownPracticeBoard_ = boards.CurrentBoardPlayedId();
    shownPracticeGeneration_ = boards.Generation();
    BoardNumbering->setText(QStr(BoardNumberingText(Tx(TextId::sb_board), board.boardnumber,
                                                    boards.LiveCount(), boards.GetCount())));
    BoardDealer->setText(
        QStr(SeatDisplayText(board.dealer) + " / " + VulDisplayText(board.vulnerability)));
    for (int seat = 0; seat < SeatCount; ++seat)
        for (int suit = 0; suit < SuitCount; ++suit)
            PracticeEdits[seat][suit]->setText(QStr(HoldingDisplayText(
                holdingOf(board.HandRecords[seat], suit), true, c.Engine.Language)));
    DisplayStatistics();
}

// Each seat has its own column. Rows 1 to 5 get double-dummy tricks by strain and rows 7 to 11 the
// hand values. hcp and zar print as integers and the others through shortestNumber. Columns are
// measured and fitted after all cells are set.
void TMain::DisplayStatistics() {
    const TBoardData& board = context_.Storage.ProjectBoards->GetBoardData();
    ParScoreNSText->SetCaption(QStr(ParContractsText(board.optimumresult)));
    ParScoreContract->setText(QStr(board.optimumscore));
    for (int seat = 0; seat < SeatCount; ++seat) {
        const int col = StatisticsColumn(seat);
        for (int row = 1; row < 6; ++row)
            StatisticsGrid->SetCells(
                col, row,
                QStr(DDTricksText(board.optimumresulttable, seat, StatisticsStrain(row))));
        const THandData& hand = board.HandRecords[static_cast<std::size_t>(seat)];
        const std::array<QString, 5> values = {QString::number(hand.hcp), shortestNumber(hand.tp),
                                               shortestNumber(hand.ltc), QString::number(hand.zar),
                                               shortestNumber(hand.kr)};
        for (std::size_t i = 0; i < values.size(); ++i)
            StatisticsGrid->SetCells(col, kFirstValueRow + static_cast<int>(i), values[i]);
    }
    StatisticsGrid->MeasureColumns();
    StatisticsGrid->FitColumns();
    StatisticsGrid->viewport()->update();
}

// The title row is centred, column 0 is centred at 10 points, and values are aligned block right.
void TMain::StatisticsGridGetCellFormat(int ACol, int ARow, TFormatOptions& format) {
    if (ARow == 0) {
        format.HAlign = kAlignCentre;
    } else if (ACol == 0) {
        format.HAlign = kAlignCentre;
        format.Font.setPointSize(10);
    } else {
        format.HAlign = kAlignBlockRight;
    }
}

// The inputs are gathered and PracticeButtonStates decides every state. Delete and the action
// buttons, apart from Copy deals and Create settings, change only when s.Actions holds a value.
// Those two, the navigation buttons and OK/Cancel are set on each call.
void TMain::EnablePracticeButtons(bool Editing, bool RefreshActions) {
    TAppContext& c = context_;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    TPracticeButtonInputs in;
    in.Editing = Editing;
    in.RefreshActions = RefreshActions;
    in.HasBoards = boards.GetCount() > 0;
    in.HasPrior = boards.HasPrior();
    in.HasNext = boards.HasNext();
    // Asking commits: never during a run.
    in.AnyWithoutDD = in.HasBoards && !c.Run.Busy && !boards.FirstBoardWithoutDD();
    const TPracticeButtonStates s = PracticeButtonStates(in);

    const int scheme = c.Options.ColorNumber;
    if (s.Actions) {
        SetButtonState(*btDelete, *s.Actions, scheme);
        for (int tag = 0; tag < static_cast<int>(PracticeButtons.size()); ++tag)
            if (tag != paCopyDeals && tag != paCreateSettings)
                SetButtonState(*PracticeButtons[tag], *s.Actions, scheme);
    }
    SetButtonState(*FirstBtn, s.First, scheme);
    SetButtonState(*PriorBtn, s.Prior, scheme);
    SetButtonState(*NextBtn, s.Next, scheme);
    SetButtonState(*LastBtn, s.Last, scheme);
    SetButtonState(*PracticeButtons[paCopyDeals], s.CopyDeals, scheme);
    SetButtonState(*PracticeButtons[paCreateSettings], s.CreateSettings, scheme);
    for (QPushButton* button : {pdOKBtn, pdCancelBtn}) {
        SetButtonState(*button, s.Editing, scheme);
        button->setVisible(s.Editing);
    }
    // Leaving editing with a refresh makes the hand boxes read-only again.
    if (!Editing && RefreshActions) EnableEditBoxes(false);
    // These two buttons also need commandAvailable, on top of the practice rules.
    SetButtonState(*PreviewDeals, s.PreviewDeals && commandAvailable(PreviewDeals), scheme);
    SetButtonState(*AnalyzeBtn, s.AnalyzeBtn && commandAvailable(AnalyzeBtn), scheme);
}

void TMain::EnableEditBoxes(bool Editable) {
    for (const auto& seat : PracticeEdits)
        for (QLineEdit* edit : seat)
            edit->setReadOnly(!Editable);
}

// ---- commands ----------------------------------------------------------------

void TMain::showPracticeBoard(TBoardData* (TProjectBoards::*move)()) {
    // The member pointer picks the move. A board is shown only when the move returns one, but the
    // buttons are updated either way so Prior and Next match the new position.
    if (RefusedWhileBusy()) return;
    TProjectBoards& boards = *context_.Storage.ProjectBoards;
    if ((boards.*move)()) DisplayPracticeDeal();
    EnablePracticeButtons(false, false);
}

void TMain::FirstBtnClick() {
    showPracticeBoard(&TProjectBoards::FirstBoard);
}

void TMain::PriorBtnClick() {
    showPracticeBoard(&TProjectBoards::PriorBoard);
}

void TMain::NextBtnClick() {
    showPracticeBoard(&TProjectBoards::NextBoard);
}

void TMain::LastBtnClick() {
    showPracticeBoard(&TProjectBoards::LastBoard);
}

void TMain::btDeleteClick() {
    TAppContext& c = context_;
    if (RefusedWhileBusy()) return;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    if (boards.GetCount() == 0) return;
    // The list is brought back to the board on screen, so the board deleted is the one the user
    // sees.
    returnToShownPracticeBoard();
    // Only a Yes deletes: Escape and the close box keep the board.
    if (!AskYesNo(Tx(TextId::sb_delete) + "?")) return;
    try {
        // On a database error the message shows and nothing else changes: the counts, the flags
        // and the screen stay as they were.
        boards.DeleteBoard(boards.CurrentSequenceId());
    } catch (const SqliteError& error) {
        ShowMessage(FormatText(Tx(TextId::sb_practicenotstored), {DatabaseTroubleText(error)}));
        return;
    }
    c.Project.ProjectChanged = true;
    c.Run.BoardCount = boards.GetCount();
    EnableUI();
    // The next board is tried first and the previous board only if that fails. When neither
    // exists, the tab is cleared.
    const bool shown =
        (boards.HasNext() && boards.NextBoard()) || (boards.HasPrior() && boards.PriorBoard());
    if (shown)
        DisplayPracticeDeal();
    else
        ClearPracticeTab();
    EnablePracticeButtons(false, true);
}

// Mode 1 opens the edit boxes and mode 2 stores the typed deal. Any other mode, such as Cancel's
// 3, falls through to the reload, which puts the stored deal back over the typed text.
void TMain::EditPracticeDeal(int Mode) {
    TAppContext& c = context_;
    if (RefusedWhileBusy()) return;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    // The deal edited is the one on screen.
    returnToShownPracticeBoard();
    if (Mode == 1) {
        if (boards.GetCount() == 0) return;
        EnablePracticeButtons(true, false);
        EnableEditBoxes(true);
        PracticeEdits[North][spade]->setFocus();
        return;
    }
    if (Mode == 2) {
        TDealHoldings typed;
        for (int seat = 0; seat < SeatCount; ++seat)
            for (int suit = 0; suit < SuitCount; ++suit)
                typed[seat][suit] = PracticeEdits[seat][suit]->text().toStdString();
        TDealHoldings holdings;
        // A non-empty result names what is wrong. The early return keeps the boxes open for
        // correction.
        if (const std::string noCard =
                ReadTypedDeal(typed, c.Engine.Language, c.Engine.SeatNames, holdings);
            !noCard.empty()) {
            ShowMessage(Tx(TextId::sb_correctdeal) + "\n" + noCard);
            return;
        }
        // Without a GameStore no hand facts can be made, so the callback reports false.
        const auto makeFacts = [&c, this](TBoardData& board) {
            if (!c.GameStore) return false;
            // A typed deal matched no pattern.
            for (TSeat& seat : c.Engine.DealtSeats)
                seat.MatchedPattern = 0;
            return rq::MakeHandFactsCallBack(board, c.GameStore->FillRecord, c.Engine.DealtSeats,
                                             MakeHandFacts);
        };
        try {
            const TDealEdit edit = StoreEditedDeal(boards, holdings, makeFacts, practice_);
            // A refused deal keeps editing open and adds a reason when EditedDealFault finds one.
            if (edit == TDealEdit::Refused) {
                const std::string reason =
                    EditedDealFault(holdings, c.Engine.SeatNames, c.Engine.Language);
                ShowMessage(Tx(TextId::sb_correctdeal) + (reason.empty() ? "" : "\n" + reason));
                return;
            }
            if (edit == TDealEdit::Stored || edit == TDealEdit::StoredWithoutPlay) {
                c.Project.ProjectChanged = true;
                // A deal typed by hand is no sample: no run makes it again.
                int& made = c.Project.Settings.BoardsCreatedMode;
                // The mode is only ever raised, so a higher mode already set is kept.
                if (made < BoardsCopiedOrEdited) made = BoardsCopiedOrEdited;
            }
            if (edit == TDealEdit::StoredWithoutPlay) ShowMessage(Tx(TextId::sb_playdeleted));
        } catch (const SqliteError& error) {
            ShowMessage(FormatText(Tx(TextId::sb_practicenotstored), {DatabaseTroubleText(error)}));
        }
    }
    boards.ReloadBoard();
    DisplayPracticeDeal();
    EnablePracticeButtons(false, true);
    EnableEditBoxes(false);
}

void TMain::btPracticeDealClick(int tag) {
    TAppContext& c = context_;
    if (RefusedWhileBusy()) return;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    // Every action starts from the board on screen.
    returnToShownPracticeBoard();
    // The action and the set size taken from DealNumber are left in practice_ for the rotation or
    // the practice form to read.
    practice_.PracticeDealAction = tag;
    practice_.PracticeSetSize = PracticeSetSize(DealNumber->text().toStdString());
    try {
        // Rotate works on the list directly and Edit deal opens editing. Every other tag opens the
        // practice form, and Cancel there changes nothing.
        if (tag == paRotate) {
            if (boards.GetCount() == 0 || !RotateThisDeal(boards, practice_, *this)) return;
        } else if (tag == paEditDeal) {
            EditPracticeDeal(1);
            return;
        } else if (practiceForm().exec() != QDialog::Accepted) {
            return;
        }
    } catch (const SqliteError& error) {
        ShowMessage(FormatText(Tx(TextId::sb_practicenotstored), {DatabaseTroubleText(error)}));
    }
    // Create settings changes no boards, so nothing is redisplayed.
    if (tag == paCreateSettings) return;
    if (tag == paCopyDeals) {
        // After copying, the boards are renumbered and the count and UI are updated.
        // ProjectChanged turns on when boards exist, and SettingsChanged follows it. The last
        // board of the list is shown, or the tab is cleared when there is none.
        RenumberBoards();
        c.Run.BoardCount = boards.GetCount();
        EnableUI();
        // Boards deleted before stay a change even when nothing was added.
        c.Project.ProjectChanged = c.Project.ProjectChanged || boards.GetCount() > 0;
        c.Project.SettingsChanged = c.Project.SettingsChanged || c.Project.ProjectChanged;
        c.Project.Settings.BoardsCreatedMode = BoardsCopiedOrEdited;
        if (boards.LastBoard())
            DisplayPracticeDeal();
        else
            ClearPracticeTab();
        EnablePracticeButtons(false, true);
        return;
    }
    c.Project.ProjectChanged = true;
    if (boards.ReloadBoard()) DisplayPracticeDeal();
    // When practice_ reports a double-dummy reset, the Analyze button is enabled.
    if (practice_.DDResetDone) SetButtonState(*AnalyzeBtn, true, c.Options.ColorNumber);
}

// A database error shows as a message and goes no further.
void TMain::RenumberBoards() {
    TAppContext& c = context_;
    try {
        rq::RenumberBoards(*c.Storage.ProjectBoards, c.Project.Settings.CreateSettings, c.DDS);
    } catch (const SqliteError& error) {
        ShowMessage(FormatText(Tx(TextId::sb_practicenotstored), {DatabaseTroubleText(error)}));
    }
}

// The form is made on first use and kept. Its environment supplies a picker for another project
// with boards and the preview of that project's boards.
TPracticeDealForm& TMain::practiceForm() {
    if (!practiceForm_) {
        TAppContext& c = context_;
        practiceForm_ = std::make_unique<TPracticeDealForm>(
            TPracticeDealEnvironment{
                c.Storage, c.Project, c.Engine, c.DDS, practice_, *this, dialogLook(),
                [this] { return projectWindow_->PickProject(TProjectSearchMode::OtherWithBoards); },
                [this](TProjectBoards& source, const std::string& name) {
                    previewSourceBoards(source, name);
                }},
            this);
    }
    return *practiceForm_;
}

void TMain::previewSourceBoards(TProjectBoards& source, const std::string& projectName) {
    TAppContext& c = context_;
    // Every hand and fact on the sheet, from a copy: the user's print options
    // stay as they are whatever happens in the preview.
    TProgramOptions options = c.Options;
    options.ShowHCP = options.DD = options.ShowPar = true;
    options.Hands = 4;
    TPrintAllSetup setup;
    setup.Options = &options;
    setup.Engine = &c.Engine;
    setup.Port = this;
    setup.Project = c.Storage.DBProject.get();
    setup.ProgramVersion = std::string(ProgramVersion);
    setup.ProjectName = projectName;
    setup.MainMode = PracticeHandsMode;
    // Boards numbered by their position, as the list of boards to copy names them.
    setup.BoardsCreatedMode = 0;
    setup.Look = dialogLook();
    // The print form walks the source list; the guard puts it back on its entry after the form
    // closes, even on an exception.
    const TListPositionGuard keepPosition(source);
    // The preview's parent is the practice form, so it opens over that dialog.
    TPrintAllForm form(setup, practiceForm_.get());
    form.SetProjectBoards(&source);
    form.exec();
}

} // namespace rq
