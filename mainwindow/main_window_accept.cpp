// The Accept tab: accept thresholds against South's measure, the best accept
// value highlighted. The table is analysis/accept_table.h; the tab shows it.
#include "analysis/accept_table.h"
#include "analysis/accept_value.h"
#include "controls/form_theme.h"
#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "dialogs/qt_texts.h"
#include "mainwindow/main_window.h"
#include "resources/texts.h"

#include <QLabel>
#include <QStackedWidget>

namespace rq {
namespace {

// The highlight of the best accept text: yellow (0x00FFFF in blue, green, red
// order).
const QColor kHighlightColor(255, 255, 0);

} // namespace

// Builds the Accept tab's table from the project's boards and fills AcceptGrid with it. The
// table's row flagged by HighlightRow is painted yellow by AcceptGridGetCellFormat, so ShowAccept
// must run before the grid repaints. Both functions read the project's AcceptDataType: ShowAccept
// for the cell texts, the format callback for the number columns. TableDataChanged stores a new
// AcceptDataType from DataRG, then redraws through DecisionTabChange.
void TMain::ShowAccept() {
    TAppContext& c = context_;
    const TProjectSettings& settings = c.Project.Settings;
    const TDecisionChoices choices = DecisionChoices();
    // Only North or South as B declarer gets a table; any other seat shows the message and leaves
    // the grid unchanged.
    if (choices.BDeclarer != North && choices.BDeclarer != South) {
        ShowMessage(Tx(TextId::sb_bothdeclarersns));
        return;
    }
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    const std::string southColumn(GetInvFld(choices.GameTryType, choices.GameTrySuit, true));
    const TAcceptRanges ranges = SetLowHighPoints(boards, southColumn);
    const bool ltc = choices.GameTryType == gtLTC;
    const bool haveBoards = c.Run.BoardCount > 0;
    // With no boards, 0 is passed as the best value and no rows are loaded.
    const int best = haveBoards ? GetBestAccept(LoadAcceptRows(boards), ranges.LowTenths,
                                                ranges.HighTenths, ltc, c.Run.BoardCount)
                                : 0;
    TAcceptTable table(ranges, ltc, haveBoards, best);

    // AcceptHeading and FillAcceptGrid: the columns, then the threshold rows.
    TRodiziGrid* grid = AcceptGrid;
    const std::string point = decimalPoint();
    grid->SetColor(QtColor(c.Colors.ListColor));
    grid->SetColCount(table.ColumnCount());
    grid->SetRowCount(table.RowCount());
    grid->ClearCells(0);
    TitleLeft->setText(QStr(c.Engine.SeatNames[North]));
    TitleRight->setText(QStr(c.Engine.SeatNames[South] + " " + measureLabel(2)));
    const std::string gameTry = GameTryRGAcc->Item(GameTryRGAcc->ItemIndex()).toStdString();
    for (int col = 0; col < table.ColumnCount(); ++col)
        grid->SetCells(col, 0, QStr(table.ColumnTitle(col, gameTry, point)));
    // HighlightRow is set before the update below, so the format callback paints the new best row.
    HighlightRow = table.HighlightRow();
    DecisionStack->setCurrentWidget(AcceptPanel);

    // The threshold rows are filled only when there are boards and FirstBoardWithoutDD holds;
    // otherwise the grid keeps only its title row.
    if (haveBoards && boards.FirstBoardWithoutDD()) {
        for (const TAcceptSource& board : LoadAcceptSources(boards, southColumn))
            table.AddBoard(board);
        // Row 0 holds the column titles and column 0 the row titles, so both loops start at 1.
        for (int row = 1; row < table.RowCount(); ++row) {
            grid->SetCells(0, row, QStr(table.RowTitle(row, point)));
            for (int col = 1; col < table.ColumnCount(); ++col)
                grid->SetCells(col, row,
                               QStr(table.CellText(row, col, settings.AcceptDataType, point)));
        }
    }
    grid->MeasureColumns();
    grid->FitColumns({});
    // The North title spans the first two columns, plus 2 pixels.
    TitleLeft->setFixedWidth(grid->columnWidth(0) + grid->columnWidth(1) + 2);
    GameTryRGInv->setEnabled(!c.Run.AdvancedMode);
    grid->viewport()->update();
}

void TMain::AcceptGridGetCellFormat(int ACol, int ARow, TFormatOptions& format) {
    // The highlight is set before the title-row return, so row 0 is yellow too when HighlightRow
    // is 0.
    if (ARow == HighlightRow) format.BackgroundColor = kHighlightColor;
    if (ARow == 0) {
        format.HAlign = kAlignCentre; // the titles
        return;
    }
    format.HAlign = ACol == 0 ? kAlignCentre : kAlignBlockRight;
    // Column 1 is always a number; the other columns only when the data type is adTotalDeals.
    if (ACol == 1 || context_.Project.Settings.AcceptDataType == adTotalDeals)
        format.ContentKind = kContentNumber;
}

void TMain::TableDataChanged() {
    context_.Project.Settings.AcceptDataType = DataRG->ItemIndex();
    DecisionTabChange();
}

} // namespace rq
