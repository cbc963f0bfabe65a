/*
 * Tests CalcProjectDDTables, which solves the unsolved boards of one project in passes by
 * vulnerability, with calls of up to 32 deals. It writes each board's table and par texts inside
 * one run, and a stop by escape, a failed solver call or a database error rolls back the whole
 * run. The fixture gives each board a deal text naming its sequence number, so the fake solver's
 * record of calls shows which boards went into each one. Committed results are counted through a
 * second connection.
 */
#include "analysis/dd_batch.h"
#include "engine/dd_texts.h"
#include "engine/dds_binding.h"
#include "engine/dds_codes.h"
#include "storage/project_boards.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/fake_dd_solver.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace rq {
namespace {

using test::CountOf;
using test::FakeDDSolver;

// A project of boards without results whose deal texts name their sequence
// number ("deal 7"); the fake solver takes any text.
class DDBatch : public ::testing::Test {
protected:
    void SetUp() override { db = test::NewDatabase(dir / "batch.db3"); }

    // Boards 1..n of project 1 with these vulnerabilities, none solved.
    void makeBoards(const std::vector<std::string>& vulnerabilities) {
        test::InsertBoards(*db, 1, static_cast<int>(vulnerabilities.size()));
        // One board of project 2 is left unsolved too, so the tests can show that the run stays
        // within project 1.
        test::InsertBoards(*db, 2, 1);
        // ?1 is the vulnerability and ?2 the sequence number; all results are cleared, and the
        // deal text becomes "deal " followed by the sequence number.
        SqliteStatement update(*db, "update board set vulnerability = ?1, hasddscores = 0, "
                                    "optimumresulttable = '', optimumscore = '', optimumresult "
                                    "= '', deal = 'deal ' || sequenceid where projectid = 1 and "
                                    "sequenceid = ?2");
        for (std::size_t i = 0; i < vulnerabilities.size(); ++i) {
            update.bindText(1, vulnerabilities[i]);
            update.bindInt(2, static_cast<int>(i + 1));
            update.run();
        }
        db->execute("update board set hasddscores = 0 where projectid = 2");
        db->commit();
        // Built only after the commit, so the board list sees the prepared rows.
        boards = std::make_unique<TProjectBoards>(*db);
        boards->SetProject(1);
        boards->LoadBoardList();
    }
    TDDBatchResult run() {
        // progress keeps the count passed to the callback, once per solver call.
        return CalcProjectDDTables(*boards, solver, port,
                                   [this](int count) { progress.push_back(count); });
    }
    // Counted on a second connection: only what was committed.
    long long committed(const std::string& sql) {
        // A separate connection sees only committed rows, never the open run's writes.
        SqliteConnection other(db->DatabaseName());
        return CountOf(other, sql);
    }
    long long solvedBoards() {
        return committed("select count(*) from board where projectid = 1 and hasddscores = 1");
    }
    static std::vector<std::string> deals(int from, int to) {
        std::vector<std::string> texts;
        for (int n = from; n <= to; ++n)
            texts.push_back("deal " + std::to_string(n));
        return texts;
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TProjectBoards> boards;
    FakeDDSolver solver;
    test::FakeUserPort port;
    std::vector<int> progress;
};

TEST_F(DDBatch, PassesRunNoneNorthSouthEastWestAllWithTheirParModes) {
    makeBoards({"All", "EW", "", "None", "N-S", "Both", "NS", "EW"});
    const TDDBatchResult result = run();

    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(result.BoardsSolved, 8);
    // One pass for each vulnerability that has boards: None, North-South, East-West, then both.
    EXPECT_EQ(solver.tableVulnerabilities, (std::vector<int>{0, 2, 3, 1}));
    ASSERT_EQ(solver.tableCalls.size(), 4u);
    EXPECT_EQ(solver.tableCalls[0], (std::vector<std::string>{"deal 4"}));
    // Any text the other passes do not name is North-South.
    EXPECT_EQ(solver.tableCalls[1], (std::vector<std::string>{"deal 3", "deal 5", "deal 7"}));
    EXPECT_EQ(solver.tableCalls[2], (std::vector<std::string>{"deal 2", "deal 8"}));
    // "Both" of older data is both vulnerable, as its par is everywhere else.
    EXPECT_EQ(solver.tableCalls[3], (std::vector<std::string>{"deal 1", "deal 6"}));
    // Each pass's boards fit in one call, so the counts are the pass sizes.
    EXPECT_EQ(progress, (std::vector<int>{1, 3, 2, 2}));
    EXPECT_EQ(solver.releases, 1) << "the solver's memory goes back once, after the last call";
    EXPECT_EQ(solver.callsBeforeRelease, 4u);
    EXPECT_EQ(solvedBoards(), 8);
    // Project 2's unsolved board was never touched.
    EXPECT_EQ(committed("select count(*) from board where projectid = 2 and hasddscores = 1"), 0);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DDBatch, ThirtyThreeBoardsGoInCallsOfThirtyTwoAndOne) {
    makeBoards(std::vector<std::string>(33, "None"));
    run();
    ASSERT_EQ(solver.tableCalls.size(), 2u);
    EXPECT_EQ(solver.tableCalls[0], deals(1, 32));
    EXPECT_EQ(solver.tableCalls[1], deals(33, 33));
    EXPECT_EQ(progress, (std::vector<int>{32, 1}));
    // The user port's events are processed once per solver call.
    EXPECT_EQ(port.processEventsCalls, 2);
    EXPECT_EQ(solvedBoards(), 33);
}

TEST_F(DDBatch, StoresTheTableAndParTextsOfEachBoard) {
    makeBoards({"None", "None"});
    // Board 1 already has results and a marked optimum score, so it must be skipped and keep it.
    db->execute("update board set hasddscores = 1, optimumscore = 'kept' where sequenceid = 1");
    db->commit();
    solver.tableOf = [](const std::string&, int) {
        DDTableResult r = FakeDDSolver::SevensTable();
        // Setting one entry to 13 shows where North's no-trump result lands in the stored text.
        r.table.resTable[4][0] = 13; // North in no trump
        std::strcpy(r.par.parScore[0], "NS 1520");
        std::strcpy(r.par.parContractsString[0], "NS:NS 7N,NS 23S");
        return r;
    };
    run();
    EXPECT_EQ(solver.tableCalls, (std::vector<std::vector<std::string>>{{"deal 2"}}))
        << "a board with results is not solved again";
    SqliteStatement select(*db, "select optimumresulttable, optimumscore, optimumresult from "
                                "board where projectid = 1 order by sequenceid");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnText(1), "kept");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnText(0), "7777D777777777777777");
    // The par score is stored as a signed number without its side prefix.
    EXPECT_EQ(select.columnText(1), "+1520");
    EXPECT_EQ(select.columnText(2), "NS(7)N#NS(3)S");
}

TEST_F(DDBatch, EscapeRollsBackTheWholeRunAndMakesNoFurtherCall) {
    // 35 None boards and 5 NS boards: the None pass needs calls of 32 and 3, and the NS pass never
    // starts.
    makeBoards(std::vector<std::string>(40, "None"));
    db->execute("update board set vulnerability = 'NS' where sequenceid > 35");
    db->commit();
    // Pressed during the second call of the None pass.
    port.escapeAfterEvents = 2;
    bool toldWithinTheRun = true;
    // Records whether the run's transaction was still open when the message arrived.
    port.onMessage = [&](const std::string&) { toldWithinTheRun = db->inTransaction(); };
    const TDDBatchResult result = run();

    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(solver.tableCalls.size(), 2u);
    EXPECT_EQ(solver.tableVulnerabilities, (std::vector<int>{0, 0}));
    EXPECT_EQ(solvedBoards(), 0) << "the first call's boards are rolled back too";
    EXPECT_FALSE(boards->InBatch());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(CountOf(*db, "select count(*) from board where hasddscores = 1"), 0);
    EXPECT_EQ(port.messages, std::vector<std::string>{
                                 "The calculation was stopped: no result of this run was kept."});
    EXPECT_FALSE(toldWithinTheRun) << "told once the run is rolled back";
    EXPECT_EQ(solver.releases, 1);
}

TEST_F(DDBatch, QuestionsDuringTheRunDoNotCommitPartOfIt) {
    // 33 boards give two calls; the escape comes only after the second call's progress.
    makeBoards(std::vector<std::string>(33, "None"));
    port.escapeAfterEvents = 2;
    std::vector<int> withoutDD;
    CalcProjectDDTables(*boards, solver, port, [&](int) {
        withoutDD.push_back(boards->CountWithoutDD());
        boards->FirstBoardWithoutDD();
        boards->CountWithoutLeads();
    });
    // After the first call of 32, one board is still unsolved inside the run; after the second,
    // none are.
    EXPECT_EQ(withoutDD, (std::vector<int>{1, 0})) << "the run sees its own writes";
    EXPECT_EQ(solvedBoards(), 0);
}

TEST_F(DDBatch, FailedCallIsReportedAndStopsTheRunWithNothingStored) {
    makeBoards({"None", "NS", "NS", "EW"});
    // The second call, the NS pass, fails with -12, and the EW pass is never called.
    solver.tableCodes = {kDDSSuccess, -12};
    const TDDBatchResult result = run();

    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(port.messages, std::vector<std::string>{DDSErrorText(-12)});
    EXPECT_EQ(solver.tableVulnerabilities, (std::vector<int>{0, 2})) << "no call after the failure";
    // Only the first call's progress is reported.
    EXPECT_EQ(progress, std::vector<int>{1});
    EXPECT_EQ(solver.releases, 1);
    EXPECT_EQ(solvedBoards(), 0);
    EXPECT_FALSE(db->inTransaction());

    // The next run starts again from every board.
    EXPECT_FALSE(run().Stopped);
    // A failed run stores nothing, so all four boards are solved again.
    EXPECT_EQ(solvedBoards(), 4);
}

TEST_F(DDBatch, DatabaseErrorRollsBackAndGoesOn) {
    makeBoards({"None", "None", "None"});
    // The trigger aborts the write for board 2, so the run fails while storing.
    db->execute("create trigger refuse before update of hasddscores on board when "
                "new.sequenceid = 2 begin select raise(abort, 'refused'); end");
    db->commit();
    // A database error is thrown to the caller instead of becoming a message.
    EXPECT_THROW(run(), SqliteError);
    // The solver is released even when the run throws.
    EXPECT_EQ(solver.releases, 1);
    EXPECT_EQ(solvedBoards(), 0);
    EXPECT_FALSE(boards->InBatch());
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DDBatch, ProjectWithoutWorkMakesNoCall) {
    // An empty project gives no passes at all.
    makeBoards({});
    const TDDBatchResult result = run();
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(result.BoardsSolved, 0);
    EXPECT_TRUE(solver.tableCalls.empty());
    EXPECT_FALSE(db->inTransaction());
}

// The real library, through the program's binding.
TEST_F(DDBatch, RealSolverStoresWhatADirectCallGives) {
    // Three full deals, each with the vulnerability its board is given below.
    const std::vector<std::pair<std::string, std::string>> boardsToSolve = {
        {"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765", "None"},
        {"N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432", "NS"},
        {"N:AK93.QJ7.T82.AQ5 QT4.AK85.976.KJ3 J8652.943.KJ4.T7 7.T62.AQ53.98642", "All"},
    };
    makeBoards({"None", "NS", "All"});
    SqliteStatement setDeal(*db,
                            "update board set deal = ?1 where projectid = 1 and sequenceid = ?2");
    for (std::size_t i = 0; i < boardsToSolve.size(); ++i) {
        setDeal.bindText(1, boardsToSolve[i].first);
        setDeal.bindInt(2, static_cast<int>(i + 1));
        setDeal.run();
    }
    db->commit();

    DDSBinding binding;
    // 0 is checked as the load's success code.
    ASSERT_EQ(binding.LoadDDS(port), 0);
    // An empty progress callback is accepted.
    const TDDBatchResult result = CalcProjectDDTables(*boards, binding, port, {});
    ASSERT_FALSE(result.Stopped) << (port.messages.empty() ? "" : port.messages[0]);

    SqliteStatement select(*db, "select optimumresulttable, optimumscore, optimumresult, "
                                "hasddscores from board where projectid = 1 order by sequenceid");
    for (const auto& [deal, vulnerability] : boardsToSolve) {
        SCOPED_TRACE(deal);
        std::vector<DDTableResult> direct;
        // The same deal solved again alone must give exactly what the batch stored for it.
        ASSERT_EQ(binding.CalcTablesWithPar(std::vector<std::string>{deal},
                                            DDSVulnerability(vulnerability), direct),
                  kDDSSuccess);
        ASSERT_TRUE(select.step());
        EXPECT_EQ(select.columnText(0), DDSTableToText(direct[0].table));
        EXPECT_EQ(select.columnText(1), DDSParScoreToText(DDSField(direct[0].par.parScore[0])));
        EXPECT_EQ(select.columnText(2),
                  DDSParContractsToText(DDSField(direct[0].par.parContractsString[0])));
        EXPECT_TRUE(select.columnBool(3));
    }
    // Ends the read statement before the commit.
    select.reset();
    db->commit();
}

} // namespace
} // namespace rq
