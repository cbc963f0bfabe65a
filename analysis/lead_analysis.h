#pragma once
// The opening-lead analysis of "Calculate DD" in the Leads mode: for every
// board of the open project the solver values each card South can lead
// against the lead contract declared by East; each board keeps its lead items
// (engine/lead_items.h), the result after the best lead and its score.
//
// The run is one transaction of the board list. Escape (tested after each
// solver call), a failed call, a board whose South hand differs from the
// first board's and a database error stop it and roll all of it back; each
// is told. Stored items are reused while no board lacks them and the strain
// is the one they were made for; a changed vulnerability only rescores them.
//
// The solver's calls go to a thread of their own (analysis/solver_thread.h):
// each chunk is solved while the one before is stored and shown. The run's
// thread keeps the database connection and turns the event loop while it
// waits; a stop waits for the call in hand and stores nothing of it.

#include "engine/call_codes.h"
#include "engine/vocabulary.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rq {

class DDSolver;
class SqliteStatement;
class TDBProject;
class TLeadStats;
class TProjectBoards;
class TRunProgress;
class TSolverThread;
class UserPort;
struct TProjectState;

// What a run works on: the main window's objects, or a test's.
struct TLeadRunContext {
    TProjectBoards& Boards; // the open project's board list
    TDBProject& DBProject;  // its settings rows
    TProjectState& Project;
    DDSolver& Solver;
    UserPort& Port;
    TRunProgress& Progress;
};

// The lead contract box and the vulnerability choice.
struct TLeadContract {
    BidCode Contract = NoBidCode;
    // The box's declarer: only whether its side is vulnerable counts.
    int Declarer = East;
    TVul Vulnerability = None;
};

enum class TLeadRunEnd {
    NoContract, // the box holds no contract: "Make sure ..." was shown
    Completed,  // every board solved and stored
    Reused,     // the stored items still hold (rescored when the vulnerability changed)
    Stopped,    // Escape, a failed call, another South hand or a database error
};

struct TLeadRunResult {
    TLeadRunEnd End = TLeadRunEnd::Completed;
    int Boards = 0; // of the project
};

class TLeadAnalysis {
public:
    TLeadAnalysis(const TLeadRunContext& context, const TLeadContract& contract);

    // The boards from sequence number `first` to `last` have their lead items
    // stored: the lead table adds them. After each chunk, and once for all
    // boards when stored items are reused.
    std::function<void(std::int32_t first, std::int32_t last)> AnalyzeLeadsCallBack;

    // The command after the window's Busy test: refuses a box without a
    // contract; then calls `started` (where the window sets Busy and rebuilds
    // the lead table's rows) and runs.
    TLeadRunResult AnalyzeLeads(const std::function<void()>& started = {});

    // The declaring side is vulnerable (East-West when the box's declarer is
    // East or West).
    bool LeadDeclarerVulnerable() const { return leadDeclarerVulnerable_; }
    // The solver's strain of the lead contract.
    int LeadTrump() const { return leadTrump_; }

    static constexpr int ChunkSize = 32;
    // The event loop runs at least this often while a chunk is solved.
    static constexpr int MillisecondsPerTurn = 50;

private:
    struct Chunk;

    TLeadRunEnd SolveLeadChunks();
    TLeadRunEnd solveAll();
    // The next chunk after sequence number `last`, which moves on; false when
    // none is left.
    bool readChunk(SqliteStatement& select, std::int32_t& last, Chunk& chunk);
    // False, after the message, when a deal holds another South hand.
    bool southHandsMatch(const Chunk& chunk);
    // On the solver thread.
    void solve(Chunk& chunk);
    // Turns the event loop until the call in hand returned.
    void waitForSolver(TSolverThread& solver);
    void RescoreStoredLeads();
    // True when the deal's South hand is the run's first one.
    bool SameSouthHand(std::string_view deal);
    std::string scoreText(int result) const;

    TLeadRunContext context_;
    TLeadContract contract_;
    std::string strainLetter_;
    std::string projectKey_;
    bool leadDeclarerVulnerable_ = false;
    int leadTrump_ = 0;
    bool escaped_ = false; // the run was stopped with Escape
    bool haveSouthHand_ = false;
    std::string southHand_;
};

// Adds the stored lead items of the project's boards with sequence numbers
// from `first` to `last` to the table. Joins a run's transaction; outside one
// it commits its read.
void LoadLeadRows(TProjectBoards& boards, std::int32_t first, std::int32_t last, TLeadStats& stats);

} // namespace rq
