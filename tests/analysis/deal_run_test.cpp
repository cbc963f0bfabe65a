/*
 * Tests TDealRun, which makes a requested number of deals for a project and stores them as boards.
 * The first part runs the real dealer against the seat patterns; the second uses ScriptedRun to
 * set how many tries each board takes and when a search holds. The fixture gives a project with
 * three stored boards, and the tests read through another connection, so they see only committed
 * rows. Execute reports through a TDealRunResult how a run ended, including runs that end before
 * dealing starts; most scripted tests call CreateDeals. The ports passed through withPort let a
 * test turn the event loop, press Escape or answer the run's questions.
 */
#include "analysis/deal_run_fixture.h"
#include "files/fill_record.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <algorithm>
#include <atomic>
#include <numeric>

namespace rq {
namespace {

using test::Balanced;
using test::DealRunFixture;
using test::DefineCards;
using test::DefinePatterns;
using test::Line;
using test::ScriptedRun;
namespace pf = PatternField;

std::string question(int millions) {
    // The question the run asks after each million tries without a match; the last test checks its
    // full text for 1.
    return FormatText(Tx(TextId::sb_maxed), {std::to_string(millions)});
}

class DealRun : public DealRunFixture {
protected:
    // The fixture's run context with another port.
    TDealRunContext withPort(UserPort& other) {
        // Same state as the fixture's context, but the run talks to `other`; the fixture's context
        // keeps its own port.
        return {engine, project, boards, dbProject, adjustments, other, progress, solver};
    }
};

// Counts the turns of the event loop where the dealing thread can read them.
class TurnCountingPort : public test::FakeUserPort {
public:
    std::atomic<int> turns = 0;
    void ProcessEvents() override {
        // The base call comes first, so a turn is counted only after the fake has handled it.
        FakeUserPort::ProcessEvents();
        ++turns;
    }
};

// Escape is down once `pressed` is set, also from the dealing thread.
class EscapeOnSignalPort : public test::FakeUserPort {
public:
    std::atomic<bool> pressed = false;
    // Read from an atomic, since the scripted hold sets it on the dealing thread.
    bool EscapePressed() override { return pressed; }
};

// ---- The real dealer --------------------------------------------------------

TEST_F(DealRun, TestModeGivesTheSameBoardsAndReplacesTheOldOnes) {
    DefinePatterns(engine.DefinedSeats[North], {Balanced("15-17")});
    TFillRecord fillRecord(engine.DealtSeats, port);
    // The dealer seat starts at South; after the run it must be North, as stored on every board.
    fillRecord.DealerSeat = South;

    std::vector<std::vector<std::string>> runs;
    // Two runs in test mode must store the same 20 deals.
    for (int round = 0; round < 2; ++round) {
        TDealRun run(context);
        run.FillRecord = &fillRecord;
        int started = 0;
        // The callback runs once, when dealing starts.
        const TDealRunResult result = prepared(run).Execute(20, [&] { ++started; });
        EXPECT_EQ(result.End, TDealRunEnd::Completed);
        EXPECT_EQ(result.BoardsMade, 20);
        EXPECT_EQ(started, 1);
        runs.push_back(column("deal"));
    }
    EXPECT_EQ(runs[0], runs[1]);
    ASSERT_EQ(runs[0].size(), 20u);
    EXPECT_EQ(fillRecord.DealerSeat, North);

    std::vector<std::string> sequences(20);
    // Sequence ids must run 1 to 20: the three old boards are gone and numbering starts again.
    for (int i = 0; i < 20; ++i)
        sequences[static_cast<std::size_t>(i)] = std::to_string(i + 1);
    EXPECT_EQ(column("sequenceid", "boardplayed"), sequences);
    for (const std::string& number : column("boardnumber"))
        EXPECT_EQ(number, "1");
    for (const std::string& dealer : column("dealer"))
        EXPECT_EQ(dealer, "N");
    for (const std::string& vulnerability : column("vulnerability"))
        EXPECT_EQ(vulnerability, "None");
    for (const std::string& date : column("date", "boardplayed"))
        EXPECT_EQ(date, LocalDateText(now));
    for (const std::string& patno : column("patno"))
        EXPECT_EQ(patno, "1~1~1~1");
    for (const std::string& hcp : column("nhcp")) {
        EXPECT_GE(std::stoi(hcp), 15);
        EXPECT_LE(std::stoi(hcp), 17);
    }
    for (const std::string& shape : column("nsortedshape"))
        EXPECT_TRUE(shape == "4333" || shape == "4432" || shape == "5332") << shape;

    // The stored holdings are the deal's.
    const std::vector<std::string> spades = column("ns"), hearts = column("nh"),
                                   diamonds = column("nd"), clubs = column("nc");
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        const std::string north = spades[i] + "." + hearts[i] + "." + diamonds[i] + "." + clubs[i];
        // Each stored deal starts with "N:", then North's spades, hearts, diamonds and clubs
        // joined by dots, then a space.
        EXPECT_EQ(runs[0][i].substr(0, 2 + north.size() + 1), "N:" + north + " ");
    }

    EXPECT_EQ(setting("usecards"), "false");
    EXPECT_EQ(setting("ddleads"), "new");
    EXPECT_EQ(setting("BD_created"), "new");
    EXPECT_TRUE(project.ProjectChanged);
    EXPECT_EQ(project.Settings.BoardsCreatedMode, 1);
    EXPECT_EQ(progress.startedWith, 20);
    EXPECT_EQ(progress.caption, "Creating Deals");
    EXPECT_TRUE(progress.timing);
    EXPECT_EQ(progress.stoppedWith, 20);
    EXPECT_TRUE(port.messages.empty());
    // The run's transaction is closed once it returns.
    EXPECT_FALSE(db->inTransaction());
}

// Boards read from a file are no sample: Create deals asks before it
// replaces them, naming them, and No leaves the project as it was.
TEST_F(DealRun, BoardsNoRunMakesAgainAreReplacedOnlyAfterAYes) {
    project.Settings.MainMode = 2;
    project.Settings.BoardsCreatedMode = BoardsReadFromFile;
    const std::vector<std::string> before = column("deal");
    // Answers are taken in order, one per question; this one says No.
    port.answers = {false};
    TDealRun declined(context);
    bool started = false;
    const TDealRunResult kept = prepared(declined).Execute(2, [&] { started = true; });
    EXPECT_EQ(kept.End, TDealRunEnd::Declined);
    EXPECT_TRUE(kept.OldBoardsKept);
    EXPECT_FALSE(started);
    EXPECT_EQ(port.questions,
              std::vector<std::string>{FormatText(Tx(TextId::sb_createreplacesdeals), {"3"})});
    EXPECT_EQ(column("deal"), before);
    EXPECT_EQ(project.Settings.BoardsCreatedMode, BoardsReadFromFile);
    EXPECT_FALSE(project.ProjectChanged);
    EXPECT_EQ(setting("ddleads"), "<none>");
    EXPECT_EQ(progress.startedWith, -1) << "no run";

    port.answers = {true};
    TDealRun replaced(context);
    EXPECT_EQ(prepared(replaced).Execute(2).End, TDealRunEnd::Completed);
    // The second run asks again before it replaces the boards.
    EXPECT_EQ(port.questions.size(), 2u);
    EXPECT_EQ(column("deal").size(), 2u);
    // The created mode follows MainMode, as it did with 1 in the first test.
    EXPECT_EQ(project.Settings.BoardsCreatedMode, 2);
}

// A tester's tables describe a run: No to replacing the boards leaves none
// and tells nothing of them (here, that the Desktop is missing); Yes writes
// them.
TEST_F(DealRun, TesterTablesAreWrittenOnceTheRunGoesAhead) {
    project.Settings.BoardsCreatedMode = BoardsReadFromFile;
    DefinePatterns(engine.DefinedSeats[North], {Line({{pf::Length(spade), "5+"}})});
    const std::filesystem::path desktop = dir / "Desktop";
    const auto run = [&](bool yes) {
        port.answers = {yes};
        TDealRun tester(context);
        tester.Dealer().TesterMode = true;
        tester.Dealer().DiagnosticsFolder = desktop;
        return prepared(tester).Execute(2).End;
    };
    // The Desktop folder does not exist yet, and a declined run reports nothing about it.
    EXPECT_EQ(run(false), TDealRunEnd::Declined);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();

    std::filesystem::create_directory(desktop);
    EXPECT_EQ(run(false), TDealRunEnd::Declined);
    // Declining writes no tables even when the folder exists.
    EXPECT_TRUE(std::filesystem::is_empty(desktop));
    EXPECT_EQ(run(true), TDealRunEnd::Completed);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_TRUE(std::filesystem::is_regular_file(desktop / "GetShapeProb.csv"));
    EXPECT_TRUE(std::filesystem::is_regular_file(desktop / "ShapeList.csv"));
}

// Sample deals without results are made again at will: no question.
TEST_F(DealRun, SampleDealsAreReplacedWithoutAQuestion) {
    // With no double-dummy scores or leads stored, the old boards count as sample deals.
    db->execute("update board set hasddscores = false; update boardplayed set ddleads = ''");
    db->commit();
    project.Settings.BoardsCreatedMode = 1;
    TDealRun run(context);
    EXPECT_EQ(prepared(run).Execute(2).End, TDealRunEnd::Completed);
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(column("deal").size(), 2u);
}

TEST_F(DealRun, FixedSouthMarksTheBoardsAsDealtWithCards) {
    project.Settings.MainMode = 0;
    // Mode 0 with South's 13 cards fixed instead of a pattern.
    DefineCards(engine.DefinedSeats[South], "KQ5.T98.7432.A64");
    TDealRun run(context);
    EXPECT_EQ(prepared(run).Execute(5).End, TDealRunEnd::Completed);
    EXPECT_EQ(setting("usecards"), "true");
    for (const std::string& south : column("ss"))
        EXPECT_EQ(south, "KQ5");
    for (const std::string& patno : column("patno"))
        EXPECT_EQ(patno, "1~1~0~1");
}

// The checks stop at the first failure with its own message; the project is
// left as it was.
TEST_F(DealRun, ChecksRefuseInTheirOrderAndChangeNothing) {
    struct Case {
        const char* name;
        int mode;
        std::function<void(TEngineState&)> define;
        std::string message;
    };
    // The same message is expected for two cases, so the third case shows that the Leads rule is
    // checked before the card checks.
    const std::string southOnLead = Tx(TextId::sb_nopatterns);
    const std::vector<Case> cases = {
        {"a seat before the Leads rule", 0,
         [](TEngineState& e) { DefineCards(e.DefinedSeats[East], "AKQ.AKQ.AKQ.AKQ"); },
         FormatText(Tx(TextId::sb_need13), {"East"})},
        {"South on patterns in the Leads mode", 0, [](TEngineState&) {}, southOnLead},
        {"the Leads rule before the card checks", 0,
         [](TEngineState& e) {
             DefinePatterns(e.DefinedSeats[North], {Line({{pf::AlwaysCards(spade), "A"}})});
             DefinePatterns(e.DefinedSeats[East], {Line({{pf::AlwaysCards(spade), "A"}})});
         },
         southOnLead},
        {"the same card in two seats", 1,
         [](TEngineState& e) {
             DefineCards(e.DefinedSeats[North], "AKQ2.KJ3.Q54.A32");
             DefineCards(e.DefinedSeats[East], "AJT.AQ2.KJ3.KJ54");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every seat is reset before each case, so one case's definitions cannot affect the next.
        for (TSeat& seat : engine.DefinedSeats)
            DefinePatterns(seat, {EmptyPatternLine()});
        c.define(engine);
        project.Settings.MainMode = c.mode;
        // Cleared so that each case sees only its own message.
        port.messages.clear();
        TDealRun run(context);
        bool started = false;
        const TDealRunResult result = prepared(run).Execute(10, [&] { started = true; });
        EXPECT_EQ(result.End, TDealRunEnd::ChecksFailed);
        EXPECT_FALSE(started);
        ASSERT_EQ(port.messages.size(), 1u);
        // An empty message means only the single message count is checked.
        if (!c.message.empty()) {
            EXPECT_EQ(port.messages[0], c.message);
        }
        // Each refusal leaves the three old boards, no setting, no change flag and no progress.
        EXPECT_EQ(committedBoards(), kOldBoards);
        EXPECT_EQ(setting("ddleads"), "<none>");
        EXPECT_FALSE(project.ProjectChanged);
        EXPECT_EQ(progress.startedWith, -1);
    }
}

TEST_F(DealRun, ZeroDealsAreRefused) {
    TDealRun run(context);
    bool started = false;
    EXPECT_EQ(prepared(run).Execute(0, [&] { started = true; }).End, TDealRunEnd::NoDeals);
    EXPECT_FALSE(started);
    // Zero deals is refused before dealing starts, leaving the old boards.
    EXPECT_EQ(port.messages, std::vector<std::string>{"Must be at least 1 deal"});
    EXPECT_EQ(committedBoards(), kOldBoards);
}

// ---- Scripted searches --------------------------------------------------

TEST_F(DealRun, TheDealerSearchesInSlicesOfFiveHundredTries) {
    ScriptedRun run(context);
    // Board 1 needs 1234 tries: 500, then 500 more, then the 234 left fall within the third slice.
    // Board 2 needs 3 tries, found in the fourth slice, so there are four requests of 500.
    run.triesPerBoard = {1234, 3};
    EXPECT_EQ(prepared(run).CreateDeals(2).End, TDealRunEnd::Completed);
    EXPECT_EQ(run.requests, (std::vector<std::int64_t>{500, 500, 500, 500}));
}

// The storing side turns the event loop while the dealer is stuck in a search:
// board 2 is found only after three turns.
TEST_F(DealRun, TheEventLoopTurnsWhileTheDealerSearches) {
    TurnCountingPort turning;
    ScriptedRun run(withPort(turning));
    // Only Now is set, so the run keeps its own clock.
    run.Now = [this] { return now; }; // the steady clock
    // Board 2 holds, sleeping 1 ms per search, until the storing side has turned the loop three
    // times; the run must finish, so it turns while it waits.
    run.hold = [&](int board) { return board == 2 && turning.turns < 3; };
    const TDealRunResult result = run.CreateDeals(3);
    EXPECT_EQ(result.End, TDealRunEnd::Completed);
    EXPECT_GE(turning.turns, 3);
    EXPECT_EQ(committedBoards(), 3);
}

// While boards stream in, the event loop turns at least every
// MillisecondsPerTurn: here each stored board takes 20 ms of the run's clock.
TEST_F(DealRun, TheEventLoopTurnsBetweenQuickBoards) {
    ScriptedRun run(context);
    // Each board moves the progress once, and each move adds 20 ms to the test's clock.
    progress.onPosition = [this](std::int64_t) { clockMs += 20; };
    EXPECT_EQ(prepared(run).CreateDeals(10).End, TDealRunEnd::Completed);
    // With 20 ms per board, the time for a turn is reached after every third board.
    EXPECT_EQ(port.processEventsCalls, 3); // after boards 3, 6 and 9
}

// Escape while the dealer searches board 3: the two boards made are kept, the
// dealing thread has ended, nothing stays open.
TEST_F(DealRun, EscapeWhileTheDealerSearchesKeepsTheBoardsMade) {
    EscapeOnSignalPort escaping;
    ScriptedRun run(withPort(escaping));
    run.Now = [this] { return now; };
    // Boards 1 and 2 are found; the search for board 3 presses Escape and holds from then on.
    run.hold = [&](int board) {
        if (board < 3) return false;
        escaping.pressed = true;
        return true;
    };
    const TDealRunResult result = run.CreateDeals(5);
    EXPECT_EQ(result.End, TDealRunEnd::Stopped);
    EXPECT_EQ(result.BoardsMade, 2);
    // The two boards made replace the old ones, so the old boards are not kept.
    EXPECT_FALSE(result.OldBoardsKept);
    // One dealing thread searched, and it had ended before CreateDeals returned.
    EXPECT_EQ(run.threadsStarted, 1);
    EXPECT_EQ(run.threadsEnded, 1);
    EXPECT_EQ(escaping.messages, std::vector<std::string>{"Processing terminated"});
    EXPECT_EQ(committedBoards(), 2);
    EXPECT_EQ(column("sequenceid", "boardplayed"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(setting("usecards"), "false");
    EXPECT_EQ(setting("ddleads"), "new");
    EXPECT_EQ(setting("BD_created"), "new");
    EXPECT_TRUE(project.ProjectChanged);
    EXPECT_EQ(progress.stops, 1);
    // Stopping ends the progress's timing and counts one stop.
    EXPECT_FALSE(progress.timing);
    EXPECT_FALSE(db->inTransaction());
}

// Escape while boards stream in through a small queue, the dealer mostly
// waiting for room: every board made is stored, in order, and counted.
TEST_F(DealRun, EscapeAmidQuickBoardsStoresExactlyTheBoardsCounted) {
    ScriptedRun run(context);
    run.QueueCapacity = 4;
    // The clock advances 1 ms on every read.
    prepared(run).Clock = [this] { return clockMs += 1; };
    progress.onPosition = [this](std::int64_t position) {
        // Once the progress reaches 1000, the fake port reports Escape, so the run stops while
        // boards are still streaming in.
        if (position >= 1000) port.escapeAfterEvents = 0;
    };
    const TDealRunResult result = run.CreateDeals(3000);
    EXPECT_EQ(result.End, TDealRunEnd::Stopped);
    EXPECT_GE(result.BoardsMade, 1000);
    EXPECT_LT(result.BoardsMade, 3000);
    EXPECT_EQ(run.threadsEnded, run.threadsStarted);
    // Boards counted, committed and numbered agree, and the last sequence id equals the count, so
    // the queue lost none.
    EXPECT_EQ(committedBoards(), result.BoardsMade);
    const std::vector<std::string> sequences = column("sequenceid", "boardplayed");
    ASSERT_EQ(static_cast<int>(sequences.size()), result.BoardsMade);
    EXPECT_EQ(sequences.back(), std::to_string(result.BoardsMade));
    EXPECT_EQ(port.messages, std::vector<std::string>{"Processing terminated"});
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DealRun, StopBeforeTheFirstBoardKeepsTheFormerBoards) {
    const std::vector<std::string> oldDeals = column("deal");
    // An arbitrary mode that must survive a run that makes no board.
    project.Settings.BoardsCreatedMode = 5;
    EscapeOnSignalPort escaping;
    // Escape is down before the run starts, and every search holds, so no board is found.
    escaping.pressed = true;
    ScriptedRun run(withPort(escaping));
    run.Now = [this] { return now; };
    run.hold = [](int) { return true; };
    const TDealRunResult result = run.CreateDeals(5);
    EXPECT_EQ(result.End, TDealRunEnd::Stopped);
    EXPECT_EQ(result.BoardsMade, 0);
    // With nothing made, the three old boards stay and no setting or mode changes.
    EXPECT_TRUE(result.OldBoardsKept);
    EXPECT_EQ(run.threadsEnded, 1);
    EXPECT_EQ(column("deal"), oldDeals);
    EXPECT_EQ(boards.GetCount(), kOldBoards);
    EXPECT_EQ(setting("ddleads"), "<none>");
    EXPECT_FALSE(project.ProjectChanged);
    EXPECT_EQ(project.Settings.BoardsCreatedMode, 5);
    EXPECT_FALSE(progress.timing);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DealRun, MillionTriesQuestion) {
    struct Case {
        const char* name;
        std::int64_t tries; // of board 2
        std::deque<bool> answers;
        std::vector<std::string> questions;
        TDealRunEnd end;
        int boardsMade;
    };
    const std::vector<Case> cases = {
        {"Yes goes on searching", 1'500'000, {true}, {question(1)}, TDealRunEnd::Completed, 3},
        {"every million asks again",
         2'500'000,
         {true, true},
         {question(1), question(2)},
         TDealRunEnd::Completed,
         3},
        {"No stops the run", 1'500'000, {false}, {question(1)}, TDealRunEnd::Stopped, 1},
        {"No stops even when that try matched",
         1'000'000,
         {false},
         {question(1)},
         TDealRunEnd::Stopped,
         1},
        {"no question below a million", 999'999, {}, {}, TDealRunEnd::Completed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.questions.clear();
        port.messages.clear();
        port.answers = c.answers;
        ScriptedRun run(context);
        // Boards 1 and 3 take one try each; only board 2 varies.
        run.triesPerBoard = {1, c.tries, 1};
        const TDealRunResult result = prepared(run).CreateDeals(3);
        EXPECT_EQ(result.End, c.end);
        EXPECT_EQ(result.BoardsMade, c.boardsMade);
        EXPECT_EQ(committedBoards(), c.boardsMade);
        EXPECT_EQ(port.questions, c.questions);
        EXPECT_TRUE(port.messages.empty());
        EXPECT_EQ(run.threadsStarted, 1);
        EXPECT_EQ(run.threadsEnded, 1);
        EXPECT_FALSE(db->inTransaction());
    }
    EXPECT_EQ(question(1),
              "After 1 million hands no deal was found to match your patterns. You "
              "can always terminate processing by hitting <Esc>. Continue searching? ");
}

TEST_F(DealRun, ProgressMovesEveryHundredthOfTheRun) {
    for (const int count : {150, 1000}) {
        SCOPED_TRACE(count);
        progress.positions.clear();
        ScriptedRun run(context);
        EXPECT_EQ(prepared(run).CreateDeals(count).End, TDealRunEnd::Completed);
        // The step is a hundredth of the count but at least 1: 150 moves on every board, and 1000
        // moves at 10, 20 and so on up to 1000.
        const int step = count / 100 > 1 ? count / 100 : 1;
        std::vector<std::int64_t> expected;
        for (int i = step; i <= count; i += step)
            expected.push_back(i);
        EXPECT_EQ(progress.positions, expected);
        EXPECT_EQ(committedBoards(), count);
    }
}

// All board writes share one transaction: until the run ends, others still
// see the former boards.
TEST_F(DealRun, OneTransactionOverTheRun) {
    ScriptedRun run(context);
    std::vector<long long> seen;
    // onSearch runs on the dealing thread before each search; another connection still sees the 3
    // old boards before each of the five searches.
    run.onSearch = [&] { seen.push_back(committedBoards()); };
    prepared(run).CreateDeals(5);
    EXPECT_EQ(seen, std::vector<long long>(5, kOldBoards));
    EXPECT_EQ(committedBoards(), 5);
}

// A refused insert ends the run at once, the dealer waiting for room in a
// small queue: the former boards stay and the dealing thread has ended.
TEST_F(DealRun, DatabaseFailureKeepsTheFormerBoards) {
    // The trigger aborts the insert of the 30th board, so the run fails partway through its 500
    // boards.
    db->execute("create trigger refuse_board before insert on boardplayed when new.sequenceid "
                "= 30 begin select raise(abort, 'disk is full'); end");
    db->commit();
    const std::vector<std::string> oldDeals = column("deal");
    ScriptedRun run(context);
    // A queue of two keeps the dealer waiting for room when the insert fails; the run must still
    // end its thread.
    run.QueueCapacity = 2;
    const TDealRunResult result = prepared(run).CreateDeals(500);
    EXPECT_EQ(result.End, TDealRunEnd::Failed);
    // The failed run rolls back its boards, so the old boards stay.
    EXPECT_TRUE(result.OldBoardsKept);
    EXPECT_EQ(run.threadsStarted, 1);
    EXPECT_EQ(run.threadsEnded, 1);
    ASSERT_EQ(port.messages.size(), 1u);
    // The cause and the file; the statement that failed goes to the log.
    EXPECT_EQ(port.messages[0],
              FormatText(Tx(TextId::sb_dealsnotstored),
                         {FormatText(Tx(TextId::sb_dberror), {(dir / "run.db3").string()})}));
    // The old boards and settings are untouched, progress has stopped timing, and no transaction
    // stays open.
    EXPECT_EQ(column("deal"), oldDeals);
    EXPECT_EQ(setting("ddleads"), "<none>");
    EXPECT_FALSE(progress.timing);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DealRun, PracticeHandsAreNumberedAfterTheRun) {
    project.Settings.MainMode = 2;
    project.Settings.CreateSettings = "1;16;4;4";
    ScriptedRun run(context);
    EXPECT_EQ(prepared(run).Execute(20).End, TDealRunEnd::Completed);
    const std::vector<std::string> numbers = column("boardnumber");
    ASSERT_EQ(numbers.size(), 20u);
    // Board numbers run to 16 and start again at 1 for the 17th board.
    EXPECT_EQ(numbers[15], "16");
    EXPECT_EQ(numbers[16], "1");
    // Index 3 is board 4, stored with West as dealer and both sides vulnerable.
    EXPECT_EQ(column("dealer")[3], "W");
    EXPECT_EQ(column("vulnerability")[3], "All");
}

} // namespace
} // namespace rq
