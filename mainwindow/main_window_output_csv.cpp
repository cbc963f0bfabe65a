// "Save output to CSV": the statistics tabs, each filled by its own refresh,
// written as one CSV file.
#include "analysis/statistics_csv.h"
#include "controls/bid_box.h"
#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "dialogs/qt_texts.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

namespace rq {
namespace {

// Row 0 of the grid becomes Titles and each later row becomes one entry of Rows, read column by
// column. A grid holding only its title row gives an empty Rows.
TGridCells gridCells(const TRodiziGrid& grid) {
    TGridCells cells;
    for (int col = 0; col < grid.ColCount(); ++col)
        cells.Titles.push_back(grid.Cells(col, 0).toStdString());
    for (int row = 1; row < grid.RowCount(); ++row) {
        std::vector<std::string>& line = cells.Rows.emplace_back();
        for (int col = 0; col < grid.ColCount(); ++col)
            line.push_back(grid.Cells(col, row).toStdString());
    }
    return cells;
}

} // namespace

// The file is chosen before any tab is touched, so Cancel leaves the tabs as they were. In Leads
// mode only LeadGrid is written. Otherwise AddDecisionsCsv drives the Bidding Decisions tabs
// through each choice it needs, and the user's choices are put back afterwards.
void TMain::SaveOutputtoCSVClick() {
    if (RefusedWhileBusy() || !OutputToCSV->isEnabled()) return;
    TAppContext& c = context_;
    const std::optional<std::filesystem::path> file =
        chooseOutputFile("Output", ".csv", QStringLiteral("Spreadsheet Files (*.csv)"));
    if (!file) return;

    // The engine's one-character list separator becomes the CSV separator string.
    TStatisticsCsv csv(std::string(1, c.Engine.ListSeparator), c.Engine.Language);
    if (c.Project.Settings.MainMode == LeadsMode) {
        AddLeadsCsv(csv, gridCells(*LeadGrid));
    } else {
        TDecisionsCsvFacts facts;
        facts.Deals = DealNumber->text().toStdString();
        const int vul = c.Project.Settings.VulnerabilityIndex;
        // An index outside VulButtons leaves Vulnerability at its default.
        if (vul >= 0 && vul < static_cast<int>(VulButtons.size()))
            facts.Vulnerability = VulButtons[static_cast<std::size_t>(vul)]->text().toStdString();
        facts.MadeCaptions = {Tx(TextId::sb_madeexactly), Tx(TextId::sb_madeatleast)};
        for (std::size_t seat = 0; seat < facts.SeatNames.size(); ++seat)
            facts.SeatNames[seat] = c.Engine.SeatNames[seat];
        for (int choice = 0; choice < 4; ++choice)
            facts.DataChoices[static_cast<std::size_t>(choice)] =
                DataRG->Item(choice).toStdString();
        // The invite and accept parts are included in advanced mode, or when B's declarer is North
        // or South.
        facts.WithInviteAccept = c.Run.AdvancedMode || BBox->Dcl() == North || BBox->Dcl() == South;

        // The Bidding Decisions tabs of this window: each grid is taken after its
        // tab has been refreshed for the choice wanted.
        class WindowDecisionTabs : public TDecisionTabsSource {
        public:
            explicit WindowDecisionTabs(TMain& window) : w_(window) {}
            // The declarer is set on the tab's radio group before the refresh, so the grid holds
            // that declarer's results. Any tab other than dtExactly uses the At least group and
            // grid.
            TGridCells MadeGrid(int tab, int declarer) override {
                TRadioGroup* group =
                    tab == dtExactly ? w_.DeclarerGroupExact : w_.DeclarerGroupAtLeast;
                group->SetItemIndex(declarer);
                return refreshed(tab, tab == dtExactly ? w_.ExactlyGrid : w_.AtLeastGrid);
            }
            TGridCells CompareGrid() override { return refreshed(dtCompare, w_.CompareGrid); }
            TGridCells InviteGrid() override { return refreshed(dtInvite, w_.InviteGrid); }
            std::string InviteResult() override { return w_.ResultLab->text().toStdString(); }
            // The accept grid follows the data choice. TableDataChanged refills it, rather than
            // DecisionTabChange.
            TGridCells AcceptGrid(int choice) override {
                w_.DataRG->SetItemIndex(choice);
                w_.showTabOf(w_.DecisionTab, dtAccept);
                w_.TableDataChanged();
                return gridCells(*w_.AcceptGrid);
            }

        private:
            // The tab is shown first and DecisionTabChange then fills its grid, so the copy holds
            // fresh cells rather than those of the last choice.
            TGridCells refreshed(int tab, const TRodiziGrid* grid) {
                w_.showTabOf(w_.DecisionTab, tab);
                w_.DecisionTabChange();
                return gridCells(*grid);
            }
            TMain& w_;
        };

        // The choices the tabs show now come back afterwards.
        const int tab = DecisionTab->currentIndex();
        // These choices are saved before AddDecisionsCsv changes them, so they can be put back.
        const int exact = DeclarerGroupExact->ItemIndex();
        const int atLeast = DeclarerGroupAtLeast->ItemIndex();
        const int data = DataRG->ItemIndex();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        WindowDecisionTabs tabs(*this);
        AddDecisionsCsv(csv, facts, tabs);
        // The groups and the data choice are restored before the tab is shown again, so the final
        // DecisionTabChange refills the tab with the user's own choices. AcceptDataType is also
        // kept in step with the data choice.
        DeclarerGroupExact->SetItemIndex(exact);
        DeclarerGroupAtLeast->SetItemIndex(atLeast);
        DataRG->SetItemIndex(data);
        c.Project.Settings.AcceptDataType = data;
        showTabOf(DecisionTab, tab);
        DecisionTabChange();
        QApplication::restoreOverrideCursor();
    }
    // "Done." shows only when the file was written.
    if (WriteStatisticsCsv(csv.Lines(), *file, *this)) ShowMessage(Tx(TextId::sb_dbm_done));
}

} // namespace rq
