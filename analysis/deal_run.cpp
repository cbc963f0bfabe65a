#include "analysis/deal_run.h"

#include "analysis/hand_facts.h"
#include "analysis/practice_numbering.h"
#include "engine/date_text.h"
#include "engine/deal_seed.h"
#include "engine/deal_text.h"
#include "engine/engine_state.h"
#include "engine/prerun_checks.h"
#include "engine/run_progress.h"
#include "engine/user_port.h"
#include "files/fill_record.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/sqlite_error.h"

#include <algorithm>
#include <string>

namespace rq {

namespace {

constexpr int LeadsMode = 0;
constexpr int PracticeMode = 2;

std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TDealRun::TDealRun(const TDealRunContext& context)
    : Clock(steadyMilliseconds), Now([] { return std::chrono::system_clock::now(); }),
      context_(context), dealer_(context.Engine) {}

TDealSearch TDealRun::DealUntilMatch(std::int64_t maxAttempts) {
    return dealer_.DealUntilMatch(maxAttempts);
}

TDealRunResult TDealRun::Execute(int dealsToCreate, const std::function<void()>& started) {
    if (dealsToCreate <= 0) {
        context_.Port.ShowMessage(Tx(TextId::sb_atleast1));
        return {TDealRunEnd::NoDeals, 0, true};
    }
    if (!CheckHandDefinitions()) return {TDealRunEnd::ChecksFailed, 0, true};
    if (started) started();

    const TProjectSettings& settings = context_.Project.Settings;
    context_.Engine.DealSeed = RunSeed(settings.TestMode, Now());
    const TDealRunResult result = CreateDeals(dealsToCreate);
    if (settings.MainMode == PracticeMode && !result.OldBoardsKept) {
        try {
            RenumberBoards(context_.Boards, settings.CreateSettings, context_.Solver);
        } catch (const SqliteError& error) {
            context_.Port.ShowMessage(FormatText(Tx(TextId::sb_renumberfailed), {error.what()}));
        }
    }
    return result;
}

bool TDealRun::CheckHandDefinitions() {
    TEngineState& engine = context_.Engine;
    UserPort& port = context_.Port;
    for (int seat = North; seat <= West; ++seat)
        if (!CheckHandDefinition(engine, seat, true, port)) return false;
    if (context_.Project.Settings.MainMode == LeadsMode && engine.DefinedSeats[South].UsePatterns) {
        port.ShowMessage(Tx(TextId::sb_nopatterns));
        return false;
    }
    return CheckSuitCardCounts(engine, port) && CheckDuplicateCards(engine, port) &&
           CheckRequiredCardConflicts(engine, port) &&
           dealer_.PrepareDealing(context_.Adjustments, port);
}

TDealRunResult TDealRun::CreateDeals(int count) {
    TProjectState& project = context_.Project;
    const bool wasChanged = project.ProjectChanged;
    const int wasCreatedMode = project.Settings.BoardsCreatedMode;
    project.ProjectChanged = true;
    project.Settings.BoardsCreatedMode = project.Settings.MainMode;

    context_.Progress.Start(count, Tx(TextId::sb_creatingdeals));
    TDealRunResult result;
    try {
        result = dealAllBoards(count);
    } catch (const SqliteError& error) {
        result = {TDealRunEnd::Failed, 0, true};
        context_.Port.ShowMessage(FormatText(Tx(TextId::sb_dealsnotstored), {error.what()}));
    }
    if (result.OldBoardsKept) {
        project.ProjectChanged = wasChanged;
        project.Settings.BoardsCreatedMode = wasCreatedMode;
        context_.Boards.LoadBoardList();
    }
    context_.Progress.Stop(result.End == TDealRunEnd::Completed, count);
    return result;
}

void TDealRun::writeSettings() {
    TDBProject& project = context_.DBProject;
    const std::string key = std::to_string(context_.Boards.GetProjectId());
    project.SetSetting("usecards", key,
                       context_.Engine.DefinedSeats[South].UsePatterns ? "false" : "true");
    project.SetSetting("ddleads", key, "new");
    project.SetSetting("BD_created", key, "new");
}

TDealRunResult TDealRun::dealAllBoards(int count) {
    TBoardData& board = context_.Boards.NewBoard();
    board.date = LocalDateText(Now());
    board.boardnumber = 1;
    board.dealer = SeatLetterTable[North];
    board.vulnerability = VulTextTable[None];
    if (FillRecord != nullptr) FillRecord->DealerSeat = North;

    // The former boards go inside the run's transaction: until the first new
    // board is stored, a stop can still give them back.
    TBoardBatch batch(context_.Boards);
    writeSettings();
    context_.Boards.DeleteAllBoards();

    const int step = std::max(1, count / 100);
    lastTurn_ = Clock();
    TDealRunResult result;
    for (int index = 1; index <= count; ++index) {
        if (!newCardsDealt(index, board)) {
            result.End = TDealRunEnd::Stopped;
            break;
        }
        result.BoardsMade = index;
        if (index % step == 0) context_.Progress.Position(index);
        // Boards found at once never reach the turn every 500 tries.
        if (index < count && Clock() - lastTurn_ >= MillisecondsPerTurn && turnEscaped()) {
            result.End = TDealRunEnd::Stopped;
            break;
        }
    }
    if (result.BoardsMade == 0) {
        batch.Cancel();
        result.OldBoardsKept = true;
        return result;
    }
    batch.Commit();
    return result;
}

bool TDealRun::turnEscaped() {
    context_.Port.ProcessEvents();
    lastTurn_ = Clock();
    if (!context_.Port.EscapePressed()) return false;
    context_.Port.ShowMessage(Tx(TextId::sb_escaped));
    return true;
}

bool TDealRun::newCardsDealt(int index, TBoardData& board) {
    std::int64_t tries = 0;
    std::int64_t millions = 1;
    for (;;) {
        const TDealSearch search = DealUntilMatch(TriesPerTurn - tries % TriesPerTurn);
        tries += search.Attempts;
        if (tries % TriesPerTurn == 0 && turnEscaped()) return false;
        // Asked before the match is looked at; a No ends the run even when
        // this very try matched.
        if (tries >= millions * TriesPerQuestion) {
            const std::string question =
                FormatText(Tx(TextId::sb_maxed), {std::to_string(millions)});
            if (!context_.Port.AskYesNo(question)) return false;
            ++millions;
        }
        if (search.Matched) break;
    }
    TEngineState& engine = context_.Engine;
    board.sequenceid = index;
    board.deal = DealToPBN(North, engine.DealtSeats);
    MakeHandFacts(engine.DealtSeats, context_.Adjustments, board);
    context_.Boards.InsertBoard();
    return true;
}

} // namespace rq
