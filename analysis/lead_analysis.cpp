#include "analysis/lead_analysis.h"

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

#include <utility>
#include <vector>

namespace rq {

namespace {

constexpr int kSouthOnLead = South;

// The project setting's form of a flag.
const char* vulnerableText(bool vulnerable) {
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

TLeadAnalysis::TLeadAnalysis(const TLeadRunContext& context, const TLeadContract& contract)
    : context_(context), contract_(contract),
      strainLetter_(StrainLetterTable[static_cast<std::size_t>(ContractStrain(contract.Contract))]),
      projectKey_(std::to_string(context.Boards.GetProjectId())),
      leadDeclarerVulnerable_(IsVulnerable(contract.Vulnerability, contract.Declarer)),
      leadTrump_(DDSStrain(ContractStrain(contract.Contract))) {}

TLeadRunResult TLeadAnalysis::AnalyzeLeads(const std::function<void()>& started) {
    if (ContractLevel(contract_.Contract) == 0) {
        context_.Port.ShowMessage(Tx(TextId::sb_makesure));
        return {TLeadRunEnd::NoContract, 0};
    }
    if (started) started();
    const TSolverMemoryRelease release(context_.Solver);
    TLeadRunResult result;
    result.Boards = countBoards(context_.Boards);
    context_.Progress.Start(result.Boards, Tx(TextId::sb_calculatingleads));
    try {
        result.End = SolveLeadChunks();
    } catch (const SqliteError& error) {
        result.End = TLeadRunEnd::Stopped;
        context_.Port.ShowMessage(
            FormatText(Tx(TextId::sb_ddnotstored), {DatabaseTroubleText(error)}));
    }
    context_.Progress.Stop(result.End != TLeadRunEnd::Stopped, result.Boards);
    return result;
}

TLeadRunEnd TLeadAnalysis::SolveLeadChunks() {
    TProjectBoards& boards = context_.Boards;
    TDBProject& settings = context_.DBProject;
    TBoardBatch batch(boards);
    if (boards.CountWithoutLeads() == 0 &&
        settings.GetSetting("ddleads", projectKey_, "xx") == strainLetter_) {
        const std::string vulnerable = vulnerableText(leadDeclarerVulnerable_);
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
        batch.Cancel();
        return end;
    }
    settings.SetSetting("ddleads", projectKey_, strainLetter_);
    settings.SetSetting("ddleadsvul", projectKey_, vulnerableText(leadDeclarerVulnerable_));
    batch.Commit();
    context_.Project.ProjectChanged = true;
    return end;
}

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
    store.SetOwnTransaction(false);
    TBoardData& record = store.GetBoardData();
    const std::string contractText = [&] {
        std::string text = ContractDisplayText(contract_.Contract, true);
        if (const auto mark = text.find('!'); mark != std::string::npos) text.erase(mark, 1);
        return text;
    }();

    std::vector<std::int32_t> sequences;
    std::vector<std::string> deals;
    std::vector<futureTricks> solved;
    std::int32_t last = 0;
    int done = 0;
    haveSouthHand_ = false;
    for (;;) {
        sequences.clear();
        deals.clear();
        select.bindInt(1, boards.GetProjectId());
        select.bindInt(2, last);
        while (select.step()) {
            sequences.push_back(select.columnInt(0));
            deals.push_back(select.columnText(1));
        }
        select.reset();
        if (deals.empty()) return TLeadRunEnd::Completed;
        for (const std::string& deal : deals) {
            if (!SameSouthHand(deal)) {
                port.ShowMessage(Tx(TextId::sb_nogoodleaddeals));
                return TLeadRunEnd::Stopped;
            }
        }

        int code = context_.Solver.SolveLeads(deals, leadTrump_, kSouthOnLead, solved);
        if (code == kDDSSuccess && solved.size() != deals.size()) code = kDDSRoutineMissing;
        if (code != kDDSSuccess) {
            ShowDDSError(port, code);
            return TLeadRunEnd::Stopped;
        }
        port.ProcessEvents();
        if (port.EscapePressed()) return TLeadRunEnd::Stopped;

        for (std::size_t k = 0; k < deals.size(); ++k) {
            record.sequenceid = sequences[k];
            record.contract = contractText;
            record.declarer = SeatLetterTable[East];
            record.result = LeadResult(solved[k]);
            record.score = scoreText(record.result);
            record.ddleads = LeadItemsText(solved[k]);
            store.SaveResult();
        }
        done += static_cast<int>(deals.size());
        last = sequences.back();
        context_.Progress.Position(done);
        if (AnalyzeLeadsCallBack) AnalyzeLeadsCallBack(sequences.front(), last);
    }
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
        while (select.step())
            stats.AddBoard(select.columnText(0));
    });
}

} // namespace rq
