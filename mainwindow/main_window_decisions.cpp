// The Bidding Decisions tabs: the dispatcher over the five tabs, Made exactly,
// Made at least and Compare Bids (Invite and Accept have files of their own). The figures come from
// analysis/ (trick tables, compare bids, decision rows); the tabs only show them.
#include "analysis/compare_bids.h"
#include "analysis/decision_rows.h"
#include "analysis/trick_tables.h"
#include "controls/bid_box.h"
#include "controls/form_theme.h"
#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "dialogs/qt_texts.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/main_window.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"

#include <QLocale>
#include <QStackedWidget>
#include <QTabBar>

#include <array>

namespace rq {
namespace {

// Drives the Bidding Decisions tabs. DecisionTabChange is the entry point: it stores the chosen
// tab, rebuilds the decision rows when they are stale and the tab is Invite or Accept, and then
// dispatches to the tab's Show method. The tricks tabs draw a blank heading and then fill it with
// TricksTable cell texts. Compare Bids feeds each board's trick table into a TCompareBids.
// DecisionChoices collects the bid boxes and settings into one snapshot that the analysis classes
// receive. FillBiddingDecisions builds the rows and turns an SQLite error into a message.
constexpr int kTricksTableRows = 15;
// Column titles of the strains, clubs to no trump.
constexpr std::array<const char*, StrainCount> kStrainTitles = {"!c", "!d", "!h", "!s", "!n"};
// The highest code the Compare Bids tab takes from contract B's box: a
// redoubled contract (or none chosen) goes back to undoubled.
constexpr BidCode kLastDoubledContract = 73;

} // namespace

// The default QLocale's separator. It is passed to the analysis so that every figure uses the
// user's decimal point.
std::string TMain::decimalPoint() const {
    return QLocale().decimalPoint().toStdString();
}

// Contract codes and declarers come from the A and B bid boxes. Game-try type and suit pass
// through ValidGameTryType and ValidGameTrySuit first. SelectedAccept is the value chosen in the
// accept list, or the default that SetAWValues stored.
TDecisionChoices TMain::DecisionChoices() const {
    const TProjectSettings& settings = context_.Project.Settings;
    TDecisionChoices choices;
    choices.ABoxCode = ABox->ContractCode;
    choices.ADeclarer = ABox->Dcl();
    choices.BBoxCode = BBox->ContractCode;
    choices.BDeclarer = BBox->Dcl();
    choices.VulnerabilityIndex = settings.VulnerabilityIndex;
    choices.XIfDown2 = settings.XIfDown2;
    choices.GameTryType = ValidGameTryType(settings.GameTryType);
    choices.GameTrySuit = ValidGameTrySuit(settings.GameTrySuit);
    choices.AdvancedMode = context_.Run.AdvancedMode;
    choices.SelectedAccept = decisionState_.SelectedAccept;
    return choices;
}

TDecisionContracts TMain::GetGlobalTabVars() const {
    return rq::GetGlobalTabVars(DecisionChoices());
}

TDecisionRowsEnd TMain::FillBiddingDecisions() {
    TAppContext& c = context_;
    // Outside Bidding Decisions mode nothing is built and the result is NotBuilt.
    if (c.Project.Settings.MainMode != BiddingDecisionsMode) return TDecisionRowsEnd::NotBuilt;
    // A run cleared Escape when it started; outside one, an Escape pressed
    // long ago must not stop the rebuild.
    if (!c.Run.Busy) c.Run.Escaped = c.Run.EscapePressed = false;
    TStorageState& storage = c.Storage;
    // All the boards, adjustments and seat texts the rows need are handed over, together with the
    // window itself and the current choice snapshot.
    TDecisionRows rows({*storage.ProjectBoards, *storage.DBProject, c.Engine.DealtSeats,
                        c.Engine.DefinedSeats, *storage.CurrentAdjustments, *this,
                        c.Engine.SeatLetters, c.Engine.PassOutText},
                       DecisionChoices());
    try {
        return rows.FillBiddingDecisions(decisionState_);
    } catch (const SqliteError& error) {
        ShowMessage(FormatText(Tx(TextId::sb_decisionsnotstored), {DatabaseTroubleText(error)}));
        return TDecisionRowsEnd::Stopped;
    }
}

void TMain::DecisionTabChange() {
    TAppContext& c = context_;
    TProjectSettings& settings = c.Project.Settings;
    // Does nothing during a project update, outside Bidding Decisions mode or while a run is busy.
    if (c.Project.Updating || settings.MainMode != BiddingDecisionsMode || c.Run.Busy) return;
    int tab = DecisionTab->currentIndex();
    // In Advanced Mode the Accept tab is refused. A click that moves to it shows a message and
    // snaps back to the stored tab, while a project already stored on Accept is moved to Invite.
    if (c.Run.AdvancedMode && tab == dtAccept) {
        if (tab != settings.DecisionTabIndex) {
            ShowMessage(Tx(TextId::sb_noaccepttechmode));
            showTabOf(DecisionTab, settings.DecisionTabIndex);
            return;
        }
        // A project stored on the Accept tab opens on the Invite tab.
        tab = dtInvite;
        showTabOf(DecisionTab, tab);
    }
    settings.DecisionTabIndex = tab;
    TDecisionState& state = decisionState_;
    // Only Invite and Accept use the decision rows, and they are the tabs from dtInvite on. The
    // first SetAWValues call sets the default SelectedAccept that DecisionChoices puts into the
    // rebuild.
    if ((state.DecisionRowsStale || state.AcceptDataStale) && tab >= dtInvite) {
        // The rows just rebuilt give the ranges of the accept value.
        SetAWValues();
        FillBiddingDecisions();
        SetAWValues();
        ShowAWValue();
    }
    switch (tab) {
    case dtExactly:
        ShowExactly();
        break;
    case dtAtLeast:
        ShowAtLeast();
        break;
    case dtCompare:
        ShowCompareBids();
        break;
    case dtInvite:
        ShowInvite();
        break;
    // Any other index reaches here, and that means Accept.
    default:
        ShowAccept();
        break;
    }
    // Cleared only after the tab is drawn, so a redraw that an early return skips leaves the flag
    // set for next time.
    state.AcceptDataStale = false;
}

// ---- Made exactly and Made at least ----------------------------------------

void TMain::ShowExactly() {
    DecisionStack->setCurrentWidget(ExactlyPanel);
    LeftTabs(true, DeclarerGroupExact, ExactlyGrid);
    // The declarer choice is saved after drawing, so the stored index always matches what the grid
    // shows.
    context_.Project.Settings.WhoMadeExactly = DeclarerGroupExact->ItemIndex();
}

void TMain::ShowAtLeast() {
    DecisionStack->setCurrentWidget(AtleastPanel);
    LeftTabs(false, DeclarerGroupAtLeast, AtLeastGrid);
    context_.Project.Settings.WhoMadeAtLeast = DeclarerGroupAtLeast->ItemIndex();
}

// Every figure cell is first set to a space. If LeftTabs stops early (no table, no boards), the
// grid shows blank cells instead of the previous figures.
void TMain::ExactlyAtLeastHeading(TRodiziGrid* grid) {
    grid->SetColor(QtColor(context_.Colors.ListColor));
    grid->SetRowCount(kTricksTableRows);
    grid->SetCells(0, 0, QTx(TextId::sb_tricksdeclarer));
    for (int strain = club; strain <= NT; ++strain)
        grid->SetCells(strain + 1, 0, kStrainTitles[static_cast<std::size_t>(strain)]);
    for (int tricks = 0; tricks <= 13; ++tricks) {
        grid->SetCells(0, tricks + 1, QString::number(tricks));
        for (int col = 1; col <= StrainCount; ++col)
            grid->SetCells(col, tricks + 1, QStringLiteral(" "));
    }
    grid->MeasureColumns();
    grid->FitColumns({});
}

void TMain::FillTricksMade() {
    // Reloads the trick tables from the project boards each time a tricks tab is shown.
    TricksTable.Fill(LoadTrickTables(*context_.Storage.ProjectBoards));
}

void TMain::LeftTabs(bool exact, TRadioGroup* group, TRodiziGrid* grid) {
    ExactlyAtLeastHeading(grid);
    FillTricksMade();
    const int boards = context_.Run.BoardCount;
    // With no built table or zero boards, the blank heading is all that shows.
    if (!TricksTable.Built() || boards == 0) return;
    const int declarers = group->ItemIndex();
    const std::string point = decimalPoint();
    // `exact` selects Made exactly or Made at least texts. The declarer group's index is passed as
    // it stands, and each strain s with t tricks goes to column s + 1, row t + 1.
    for (int strain = club; strain <= NT; ++strain)
        for (int tricks = 0; tricks <= 13; ++tricks)
            grid->SetCells(
                strain + 1, tricks + 1,
                QStr(TricksTable.CellText(exact, declarers, strain, tricks, boards, point)));
    grid->MeasureColumns();
    grid->FitColumns({});
}

void TMain::ExactlyGridGetCellFormat(int ACol, int ARow, TFormatOptions& format) {
    (void)ACol;
    (void)ARow;
    // Every cell, titles included, is centred.
    format.HAlign = kAlignCentre;
}

// ---- Compare Bids ----------------------------------------------------------

void TMain::CompareHeading() {
    // This TCompareBids is used only for the titles. Columns 0 to 3 take fixed texts, and columns
    // 4 and 5 take the two "versus" titles that depend on the contracts.
    TAppContext& c = context_;
    const TDecisionContracts contracts = GetGlobalTabVars();
    const TCompareBids compare(contracts, c.Project.Settings.VulnerabilityIndex);
    TRodiziGrid* grid = CompareGrid;
    grid->ClearCells(0);
    grid->SetColor(QtColor(c.Colors.ListColor));
    grid->SetRowCount(1 + CompareRowCount);
    const std::array<TextId, 4> titles = {TextId::mw_cb_contract, TextId::mw_cb_pctmade,
                                          TextId::mw_cb_avgtricks, TextId::sb_nsavgscore};
    for (std::size_t col = 0; col < titles.size(); ++col)
        grid->SetCells(static_cast<int>(col), 0, QTx(titles[col]));
    const auto versus = compare.VersusTitles(c.Engine.SeatLetters, c.Engine.PassOutText);
    grid->SetCells(4, 0, QStr(versus[0]));
    grid->SetCells(5, 0, QStr(versus[1]));
    const auto rows = compare.RowTitles(c.Engine.SeatLetters, c.Engine.PassOutText);
    for (int row = 0; row < CompareRowCount; ++row)
        grid->SetCells(0, row + 1, QStr(rows[static_cast<std::size_t>(row)]));
}

void TMain::ShowCompareBids() {
    TAppContext& c = context_;
    // A contract B code above kLastDoubledContract is set back to undoubled under the updating
    // guard. CopyScreenToSettings then stores that choice.
    if (BBox->ContractCode > kLastDoubledContract) {
        TUpdatingGuard updating(c.Project);
        BBox->SetDbl(0);
        CopyScreenToSettings();
    }
    DecisionStack->setCurrentWidget(ComparePanel);
    // The heading is drawn and fitted before any figures. With zero boards or no trick tables,
    // only the titles show.
    CompareHeading();
    CompareGrid->MeasureColumns();
    CompareGrid->FitColumns({});
    const int boards = c.Run.BoardCount;
    if (boards == 0) return;
    // A second TCompareBids gathers every board's trick table, then gives each row's figures in
    // the user's decimal point.
    TCompareBids compare(GetGlobalTabVars(), c.Project.Settings.VulnerabilityIndex);
    const std::vector<std::string> tables = LoadTrickTables(*c.Storage.ProjectBoards);
    if (tables.empty()) return;
    for (const std::string& table : tables)
        compare.AddBoard(table);
    const std::string point = decimalPoint();
    for (int row = 0; row < CompareRowCount; ++row) {
        const auto figures = compare.Figures(row, boards, point);
        for (int col = 0; col < CompareFigureCount; ++col)
            CompareGrid->SetCells(col + 1, row + 1, QStr(figures[static_cast<std::size_t>(col)]));
    }
    CompareGrid->MeasureColumns();
    CompareGrid->FitColumns({});
}

void TMain::CompareGridGetCellFormat(int ACol, int ARow, TFormatOptions& format) {
    // Only figure cells are right-aligned as a block; the title row and the row titles keep the
    // grid's default alignment.
    if (ACol > 0 && ARow > 0) format.HAlign = kAlignBlockRight;
}

} // namespace rq
