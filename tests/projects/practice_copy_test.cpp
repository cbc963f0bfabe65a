/*
 * Tests copying practice deals from one project into another. ParseBoardList turns a typed list
 * into positions, or into the text of its first fault. RandomBoards draws a count of distinct
 * positions through an injected random source. AddDeals appends the chosen source boards to the
 * target's list. It can first ask an agreement callback with the chosen positions. The fixture
 * makes "Open" with 2 boards as the target and "Spring Cup" with 6 as the source, then loads both
 * lists.
 */
#include "projects/practice_copy.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace rq {
namespace {

using Positions = std::vector<int>;

// A list is taken whole or refused with its first fault named: a position
// the source does not have or one named twice is no guess to copy from.
TEST(BoardList, PositionsOfARightListOrTheFault) {
    const std::string kEmptyItem =
        "An item of the list is empty: a deal number or a range such as 3-5 is missing";
    struct Case {
        const char* text;
        Positions positions;
        std::string error;
    };
    // Commas and dots both separate items, spaces are ignored and one trailing comma is allowed.
    // Empty text gives no positions and no error. Faults are reported in list order, so "81" is
    // named before the repeated 3-5. A range such as 5-9 names the first missing deal, 7.
    const Case cases[] = {
        {"1, 3-5, 6", {1, 3, 4, 5, 6}, ""},
        {"2.4", {2, 4}, ""},
        {" 5 - 6 ,", {5, 6}, ""},
        {"", {}, ""},
        {"1, 3-5, 8", {}, "There is no deal 8: the project has 6 deals"},
        {"1, 3-5, 81, 3-5, 8", {}, "There is no deal 81: the project has 6 deals"},
        {" 5 - 9 ", {}, "There is no deal 7: the project has 6 deals"},
        {"0", {}, "There is no deal 0: the project has 6 deals"},
        {"2, 2", {}, "Deal 2 is named twice"},
        {"1-3, 3", {}, "Deal 3 is named twice"},
        {"5-3", {}, "\"5-3\" is neither a deal number nor a range such as 3-5"},
        {"1, x", {}, "\"x\" is neither a deal number nor a range such as 3-5"},
        {"-1", {}, "\"-1\" is neither a deal number nor a range such as 3-5"},
        {"3-y", {}, "\"3-y\" is neither a deal number nor a range such as 3-5"},
        {"1,,2", {}, kEmptyItem},
        {"1, ,2", {}, kEmptyItem},
        {",1", {}, kEmptyItem},
        {"1..2", {}, kEmptyItem},
        {"1,2,,", {}, kEmptyItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 6 is the source's deal count, so 1 to 6 are the valid positions.
        const TBoardListReading reading = ParseBoardList(c.text, 6);
        EXPECT_EQ(reading.Positions, c.positions);
        EXPECT_EQ(reading.Error, c.error);
    }
}

// A count above the board total gives every board once. A count that is not a number, or a source
// with no boards, gives nothing.
TEST(RandomSelection, EachBoardAtMostOnce) {
    std::mt19937 engine(7);
    // Returns a value from 0 to n-1, as RandomBoards expects.
    const TRandomBelow below = [&](std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(engine);
    };
    const Positions all = RandomBoards("10", 6, below);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(RandomBoards("x", 6, below), Positions{});
    EXPECT_EQ(RandomBoards("", 6, below), Positions{});
    EXPECT_EQ(RandomBoards("3", 0, below), Positions{});

    // Scripted draws take the pool's entries as they are left.
    std::vector<std::uint32_t> draws = {5, 0, 3};
    const TRandomBelow scripted = [&](std::uint32_t) {
        const std::uint32_t draw = draws.front();
        draws.erase(draws.begin());
        return draw;
    };
    // The result fits a pool of remaining positions kept in order. Draw 5 takes 6, draw 0 takes 1
    // from 1–5, and draw 3 takes 5 from 2–5.
    EXPECT_EQ(RandomBoards(" 3 ", 6, scripted), (Positions{6, 1, 5}));

    // One board at a time: every board, the last included, about as often.
    std::map<int, int> counts;
    // About 1000 each out of 6000 single draws, which would fail if the last board could never be
    // picked.
    for (int i = 0; i < 6000; ++i)
        ++counts[RandomBoards("1", 6, below).front()];
    for (int position = 1; position <= 6; ++position)
        EXPECT_NEAR(counts[position], 1000, 150) << position;
}

class CopyDeals : public ::testing::Test {
protected:
    // Each project's id is read right after it is made, so Open's id is saved before Spring Cup
    // becomes current.
    void SetUp() override {
        test::NamedProject(projects, "Open", "", 2);
        openId = projects.GetProjectId();
        test::NamedProject(projects, "Spring Cup", "", 6);
        sourceId = projects.GetProjectId();
        source.SetProject(sourceId);
        source.LoadBoardList();
        target.SetProject(openId);
        target.LoadBoardList();
    }
    // Commits after reading, so the query leaves no transaction open for later checks.
    std::vector<std::string> column(const std::string& name) {
        SqliteStatement select(*db, "select " + name +
                                        " from board where projectid = ?1 order by sequenceid");
        select.bindInt(1, openId);
        std::vector<std::string> values;
        while (select.step())
            values.push_back(select.columnText(0));
        db->commit();
        return values;
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "copy.db3");
    TDBProject projects{*db};
    std::uint32_t openId = 0, sourceId = 0;
    TProjectBoards source{*db}, target{*db};
    // Always draws index 0, so a random copy takes the lowest remaining positions: 1, then 2.
    const TRandomBelow first = [](std::uint32_t) { return 0u; };
};

// After one of the target's two boards is deleted, sequence ids still run 1 to 4. Board numbers 5,
// 1, 2 follow the list's order, not sorted order.
TEST_F(CopyDeals, ListedBoardsAreAppendedInListOrder) {
    // A board deleted from the open project's list must not confuse the
    // numbering of the new ones.
    target.SetIndex(1);
    target.DeleteBoard(target.CurrentSequenceId());
    ASSERT_TRUE(AddDeals(source, target, stSpecific, "4", "5, 1-2", first));
    EXPECT_EQ(column("sequenceid"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(column("boardnumber"), (std::vector<std::string>{"1", "5", "1", "2"}));
    EXPECT_EQ(target.GetCount(), 4);

    // With first, the two random picks are positions 1 and 2, appended as the fifth and sixth
    // boards.
    ASSERT_TRUE(AddDeals(source, target, stRandom, "2", "", first));
    EXPECT_EQ(column("boardnumber").back(), "2") << "random picks, without repeats";
    EXPECT_EQ(column("boardnumber").at(4), "1");
    EXPECT_FALSE(db->inTransaction());
}

// The boards chosen are shown to the question before the copy; a No copies
// nothing and says nothing more.
TEST_F(CopyDeals, ADeclinedCopyAddsNothing) {
    // The callback sees the chosen positions, with the target's list already loaded, before
    // anything is copied.
    std::vector<Positions> asked;
    const TAgreeToCopy decline = [&](const Positions& positions) {
        asked.push_back(positions);
        EXPECT_EQ(target.GetCount(), 2) << "the target's list is loaded";
        return false;
    };
    const StoreResult declined =
        AddDeals(source, target, stSpecific, "4", "5, 1-2", first, decline);
    EXPECT_FALSE(declined);
    EXPECT_EQ(declined.message, "");
    EXPECT_FALSE(AddDeals(source, target, stRandom, "2", "", first, decline));
    EXPECT_EQ(asked, (std::vector<Positions>{{5, 1, 2}, {1, 2}}));
    EXPECT_EQ(column("sequenceid").size(), 2u);
    EXPECT_TRUE(AddDeals(source, target, stSpecific, "4", "6", first,
                         [](const Positions&) { return true; }));
    EXPECT_EQ(column("sequenceid").size(), 3u);
}

// A list with a fault adds nothing and returns its first fault as the message. A count that is not
// a number returns true but copies nothing.
TEST_F(CopyDeals, AListWithAFaultAddsNothing) {
    const StoreResult refused = AddDeals(source, target, stSpecific, "4", "1, 3-5, 81", first);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, "There is no deal 81: the project has 6 deals");
    EXPECT_FALSE(AddDeals(source, target, stSpecific, "4", "1, 1", first));
    EXPECT_TRUE(AddDeals(source, target, stRandom, "many", "", first));
    EXPECT_EQ(column("sequenceid").size(), 2u);
}

} // namespace
} // namespace rq
