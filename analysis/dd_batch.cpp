/*
 * Solves the double-dummy tables of the project's boards that lack them, one vulnerability pass at
 * a time and at most kMaxBoardsPerDDSCall boards per solver call. Each batch is read with a bound
 * SQL selection and solved with the pass's par mode. Its tables, par score and par contracts are
 * written back through TDBBoard, and the callback is told the count. TBoardBatch holds the whole
 * run as one transaction: it is committed only after every pass, and cancelled on a solver error
 * or Escape.
 */
#include "analysis/dd_batch.h"

#include "engine/dd_solver.h"
#include "engine/dd_texts.h"
#include "engine/dds_codes.h"
#include "engine/user_port.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/db_board.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rq {

namespace {

// The NS filter is the complement of the other three, so a vulnerability text that none of them
// names is solved with the NS par.
constexpr std::array<TDDPass, 4> kPasses = {{
    {"None", " and vulnerability = 'None'"},
    {"NS", " and vulnerability not in ('None', 'EW', 'All', 'Both')"},
    {"EW", " and vulnerability = 'EW'"},
    {"All", " and vulnerability in ('All', 'Both')"},
}};

// The boards of one pass, in board order, from after the last one fetched: a
// board whose results could not be stored is never fetched twice.
std::string passSelection(const TDDPass& pass) {
    return "select boardid, deal from board where projectid = ?1" + std::string(pass.Filter) +
           " and hasddscores = false and boardid > ?2 order by boardid limit " +
           std::to_string(kMaxBoardsPerDDSCall);
}

} // namespace

std::span<const TDDPass> DDPasses() {
    return kPasses;
}

TDDBatchResult CalcProjectDDTables(TProjectBoards& boards, DDSolver& solver, UserPort& port,
                                   const TDDProgressCallBack& callback) {
    const TSolverMemoryRelease release(solver);
    TDDBatchResult result;
    TBoardBatch batch(boards);
    TDBBoard store(boards.Connection());
    std::vector<TBoardData> call;
    std::vector<std::string> deals;
    std::vector<DDTableResult> solved;
    call.reserve(kMaxBoardsPerDDSCall);
    deals.reserve(kMaxBoardsPerDDSCall);

    for (const TDDPass& pass : kPasses) {
        const int parMode = DDSVulnerability(pass.Vulnerability);
        SqliteStatement select(boards.Connection(), passSelection(pass));
        // Each batch starts after the highest boardid of the previous one, so a board still marked
        // without results is not selected a second time.
        std::int64_t lastBoard = 0;
        for (;;) {
            call.clear();
            deals.clear();
            select.bindInt(1, boards.GetProjectId());
            select.bindInt(2, lastBoard);
            while (select.step()) {
                TBoardData& board = call.emplace_back();
                board.boardid = static_cast<std::uint32_t>(select.columnInt64(0));
                board.deal = select.columnText(1);
                deals.push_back(board.deal);
            }
            // Reset so the same prepared statement can be rebound and stepped for the next batch.
            select.reset();
            if (call.empty()) break;
            lastBoard = call.back().boardid;

            int code = solver.CalcTablesWithPar(deals, parMode, solved);
            // A success with a different number of tables than boards would misindex solved[i], so
            // it is treated as a failure.
            if (code == kDDSSuccess && solved.size() != call.size()) code = kDDSRoutineMissing;
            if (code != kDDSSuccess) {
                ShowDDSError(port, code);
                batch.Cancel();
                // Stopped with no boards solved, because the cancelled transaction also drops
                // every batch already saved.
                return {true, 0};
            }
            // From the last board down, as the tables came.
            for (std::size_t i = call.size(); i-- > 0;) {
                TBoardData& board = call[i];
                board.optimumresulttable = DDSTableToText(solved[i].table);
                board.optimumscore = DDSParScoreToText(DDSField(solved[i].par.parScore[0]));
                board.optimumresult =
                    DDSParContractsToText(DDSField(solved[i].par.parContractsString[0]));
                board.hasddscores = true;
                store.Save(board, true);
            }
            result.BoardsSolved += static_cast<int>(call.size());
            if (callback) callback(static_cast<int>(call.size()));
            port.ProcessEvents();
            if (port.EscapePressed()) {
                batch.Cancel();
                port.ShowMessage(Tx(TextId::sb_ddstopped));
                return {true, 0};
            }
        }
    }
    batch.Commit();
    return result;
}

} // namespace rq
