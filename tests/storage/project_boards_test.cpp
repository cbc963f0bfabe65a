/*
 * Tests TProjectBoards, a cursor over a list of one project's boards. SetProject picks the project
 * and LoadBoardList reads its boards. SetIndex and First/Next/Prior/LastBoard move the cursor, and
 * deleted entries stay in the list but are stepped over. Generation changes only when the boards
 * behind the list may have been replaced. Batch mode keeps inserts in an open transaction until it
 * is switched off. The last test checks that TStorageState's current board is the record this
 * list's cursor stands on.
 */
#include "storage/project_boards.h"
#include "storage/storage_state.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace rq {
namespace {

using test::CountOf;

class ProjectBoards : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::NewDatabase(dir / "list.db3");
        // The list needs the connection, so both are built in SetUp in this order.
        boards = std::make_unique<TProjectBoards>(*db);
    }
    // Boards 1..count of project 1, loaded, board 3 deleted when asked.
    void loadFive(bool deleteThird) {
        // Project 2's two boards must stay out of project 1's list and counts.
        test::InsertBoards(*db, 1, 5);
        test::InsertBoards(*db, 2, 2);
        boards->SetProject(1);
        boards->LoadBoardList();
        if (deleteThird) {
            // DeleteBoard takes a sequence id; 3 is the board at index 2.
            boards->SetIndex(2);
            boards->DeleteBoard(3);
        }
    }
    long long committedBoards() {
        // A second connection on the same file sees only committed rows, so this counts what has
        // been written for good.
        SqliteConnection other(db->DatabaseName());
        return CountOf(other, "select count(*) from boardplayed");
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TProjectBoards> boards;
};

TEST_F(ProjectBoards, NewProjectHasNoBoardsUntilTheListIsLoaded) {
    test::InsertBoards(*db, 1, 2);
    boards->SetProject(1);
    // SetProject alone loads nothing: the count is 0, there is no first board, and
    // FirstBoardWithoutDD is false on the empty list.
    EXPECT_EQ(boards->GetCount(), 0);
    EXPECT_EQ(boards->FirstBoard(), nullptr);
    EXPECT_FALSE(boards->FirstBoardWithoutDD());
    EXPECT_EQ(boards->CurrentSequenceId(), 0);
    boards->LoadBoardList();
    EXPECT_EQ(boards->GetCount(), 2);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(ProjectBoards, NavigationSkipsDeletedBoards) {
    loadFive(true);
    EXPECT_EQ(boards->GetCount(), 4);
    // The deleted board leaves a hole in the list. ListLength still counts 5 entries, while
    // GetCount and the table hold 4.
    EXPECT_EQ(boards->ListLength(), 5);
    EXPECT_EQ(CountOf(*db, "select count(*) from boardplayed where projectid = 1"), 4);

    ASSERT_TRUE(boards->SetIndex(1));
    // From index 1 (board 2), NextBoard skips the deleted index 2 and lands on board 4.
    TBoardData* board = boards->NextBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->sequenceid, 4);
    EXPECT_EQ(board->boardnumber, 4);
    EXPECT_EQ(boards->LiveCount(), 3);
    EXPECT_EQ(boards->PriorBoard()->sequenceid, 2);
    EXPECT_TRUE(boards->HasNext());
    EXPECT_TRUE(boards->HasPrior());

    EXPECT_EQ(boards->LastBoard()->sequenceid, 5);
    EXPECT_FALSE(boards->HasNext());
    EXPECT_EQ(boards->NextBoard(), nullptr);
    // NextBoard past the end returns null and leaves the cursor on index 4, the last board.
    EXPECT_EQ(boards->GetIndex(), 4);
    EXPECT_EQ(boards->FirstBoard()->sequenceid, 1);
    // PriorBoard from the first board returns null.
    EXPECT_EQ(boards->PriorBoard(), nullptr);
    // ReloadBoard refills the single TBoardData record and returns it, the same object
    // GetBoardData gives.
    EXPECT_EQ(&boards->GetBoardData(), boards->ReloadBoard()); // one record, refilled
}

// Deleted boards give their ids and numbers to the next ones: what may have
// replaced boards starts a new generation; reading and moving do not.
TEST_F(ProjectBoards, TheGenerationChangesWhenBoardsMayHaveBeenReplaced) {
    loadFive(false);
    SqliteConnection other(dir / "other.db3");
    // Before each change the list is loaded and moved, reloaded, moved again and given its own
    // connection back. None of that may change the generation; only the change itself must.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the list pointed at a project", [&] { boards->SetProject(1); }},
        {"one board deleted", [&] { boards->DeleteBoard(boards->CurrentSequenceId()); }},
        {"every board deleted", [&] { boards->DeleteAllBoards(); }},
        {"another connection", [&] { boards->SetConnection(other); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        boards->LoadBoardList();
        boards->LastBoard();
        const std::uint64_t before = boards->Generation();
        boards->LoadBoardList();
        boards->FirstBoard();
        boards->SetConnection(boards->Connection());
        EXPECT_EQ(boards->Generation(), before);
        change();
        EXPECT_NE(boards->Generation(), before);
    }
    // A newly built list gets a generation unlike this one's, so a value kept from any list cannot
    // match another.
    EXPECT_NE(TProjectBoards(*db).Generation(), boards->Generation()) << "unique in the program";
}

TEST_F(ProjectBoards, SetIndexAcceptsMinusOneButNotTheLength) {
    loadFive(false);
    // -1 is accepted as the position before the first board, so NextBoard then yields board 1.
    EXPECT_TRUE(boards->SetIndex(-1));
    TBoardData* board = boards->NextBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->sequenceid, 1);
    // 5 equals the list length and -2 is below -1. Both are refused, and the cursor stays at 0,
    // where NextBoard left it.
    EXPECT_FALSE(boards->SetIndex(5));
    EXPECT_FALSE(boards->SetIndex(-2));
    EXPECT_EQ(boards->GetIndex(), 0);
}

TEST_F(ProjectBoards, BatchModeCommitsOnceAtTheEnd) {
    boards->SetProject(1);
    boards->SetBatchMode(true);
    TBoardData& board = boards->GetBoardData();
    for (int n = 1; n <= 3; ++n) {
        board.sequenceid = n;
        boards->InsertBoard();
    }
    // Three inserts in batch mode are not yet visible from the second connection.
    EXPECT_EQ(committedBoards(), 0);
    boards->SetBatchMode(false);
    // Switching batch mode off commits all three together.
    EXPECT_EQ(committedBoards(), 3);

    // A store made by NewBoard commits each write, batch mode or not.
    boards->SetBatchMode(true);
    // A record from NewBoard commits its insert at once even with batch mode on. Only setting
    // batch mode again afterwards holds the next insert back.
    TBoardData& fresh = boards->NewBoard();
    fresh.sequenceid = 4;
    boards->InsertBoard();
    EXPECT_EQ(committedBoards(), 4);
    boards->SetBatchMode(true); // what a run does after NewBoard
    fresh.sequenceid = 5;
    boards->InsertBoard();
    EXPECT_EQ(committedBoards(), 4);
    boards->SetBatchMode(false);
    EXPECT_EQ(committedBoards(), 5);
}

TEST_F(ProjectBoards, DoubleDummyQuestionsDoNotCommitARun) {
    test::InsertBoards(*db, 1, 2); // with results
    boards->SetProject(1);
    boards->LoadBoardList();
    EXPECT_TRUE(boards->FirstBoardWithoutDD()); // every board has results
    EXPECT_EQ(boards->CountWithoutDD(), 0);
    EXPECT_EQ(boards->CountWithoutLeads(), 0);
    // A row another program wrote without lead items lacks them too.
    db->execute("update boardplayed set ddleads = null where sequenceid = 2");
    // CountWithoutLeads treats a null ddleads as lacking leads, even on a row that has results.
    EXPECT_EQ(boards->CountWithoutLeads(), 1);
    // Restoring the value leaves the board inserted next as the only one lacking results.
    db->execute("update boardplayed set ddleads = 'SA_3' where sequenceid = 2");

    boards->SetBatchMode(true);
    TBoardData& board = boards->GetBoardData();
    board.sequenceid = 3;
    boards->InsertBoard();
    // The new board 3 has no results, so one board now lacks DD and one lacks leads, while the
    // insert is still uncommitted.
    EXPECT_FALSE(boards->FirstBoardWithoutDD());
    EXPECT_EQ(boards->CountWithoutDD(), 1);
    EXPECT_EQ(boards->CountWithoutLeads(), 1);
    // These checks read inside the run's transaction without committing it, so the rollback can
    // still drop board 3.
    EXPECT_TRUE(db->inTransaction());
    db->rollback(); // the run is stopped: its board goes
    EXPECT_EQ(committedBoards(), 2);
}

TEST_F(ProjectBoards, CountedQueryIsLowerCasedAndCounted) {
    loadFive(true);
    // The clause is given in mixed case. OpenBoardsQuery lower-cases it, prefixes "select", and
    // sets GetCount to the 4 live boards it covers.
    SqliteStatement& query =
        boards->OpenBoardsQuery("BoardPlayed.SequenceId AS Seq, Board.Deal FROM boardplayed JOIN "
                                "board ON (board.boardplayedid = boardplayed.boardplayedid)");
    EXPECT_EQ(boards->GetCount(), 4);
    EXPECT_EQ(query.sql().substr(0, 30), "select boardplayed.sequenceid ");
    std::vector<int> sequences;
    while (query.step())
        sequences.push_back(query.columnInt("seq"));
    EXPECT_EQ(sequences, (std::vector<int>{1, 2, 4, 5}));

    // OpenCountedQuery takes its count from the given clause and filter: project 2 has two boards.
    boards->OpenCountedQuery("Count(*) from Board", "where projectid = 2");
    EXPECT_EQ(boards->GetCount(), 2);
}

TEST_F(ProjectBoards, StorageStateOwnsTheListOnItsConnection) {
    test::InsertBoards(*db, 1, 3);
    test::FakeUserPort port;
    TStorageState state(port);
    EXPECT_EQ(state.CurrentBoard(), nullptr);
    // Before a database is open there is no current board. After LoadBoardList, the current board
    // is the record the cursor stands on.
    ASSERT_TRUE(state.OpenDatabase(db->DatabaseName()));
    state.ProjectBoards->SetProject(1);
    state.ProjectBoards->LoadBoardList();
    EXPECT_EQ(state.ProjectBoards->LastBoard(), state.CurrentBoard());
    EXPECT_EQ(state.CurrentBoard()->sequenceid, 3);
    state.CloseDatabase();
    // Closing the database clears the current board again.
    EXPECT_EQ(state.CurrentBoard(), nullptr);
}

} // namespace
} // namespace rq
