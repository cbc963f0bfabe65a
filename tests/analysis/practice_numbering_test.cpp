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
        db->execute("update boardplayed set auction = 'calls', play = 'cards'");
        db->commit();
        boards = std::make_unique<TProjectBoards>(*db);
        boards->SetProject(1);
        boards->LoadBoardList();
    }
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
    EXPECT_EQ(column("auction", "boardplayed"), std::vector<std::string>(20, ""));
    EXPECT_EQ(column("boardnumber", "board", 2), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(column("auction", "boardplayed", 2), (std::vector<std::string>(2, "calls")));
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(PracticeNumbering, NumberCycleEdges) {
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
    SetDealer(*boards, 1, 2, North);
    EXPECT_EQ(column("play", "boardplayed")[0], "") << "cleared although the dealer stays";
    EXPECT_EQ(column("play", "boardplayed")[2], "cards");

    run("update board set boardnumber = 0 where sequenceid = 1");
    run("update board set boardnumber = 8 where sequenceid = 2");
    run("update board set boardnumber = 5 where sequenceid = 3");
    SetDealer(*boards, 1, 3, ByBoardNumber);
    const std::vector<std::string> dealers = column("dealer");
    EXPECT_EQ(dealers[0], "W");
    EXPECT_EQ(dealers[1], "W");
    EXPECT_EQ(dealers[2], "N");
}

TEST_F(PracticeNumbering, ChangedVulnerabilityGetsItsParAgain) {
    run("update board set vulnerability = 'None', optimumscore = '+420', optimumresult = "
        "'NS(4)S', optimumresulttable = '" +
        kTable + "'");
    run("update board set vulnerability = 'All' where sequenceid = 2");
    run("update board set optimumresulttable = '' where sequenceid = 3");
    solver.parScore = "NS 620";

    SetVulnerability(*boards, 1, 3, 3, solver);
    EXPECT_EQ(solver.parVulnerabilities, std::vector<int>{1}) << "only board 1 has a new par";
    const std::vector<std::string> scores = column("optimumscore");
    EXPECT_EQ(scores[0], "+620");
    EXPECT_EQ(column("optimumresult")[0], "NS(4)S");
    EXPECT_EQ(scores[1], "+420") << "a board that keeps its vulnerability is not written";
    EXPECT_EQ(scores[2], "") << "no table, no par";
    EXPECT_EQ(column("vulnerability")[2], "All");
    EXPECT_EQ(column("optimumresulttable")[0], kTable);

    solver.parCode = -1;
    SetVulnerability(*boards, 1, 1, 0, solver);
    EXPECT_EQ(column("optimumscore")[0], "") << "a failed par leaves no par";
}

TEST_F(PracticeNumbering, DatabaseErrorRollsTheRangeBack) {
    run("create trigger refuse before update of boardnumber on board when new.sequenceid = 5 "
        "begin select raise(abort, 'refused'); end");
    const std::vector<std::string> before = column("boardnumber");
    EXPECT_THROW(SetBoardNumbers(*boards, 1, 20, 1, 16), SqliteError);
    EXPECT_EQ(column("boardnumber"), before);
    EXPECT_FALSE(boards->InBatch());
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(PracticeNumbering, BoardsAlreadyInTheCycleAreNotWritten) {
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
    DDSBinding binding;
    test::FakeUserPort port;
    ASSERT_EQ(binding.LoadDDS(port), 0);

    SetVulnerability(*boards, 1, 1, Both, binding);
    EXPECT_EQ(column("optimumscore")[0], "+620");
    EXPECT_EQ(column("optimumresult")[0], "NS(4)S");
    SetVulnerability(*boards, 1, 1, None, binding);
    EXPECT_EQ(column("optimumscore")[0], "+420");
    EXPECT_EQ(column("optimumresulttable")[0], kTable);
}

TEST(DDReset, ClearsResultsAndPar) {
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
