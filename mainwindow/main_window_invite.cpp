// The Invite tab, the accept value below it and the game-try and "X if -2"
// choices that the Invite and Accept tabs share. The figures come from
// analysis/invite_stats.h and analysis/accept_value.h.
#include "analysis/accept_value.h"
#include "analysis/invite_stats.h"
#include "controls/bid_box.h"
#include "controls/form_theme.h"
#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/qt_texts.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/main_window.h"
#include "projects/hand_panel.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QStackedWidget>

namespace rq {
namespace {

// Draws the Invite tab and manages the accept value and the game-try and "X if -2" choices shared
// with the Accept tab. ShowInvite draws InviteHeading's titles and then fills rows from a
// TInviteStats fed with LoadInviteRows. SetAWValues stores the measure range, the default
// SelectedAccept and BestAccept in decisionState_. ShowAWValue shows them and refills the
// AcceptWith list, and AcceptWithClick reads a choice back, rebuilds the rows and redraws Invite.
// The choice handlers write the settings, mark the accept data stale and call DecisionTabChange;
// during a run they restore the groups from the settings instead.
constexpr int kInviteColumns = 6;

bool northSouth(int seat) {
    return seat == North || seat == South;
}

} // namespace

std::string TMain::measureLabel(int mode) const {
    return SetupAcceptLabel(context_.Project.Settings.GameTryType, mode);
}

void TMain::InviteHeading() {
    TAppContext& c = context_;
    {
        // In Advanced Mode contract B may be East's or West's. The box takes
        // no other contract: drawing the heading starts no Calculate DD (as
        // when the grids are cleared before the boards go).
        TUpdatingGuard updating(c.Project);
        BBox->SetDisableDeclarer(false);
    }
    // North's Advanced Mode bids in force: an edit of the open dialog waits
    // for its OK.
    const TSeat north = handPanel_->SeatInForce(North);
    const TInviteStats stats(DecisionChoices(), north, c.Engine.SeatLetters, c.Engine.PassOutText);
    TRodiziGrid* grid = InviteGrid;
    grid->SetColCount(kInviteColumns);
    // Row 0 holds titles, and rows 1 to RowCount() - 1 hold one line each from TInviteStats.
    grid->SetRowCount(stats.RowCount());
    grid->SetColor(QtColor(c.Colors.ListColor));
    grid->ClearCells(0);
    const std::array<TextId, 4> titles = {TextId::mw_cb_contract, TextId::mw_ig_deals,
                                          TextId::mw_cb_pctmade, TextId::sb_tricks};
    for (std::size_t col = 0; col < titles.size(); ++col)
        grid->SetCells(static_cast<int>(col), 0, QTx(titles[col]));
    const auto scoreTitles = stats.ScoreTitles();
    grid->SetCells(4, 0, QStr(scoreTitles[0]));
    grid->SetCells(5, 0, QStr(scoreTitles[1]));
    for (int row = 1; row < stats.RowCount(); ++row)
        grid->SetCells(0, row, QStr(stats.RowTitles()[static_cast<std::size_t>(row)]));
    ResetCellColors(*grid, c.Colors);
    // Set again here because the row count can differ from the seven rows the grid was built with.
    grid->setFixedHeight(grid->RowCount() * grid->DefaultRowHeight() + 2 * grid->frameWidth());
    grid->MeasureColumns();
    grid->FitColumns({});
    // The Invite game-try choice cannot be changed in Advanced Mode.
    GameTryRGInv->setEnabled(!c.Run.AdvancedMode);
}

void TMain::ShowInvite() {
    TAppContext& c = context_;
    const TDecisionChoices choices = DecisionChoices();
    DecisionStack->setCurrentWidget(InvitePanel);
    InviteHeading();
    // Outside Advanced Mode, contract B must be declared by North or South. Otherwise a message
    // shows and the grid keeps only its heading.
    if (!choices.AdvancedMode && !northSouth(choices.BDeclarer)) {
        ShowMessage(Tx(TextId::sb_bothdeclarersns));
        return;
    }
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    // No figures with zero boards or when FirstBoardWithoutDD() is false.
    if (c.Run.BoardCount == 0 || !boards.FirstBoardWithoutDD()) return;
    const TSeat north = handPanel_->SeatInForce(North);
    TInviteStats stats(choices, north, c.Engine.SeatLetters, c.Engine.PassOutText);
    for (const TInviteSource& board : LoadInviteRows(boards))
        stats.AddBoard(board);
    const std::string point = decimalPoint();
    for (int row = 1; row < stats.RowCount(); ++row) {
        // Rows without figures keep the blank cells that InviteHeading left.
        if (!stats.HasFigures(row)) continue;
        const auto figures = stats.Figures(row, point);
        for (int col = 0; col < InviteFigureCount; ++col)
            InviteGrid->SetCells(col + 1, row, QStr(figures[static_cast<std::size_t>(col)]));
    }
    InviteGrid->MeasureColumns();
    InviteGrid->FitColumns({});
}

void TMain::InviteGridGetCellFormat(int ACol, int ARow, TFormatOptions& format) {
    // Title row centred, row titles left-aligned, figures right-aligned as a block.
    if (ARow == 0)
        format.HAlign = kAlignCentre;
    else
        format.HAlign = ACol == 0 ? kAlignLeft : kAlignBlockRight;
}

// ---- the accept value ---------------------------------------------------------

void TMain::SetAWValues() {
    TAppContext& c = context_;
    const TProjectSettings& settings = c.Project.Settings;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    TDecisionState& state = decisionState_;
    // The same game-try type and suit select both ranges; GetInvFld is asked once with false and
    // once with true.
    const TPointRange range =
        GetPtRange(boards, GetInvFld(settings.GameTryType, settings.GameTrySuit, false));
    state.MeasureLow = range.Low;
    state.MeasureHigh = range.High;
    const bool ltc = ValidGameTryType(settings.GameTryType) == gtLTC;
    // The list's default item: the rows are built with what the list shows.
    state.SelectedAccept = FromTenths(DefaultAccept(range.Low, range.High, ltc));
    const TAcceptRanges ranges =
        SetLowHighPoints(boards, GetInvFld(settings.GameTryType, settings.GameTrySuit, true));
    // BestAccept comes from all the accept rows within the second range's low and high tenths,
    // with the board count.
    state.BestAccept = FromTenths(GetBestAccept(LoadAcceptRows(boards), ranges.LowTenths,
                                                ranges.HighTenths, ltc, c.Run.BoardCount));
}

void TMain::ShowAWValue() {
    TAppContext& c = context_;
    const TProjectSettings& settings = c.Project.Settings;
    const TDecisionState& state = decisionState_;
    const bool ltc = ValidGameTryType(settings.GameTryType) == gtLTC;
    // The range text and the list are shown only with boards, outside Advanced Mode, and when
    // FirstBoardWithoutDD() is true.
    const bool figures = c.Run.BoardCount > 0 && !c.Run.AdvancedMode &&
                         c.Storage.ProjectBoards->FirstBoardWithoutDD();
    const QLocale locale;
    const std::string label = measureLabel(0);
    auto number = [&](double value, int decimals) {
        return locale.toString(value, 'f', decimals).toStdString();
    };
    // The LTC text gives high then low with one decimal; the other measures give low then high
    // with no decimals. The best value always has one decimal.
    if (!figures)
        ResultLab->clear();
    else if (ltc)
        ResultLab->setText(
            QStr(FormatText(Tx(TextId::sb_northrange1),
                            {label, number(state.MeasureHigh, 1), number(state.MeasureLow, 1),
                             number(state.BestAccept, 1)})));
    else
        ResultLab->setText(
            QStr(FormatText(Tx(TextId::sb_northrange0),
                            {label, number(state.MeasureLow, 0), number(state.MeasureHigh, 0),
                             number(state.BestAccept, 1)})));
    ResultLab->show();

    AcceptWithLab->setText(QTx(TextId::sb_northaccepts) + ":");
    QString tryText = GameTryRGInv->Item(GameTryRGInv->ItemIndex());
    const int type = ValidGameTryType(settings.GameTryType);
    // Long-suit and short-suit tries add " !" and the suit's strain letter after the game-try
    // name.
    if (type == gtLongSuit || type == gtShortSuit)
        tryText += QStringLiteral(" !") + QStr(StrainLetterTable[static_cast<std::size_t>(
                                              ValidGameTrySuit(settings.GameTrySuit))]);
    GameTryLabel->SetCaption(tryText + ". " + QTx(TextId::sb_kr_index));

    // The guard lasts to the end of the function, so clearing, filling and selecting a row all
    // leave AcceptWithClick idle.
    TUpdatingGuard updating(c.Project);
    AcceptWith->clear();
    if (!figures) return;
    const TAcceptList list = AcceptListItems(state.MeasureLow, state.MeasureHigh, ltc);
    for (int tenths : list.Tenths) {
        auto* item = new QListWidgetItem(locale.toString(FromTenths(tenths), 'f', 1), AcceptWith);
        // The value itself, so that no text in the user's locale is read back.
        item->setData(Qt::UserRole, tenths);
    }
    // Selects the default item that AcceptListItems chose.
    AcceptWith->setCurrentRow(list.Selected);
}

void TMain::AcceptWithClick() {
    TAppContext& c = context_;
    // Ignored during a run, during a project update, or when the list is empty.
    if (c.Run.Busy || c.Project.Updating || AcceptWith->count() == 0) return;
    const QListWidgetItem* item = AcceptWith->currentItem();
    if (!item) return;
    // The rows are rebuilt with the chosen value, then the Invite tab is redrawn with them.
    decisionState_.SelectedAccept = FromTenths(item->data(Qt::UserRole).toInt());
    FillBiddingDecisions();
    ShowInvite();
}

// ---- game try and "X if -2" -----------------------------------------------------

void TMain::GameTryClick(TRadioGroup* sender) {
    // During a run the click is undone by setting every group back from the stored settings.
    if (context_.Run.Busy) {
        restoreDecisionChoices();
        return;
    }
    context_.Project.Settings.GameTryType = sender->ItemIndex();
    GameTryChanged();
}

void TMain::GameTrySuitClick(TRadioGroup* sender) {
    if (context_.Run.Busy) {
        restoreDecisionChoices();
        return;
    }
    // Items run from spades: index 0 stores spade, index 1 stores spade - 1, and so on.
    // AdjustTrySuit maps back with spade - GameTrySuit.
    context_.Project.Settings.GameTrySuit = spade - sender->ItemIndex();
    GameTryChanged();
}

void TMain::Xif2Click(TRadioGroup* sender) {
    TAppContext& c = context_;
    if (c.Run.Busy) {
        restoreDecisionChoices();
        return;
    }
    // Read before the guard, which sets Updating for the twin's update. A click that arrives
    // during an outside update stores the setting but does not redraw.
    const bool wasUpdating = c.Project.Updating;
    {
        TUpdatingGuard updating(c.Project);
        TRadioGroup* twin = sender == XifRGInv ? XifRGAcc : XifRGInv;
        // Keeps the Invite and Accept "X if -2" groups showing the same choice.
        twin->SetItemIndex(sender->ItemIndex());
    }
    c.Project.Settings.XIfDown2 = sender->ItemIndex() == 1;
    if (wasUpdating) return;
    decisionState_.AcceptDataStale = true;
    DecisionTabChange();
}

void TMain::GameTryChanged() {
    // During an update only the setting is kept; the groups and the tab are left alone.
    if (context_.Project.Updating) return;
    AdjustTrySuit();
    decisionState_.AcceptDataStale = true;
    DecisionTabChange();
}

// Copies the stored type and suit into both tabs' groups under the guard, then re-enables the suit
// groups to match.
void TMain::AdjustTrySuit() {
    const TProjectSettings& settings = context_.Project.Settings;
    {
        TUpdatingGuard updating(context_.Project);
        for (TRadioGroup* group : {GameTryRGInv, GameTryRGAcc})
            group->SetItemIndex(settings.GameTryType);
        for (TRadioGroup* group : {GameTrySuitINV, GameTrySuitAcc})
            group->SetItemIndex(spade - settings.GameTrySuit);
    }
    EnableRG();
}

void TMain::EnableRG() {
    const int type = context_.Project.Settings.GameTryType;
    // The suit groups are enabled only for long-suit or short-suit tries, and never in Advanced
    // Mode.
    const bool suit = (type == gtLongSuit || type == gtShortSuit) && !context_.Run.AdvancedMode;
    GameTrySuitINV->setEnabled(suit);
    GameTrySuitAcc->setEnabled(suit);
}

} // namespace rq
