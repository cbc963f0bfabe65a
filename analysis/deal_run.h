#pragma once
// "Create deals": replaces the boards of the open project by as many random
// deals as asked, each meeting the four hand definitions and stored with its
// hand facts. The window sees the run through the port (messages, the
// question after every million tries, the event loop and Escape) and the
// progress display.
//
// Two threads: the dealer runs on a thread of its own, on a copy of the
// engine state, and hands each board (deal text and hand facts) to the
// caller's thread through a TBoardHandoff; the caller's thread stores them,
// asks the questions and keeps the event loop turning. A run never returns
// while its dealing thread is alive.
//
// What the project keeps: a completed run commits every board in one
// transaction; a run stopped by Escape or by a No keeps the boards made so
// far; a run stopped or failed before its first board keeps the former boards
// (and the settings that describe them).

#include "engine/adjustment_values.h"
#include "engine/dealer.h"
#include "engine/engine_state.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace rq {

class DDSolver;
class TBoardAppender;
class TBoardData;
class TBoardHandoff;
class TDBProject;
class TFillRecord;
class TProjectBoards;
class TRunProgress;
class UserPort;
struct TProjectState;

// What a run works on: the main window's objects, or a test's.
struct TDealRunContext {
    TEngineState& Engine; // definitions (compiled), dealt seats, DealSeed
    TProjectState& Project;
    TProjectBoards& Boards; // the open project's board list
    TDBProject& DBProject;  // its settings rows
    const TAdjustmentValues& Adjustments;
    UserPort& Port;
    TRunProgress& Progress;
    DDSolver& Solver; // the par of renumbered practice boards
};

enum class TDealRunEnd {
    NoDeals,      // 0 deals asked: "Must be at least 1 deal"
    ChecksFailed, // a definition check failed and showed its message
    Declined,     // the user kept boards that no run can make again
    Completed,
    Stopped, // Escape (also the close box), or No to the million-tries question
    Failed,  // the database refused the boards; the message is shown
};

struct TDealRunResult {
    TDealRunEnd End = TDealRunEnd::Completed;
    int BoardsMade = 0; // stored and committed
    // Nothing of the run stayed: the project has its former boards.
    bool OldBoardsKept = false;
};

class TDealRun {
public:
    explicit TDealRun(const TDealRunContext& context);
    virtual ~TDealRun() = default;

    // The dealer, whose tester flags the caller sets before the checks.
    TDealer& Dealer() { return dealer_; }
    // The game store's record, whose dealer the run sets to North; none
    // headless.
    TFillRecord* FillRecord = nullptr;
    // Milliseconds of a monotonic clock, for the event loop's turns.
    std::function<std::int64_t()> Clock;
    // The time the seed and the boards' date come from.
    std::function<std::chrono::system_clock::time_point()> Now;

    // The command after the window's Busy test. Refuses 0 deals and failed
    // checks, changing nothing; boards that no run can make again are
    // replaced only after a Yes. Then calls `started` (where the window sets
    // Busy, clears its grids and hides the time), seeds the dealer, makes the
    // boards and, in the Practice Hands mode, numbers them.
    TDealRunResult Execute(int dealsToCreate, const std::function<void()>& started = {});

    // Each seat's definition, the Leads-mode rule that South holds fixed
    // cards, the card checks and the dealer's preparation; stops at the first
    // failure, whose message is shown. Every seat must be compiled.
    bool CheckHandDefinitions();

    // The run proper, after the checks and the seeding.
    TDealRunResult CreateDeals(int count);

    // Boards made and not yet stored at most; the dealer waits beyond.
    std::size_t QueueCapacity = 256;

    // The dealer looks for a stop every this many tries of one board.
    static constexpr std::int64_t TriesPerStopCheck = 500;
    // The event loop runs at least this often while boards are made.
    static constexpr std::int64_t MillisecondsPerTurn = 50;
    // The question whether to go on comes after every this many tries.
    static constexpr std::int64_t TriesPerQuestion = 1'000'000;

protected:
    // At most maxAttempts tries until a deal matches (tests script it). Runs
    // on the dealing thread, on the dealer's own copy of the engine state.
    virtual TDealSearch DealUntilMatch(std::int64_t maxAttempts);

private:
    TDealRunResult dealAllBoards(int count);
    // Stores the boards as they come, answers the dealer's questions and
    // turns the event loop, until all are stored or the run is to stop.
    void storeBoards(int count, TBoardHandoff& handoff, TBoardAppender& appender,
                     TDealRunResult& result, int step);
    void storeBoard(TBoardData& board, TBoardHandoff& handoff, TBoardAppender& appender,
                    TDealRunResult& result, int step);
    void writeSettings();
    // Lets the event loop run; true when Escape was pressed (and reported).
    bool turnEscaped();
    bool turnDue() const;

    // ---- The dealing thread ----
    void dealBoards(int count, TBoardHandoff& handoff);
    // Searches the next board; false when the run is to stop.
    bool searchBoard(TBoardHandoff& handoff);

    TDealRunContext context_;
    TDealer dealer_;
    // The dealing thread's engine state and adjustments while it runs.
    TEngineState dealingState_;
    TAdjustmentValues dealingAdjustments_;
    std::int64_t lastTurn_ = 0;
};

} // namespace rq
