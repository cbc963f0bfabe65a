/*
 * Runs one deal-creation job: it checks the hand definitions, gets consent to replace the boards,
 * seeds the dealer, then deals on a worker thread while the window thread stores the boards. The
 * threads meet through a TBoardHandoff: the worker searches for a matching deal, fills a free
 * record and publishes it. storeBoards appends each filled record inside one TBoardAppender
 * transaction, releases it, moves the progress and polls for Escape. The old boards are deleted in
 * the same transaction, so a run that stores no board cancels it and restores the project flags.
 */
#include "analysis/deal_run.h"

#include "analysis/board_handoff.h"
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
#include "storage/board_appender.h"
#include "storage/boards_at_stake.h"
#include "storage/database_trouble.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/sqlite_error.h"

#include <algorithm>
#include <exception>
#include <string>
#include <thread>
#include <utility>

namespace rq {

namespace {

// A monotonic clock, so turn timing does not follow changes to the wall clock.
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
        // No board is made and the old boards stay.
        return {TDealRunEnd::NoDeals, 0, true};
    }
    if (!CheckHandDefinitions()) return {TDealRunEnd::ChecksFailed, 0, true};
    if (!AgreeToDeleteBoards(context_.Project, context_.Boards, context_.Port,
                             TBoardsDeletion::CreateDeals))
        return {TDealRunEnd::Declined, 0, true};
    dealer_.WriteTesterFiles(context_.Port);
    if (started) started();

    const TProjectSettings& settings = context_.Project.Settings;
    // The seed depends on the test-mode setting and the current time.
    context_.Engine.DealSeed = RunSeed(settings.TestMode, Now());
    const TDealRunResult result = CreateDeals(dealsToCreate);
    // Renumbering runs only when new boards replaced the old ones; a database error there is shown
    // rather than passed on, and the committed boards stay.
    if (settings.MainMode == PracticeHandsMode && !result.OldBoardsKept) {
        try {
            RenumberBoards(context_.Boards, settings.CreateSettings, context_.Solver);
        } catch (const SqliteError& error) {
            context_.Port.ShowMessage(
                FormatText(Tx(TextId::sb_renumberfailed), {DatabaseTroubleText(error)}));
        }
    }
    return result;
}

bool TDealRun::CheckHandDefinitions() {
    TEngineState& engine = context_.Engine;
    UserPort& port = context_.Port;
    // South leads in the Leads mode and must hold fixed cards.
    const bool leads = context_.Project.Settings.MainMode == LeadsMode;
    for (int seat = North; seat <= West; ++seat)
        if (!CheckHandDefinition(engine, seat, true, port, !(leads && seat == South))) return false;
    if (leads && engine.DefinedSeats[South].UsePatterns) {
        port.ShowMessage(Tx(TextId::sb_nopatterns));
        return false;
    }
    // The checks run in order and stop at the first failure, so PrepareDealing is reached only
    // when every earlier check passed.
    return CheckSuitCardCounts(engine, port) && CheckDuplicateCards(engine, port) &&
           CheckRequiredCardConflicts(engine, port) &&
           dealer_.PrepareDealing(context_.Adjustments, port);
}

TDealRunResult TDealRun::CreateDeals(int count) {
    TProjectState& project = context_.Project;
    // The three project flags are saved before they are set, so a run that keeps the old boards
    // can put them back.
    const bool wasChanged = project.ProjectChanged;
    const int wasCreatedMode = project.Settings.BoardsCreatedMode;
    const bool wasFresh = project.FreshSampleDeals;
    project.ProjectChanged = true;
    project.Settings.BoardsCreatedMode = project.Settings.MainMode;
    project.FreshSampleDeals = true;

    context_.Progress.Start(count, Tx(TextId::sb_creatingdeals));
    TDealRunResult result;
    try {
        // A database error from dealing or storing ends the run as Failed with the old boards
        // kept, and is shown to the user.
        result = dealAllBoards(count);
    } catch (const SqliteError& error) {
        result = {TDealRunEnd::Failed, 0, true};
        context_.Port.ShowMessage(
            FormatText(Tx(TextId::sb_dealsnotstored), {DatabaseTroubleText(error)}));
    }
    if (result.OldBoardsKept) {
        project.ProjectChanged = wasChanged;
        project.Settings.BoardsCreatedMode = wasCreatedMode;
        project.FreshSampleDeals = wasFresh;
        // The board list is reloaded to show the boards that remain.
        context_.Boards.LoadBoardList();
    }
    context_.Progress.Stop(result.End == TDealRunEnd::Completed, count);
    return result;
}

void TDealRun::writeSettings() {
    TDBProject& project = context_.DBProject;
    const std::string key = std::to_string(context_.Boards.GetProjectId());
    // usecards is the opposite of South using patterns.
    project.SetSetting("usecards", key,
                       context_.Engine.DefinedSeats[South].UsePatterns ? "false" : "true");
    project.SetSetting("ddleads", key, "new");
    project.SetSetting("BD_created", key, "new");
}

namespace {

// The dealing thread of one run. However the run ends (a stop, a failure on
// either side), the thread is told to stop and joined before the hand-off
// and the boards it fills go away.
class TDealingThread {
public:
    TDealingThread(TBoardHandoff& handoff, std::function<void()> work)
        : handoff_(handoff), thread_(std::move(work)) {}
    ~TDealingThread() { Join(); }
    TDealingThread(const TDealingThread&) = delete;
    TDealingThread& operator=(const TDealingThread&) = delete;

    void Join() {
        if (!thread_.joinable()) return;
        handoff_.RequestStop();
        thread_.join();
    }

private:
    TBoardHandoff& handoff_;
    std::thread thread_;
};

// The dealer deals on a copy of the engine state while its thread runs (the
// window may read the state meanwhile); the last deal and the seed come back.
class TDealingState {
public:
    TDealingState(TDealer& dealer, TEngineState& engine, TEngineState& copy)
        : dealer_(dealer), engine_(engine), copy_(copy) {
        copy_ = engine_;
        dealer_.UseState(copy_);
    }
    ~TDealingState() {
        engine_.DealtSeats = copy_.DealtSeats;
        engine_.DealSeed = copy_.DealSeed;
        dealer_.UseState(engine_);
    }
    TDealingState(const TDealingState&) = delete;
    TDealingState& operator=(const TDealingState&) = delete;

private:
    TDealer& dealer_;
    TEngineState& engine_;
    TEngineState& copy_;
};

} // namespace

TDealRunResult TDealRun::dealAllBoards(int count) {
    // The template record gets its defaults (today's date, board 1, North dealer, no
    // vulnerability) and is given to the handoff below.
    TBoardData& blank = context_.Boards.NewBoard();
    blank.date = LocalDateText(Now());
    blank.boardnumber = 1;
    blank.dealer = SeatLetterTable[North];
    blank.vulnerability = VulTextTable[None];
    if (FillRecord != nullptr) FillRecord->DealerSeat = North;

    // The former boards go inside the run's transaction: until the first new
    // board is stored, a stop can still give them back.
    TBoardAppender appender(context_.Boards);
    writeSettings();
    context_.Boards.DeleteAllBoards();

    // The window could change the adjustments while the dealer reads them.
    dealingAdjustments_ = context_.Adjustments;
    TDealRunResult result;
    {
        TDealingState state(dealer_, context_.Engine, dealingState_);
        // The capacity is at least 1, so the handoff can hold a board even when QueueCapacity is
        // 0.
        TBoardHandoff handoff(std::max<std::size_t>(QueueCapacity, 1), blank);
        // Declared after the handoff and the state, so it is destroyed first: the thread is
        // stopped and joined before they go away.
        TDealingThread dealing(handoff, [this, count, &handoff] { dealBoards(count, handoff); });
        // Progress moves about a hundred times per run; for example, a count of 250 gives a step
        // of 2, and below 100 every board moves it.
        const int step = std::max(1, count / 100);
        storeBoards(count, handoff, appender, result, step);
        // Joining before the error check means the worker has finished and has reported any
        // exception.
        dealing.Join();
        if (std::exception_ptr error = handoff.Error()) std::rethrow_exception(error);
        // What was made before the stop is kept.
        while (TBoardData* board = handoff.Filled())
            storeBoard(*board, handoff, appender, result, step);
    }
    // Fewer boards than asked for (Escape, a No, or the worker stopping) marks the run Stopped.
    if (result.BoardsMade < count) result.End = TDealRunEnd::Stopped;
    // With no board stored, the transaction is cancelled and the deleted boards come back.
    if (result.BoardsMade == 0) {
        appender.Cancel();
        result.OldBoardsKept = true;
        return result;
    }
    appender.Commit();
    return result;
}

void TDealRun::storeBoards(int count, TBoardHandoff& handoff, TBoardAppender& appender,
                           TDealRunResult& result, int step) {
    lastTurn_ = Clock();
    for (;;) {
        if (TBoardData* board = handoff.Filled()) {
            storeBoard(*board, handoff, appender, result, step);
            if (result.BoardsMade == count) return;
            // Escape is polled at most once per MillisecondsPerTurn, not after every board.
            if (turnDue() && turnEscaped()) return;
            continue;
        }
        // A nonzero Question is the worker asking whether to go on; the answer lets the worker
        // continue or stop, and a No also ends storing here.
        if (const std::int64_t millions = handoff.Question()) {
            const std::string question =
                FormatText(Tx(TextId::sb_maxed), {std::to_string(millions)});
            const bool goOn = context_.Port.AskYesNo(question);
            handoff.Answer(goOn);
            if (!goOn) return;
            continue;
        }
        if (handoff.Finished()) return;
        // Waits only for what is left of the current turn, clamped to 0..MillisecondsPerTurn, so
        // Escape is still checked on time while no board arrives.
        const std::int64_t left = MillisecondsPerTurn - (Clock() - lastTurn_);
        handoff.WaitForWork(
            std::chrono::milliseconds(std::clamp<std::int64_t>(left, 0, MillisecondsPerTurn)));
        // A turn is taken here only when no board came in, so a board that is waiting is stored
        // before Escape is checked.
        if (handoff.Filled() == nullptr && turnDue() && turnEscaped()) return;
    }
}

void TDealRun::storeBoard(TBoardData& board, TBoardHandoff& handoff, TBoardAppender& appender,
                          TDealRunResult& result, int step) {
    appender.Append(board);
    // The record is released only after Append has stored it.
    handoff.Release();
    ++result.BoardsMade;
    if (result.BoardsMade % step == 0) context_.Progress.Position(result.BoardsMade);
}

bool TDealRun::turnDue() const {
    return Clock() - lastTurn_ >= MillisecondsPerTurn;
}

bool TDealRun::turnEscaped() {
    context_.Port.ProcessEvents();
    // The turn restarts even when Escape was not pressed.
    lastTurn_ = Clock();
    if (!context_.Port.EscapePressed()) return false;
    context_.Port.ShowMessage(Tx(TextId::sb_escaped));
    return true;
}

// ---- The dealing thread ------------------------------------------------------

void TDealRun::dealBoards(int count, TBoardHandoff& handoff) {
    // Every exception on this thread goes to Finish, so the window thread rethrows it after the
    // join instead of the process ending.
    try {
        TSeatArray& dealt = dealingState_.DealtSeats;
        for (int index = 1; index <= count; ++index) {
            // A stop or a No from searchBoard, or no free record, ends dealing early; Finish is
            // still called.
            if (!searchBoard(handoff)) break;
            TBoardData* board = handoff.FreeRecord();
            if (board == nullptr) break;
            board->sequenceid = index;
            // dealt is the copied state's seats, as left by the last matching search.
            board->deal = DealToPBN(North, dealt);
            MakeHandFacts(dealt, dealingAdjustments_, *board);
            board->ComputeSortableHoldings();
            handoff.Publish();
        }
        handoff.Finish();
    } catch (...) {
        handoff.Finish(std::current_exception());
    }
}

bool TDealRun::searchBoard(TBoardHandoff& handoff) {
    std::int64_t tries = 0;
    std::int64_t millions = 1;
    for (;;) {
        // Each call asks only for the tries left to the next multiple of TriesPerStopCheck, so
        // StopRequested is checked at every such multiple; for example, with a check every 1000
        // tries and 2300 done, the call asks for 700.
        const TDealSearch search = DealUntilMatch(TriesPerStopCheck - tries % TriesPerStopCheck);
        tries += search.Attempts;
        if (handoff.StopRequested()) return false;
        // Asked before the match is looked at; a No ends the run even when
        // this very try matched.
        if (tries >= millions * TriesPerQuestion) {
            if (!handoff.Ask(millions)) return false;
            // millions counts the questions asked, so the next one comes after another
            // TriesPerQuestion tries.
            ++millions;
        }
        if (search.Matched) return true;
    }
}

} // namespace rq
