// "Create deals" on the main window: the run is storage/deal_run.h; the window
// gives it the run state, the progress bar and the time and rate.
#include "analysis/deal_run.h"
#include "controls/radio_group.h"
#include "mainwindow/bar_progress.h"
#include "mainwindow/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStandardPaths>

#include <optional>

namespace rq {

void TMain::CreateDealsBtnClick() {
    if (RefusedWhileBusyOrPatternScreen()) return;
    TAppContext& c = context_;
    TStorageState& storage = c.Storage;
    const int count = c.Project.Settings.DealsToCreate;

    TBarProgress progress(*this);
    TDealRun run({c.Engine, c.Project, *storage.ProjectBoards, *storage.DBProject,
                  *storage.CurrentAdjustments, *this, progress, c.DDS});
    run.Dealer().TesterMode = c.Run.TesterMode;
    run.Dealer().UseShapeOptimization = c.Run.UseShapeOptimization;
    run.Dealer().DiagnosticsFolder =
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    run.FillRecord = c.GameStore ? &c.GameStore->FillRecord : nullptr;

    std::optional<TRun> busy;
    const TDealRunResult result = run.Execute(count, [&] {
        busy.emplace(*this, count);
        // Once the run starts: the accept choices come back with the decision
        // rows of the new boards. A run declined or refused leaves them alone.
        GameTryRGInv->setEnabled(false);
        AcceptWith->setEnabled(false);
        ClearAllGrids();
        TimePanel->hide();
        ResultLab->hide();
    });
    if (result.End == TDealRunEnd::NoDeals) DealNumber->setFocus();
    if (!busy) return;

    c.Run.DealsAvailable = result.End == TDealRunEnd::Completed ||
                           (result.OldBoardsKept && storage.ProjectBoards->GetCount() > 0);
    // The boards back from a stop lost their accept value with the grids: the
    // next Invite or Accept refresh computes it again.
    if (result.OldBoardsKept) decisionState_.DecisionRowsStale = true;
    busy.reset();
    // New boards: the Practice Hands tab starts again at the first.
    shownPracticeBoard_ = 0;
    c.Run.LastShownTab = -1;
    MainTabChange();
}

} // namespace rq
