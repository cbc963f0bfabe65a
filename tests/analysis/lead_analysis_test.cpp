/*
 * Tests the double-dummy opening-lead run against the board database, with a fake solver that lets
 * each deal's result be chosen. The run sends boards to the solver in chunks of 32. After each
 * chunk it stores the lead items, result, score and contract, then reports the chunk's range of
 * sequence numbers through a callback. Items already stored for the same strain are rescored
 * rather than solved again. Any stop keeps nothing, releases the solver once and leaves no
 * transaction open. The `column` helper reads through a second connection, so it sees only
 * committed rows. `boardsWithItems` uses the run's own connection and sees what the run has
 * written but not yet committed.
 */
#include "analysis/lead_analysis.h"
#include "engine/dds_binding.h"
#include "engine/dds_codes.h"
#include "engine/lead_items.h"
#include "engine/lead_stats.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/fake_dd_solver.h"
#include "support/fake_user_port.h"
#include "support/recording_progress.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rq {
namespace {

using test::FakeDDSolver;

// Two deals with the same South hand (765.432.AKQJ.T98): North and East
// trade hands.
const std::string kDealA = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
// Deal B swaps North's and East's hands from deal A. South's hand is the same in both.
const std::string kDealB = "N:T98.765.432.AKQJ AKQJ.T98.765.432 765.432.AKQJ.T98 432.AKQJ.T98.765";
// East's and South's hands are swapped relative to deal A, so South's hand differs. One such board
// is enough to refuse the run.
const std::string kOtherSouth =
    "N:AKQJ.T98.765.432 765.432.AKQJ.T98 T98.765.432.AKQJ 432.AKQJ.T98.765";

const BidCode kFourSpades = MakeContract(4, spade, 0);

using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Escape as the key handler sets it: at any moment, from any thread; the run
// sees it when it next looks, and `whenSeen` runs then on the run's thread.
class EscapeKeyPort : public test::FakeUserPort {
public:
    // Atomic because the solver's thread may set it while the run polls it.
    std::atomic<bool> pressed = false;
    std::function<void()> whenSeen;
    bool EscapePressed() override {
        if (!pressed) return FakeUserPort::EscapePressed();
        // std::exchange empties whenSeen before calling it, so it runs only on the first poll that
        // sees the key.
        if (whenSeen) std::exchange(whenSeen, nullptr)();
        return true;
    }
};

class LeadAnalysis : public ::testing::Test {
protected:
    // Each test gets a fresh database file in its own temporary directory.
    void SetUp() override {
        db = test::NewDatabase(dir / "leads.db3");
        boards = std::make_unique<TProjectBoards>(*db);
        dbProject = std::make_unique<TDBProject>(*db);
        // Deal A: the spade king holds the declarer to 9 tricks; deal B: 10.
        solver.leadsOf = [](const std::string& deal) {
            // Deal A gives the defence 4 tricks with the spade king lead. The expected items show
            // this as SK_9, the declarer's 13 minus 4.
            const int defence = deal == kDealA ? 4 : 3;
            return FakeDDSolver::Leads({{0, 13, defence}, {1, 4, 3}, {3, 2, 3}});
        };
    }
    // Boards 1..n of project 1 without lead items; odd numbers hold deal A.
    void makeBoards(int n) {
        // One board of project 2 is added so that filtering by project is exercised.
        test::InsertBoards(*db, 1, n);
        test::InsertBoards(*db, 2, 1);
        // Played rows start without items, score or contract, so the first run must solve every
        // board.
        db->execute("update boardplayed set ddleads = '', score = '', contract = '', result = 0");
        SqliteStatement deal(*db, "update board set deal = ?1 where sequenceid % 2 = ?2");
        deal.bindText(1, kDealA);
        deal.bindInt(2, 1);
        deal.run();
        deal.bindText(1, kDealB);
        deal.bindInt(2, 0);
        deal.run();
        // Committed before the board list is loaded, so the rows are visible to other connections.
        db->commit();
        boards->SetProject(1);
        boards->LoadBoardList();
    }
    TLeadRunResult run(BidCode contract = kFourSpades, TVul vulnerability = None) {
        // East is the declarer in every run, so South makes the opening lead.
        TLeadAnalysis analysis({*boards, *dbProject, project, solver, port, progress},
                               {contract, East, vulnerability});
        analysis.AnalyzeLeadsCallBack = [this](std::int32_t first, std::int32_t last) {
            callbacks.emplace_back(first, last);
            // whenShown runs once, inside the first callback. chunksShown is raised only after it
            // returns.
            if (whenShown) std::exchange(whenShown, nullptr)();
            ++chunksShown;
        };
        // `started` counts how many times the run calls its start callback.
        return analysis.AnalyzeLeads([this] { ++started; });
    }
    // The boards that hold lead items as the run's own connection sees them.
    std::vector<std::int32_t> boardsWithItems() {
        SqliteStatement select(*db, "select sequenceid from boardplayed where projectid = 1 and "
                                    "ddleads <> '' order by sequenceid");
        std::vector<std::int32_t> sequences;
        while (select.step())
            sequences.push_back(select.columnInt(0));
        return sequences;
    }
    // What another connection sees: only committed rows.
    std::vector<std::string> column(const std::string& name) {
        // A separate connection, so rows the run has not committed do not show.
        SqliteConnection other(db->DatabaseName());
        SqliteStatement select(other, "select " + name +
                                          " from boardplayed where projectid = 1 order by "
                                          "sequenceid");
        std::vector<std::string> values;
        while (select.step())
            values.push_back(select.columnText(0));
        return values;
    }
    std::string setting(const std::string& name) {
        return dbProject->GetSetting(name, "1", "<none>");
    }
    // Sizes of the solver calls, one entry per call: the number of deals in each chunk.
    std::vector<std::size_t> callSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& call : solver.leadCalls)
            sizes.push_back(call.size());
        return sizes;
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TProjectBoards> boards;
    std::unique_ptr<TDBProject> dbProject;
    TProjectState project;
    FakeDDSolver solver;
    EscapeKeyPort port;
    test::RecordingProgress progress;
    Calls callbacks;
    // Atomic because the solver's thread reads it while the run's thread raises it.
    std::atomic<int> chunksShown = 0;
    std::function<void()> whenShown; // inside the first callback
    int started = 0;
};

// 70 boards split into 32, 32 and 6. The callbacks report the first and last sequence number of
// each chunk.
TEST_F(LeadAnalysis, BoardsGoInChunksOfThirtyTwoWithTheTableUpdatedAfterEach) {
    struct Case {
        int boards;
        std::vector<std::size_t> calls;
        Calls callbacks;
    };
    const Case cases[] = {
        {70, {32, 32, 6}, {{1, 32}, {33, 64}, {65, 70}}},
        {64, {32, 32}, {{1, 32}, {33, 64}}},
        {1, {1}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boards);
        // Every case starts from empty tables, so none of them reuses items left by an earlier
        // case.
        db->execute("delete from board; delete from boardplayed; delete from biddingdecision; "
                    "delete from genericData");
        db->commit();
        solver.leadCalls.clear();
        callbacks.clear();
        progress.positions.clear();
        makeBoards(c.boards);

        EXPECT_EQ(run().End, TLeadRunEnd::Completed);
        EXPECT_EQ(callSizes(), c.calls);
        EXPECT_EQ(callbacks, c.callbacks);
        // Progress ends at the board count and is started and stopped with it.
        EXPECT_EQ(progress.positions.back(), c.boards);
        EXPECT_EQ(progress.startedWith, c.boards);
        EXPECT_EQ(progress.stoppedWith, c.boards);
        EXPECT_EQ(progress.caption, "Best DD Lead");
        EXPECT_TRUE(progress.timing);
    }
    // The solver is given trump 0 for spades, and South leads against East.
    EXPECT_EQ(solver.leadTrumps.front(), 0) << "the library's spades";
    EXPECT_EQ(solver.leadFirsts.front(), South);
    // Three runs, one release each, and every solver call comes before the last release.
    EXPECT_EQ(solver.releases, 3) << "once per run, after its last call";
    EXPECT_EQ(solver.callsBeforeRelease, solver.leadCalls.size());
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(LeadAnalysis, EachBoardKeepsItsItemsResultAndScore) {
    makeBoards(2);
    EXPECT_EQ(run().End, TLeadRunEnd::Completed);
    EXPECT_EQ(column("ddleads"),
              (std::vector<std::string>{"SK_9,H4_10,C2_10", "SK_10,H4_10,C2_10"}));
    EXPECT_EQ(column("result"), (std::vector<std::string>{"9", "10"}));
    // On deal A East is down one, not vulnerable, so North-South score 50. On deal B East makes,
    // so North-South score -420.
    EXPECT_EQ(column("score"), (std::vector<std::string>{"NS 50", "NS -420"}));
    EXPECT_EQ(column("contract"), (std::vector<std::string>{"4S", "4S"}));
    EXPECT_EQ(column("declarer"), (std::vector<std::string>{"E", "E"}));
    EXPECT_EQ(setting("ddleads"), "S");
    EXPECT_EQ(setting("ddleadsvul"), "0");
    EXPECT_TRUE(project.ProjectChanged);
    EXPECT_EQ(started, 1);

    run(MakeContract(3, NT, 0));
    EXPECT_EQ(column("contract")[0], "3N");
    // Notrump goes to the solver as trump 4, and the strain setting changes to "N".
    EXPECT_EQ(solver.leadTrumps.back(), 4);
    EXPECT_EQ(setting("ddleads"), "N");
}

// Only a change of strain sends boards to the solver again. A change of level or of vulnerability
// only rescores the stored items.
TEST_F(LeadAnalysis, StoredItemsAreReusedAndRescoredForAnotherVulnerability) {
    makeBoards(3);
    run();
    ASSERT_EQ(solver.leadCalls.size(), 1u);
    callbacks.clear();

    // Another level of the same strain: nothing is solved again.
    EXPECT_EQ(run(MakeContract(2, spade, 0)).End, TLeadRunEnd::Reused);
    EXPECT_EQ(solver.leadCalls.size(), 1u);
    // A reused run still reports the whole range, boards 1 to 3, in one callback.
    EXPECT_EQ(callbacks, (Calls{{1, 3}}));
    EXPECT_EQ(column("score")[0], "NS 50") << "the same vulnerability keeps the scores";
    EXPECT_TRUE(progress.timing);
    // Timing still runs, but it stops with 0 because nothing was solved.
    EXPECT_EQ(progress.stoppedWith, 0) << "nothing solved: no rate";

    // East-West vulnerable: every board is scored again, nothing solved.
    EXPECT_EQ(run(kFourSpades, E_W).End, TLeadRunEnd::Reused);
    // With East-West vulnerable, down one scores 100 and the made game -620 for North-South.
    EXPECT_EQ(column("score"), (std::vector<std::string>{"NS 100", "NS -620", "NS 100"}));
    EXPECT_EQ(setting("ddleadsvul"), "-1");
    EXPECT_EQ(column("contract")[0], "4S");
    run(kFourSpades, N_S);
    // With North-South vulnerable, East's game is not vulnerable, so it scores -420 again.
    EXPECT_EQ(column("score")[1], "NS -420");
    EXPECT_EQ(setting("ddleadsvul"), "0");
    EXPECT_EQ(solver.leadCalls.size(), 1u);

    // Another strain, or a board without items, is solved again.
    run(MakeContract(4, heart, 0));
    EXPECT_EQ(solver.leadCalls.size(), 2u);
    // Board 2 loses its items, so even the same strain sends it back to the solver.
    db->execute("update boardplayed set ddleads = '' where sequenceid = 2");
    db->commit();
    run(MakeContract(4, heart, 0));
    EXPECT_EQ(solver.leadCalls.size(), 3u);
}

TEST_F(LeadAnalysis, BoxWithoutContractStartsNothing) {
    makeBoards(2);
    // Neither a pass nor an empty box starts the run. Each attempt shows one message, and the
    // solver and progress are never used.
    EXPECT_EQ(run(PassCode).End, TLeadRunEnd::NoContract);
    EXPECT_EQ(run(NoBidCode).End, TLeadRunEnd::NoContract);
    EXPECT_EQ(port.messages, std::vector<std::string>(2, Tx(TextId::sb_makesure)));
    EXPECT_EQ(started, 0);
    EXPECT_EQ(progress.startedWith, -1);
    EXPECT_TRUE(solver.leadCalls.empty());
}

// Each of these stops the run with nothing of it kept, though the first
// chunk was solved and stored.
class LeadAnalysisStops : public LeadAnalysis {
protected:
    // The default of 40 boards makes two chunks, 32 and 8, so the stop always happens after the
    // first chunk was stored.
    void expectNothingKept(const TLeadRunResult& result, std::size_t boardCount = 40) {
        EXPECT_EQ(result.End, TLeadRunEnd::Stopped);
        EXPECT_EQ(column("ddleads"), std::vector<std::string>(boardCount, ""));
        EXPECT_EQ(setting("ddleads"), "<none>");
        EXPECT_FALSE(project.ProjectChanged);
        EXPECT_FALSE(progress.timing);
        EXPECT_EQ(progress.stops, 1);
        // The release happens exactly once on each way of stopping.
        EXPECT_EQ(solver.releases, 1) << "the solver's memory goes back however the run ends";
        EXPECT_FALSE(boards->InBatch());
        EXPECT_FALSE(db->inTransaction());
    }
};

TEST_F(LeadAnalysisStops, AnotherSouthHand) {
    makeBoards(40);
    // Board 38 lies in the second chunk.
    db->execute("update board set deal = '" + kOtherSouth + "' where sequenceid = 38");
    db->commit();
    expectNothingKept(run());
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_nogoodleaddeals)});
    // The check happens before the second chunk's solver call, so only the first chunk was sent.
    EXPECT_EQ(solver.leadCalls.size(), 1u) << "the chunk with that board is not solved";
}

TEST_F(LeadAnalysisStops, FailedSolverCall) {
    makeBoards(40);
    // The first call succeeds and the second returns -10. The shown message is DDSErrorText of
    // that code.
    solver.leadCodes = {kDDSSuccess, -10};
    expectNothingKept(run());
    EXPECT_EQ(port.messages, std::vector<std::string>{DDSErrorText(-10)});
    // The first chunk was stored and reported before the failure, yet it is rolled back.
    EXPECT_EQ(callbacks, (Calls{{1, 32}}));
}

TEST_F(LeadAnalysisStops, Escape) {
    makeBoards(40);
    // Escape is reported after the first event.
    port.escapeAfterEvents = 1;
    bool toldWithinTheRun = true;
    // Records whether a transaction is still open when the message is shown.
    port.onMessage = [&](const std::string&) { toldWithinTheRun = db->inTransaction(); };
    expectNothingKept(run());
    EXPECT_EQ(port.messages, std::vector<std::string>{
                                 "The calculation was stopped: no result of this run was kept."});
    EXPECT_FALSE(toldWithinTheRun) << "told once the run is rolled back";
    EXPECT_EQ(solver.leadCalls.size(), 1u);
    // Escape is seen before the first chunk is stored, so no callback runs.
    EXPECT_TRUE(callbacks.empty()) << "tested before the chunk is stored";
}

// True once `done` holds, false when it did not within the wait limit.
bool waitUntil(const std::function<bool()>& done) {
    // Polls every millisecond and gives up after test::kWaitLimit.
    const auto deadline = std::chrono::steady_clock::now() + test::kWaitLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The first chunk is stored and shown while the solver works on the second;
// Escape then stops the run with exactly the boards it counted stored, none
// of the chunk in hand and no call after it.
TEST_F(LeadAnalysisStops, EscapeWhileAChunkIsSolved) {
    makeBoards(70);
    std::atomic<int> callsBegun = 0;
    // Only the second solver call waits: first until the first chunk has been shown, then Escape
    // is pressed while that call is still running.
    solver.duringCall = [&] {
        if (++callsBegun != 2) return;
        waitUntil([&] { return chunksShown > 0; });
        port.pressed = true;
    };
    bool shownWhileSolving = false;
    // The first callback waits until the second solver call has begun. Its result proves the chunk
    // was shown while the solver worked.
    whenShown = [&] { shownWhileSolving = waitUntil([&] { return callsBegun == 2; }); };
    std::vector<std::int32_t> storedAtStop;
    // Captured on the run's own connection at the moment Escape is seen, before the rollback.
    port.whenSeen = [&] { storedAtStop = boardsWithItems(); };

    expectNothingKept(run(), 70);
    EXPECT_TRUE(shownWhileSolving);
    EXPECT_EQ(callsBegun, 2);
    // Progress reached 32 and no further, because the second chunk is never counted.
    EXPECT_EQ(progress.positions, std::vector<std::int64_t>{32});
    EXPECT_EQ(callbacks, (Calls{{1, 32}}));
    std::vector<std::int32_t> counted(32);
    std::iota(counted.begin(), counted.end(), 1);
    // At the stop, boards 1 to 32 hold items written by the run. Afterwards the rollback removes
    // them.
    EXPECT_EQ(storedAtStop, counted);
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_ddstopped)});
}

TEST_F(LeadAnalysisStops, DatabaseError) {
    makeBoards(40);
    // The trigger makes the update of board 35, in the second chunk, fail.
    db->execute("create trigger refuse before update of ddleads on boardplayed when "
                "new.sequenceid = 35 begin select raise(abort, 'refused'); end");
    db->commit();
    expectNothingKept(run());
    // The database error text names the database file, and it is placed inside the not-stored
    // message.
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(
                  Tx(TextId::sb_ddnotstored),
                  {FormatText(Tx(TextId::sb_dberror), {(dir / "leads.db3").string()})})});
}

TEST_F(LeadAnalysis, ResultsGoToTheBoardsOfTheirSequenceNumbers) {
    makeBoards(9);
    // Removes boards 2, 3 and 6, leaving 1, 4, 5, 7, 8 and 9.
    db->execute("delete from board where sequenceid in (2, 3, 6); delete from boardplayed where "
                "sequenceid in (2, 3, 6)");
    db->commit();
    boards->LoadBoardList();
    run();
    // Boards 1, 5, 7, 9 hold deal A (9 tricks), 4 and 8 deal B (10 tricks).
    EXPECT_EQ(column("result"), (std::vector<std::string>{"9", "10", "9", "9", "10", "9"}));
    // The callback reports sequence numbers 1 to 9, while progress counts the six boards.
    EXPECT_EQ(callbacks, (Calls{{1, 9}}));
    EXPECT_EQ(progress.positions, std::vector<std::int64_t>{6});
}

TEST_F(LeadAnalysis, StoredItemsOfARangeGoIntoTheTable) {
    makeBoards(3);
    run();
    TLeadStats stats;
    // South of both deals: spades 765, hearts 432, diamonds AKQJ, clubs T98.
    stats.LeadsHeading({"T98", "AKQJ", "432", "765"}, 0);
    stats.SetContract(kFourSpades, false);
    // Reads the stored items of boards 2 to 3 only, which is two boards.
    LoadLeadRows(*boards, 2, 3, stats);
    EXPECT_EQ(stats.BoardCount(), 2);
    EXPECT_EQ(stats.LeadNames()[2], "!H 4 3 2");
    // The heart 4 lead gives 10 tricks on both boards, one with each deal.
    EXPECT_DOUBLE_EQ(stats.Numbers(2).Tricks, 10.0);
    EXPECT_DOUBLE_EQ(stats.Numbers(2).Best, 50.0) << "board 3 holds a better lead";
    EXPECT_FALSE(db->inTransaction());
}

// The real library, through the program's binding.
TEST_F(LeadAnalysis, RealSolverStoresWhatADirectCallGives) {
    // Uses the real solver library instead of the fake. Notrump goes to it as trump 4, as in the
    // direct call below.
    makeBoards(3);
    DDSBinding binding;
    ASSERT_EQ(binding.LoadDDS(port), 0);
    TLeadAnalysis analysis({*boards, *dbProject, project, binding, port, progress},
                           {MakeContract(3, NT, 0), East, None});
    ASSERT_EQ(analysis.AnalyzeLeads().End, TLeadRunEnd::Completed);

    std::vector<futureTricks> direct;
    // A direct call on the two deals gives the items that the run should have stored.
    ASSERT_EQ(binding.SolveLeads(std::vector<std::string>{kDealA, kDealB}, 4, South, direct),
              kDDSSuccess);
    const std::vector<std::string> stored = column("ddleads");
    EXPECT_EQ(stored[0], LeadItemsText(direct[0]));
    EXPECT_EQ(stored[1], LeadItemsText(direct[1]));
    // Board 3 holds deal A, like board 1, so its stored items are the same.
    EXPECT_EQ(stored[2], stored[0]);
    EXPECT_EQ(column("result")[0], std::to_string(LeadResult(direct[0])));
    EXPECT_FALSE(stored[0].empty());
}

} // namespace
} // namespace rq
