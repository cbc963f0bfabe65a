// What leaving a project does to its boards while a Database command may
// still not be carried out: done as it starts, undone to the very rows.
#include "projects/leaving_boards.h"
#include "projects/project_io_fixture.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

struct TLeavingCase {
    const char* name;
    bool discardChanges; // Don't Save on a named project
    bool parked;         // a copy of the boards was parked at the last save
    bool savedFresh;     // the boards of the last save were sample deals not kept
    bool fresh;          // the boards now are
    int leftBoards;      // boards of the project once it is left
};

class LeavingBoards : public test::ProjectIOFixture,
                      public ::testing::WithParamInterface<TLeavingCase> {
protected:
    std::vector<std::string> rows() { return test::BoardRows(*db); }
    long long boardsOf(std::uint32_t id) {
        return count("select count(*) from boardplayed where projectid = " + std::to_string(id));
    }
};

TEST_P(LeavingBoards, LeavesAsTheAnswerSaysAndTakesBackTheVeryRows) {
    const TLeavingCase& c = GetParam();
    const std::uint32_t id = test::NamedProject(DBProject, "Mine");
    ASSERT_TRUE(LoadProjectSettings(io, id, DBProject));
    // Saved: three deals of the Bidding Decisions mode; since then five of
    // the Leads mode.
    test::InsertBoards(*db, id, 3);
    state.SavedBoardsCreatedMode = 1;
    state.SavedFreshSampleDeals = c.savedFresh;
    if (c.parked) BackupProjectBoards(io);
    TProjectBoards::DeleteProjectBoards(id, *db);
    test::InsertBoards(*db, id, 5);
    state.Settings.BoardsCreatedMode = 0;
    state.FreshSampleDeals = c.fresh;
    const std::vector<std::string> before = rows();

    TLeavingBoards leaving(io, c.discardChanges);
    leaving.Leave();
    EXPECT_EQ(boardsOf(id), c.leftBoards);
    EXPECT_FALSE(db->inTransaction());
    leaving.TakeBack();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(state.Settings.BoardsCreatedMode, 0);
    EXPECT_EQ(state.FreshSampleDeals, c.fresh);
    leaving.TakeBack();
    EXPECT_EQ(rows(), before) << "taken back once";

    // Carried out, and the database left: nothing of the project but its
    // boards as left stays in it.
    leaving.Leave();
    leaving.Forget();
    EXPECT_EQ(boardsOf(id), c.leftBoards);
    EXPECT_EQ(count("select count(*) from boardplayed"), c.leftBoards);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, LeavingBoards,
    ::testing::Values(TLeavingCase{"KeptBoardsStay", false, true, true, false, 5},
                      TLeavingCase{"SampleDealsGo", false, true, true, true, 0},
                      TLeavingCase{"DontSaveGoesBackToTheSave", true, true, false, true, 3},
                      TLeavingCase{"DontSaveAndTheSavedSampleDealsGo", true, true, true, false, 0},
                      TLeavingCase{"DontSaveWithoutAParkedCopyKeepsTheBoards", true, false, true,
                                   false, 5}),
    [](const ::testing::TestParamInfo<TLeavingCase>& info) { return info.param.name; });

} // namespace
} // namespace rq
