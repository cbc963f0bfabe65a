/*
 * Runs the double-dummy opening-lead analysis of the open project and stores its results on the
 * boards. AnalyzeLeads checks the contract, sets up progress and turns a SqliteError into a
 * stopped run. SolveLeadChunks either reuses the stored items or solves every board, and commits
 * or cancels the one TBoardBatch around either path. solveAll pages through the boards by sequence
 * number: a TSolverThread solves one chunk while this thread reads the next chunk and stores the
 * one before. The first deal's South hand, kept in southHand_, must be held by every later deal of
 * the run.
 */
#include "analysis/lead_analysis.h"

#include "analysis/solver_thread.h"

#include "engine/dd_solver.h"
#include "engine/dds_codes.h"
#include "engine/deal_text.h"
#include "engine/lead_items.h"
#include "engine/lead_stats.h"
#include "engine/run_progress.h"
#include "engine/scoring.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/committed_work.h"
#include "storage/database_trouble.h"
#include "storage/db_board_played.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"

#include <chrono>
#include <utility>
#include <vector>

namespace rq {

namespace {

constexpr int kSouthOnLead = South;

// The project setting's form of a flag.
const char* vulnerableText(bool vulnerable) {
    // Both writes of "ddleadsvul" and the reuse test use this function, so the stored text and the
    // compared text always agree.
    return vulnerable ? "-1" : "0";
}

int countBoards(TProjectBoards& boards) {
    SqliteStatement count(boards.Connection(), "select count(*) from board where projectid = ?1");
    count.bindInt(1, boards.GetProjectId());
    count.step();
    const int n = count.columnInt(0);
    count.reset();
    return n;
}

// The first and last sequence numbers of the project's boards.
std::pair<std::int32_t, std::int32_t> sequenceRange(TProjectBoards& boards) {
    SqliteStatement range(boards.Connection(), "select min(sequenceid), max(sequenceid) from "
                                               "board where projectid = ?1");
    range.bindInt(1, boards.GetProjectId());
    range.step();
    const std::pair<std::int32_t, std::int32_t> sequences = {range.columnInt(0),
                                                             range.columnInt(1)};
    range.reset();
    return sequences;
}

} // namespace

// Every value is fixed from the box when the object is built. The strain letter and the
// vulnerability are what the settings rows are compared with, and projectKey_, the project id as
// text, is the settings key.
TLeadAnalysis::TLeadAnalysis(const TLeadRunContext& context, const TLeadContract& contract)
    : context_(context), contract_(contract),
      strainLetter_(StrainLetterTable[static_cast<std::size_t>(ContractStrain(contract.Contract))]),
      projectKey_(std::to_string(context.Boards.GetProjectId())),
      leadDeclarerVulnerable_(IsVulnerable(contract.Vulnerability, contract.Declarer)),
      leadTrump_(DDSStrain(ContractStrain(contract.Contract))) {}

TLeadRunResult TLeadAnalysis::AnalyzeLeads(const std::function<void()>& started) {
    // A level of 0 is refused before `started` runs, so the window never goes Busy for it and
    // Boards stays 0.
    if (ContractLevel(contract_.Contract) == 0) {
        context_.Port.ShowMessage(Tx(TextId::sb_makesure));
        return {TLeadRunEnd::NoContract, 0};
    }
    if (started) started();
    const TSolverMemoryRelease release(context_.Solver);
    TLeadRunResult result;
    result.Boards = countBoards(context_.Boards);
    context_.Progress.Start(result.Boards, Tx(TextId::sb_bestdd));
    escaped_ = false;
    try {
        // A SqliteError thrown anywhere below, including while a chunk is stored, ends here as a
        // stopped run with the database's own message.
        result.End = SolveLeadChunks();
    } catch (const SqliteError& error) {
        result.End = TLeadRunEnd::Stopped;
        context_.Port.ShowMessage(
            FormatText(Tx(TextId::sb_ddnotstored), {DatabaseTroubleText(error)}));
    }
    // Told once the run's writes are rolled back.
    if (escaped_) context_.Port.ShowMessage(Tx(TextId::sb_ddstopped));
    // Reused items were only read or rescored: the time shows, no rate.
    const int solved = result.End == TLeadRunEnd::Completed ? result.Boards : 0;
    context_.Progress.Stop(result.End != TLeadRunEnd::Stopped, solved);
    return result;
}

TLeadRunEnd TLeadAnalysis::SolveLeadChunks() {
    TProjectBoards& boards = context_.Boards;
    TDBProject& settings = context_.DBProject;
    TBoardBatch batch(boards);
    // Reuse needs both tests: a board without lead items, or items stored for another strain,
    // sends the run to solveAll.
    if (boards.CountWithoutLeads() == 0 &&
        settings.GetSetting("ddleads", projectKey_, "xx") == strainLetter_) {
        const std::string vulnerable = vulnerableText(leadDeclarerVulnerable_);
        // When the stored vulnerability differs, results and lead items are kept and only the
        // scores are recomputed, inside this batch.
        if (settings.GetSetting("ddleadsvul", projectKey_, "xx") != vulnerable) {
            RescoreStoredLeads();
            settings.SetSetting("ddleadsvul", projectKey_, vulnerable);
            // The boards hold new scores: leaving the project asks first.
            context_.Project.ProjectChanged = true;
        }
        const auto [first, last] = sequenceRange(boards);
        context_.Progress.Position(countBoards(boards));
        if (AnalyzeLeadsCallBack) AnalyzeLeadsCallBack(first, last);
        batch.Commit();
        return TLeadRunEnd::Reused;
    }
    const TLeadRunEnd end = solveAll();
    if (end != TLeadRunEnd::Completed) {
        // A stopped run cancels the batch, so none of its stored chunks remain and the settings
        // keep their old values.
        batch.Cancel();
        return end;
    }
    // The settings change only after every board is stored, in the same batch, so they never
    // describe a partial run.
    settings.SetSetting("ddleads", projectKey_, strainLetter_);
    settings.SetSetting("ddleadsvul", projectKey_, vulnerableText(leadDeclarerVulnerable_));
    batch.Commit();
    context_.Project.ProjectChanged = true;
    return end;
}

// One solver call's boards and what the solver gave for them.
struct TLeadAnalysis::Chunk {
    // Sequences[k] and Deals[k] belong to the same board. The solver fills Solved in that order,
    // and solve checks its size against Deals.
    std::vector<std::int32_t> Sequences;
    std::vector<std::string> Deals;
    std::vector<futureTricks> Solved;
    int Code = kDDSSuccess;
};

TLeadRunEnd TLeadAnalysis::solveAll() {
    TProjectBoards& boards = context_.Boards;
    UserPort& port = context_.Port;
    // Results go to the boards by their sequence numbers, whatever gaps the
    // numbers have.
    SqliteStatement select(boards.Connection(),
                           "select sequenceid, deal from board where projectid = ?1 and "
                           "sequenceid > ?2 order by sequenceid limit " +
                               std::to_string(ChunkSize));
    // A record of its own: the list's current board stays as it was.
    TDBBoardPlayed store(boards.Connection(), boards.GetProjectId());
    // Its saves join the batch's transaction instead of committing on their own.
    store.SetOwnTransaction(false);
    const std::string contractText = [&] {
        std::string text = ContractDisplayText(contract_.Contract, true);
        if (const auto mark = text.find('!'); mark != std::string::npos) text.erase(mark, 1);
        return text;
    }();

    // The solver works on one chunk while this thread reads the next one and
    // stores the one before; only this thread touches the database.
    Chunk chunks[2];
    Chunk* solving = &chunks[0];
    Chunk* next = &chunks[1];
    // The highest sequence number read so far; each query asks for at most ChunkSize boards above
    // it. With ChunkSize 32 and sequences 1 to 70, the chunks are 1-32, 33-64 and 65-70, then an
    // empty read ends the run.
    std::int32_t last = 0;
    int done = 0;
    haveSouthHand_ = false;
    // An empty project ends as Completed with nothing stored, so SolveLeadChunks still writes the
    // settings.
    if (!readChunk(select, last, *solving)) return TLeadRunEnd::Completed;
    // This first check also sets the run's South hand from the first deal.
    if (!southHandsMatch(*solving)) return TLeadRunEnd::Stopped;
    // Declared after the chunks: however the run ends, the call in hand
    // returns before they go.
    TSolverThread solver;
    // The lambda copies the pointer, so the later swap does not change which chunk the running
    // call fills.
    solver.Start([this, solving] { solve(*solving); });
    for (;;) {
        const bool more = readChunk(select, last, *next);
        waitForSolver(solver);
        // These checks come before storing, so a failed call or an Escape discards the chunk just
        // solved as well.
        if (solving->Code != kDDSSuccess) {
            ShowDDSError(port, solving->Code);
            return TLeadRunEnd::Stopped;
        }
        port.ProcessEvents();
        if (port.EscapePressed()) {
            escaped_ = true;
            return TLeadRunEnd::Stopped;
        }
        // The next chunk is started before this one is stored, so the solver works while the
        // records are written.
        if (more) {
            if (!southHandsMatch(*next)) return TLeadRunEnd::Stopped;
            solver.Start([this, next] { solve(*next); });
        }

        TBoardData& record = store.GetBoardData();
        for (std::size_t k = 0; k < solving->Deals.size(); ++k) {
            record.sequenceid = solving->Sequences[k];
            record.contract = contractText;
            record.declarer = SeatLetterTable[East];
            record.result = LeadResult(solving->Solved[k]);
            record.score = scoreText(record.result);
            record.ddleads = LeadItemsText(solving->Solved[k]);
            store.SaveResult();
        }
        done += static_cast<int>(solving->Deals.size());
        context_.Progress.Position(done);
        if (AnalyzeLeadsCallBack)
            AnalyzeLeadsCallBack(solving->Sequences.front(), solving->Sequences.back());
        if (!more) return TLeadRunEnd::Completed;
        // The stored chunk becomes the buffer the next read fills.
        std::swap(solving, next);
    }
}

bool TLeadAnalysis::readChunk(SqliteStatement& select, std::int32_t& last, Chunk& chunk) {
    chunk.Sequences.clear();
    chunk.Deals.clear();
    select.bindInt(1, context_.Boards.GetProjectId());
    select.bindInt(2, last);
    while (select.step()) {
        chunk.Sequences.push_back(select.columnInt(0));
        chunk.Deals.push_back(select.columnText(1));
    }
    select.reset();
    if (chunk.Deals.empty()) return false;
    last = chunk.Sequences.back();
    return true;
}

bool TLeadAnalysis::southHandsMatch(const Chunk& chunk) {
    for (const std::string& deal : chunk.Deals) {
        if (!SameSouthHand(deal)) {
            context_.Port.ShowMessage(Tx(TextId::sb_nogoodleaddeals));
            return false;
        }
    }
    return true;
}

// Runs on the solver thread and touches only the chunk and the solver. A success with more or
// fewer results than deals becomes kDDSRoutineMissing, so the store loop never indexes past
// Solved.
void TLeadAnalysis::solve(Chunk& chunk) {
    chunk.Code = context_.Solver.SolveLeads(chunk.Deals, leadTrump_, kSouthOnLead, chunk.Solved);
    if (chunk.Code == kDDSSuccess && chunk.Solved.size() != chunk.Deals.size())
        chunk.Code = kDDSRoutineMissing;
}

void TLeadAnalysis::waitForSolver(TSolverThread& solver) {
    // Turning the event loop between timed waits keeps the window drawn, and lets the Escape test
    // after the call see a key pressed meanwhile.
    while (!solver.WaitFor(std::chrono::milliseconds(MillisecondsPerTurn)))
        context_.Port.ProcessEvents();
    solver.Wait();
}

void TLeadAnalysis::RescoreStoredLeads() {
    TProjectBoards& boards = context_.Boards;
    TDBBoardPlayed store(boards.Connection(), boards.GetProjectId());
    store.SetOwnTransaction(false);
    TBoardData& record = store.GetBoardData();
    struct Stored {
        std::string LeadItems, Contract;
        std::int32_t Sequence = 0;
        int Result = 0;
    };
    // All rows are read and the select is reset before the first save, so no update runs while the
    // select is stepping.
    std::vector<Stored> rows;
    SqliteStatement select(boards.Connection(), "select ddleads, contract, sequenceid, result "
                                                "from boardplayed where projectid = ?1");
    select.bindInt(1, boards.GetProjectId());
    while (select.step())
        rows.push_back(
            {select.columnText(0), select.columnText(1), select.columnInt(2), select.columnInt(3)});
    select.reset();
    for (const Stored& row : rows) {
        record.sequenceid = row.Sequence;
        record.contract = row.Contract;
        record.declarer = SeatLetterTable[East];
        record.result = row.Result;
        record.ddleads = row.LeadItems;
        // Only the score changes: it is recomputed from the stored result with the current
        // vulnerability.
        record.score = scoreText(row.Result);
        store.SaveResult();
    }
}

bool TLeadAnalysis::SameSouthHand(std::string_view deal) {
    std::string south = HandOfDeal(deal, South);
    if (!haveSouthHand_) {
        southHand_ = std::move(south);
        haveSouthHand_ = true;
        return true;
    }
    return south == southHand_;
}

std::string TLeadAnalysis::scoreText(int result) const {
    // Scored with East as declarer, matching the records, but with the vulnerability taken from
    // the box's declarer side.
    return "NS " +
           std::to_string(ContractScore(contract_.Contract, East, result, leadDeclarerVulnerable_));
}

void LoadLeadRows(TProjectBoards& boards, std::int32_t first, std::int32_t last,
                  TLeadStats& stats) {
    ReadJoiningRun(boards.Connection(), [&] {
        SqliteStatement select(boards.Connection(),
                               "select ddleads from boardplayed where projectid = ?1 and "
                               "sequenceid >= ?2 and sequenceid <= ?3 order by sequenceid");
        select.bindInt(1, boards.GetProjectId());
        select.bindInt(2, first);
        select.bindInt(3, last);
        // Boards without a boardplayed row add nothing, and the range includes both ends.
        while (select.step())
            stats.AddBoard(select.columnText(0));
    });
}

} // namespace rq
