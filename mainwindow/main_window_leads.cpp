// The Leads tab: for each group of touching cards in South's hand, how the
// lead fares against the lead contract over the project's boards. The
// numbers come from TLeadStats over the stored lead items.
#include "analysis/lead_analysis.h"
#include "controls/bid_box.h"
#include "controls/rodizi_grid.h"
#include "mainwindow/main_window.h"
#include "projects/hand_panel.h"

#include <QLocale>

#include <cstdint>
#include <limits>

namespace rq {

namespace {

constexpr int kDownColumn = 1;
// The rows of a South without groups (on patterns): the heading and 13 empty rows.
constexpr int kRowsWithoutGroups = 14;

// "%5.2f" in the user's locale.
QString numberCell(double value) {
    return QLocale().toString(value, 'f', 2).rightJustified(5);
}

} // namespace

TLeadContract TMain::leadContract() const {
    return {LeadBox->ContractCode, LeadBox->Dcl(),
            static_cast<TVul>(context_.Project.Settings.VulnerabilityIndex)};
}

void TMain::LeadsHeading() {
    TAppContext& c = context_;
    // South's cards in force: an edit of the open dialog waits for its OK.
    const TSeat south = handPanel_->SeatInForce(South);
    LeadGrid->ClearCells(0);
    if (south.UsePatterns)
        leadStats_.ClearGroups();
    else
        leadStats_.LeadsHeading(south.SuitCards, c.Engine.Language);
    const TLeadContract contract = leadContract();
    leadStats_.SetContract(contract.Contract,
                           IsVulnerable(contract.Vulnerability, contract.Declarer));

    const int groups = leadStats_.GroupCount();
    const int rows = groups > 0 ? groups + 1 : kRowsWithoutGroups;
    LeadGrid->SetRowCount(rows);
    for (int i = 0; i < groups; ++i)
        LeadGrid->SetCells(0, i + 1, QString::fromStdString(leadStats_.LeadNames()[i]));
    // As high as the title and the rows with nothing below the last row.
    LeadGrid->setFixedHeight(rows * LeadGrid->DefaultRowHeight() + 2 * LeadGrid->frameWidth());
    LeadGrid->MeasureColumns();
    LeadGrid->FitColumns();
    LeadGrid->viewport()->update();
}

void TMain::AnalyzeLeadsCallBack(std::int32_t first, std::int32_t last) {
    LoadLeadRows(*context_.Storage.ProjectBoards, first, last, leadStats_);
    showLeadNumbers();
    LeadGrid->repaint();
}

void TMain::showLeadNumbers() {
    const int groups = leadStats_.GroupCount();
    for (int i = 0; i < groups; ++i) {
        // The rows may have been sorted: a group's row is found by its name.
        const QString name = QString::fromStdString(leadStats_.LeadNames()[i]);
        int row = 1;
        for (int r = 1; r <= groups; ++r)
            if (LeadGrid->Cells(0, r) == name) {
                row = r;
                break;
            }
        const TLeadNumbers numbers = leadStats_.Numbers(i);
        LeadGrid->SetCells(1, row, numberCell(numbers.Down));
        LeadGrid->SetCells(2, row, numberCell(numbers.Tricks));
        LeadGrid->SetCells(3, row, numberCell(numbers.Best));
        LeadGrid->SetCells(4, row, numberCell(numbers.Imps));
    }
    LeadGrid->MeasureColumns();
    // The leads that beat the contract most often come first: the click below
    // turns the order of a column already sorted, and keeps it on another.
    LeadGrid->SortAscending = LeadGrid->FormatOptions.LastSortColumn == kDownColumn;
    LeadGridHeaderClick(kDownColumn);
}

void TMain::LeadTabChange() {
    TAppContext& c = context_;
    LeadsHeading();
    if (c.Run.BoardCount <= 0 || !c.Run.BoardsUseCards || leadStats_.GroupCount() == 0) return;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    const std::string& strain = StrainLetterTable[ContractStrain(LeadBox->ContractCode)];
    if (boards.CountWithoutLeads() != 0 ||
        c.Storage.DBProject->GetSetting("ddleads", std::to_string(boards.GetProjectId()), "xx") !=
            strain)
        return;
    AnalyzeLeadsCallBack(std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
}

void TMain::LeadGridGetCellFormat(int ACol, int ARow, TFormatOptions& format) {
    if (ARow == 0) {
        format.HAlign = kAlignCentre;
        return;
    }
    format.Font.setBold(false);
    format.Font.setItalic(false);
    format.Percent = ACol == 1 || ACol == 3;
    format.HAlign = ACol == 0 ? kAlignBlockLeft : kAlignBlockRight;
}

void TMain::LeadGridHeaderClick(int ACol) {
    if (ACol == 0) return;
    LeadGrid->SortKind = kSortNumeric;
    LeadGrid->FormatOptions.ArrowColumn = ACol;
    LeadGrid->ToggleSortColumn(ACol, -1, 0);
    LeadGrid->viewport()->update();
}

} // namespace rq
