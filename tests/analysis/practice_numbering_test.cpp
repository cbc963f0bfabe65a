/*
 * Tests board numbering and the dealer and vulnerability rules applied over position ranges of a
 * project. The fixture stores 20 boards in project 1 and 2 in project 2, all with marker auction
 * and play text. It reads columns straight from the database in sequence order to see what the
 * commands wrote. The tests check that only boards whose dealer changes lose auction and play, and
 * that such losses are counted before anything is written and confirmed through the user port.
 * They also check that a changed vulnerability recomputes par from the stored table, and that a
 * failed write leaves the whole range as it was.
 */
#include "analysis/practice_numbering.h"
#include "engine/dds_binding.h"
#include "engine/vocabulary.h"
#include "storage/project_boards.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/fake_dd_solver.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

// A valid table: North-South take ten tricks in spades, every other entry 6.
const std::string kTable = "666A666666666A666666";

class PracticeNumbering : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::NewDatabase(dir / "numbers.db3");
        test::InsertBoards(*db, 1, 20);
        test::InsertBoards(*db, 2, 2);
        // Every board gets a marker auction and play, so one that was cleared shows up as an empty
        // string.
        db->execute("update boardplayed set auction = 'calls', play = 'cards'");
        db->commit();
        boards = std::make_unique<TProjectBoards>(*db);
        boards->SetProject(1);
        boards->LoadBoardList();
    }
    // Reads one column of one project in sequence order. The commit ends the read, so later
    // commands and the checks that no transaction is open start clean.
    std::vector<std::string> column(const std::string& name, const std::string& table = "board",
                                    int project = 1) {
        SqliteStatement select(*db, "select " + name + " from " + table +
                                        " where projectid = ?1 order by sequenceid");
        select.bindInt(1, project);
        std::vector<std::string> values;
        while (select.step())
            values.push_back(select.columnText(0));
        db->commit();
        return values;
    }
    void run(const std::string& sql) {
        db->execute(sql);
        db->commit();
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TProjectBoards> boards;
    test::FakeDDSolver solver;
};

// Four integers in range are read, with blanks around them allowed. Text that is empty or not a
// number, a wrong count, a dealer rule of 5, or a negative vulnerability rule all give the default
// 1;16;4;4.
TEST(CreateSettings, ReadsFourIntegersOrFallsBackToTheDefault) {
    struct Case {
        const char* text;
        int first, last, dealer, vulnerability;
    };
    const Case cases[] = {
        {"1;16;4;4", 1, 16, 4, 4}, {"2;8;0;3", 2, 8, 0, 3},    {" 3 ; 9 ;1;2", 3, 9, 1, 2},
        {"x", 1, 16, 4, 4},        {"1;16;4", 1, 16, 4, 4},    {"1;16;4;4;5", 1, 16, 4, 4},
        {"1;16;5;4", 1, 16, 4, 4}, {"1;16;4;-1", 1, 16, 4, 4}, {"", 1, 16, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TCreateSettings settings = ParseCreateSettings(c.text);
        EXPECT_EQ(settings.FirstNumber, c.first);
        EXPECT_EQ(settings.LastNumber, c.last);
        EXPECT_EQ(settings.DealerRule, c.dealer);
        EXPECT_EQ(settings.VulnerabilityRule, c.vulnerability);
    }
}

TEST_F(PracticeNumbering, StandardCycleOverTwentyBoards) {
    // With 1;16;4;4 the numbers cycle from 1 to 16, so position 17 is board 1 again. Dealer and
    // vulnerability then follow the board number.
    RenumberBoards(*boards, "1;16;4;4", solver);
    std::vector<std::string> numbers, dealers, vulnerabilities;
    for (int i = 0; i < 20; ++i) {
        const int number = i % 16 + 1;
        numbers.push_back(std::to_string(number));
        dealers.push_back(SeatLetterTable[DealerOfBoard(number)]);
        vulnerabilities.push_back(VulTextTable[VulOfBoard(number)]);
    }
    EXPECT_EQ(column("boardnumber"), numbers);
    EXPECT_EQ(column("dealer"), dealers);
    EXPECT_EQ(column("vulnerability"), vulnerabilities);
    // The boards were all dealt by East: only those dealt by East keep their auction.
    std::vector<std::string> auctions;
    // Only boards whose new number is dealt by East keep the marker auction. Project 2 is not
    // touched.
    for (const std::string& dealer : dealers)
        auctions.push_back(dealer == "E" ? "calls" : "");
    EXPECT_EQ(column("auction", "boardplayed"), auctions);
    EXPECT_EQ(column("boardnumber", "board", 2), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(column("auction", "boardplayed", 2), (std::vector<std::string>(2, "calls")));
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(PracticeNumbering, NumberCycleEdges) {
    // When first equals last, every board in the range gets that number.
    SetBoardNumbers(*boards, 1, 20, 5, 5);
    EXPECT_EQ(column("boardnumber"), std::vector<std::string>(20, "5"));
    // The counter passes the last number at once and restarts at the first.
    SetBoardNumbers(*boards, 3, 4, 8, 4);
    const std::vector<std::string> numbers = column("boardnumber");
    EXPECT_EQ(numbers[1], "5");
    EXPECT_EQ(numbers[2], "8");
    EXPECT_EQ(numbers[3], "8");
    EXPECT_EQ(numbers[4], "5");
}

TEST_F(PracticeNumbering, DealerRules) {
    run("update board set dealer = 'N'");
    run("update board set dealer = 'E' where sequenceid = 2");
    // With the rule North over positions 1 to 3, only board 2, dealt by East, changes. The count
    // returned is 1, and only that board loses its auction and play.
    EXPECT_EQ(SetDealer(*boards, 1, 3, North), 1);
    EXPECT_EQ(column("dealer")[1], "N");
    const std::vector<std::string> auctions = column("auction", "boardplayed");
    const std::vector<std::string> plays = column("play", "boardplayed");
    EXPECT_EQ(auctions[0], "calls") << "kept where the dealer stays";
    EXPECT_EQ(plays[0], "cards");
    EXPECT_EQ(auctions[1], "") << "laid out from another dealer";
    EXPECT_EQ(plays[1], "");
    EXPECT_EQ(auctions[2], "calls");

    // By board number, numbers 0 and 8 both give West and 5 gives North.
    run("update board set boardnumber = 0 where sequenceid = 1");
    run("update board set boardnumber = 8 where sequenceid = 2");
    run("update board set boardnumber = 5 where sequenceid = 3");
    SetDealer(*boards, 1, 3, ByBoardNumber);
    const std::vector<std::string> dealers = column("dealer");
    EXPECT_EQ(dealers[0], "W");
    EXPECT_EQ(dealers[1], "W");
    EXPECT_EQ(dealers[2], "N");
}

// A board keeps its auction where its dealer stays; the count of the boards
// that lose one is known before anything is written.
TEST_F(PracticeNumbering, OnlyANewDealerTakesTheAuction) {
    struct Case {
        const char* what;
        int rule;
        std::vector<std::string> dealers; // boards 1 to 4, numbered 1 to 4
        std::vector<std::string> auctions;
        std::vector<std::string> auctionsAfter;
    };
    // In the last case the rule West changes all four dealers. Board 2 had no auction, so every
    // auction ends empty.
    const Case cases[] = {
        {"the dealers stay",
         ByBoardNumber,
         {"N", "E", "S", "W"},
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"one dealer changes",
         North,
         {"N", "N", "S", "N"},
         {"a", "b", "c", "d"},
         {"a", "b", "", "d"}},
        {"a new dealer on a board without an auction",
         South,
         {"N", "S", "S", "S"},
         {"", "b", "c", "d"},
         {"", "b", "c", "d"}},
        {"every dealer changes", West, {"N", "E", "S", "N"}, {"a", "", "c", "d"}, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= 4; ++n) {
            const std::string at = " where projectid = 1 and sequenceid = " + std::to_string(n);
            run("update board set boardnumber = " + std::to_string(n) + ", dealer = '" +
                c.dealers[n - 1] + "'" + at);
            run("update boardplayed set play = '', auction = '" + c.auctions[n - 1] + "'" + at);
        }
        // The count is taken before SetDealer runs, and the read leaves no transaction open.
        // SetDealer must return the same number.
        const int lost =
            AuctionsLostToDealer(ReadBoardDealers(*boards, PositionRange(1, 4)), c.rule);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(SetDealer(*boards, 1, 4, c.rule), lost);
        std::vector<std::string> auctions = column("auction", "boardplayed");
        // Trimmed to the four boards the case sets.
        auctions.resize(4);
        EXPECT_EQ(auctions, c.auctionsAfter);
    }
}

// The Dealer command asks before an auction goes, naming how many; No
// changes nothing, and a change that takes no auction asks nothing.
TEST_F(PracticeNumbering, ANewDealerUnderAnAuctionIsAskedFirst) {
    run("update board set dealer = 'N'");
    run("update boardplayed set auction = '', play = '' where sequenceid = 3");
    test::FakeUserPort port;
    port.answers = {false};
    // Rule East over 1 to 3 when all are dealt by North: three dealers change, but board 3 has no
    // auction, so the question names 2.
    EXPECT_FALSE(ChangeDealer(*boards, 1, 3, East, port));
    EXPECT_EQ(port.questions,
              std::vector<std::string>{
                  "Boards whose dealer changes under an auction: 2. Their auctions and play will "
                  "be deleted. Change the dealer? No leaves every board as it was."});
    EXPECT_EQ(column("dealer")[0], "N");
    EXPECT_EQ(column("auction", "boardplayed")[0], "calls");

    port.answers = {true};
    EXPECT_TRUE(ChangeDealer(*boards, 1, 3, East, port));
    EXPECT_EQ(column("dealer")[2], "E");
    EXPECT_EQ(column("auction", "boardplayed")[1], "");

    port.questions.clear();
    // The dealers are already East, so nothing is asked. Board 3 gets South without a question
    // because it has no auction.
    EXPECT_TRUE(ChangeDealer(*boards, 1, 3, East, port)) << "the dealers stay";
    EXPECT_TRUE(ChangeDealer(*boards, 3, 3, South, port)) << "a board without an auction";
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(column("dealer")[2], "S");
    EXPECT_FALSE(db->inTransaction());
}

// What the renumbering of a project will take is counted on the boards as
// they will stand, the copies after the project's own.
TEST_F(PracticeNumbering, TheRenumberingIsCountedBeforehand) {
    // Boards 1 to 20 dealt by East, each with an auction.
    std::vector<TBoardDealer> project = ReadBoardDealers(*boards, PositionRange(1, 20));
    ASSERT_EQ(project.size(), 20u);
    // Under 1;16;4;4, positions 2, 6, 10, 14 and 18 get numbers dealt by East, so 20 − 5 = 15
    // boards lose their auction.
    EXPECT_EQ(AuctionsLostToRenumbering(project, "1;16;4;4"), 15)
        << "boards 2, 6, 10, 14, 18 keep theirs";
    EXPECT_EQ(AuctionsLostToRenumbering(project, "1;16;1;4"), 0) << "East deals every board";
    EXPECT_EQ(AuctionsLostToRenumbering(project, "2;2;4;4"), 0) << "every board is board 2";
    // With 8;4 the counter passes the last number at once and every board gets 8. All 20 boards
    // change dealer and lose their auction.
    EXPECT_EQ(AuctionsLostToRenumbering(project, "8;4;4;4"), 20) << "every board is board 8";
    // Two copies, to be boards 5 (dealt by North) and 6 (by East).
    project.push_back({9, "N", true});
    project.push_back({9, "N", true});
    EXPECT_EQ(AuctionsLostToRenumbering(project, "1;16;4;4"), 16);
    // The real renumbering returns the count for the project's own boards alone, since the copies
    // are not stored.
    EXPECT_EQ(RenumberBoards(*boards, "1;16;4;4", solver), 15);
}

// Copy deals asks before the copy, on the boards as they will stand: the
// project's two boards (dealt by East) and two copies, numbered 1 to 4.
TEST_F(PracticeNumbering, ACopyThatTakesAuctionsIsAskedFirst) {
    // Project 2 receives the copies; project 1 supplies them.
    TProjectBoards target(*db), source(*db);
    target.SetProject(2);
    target.LoadBoardList();
    source.SetProject(1);
    source.LoadBoardList();
    run("update boardplayed set auction = '', play = '' where projectid = 1 and sequenceid = 3");
    test::FakeUserPort port;
    port.answers = {false};
    // Board 1 becomes North's and the copy of position 1 South's; board 2
    // stays East's, and the copy of position 3 has no auction.
    EXPECT_FALSE(AgreeToCopyAndRenumber(target, source, {1, 3}, "1;16;4;4", port));
    EXPECT_EQ(port.questions,
              std::vector<std::string>{
                  "The boards are numbered again after the copy. Boards whose dealer changes "
                  "under an auction: 2. Their auctions and play will be deleted. Copy the "
                  "deals? No leaves every board as it was."});
    EXPECT_FALSE(db->inTransaction());
    port.answers = {true};
    EXPECT_TRUE(AgreeToCopyAndRenumber(target, source, {1, 3}, "1;16;4;4", port));
    port.questions.clear();
    // With East dealing every board no auction is lost, so the copy asks nothing.
    EXPECT_TRUE(AgreeToCopyAndRenumber(target, source, {3}, "1;16;1;4", port))
        << "East deals every board";
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(PracticeNumbering, ChangedVulnerabilityGetsItsParAgain) {
    // Every board starts non-vulnerable with a stored par of +420 and the table; board 2 is then
    // made All and board 3 loses its table.
    run("update board set vulnerability = 'None', optimumscore = '+420', optimumresult = "
        "'NS(4)S', optimumresulttable = '" +
        kTable + "'");
    run("update board set vulnerability = 'All' where sequenceid = 2");
    run("update board set optimumresulttable = '' where sequenceid = 3");
    solver.parScore = "NS 620";

    // Vulnerability 3 over positions 1 to 3. Board 1 changes and gets a new par from the solver.
    // Board 2 already matches and is skipped. Board 3 changes but has no table, so its par is
    // cleared.
    SetVulnerability(*boards, 1, 3, 3, solver);
    EXPECT_EQ(solver.parVulnerabilities, std::vector<int>{1}) << "only board 1 has a new par";
    const std::vector<std::string> scores = column("optimumscore");
    EXPECT_EQ(scores[0], "+620");
    EXPECT_EQ(column("optimumresult")[0], "NS(4)S");
    EXPECT_EQ(scores[1], "+420") << "a board that keeps its vulnerability is not written";
    EXPECT_EQ(scores[2], "") << "no table, no par";
    EXPECT_EQ(column("vulnerability")[2], "All");
    EXPECT_EQ(column("optimumresulttable")[0], kTable);

    // parCode -1 makes the solver report failure, and the board is then left with no par rather
    // than the old one.
    solver.parCode = -1;
    SetVulnerability(*boards, 1, 1, 0, solver);
    EXPECT_EQ(column("optimumscore")[0], "") << "a failed par leaves no par";
}

TEST_F(PracticeNumbering, DatabaseErrorRollsTheRangeBack) {
    // The trigger aborts the update of position 5 partway through the range. The throw must undo
    // positions 1 to 4 and leave no batch or transaction open.
    run("create trigger refuse before update of boardnumber on board when new.sequenceid = 5 "
        "begin select raise(abort, 'refused'); end");
    const std::vector<std::string> before = column("boardnumber");
    EXPECT_THROW(SetBoardNumbers(*boards, 1, 20, 1, 16), SqliteError);
    EXPECT_EQ(column("boardnumber"), before);
    EXPECT_FALSE(boards->InBatch());
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(PracticeNumbering, BoardsAlreadyInTheCycleAreNotWritten) {
    // After the standard renumbering, boards 1 to 16 already have their board-number
    // vulnerability. The trigger refuses any update of board, so the call shows that none of them
    // is written and no par is computed.
    RenumberBoards(*boards, "1;16;4;4", solver);
    solver.parVulnerabilities.clear();
    run("create trigger refuse before update on board begin select raise(abort, 'written'); "
        "end");
    EXPECT_NO_THROW(SetVulnerability(*boards, 1, 16, ByBoardNumber, solver));
    EXPECT_TRUE(solver.parVulnerabilities.empty());
}

TEST_F(PracticeNumbering, RealParFollowsTheVulnerability) {
    // North-South make ten tricks in spades; East-West make six in every
    // strain, so no sacrifice pays.
    run("update board set vulnerability = 'None', optimumresulttable = '" + kTable + "'");
    // Uses the real double-dummy library; the assertion expects 0 from LoadDDS.
    DDSBinding binding;
    test::FakeUserPort port;
    ASSERT_EQ(binding.LoadDDS(port), 0);

    // Four spades by North-South score 620 vulnerable and 420 not. The stored table is kept
    // unchanged.
    SetVulnerability(*boards, 1, 1, Both, binding);
    EXPECT_EQ(column("optimumscore")[0], "+620");
    EXPECT_EQ(column("optimumresult")[0], "NS(4)S");
    SetVulnerability(*boards, 1, 1, None, binding);
    EXPECT_EQ(column("optimumscore")[0], "+420");
    EXPECT_EQ(column("optimumresulttable")[0], kTable);
}

TEST(DDReset, ClearsResultsAndPar) {
    // Works on a record in memory: results and par are cleared and the cards are kept.
    TBoardData board = test::SampleBoard(1);
    ResetDDCalculation(board);
    EXPECT_FALSE(board.hasddscores);
    EXPECT_EQ(board.optimumresulttable, "");
    EXPECT_EQ(board.optimumscore, "");
    EXPECT_EQ(board.optimumresult, "");
    EXPECT_EQ(board.deal, test::SampleBoard(1).deal);
}

} // namespace
} // namespace rq
