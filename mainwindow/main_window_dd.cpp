// "Calculate DD" on the main window: the opening-lead analysis in the Leads
// mode (analysis/lead_analysis.h), the trick tables of the boards in the
// other modes (analysis/dd_batch.h), followed in the Bidding Decisions mode by
// the bidding-decision rows (analysis/decision_rows.h). A change of a
// contract box or of the vulnerability starts the same work again.
#include "analysis/dd_batch.h"
#include "analysis/lead_analysis.h"
#include "analysis/practice_numbering.h"
#include "controls/bid_box.h"
#include "controls/form_theme.h"
#include "controls/radio_group.h"
#include "mainwindow/bar_progress.h"
#include "mainwindow/enable_rules.h"
#include "mainwindow/main_window.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <optional>

namespace rq {

void TMain::AnalyzeBtnClick() {
    TAppContext& c = context_;
    if (RefusedWhileBusyOrPatternScreen()) return;
    const int mode = c.Project.Settings.MainMode;
    if (c.Run.BoardCount == 0) {
        // A contract box changed: the Compare Bids table names the new contracts.
        if (mode == BiddingDecisionsMode && DecisionTab->currentIndex() == 2) ShowCompareBids();
        return;
    }
    if (mode == LeadsMode && !c.Run.BoardsUseCards) {
        ShowMessage(Tx(TextId::sb_nopatterns));
        return;
    }
    SetButtonState(*AnalyzeBtn, false, c.Options.ColorNumber);
    TimePanel->hide();
    ResultLab->hide();
    AcceptWith->setEnabled(true);
    GameTryRGInv->setEnabled(true);
    switch (mode) {
    case LeadsMode:
        AnalyzeLeads();
        break;
    case BiddingDecisionsMode:
        AnalyzeBids();
        break;
    default:
        AnalyzePracticeDeals();
        break;
    }
}

void TMain::ContractBoxClick(int box) {
    TAppContext& c = context_;
    if (c.Run.Busy || c.Project.Updating) return;
    TBidBox& changed = *ContractBoxes[static_cast<std::size_t>(box)];
    const std::string& shown = c.Project.Settings.Contracts[static_cast<std::size_t>(box)];
    // One choice in the box tells it more than once, the later tellings after
    // the run the first one started: only a change counts, so that a stopped
    // run stays stopped and a completed one is not made again.
    if (changed.GetContract() == shown) return;
    if (c.Run.PatternScreenOpen) {
        // The change would start Calculate DD: the box is back on the
        // contract the tab shows before the refusal is told.
        {
            TUpdatingGuard updating(c.Project);
            changed.SetContract(shown);
        }
        IsPatternScreenOpen(c.Run, *this);
        return;
    }
    // Contract changes only count as project changes when the user makes them.
    CopyScreenToSettings();
    AnalyzeBtnClick();
}

void TMain::VulGroupClick() {
    TProjectSettings& settings = context_.Project.Settings;
    const TRunState& run = context_.Run;
    // The run goes on with the vulnerability it started with; the open
    // dialog's edit waits for the run a new one would start. The choice is
    // back before the refusal is told.
    if (run.Busy || (run.PatternScreenOpen && !context_.Project.Updating)) {
        VulButtons[settings.VulnerabilityIndex]->setChecked(true);
        CommandRefused(run, TGuardKind::BusyOrPatternScreen, *this);
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (VulButtons[i]->isChecked()) settings.VulnerabilityIndex = i;
    if (!context_.Project.Updating) AnalyzeBtnClick();
}

void TMain::AnalyzeLeads() {
    TAppContext& c = context_;
    TBarProgress progress(*this);
    TLeadAnalysis analysis(
        {*c.Storage.ProjectBoards, *c.Storage.DBProject, c.Project, c.DDS, *this, progress},
        leadContract());
    analysis.AnalyzeLeadsCallBack = [this](std::int32_t first, std::int32_t last) {
        AnalyzeLeadsCallBack(first, last);
    };
    std::optional<TRun> busy;
    const TLeadRunResult result = analysis.AnalyzeLeads([&] {
        busy.emplace(*this, c.Run.BoardCount);
        LeadsHeading();
    });
    busy.reset();
    if (result.End == TLeadRunEnd::Stopped)
        refreshAfterStoppedRun();
    else
        EnableUI();
}

void TMain::AnalyzeBids() {
    TAppContext& c = context_;
    if (BBox->Lev() < ABox->Lev() || (BBox->Lev() == ABox->Lev() && BBox->Trp() < ABox->Trp())) {
        ShowMessage(Tx(TextId::sb_lowcontract));
        EnableUI();
        return;
    }
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    std::optional<TRun> busy(std::in_place, *this, c.Run.BoardCount);
    const int n = boards.CountWithoutDD();
    const int vulnerability = c.Project.Settings.VulnerabilityIndex;
    // Every board takes the vulnerability chosen, also when all are solved:
    // scores and IMPs against par never mix two vulnerabilities.
    const bool solved =
        n > 0 ? solveBoardsWithoutDD(n, vulnerability) : resetVulnerability(vulnerability);
    if (n > 0 && solved) TricksTable.MarkNotBuilt();
    TDecisionState& state = decisionState_;
    state.KRPercentSeen = false;
    if (!solved) {
        busy.reset();
        refreshAfterStoppedRun();
        return;
    }
    SetAWValues();
    if (FillBiddingDecisions() == TDecisionRowsEnd::Stopped) {
        busy.reset();
        refreshAfterStoppedRun();
        return;
    }
    SetAWValues();
    // The percentiles rank the values the rows held before: after a first
    // build they are all zero, and one more rebuild ranks the real ones.
    c.Storage.DBProject->SetSetting("BD_created", std::to_string(boards.GetProjectId()), "new");
    if (!state.KRPercentSeen) {
        FillBiddingDecisions();
        SetAWValues();
    }
    ShowAWValue();
    busy.reset();
    EnableUI();
    DecisionTabChange();
}

void TMain::AnalyzePracticeDeals() {
    TAppContext& c = context_;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    const int n = boards.CountWithoutDD();
    if (n == 0) {
        EnableUI();
        return;
    }
    std::optional<TRun> busy(std::in_place, *this, n);
    // Each practice board is solved with its own vulnerability.
    const bool solved = solveBoardsWithoutDD(n, std::nullopt);
    busy.reset();
    if (!solved) {
        refreshAfterStoppedRun();
        return;
    }
    EnableUI();
    if (returnToShownPracticeBoard() || boards.ReloadBoard()) DisplayPracticeDeal();
    EnablePracticeButtons(false, false);
}

bool TMain::solveBoardsWithoutDD(int count, std::optional<int> vulnerabilityIndex) {
    TAppContext& c = context_;
    TProjectBoards& boards = *c.Storage.ProjectBoards;
    TBarProgress progress(*this);
    progress.Start(count, Tx(TextId::sb_ddresults));
    bool stopped = true;
    try {
        if (vulnerabilityIndex &&
            SetVulnerability(boards, 1, boards.GetCount(), *vulnerabilityIndex, c.DDS) > 0)
            c.Project.ProjectChanged = true;
        const TDDBatchResult result = CalcProjectDDTables(
            boards, c.DDS, *this, [&](int done) { PracticeDealsCallBack(done); });
        stopped = result.Stopped;
        // What the run stored is the project's: leaving it asks first.
        if (!stopped && result.BoardsSolved > 0) c.Project.ProjectChanged = true;
    } catch (const SqliteError& error) {
        ShowMessage(FormatText(Tx(TextId::sb_ddnotstored), {DatabaseTroubleText(error)}));
    }
    progress.Stop(!stopped, count);
    return !stopped;
}

bool TMain::resetVulnerability(int vulnerabilityIndex) {
    TProjectBoards& boards = *context_.Storage.ProjectBoards;
    try {
        if (SetVulnerability(boards, 1, boards.GetCount(), vulnerabilityIndex, context_.DDS) > 0)
            context_.Project.ProjectChanged = true;
    } catch (const SqliteError& error) {
        ShowMessage(FormatText(Tx(TextId::sb_ddnotstored), {DatabaseTroubleText(error)}));
        return false;
    }
    return true;
}

void TMain::PracticeDealsCallBack(int count) {
    TBarProgress(*this).Advance(count);
}

void TMain::refreshAfterStoppedRun() {
    context_.Run.LastShownTab = -1;
    MainTabChange();
}

} // namespace rq
