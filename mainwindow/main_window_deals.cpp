// "Create deals" on the main window: the run is storage/deal_run.h; the window
// gives it the run state, the progress bar and the time and rate.
#include "engine/run_progress.h"
#include "mainwindow/main_window.h"
#include "storage/deal_run.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardPaths>

#include <optional>

namespace rq {
namespace {

// The run's progress on the window's deal bar.
class DealBarProgress : public TRunProgress {
public:
    explicit DealBarProgress(TMain& window) : window_(window) {}

    void Start(std::int64_t count, const std::string& caption) override {
        window_.SetProgressBar(window_.PBarCreate, true, false, count, window_.CreateLabel,
                               QString::fromStdString(caption));
    }
    void Position(std::int64_t position) override {
        window_.PBarCreate->setValue(static_cast<int>(position));
    }
    void Stop(bool timing, std::int64_t count) override {
        window_.SetProgressBar(window_.PBarCreate, false, timing, count, window_.CreateLabel, {});
    }

private:
    TMain& window_;
};

} // namespace

void TMain::CreateDealsBtnClick() {
    if (RefusedWhileBusy()) return;
    TAppContext& c = context_;
    TStorageState& storage = c.Storage;
    const int count = c.Project.Settings.DealsToCreate;

    DealBarProgress progress(*this);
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
        ClearAllGrids();
        TimePanel->hide();
    });
    if (result.End == TDealRunEnd::NoDeals) DealNumber->setFocus();
    if (!busy) return;

    c.Run.DealsAvailable = result.End == TDealRunEnd::Completed ||
                           (result.OldBoardsKept && storage.ProjectBoards->GetCount() > 0);
    busy.reset();
    c.Run.LastShownTab = -1;
    MainTabChange();
}

} // namespace rq
