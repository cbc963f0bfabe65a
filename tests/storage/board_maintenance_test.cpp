#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rq {
namespace {

using test::CountOf;

class BoardMaintenance : public ::testing::Test {
protected:
    void SetUp() override { db = test::NewDatabase(dir / "main.db3"); }

    long long boardsOf(SqliteConnection& connection, long long projectId) {
        long long rows = 0;
        for (const char* table : {"boardplayed", "board", "biddingdecision"})
            rows += CountOf(connection, std::string("select count(*) from ") + table +
                                            " where projectid = " + std::to_string(projectId));
        connection.commit();
        return rows;
    }
    // Rows of board and biddingdecision whose link does not match the
    // boardplayed row of their project and sequence.
    long long badLinks(SqliteConnection& connection) {
        long long bad = 0;
        for (const char* table : {"board", "biddingdecision"})
            bad += CountOf(connection,
                           std::string("select count(*) from ") + table +
                               " t where not exists (select 1 from boardplayed p where "
                               "p.boardplayedid = t.boardplayedid and p.projectid = t.projectid "
                               "and p.sequenceid = t.sequenceid)");
        connection.commit();
        return bad;
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
};

// Each place of each project's rows has an id of its own, told back as that
// place and project; the parked copy keeps the id older files hold it under.
TEST(BoardPlaces, EachPlaceOfEachProjectHasAnIdOfItsOwn) {
    std::set<std::int64_t> ids;
    for (const TBoardPlace place :
         {TBoardPlace::Own, TBoardPlace::LastSave, TBoardPlace::SetAside, TBoardPlace::Passing}) {
        const TBoardRowsRange range = BoardRowsRange(place);
        for (const std::uint32_t project : {1u, 7u, 0xFFFFFFFFu}) {
            const std::int64_t id = BoardRowsId(project, place);
            ids.insert(id);
            EXPECT_GE(id, range.Lowest);
            EXPECT_LE(id, range.Highest);
            EXPECT_EQ(id > 0, place == TBoardPlace::Own);
            const std::optional<TBoardRowsOwner> owner = BoardRowsOwner(id);
            ASSERT_TRUE(owner) << id;
            EXPECT_EQ(owner->Place, place) << id;
            EXPECT_EQ(owner->ProjectId, project) << id;
        }
    }
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(BoardRowsId(7, TBoardPlace::LastSave), -7);
    EXPECT_FALSE(BoardRowsOwner(0));
}

TEST_F(BoardMaintenance, DeleteAllBoardsEmptiesTheProjectAndCommits) {
    test::InsertBoards(*db, 1, 3);
    test::InsertBoards(*db, 2, 1);
    TProjectBoards boards(*db);
    boards.SetProject(1);
    boards.LoadBoardList();
    boards.DeleteAllBoards();
    EXPECT_EQ(boards.GetCount(), 0);
    EXPECT_EQ(boards.ListLength(), 0);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(boardsOf(*db, 1), 0);
    EXPECT_EQ(boardsOf(*db, 2), 3);
    TProjectBoards::DeleteProjectBoards(2, *db);
    EXPECT_EQ(boardsOf(*db, 2), 0);
}

TEST_F(BoardMaintenance, OrphanBoardsGoParkedAndOwnedBoardsStay) {
    db->execute("insert into project (projectid, projectname) values (3, 'kept')");
    db->commit();
    for (std::uint32_t project : {1u, 2u, 3u})
        test::InsertBoards(*db, project, 2);
    TProjectBoards parking(*db);
    parking.SetProject(3);
    parking.CopyBoardsTo(4, *db, TBoardPlace::LastSave); // parked under -4
    db->commit();

    TProjectBoards boards(*db);
    boards.DeleteOrphanBoards();
    EXPECT_EQ(boardsOf(*db, 1), 0);
    EXPECT_EQ(boardsOf(*db, 2), 0);
    EXPECT_EQ(boardsOf(*db, 3), 6);
    EXPECT_EQ(boardsOf(*db, -4), 6);
}

TEST_F(BoardMaintenance, ParkedBoardsComeBackWithTheirSequencesAndLinks) {
    test::InsertBoards(*db, 7, 3);
    TProjectBoards boards(*db);
    boards.SetProject(7);
    boards.LoadBoardList();
    boards.CopyBoardsTo(7, *db, TBoardPlace::LastSave);
    db->commit();
    EXPECT_EQ(boardsOf(*db, -7), 9);
    EXPECT_EQ(badLinks(*db), 0);

    boards.DeleteAllBoards();
    TProjectBoards::MoveTemporaryBoards(7, *db);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(boardsOf(*db, 7), 9);
    EXPECT_EQ(boardsOf(*db, -7), 0);
    EXPECT_EQ(badLinks(*db), 0);
    boards.LoadBoardList();
    EXPECT_EQ(boards.LastBoard()->sequenceid, 3);
    EXPECT_EQ(boards.GetBoardData().event, test::SampleBoard(3).event);

    boards.CopyBoardsTo(7, *db, TBoardPlace::LastSave);
    db->commit();
    test::InsertBoards(*db, 8, 1);
    TProjectBoards eight(*db);
    eight.SetProject(8);
    eight.CopyBoardsTo(8, *db, TBoardPlace::LastSave);
    TProjectBoards::DeleteTemporaryBoards(*db);
    EXPECT_EQ(CountOf(*db, "select count(*) from boardplayed where projectid < 0") +
                  CountOf(*db, "select count(*) from board where projectid < 0") +
                  CountOf(*db, "select count(*) from biddingdecision where projectid < 0"),
              0);
    EXPECT_EQ(boardsOf(*db, 7), 9);
}

// Another program that deleted the parked copies (or none ever made) must not
// cost the project its boards when its unsaved changes are undone; a copy of
// a project without boards still undoes the boards made since.
TEST_F(BoardMaintenance, PuttingBackWithoutAParkedCopyKeepsTheBoards) {
    const struct {
        const char* name;
        int savedBoards; // boards when the copy was parked
        bool copyLost;   // the parked copy deleted before it is put back
        long long expected;
    } cases[] = {
        {"copy of three boards", 3, false, 9},
        {"copy of an empty project", 0, false, 0},
        {"copy lost", 3, true, 15},
        {"copy of an empty project lost", 0, true, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectBoards::DeleteProjectBoards(7, *db);
        test::InsertBoards(*db, 7, c.savedBoards);
        TProjectBoards boards(*db);
        boards.SetProject(7);
        boards.CopyBoardsTo(7, *db, TBoardPlace::LastSave);
        db->commit();
        if (c.copyLost) TProjectBoards::DeleteTemporaryBoards(*db);
        // Unsaved boards dealt since, in place of the saved ones.
        TProjectBoards::DeleteProjectBoards(7, *db);
        test::InsertBoards(*db, 7, 5);

        EXPECT_EQ(TProjectBoards::MoveTemporaryBoards(7, *db), !c.copyLost);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(boardsOf(*db, 7), c.expected);
        EXPECT_EQ(boardsOf(*db, -7), 0);
        EXPECT_EQ(CountOf(*db, "select count(*) from genericData"), 0) << "the mark goes too";
    }
}

// A command that leaves a project moves its boards (exchanged with the
// parked copy, then set aside) and may have to undo that: undone, every row
// is the very row it was, under its own id. What is set aside belongs to no
// project and goes with the parked copies.
TEST_F(BoardMaintenance, BoardsSwappedOrSetAsideComeBackAsTheVeryRows) {
    const auto rows = [this] { return test::BoardRows(*db); };
    test::InsertBoards(*db, 7, 3);
    TProjectBoards boards(*db);
    boards.SetProject(7);
    boards.CopyBoardsTo(7, *db, TBoardPlace::LastSave);
    db->commit();
    // Unsaved boards dealt since, in place of the saved ones.
    TProjectBoards::DeleteProjectBoards(7, *db);
    test::InsertBoards(*db, 7, 5);
    test::InsertBoards(*db, 8, 2);
    const std::vector<std::string> before = rows();

    EXPECT_TRUE(TProjectBoards::SwapParkedBoards(7, *db));
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(boardsOf(*db, 7), 9) << "the saved boards";
    EXPECT_EQ(boardsOf(*db, -7), 15) << "the unsaved ones, parked";
    EXPECT_EQ(CountOf(*db, "select count(*) from genericData"), 1) << "still marked parked";
    TProjectBoards::SetBoardsAside(7, *db);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(boardsOf(*db, 7), 0);
    EXPECT_EQ(badLinks(*db), 0);

    TProjectBoards::TakeBoardsBack(7, *db);
    EXPECT_EQ(boardsOf(*db, 7), 9);
    EXPECT_TRUE(TProjectBoards::SwapParkedBoards(7, *db));
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(TProjectBoards::SwapParkedBoards(8, *db)) << "no parked copy";
    EXPECT_EQ(rows(), before);

    TProjectBoards::SetBoardsAside(7, *db);
    TProjectBoards::DeleteTemporaryBoards(*db);
    EXPECT_EQ(CountOf(*db, "select count(*) from boardplayed"), 2);
    EXPECT_EQ(boardsOf(*db, 8), 6);
}

// Boards set aside by a command the program's end cut off go back to their
// project only where it exists and has none of its own: project 7 gets its
// three back, project 8 keeps the two the command put in their place, and
// the boards of project 9, deleted since, stay aside until parked boards go.
TEST_F(BoardMaintenance, BoardsLeftAsideGoBackOnlyToAProjectWithoutBoards) {
    db->execute("insert into project (projectid, projectname) values (7, 'a'), (8, 'b')");
    db->commit();
    for (const int project : {7, 8, 9}) {
        test::InsertBoards(*db, project, 3);
        TProjectBoards::SetBoardsAside(static_cast<std::uint32_t>(project), *db);
    }
    test::InsertBoards(*db, 8, 2);

    TProjectBoards::TakeBackBoardsLeftAside(*db);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(boardsOf(*db, 7), 9);
    EXPECT_EQ(boardsOf(*db, 8), 6);
    EXPECT_EQ(boardsOf(*db, 9), 0);
    EXPECT_EQ(badLinks(*db), 0);
    TProjectBoards::DeleteTemporaryBoards(*db);
    EXPECT_EQ(CountOf(*db, "select count(*) from boardplayed"), 5);
}

// A session the program's end cut off gives each project its boards back as
// last saved: project 7 dealt anew since its save; project 8 had them
// exchanged for its saved ones by a command leaving it unsaved (it holds
// them already); project 9 was saved since (no copy is older than its
// boards); project 10 is gone.
TEST_F(BoardMaintenance, ACutOffSessionGivesTheBoardsBackAsLastSaved) {
    db->execute("insert into project (projectid, projectname) values (7, 'a'), (8, 'b'), (9, 'c')");
    db->commit();
    for (const std::uint32_t project : {7u, 8u, 9u, 10u}) {
        test::InsertBoards(*db, project, 3);
        TProjectBoards boards(*db);
        boards.SetProject(project);
        boards.CopyBoardsTo(project, *db, TBoardPlace::LastSave);
        db->commit();
        TProjectBoards::DeleteProjectBoards(project, *db);
        test::InsertBoards(*db, project, 5);
    }
    EXPECT_TRUE(TProjectBoards::SwapParkedBoards(8, *db));
    TProjectBoards::DropParkedBoards(9, *db);
    db->commit();

    EXPECT_EQ(TProjectBoards::TakeBackLastSavedBoards(*db), std::vector<std::uint32_t>{7});
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(boardsOf(*db, 7), 9) << "the three saved";
    EXPECT_EQ(boardsOf(*db, -7), 0);
    EXPECT_EQ(boardsOf(*db, 8), 9) << "the three saved";
    EXPECT_EQ(boardsOf(*db, 9), 15) << "the five saved";
    EXPECT_EQ(boardsOf(*db, -9), 0);
    EXPECT_EQ(boardsOf(*db, 10), 15);
    EXPECT_EQ(badLinks(*db), 0);
    EXPECT_TRUE(TProjectBoards::TakeBackLastSavedBoards(*db).empty()) << "given back once";
}

// Only a project whose boards changed since the copy was parked is told as
// given back: any value of any of the three tables counts, where the rows are
// stored (their ids) does not, nor how an older version stored a yes.
TEST_F(BoardMaintenance, ACutOffSessionTellsOnlyTheBoardsThatChanged) {
    struct TChange {
        const char* name;
        const char* sql;
        bool told;
    };
    const TChange changes[] = {
        {"nothing", "", false},
        {"a yes stored as -1", "update board set hasddscores = '-1' where projectid = 7", false},
        {"a deal", "update board set deal = 'N:x' where projectid = 7 and sequenceid = 2", true},
        {"lead results",
         "update boardplayed set ddleads = 'SA_9' where projectid = 7 and sequenceid = 3", true},
        {"a decision value",
         "update biddingdecision set IMP = 4 where projectid = 7 and sequenceid = 1", true},
        {"a board less",
         "delete from boardplayed where projectid = 7 and sequenceid = 3; delete from board "
         "where projectid = 7 and sequenceid = 3; delete from biddingdecision where projectid "
         "= 7 and sequenceid = 3",
         true},
    };
    db->execute("insert into project (projectid, projectname) values (7, 'a')");
    db->commit();
    for (const TChange& change : changes) {
        TProjectBoards::DeleteProjectBoards(7, *db);
        test::InsertBoards(*db, 7, 3);
        TProjectBoards boards(*db);
        boards.SetProject(7);
        boards.CopyBoardsTo(7, *db, TBoardPlace::LastSave);
        db->commit();
        if (*change.sql) db->execute(change.sql);
        db->commit();

        EXPECT_EQ(TProjectBoards::TakeBackLastSavedBoards(*db).size(), change.told ? 1u : 0u)
            << change.name;
        EXPECT_EQ(boardsOf(*db, 7), 9) << change.name << ": the three parked";
        EXPECT_EQ(boardsOf(*db, -7), 0) << change.name;
        EXPECT_EQ(badLinks(*db), 0) << change.name;
    }
}

// The settings that say what the boards hold go where the boards go: the
// parked copy takes those of its boards, Don't Save and a cut-off session
// give them back with it, an exchange carries them along, and they go with
// the parked copy; other settings and other projects' stay.
TEST_F(BoardMaintenance, TheSettingsOfTheBoardsGoWhereTheBoardsGo) {
    db->execute("insert into project (projectid, projectname) values (7, 'a')");
    db->commit();
    TDBProject settings(*db);
    const std::vector<std::string> names = {"usecards", "ddleads", "ddleadsvul", "BD_created"};
    const auto set = [&](const std::string& key, const std::vector<std::string>& values) {
        for (std::size_t i = 0; i < names.size(); ++i)
            settings.SetSetting(names[i], key, values[i]);
    };
    const auto of = [&](const std::string& key) {
        std::vector<std::string> values;
        for (const std::string& name : names)
            values.push_back(settings.GetSetting(name, key, "<none>"));
        return values;
    };
    const std::vector<std::string> saved = {"true", "N", "NV", "4,1"};
    const std::vector<std::string> unsaved = {"false", "new", "V", "new"};
    const std::vector<std::string> none(names.size(), "<none>");
    const auto park = [&] {
        TProjectBoards::DeleteProjectBoards(7, *db);
        test::InsertBoards(*db, 7, 3);
        set("7", saved);
        TProjectBoards boards(*db);
        boards.SetProject(7);
        boards.CopyBoardsTo(7, *db, TBoardPlace::LastSave);
        db->commit();
        TProjectBoards::DeleteProjectBoards(7, *db);
        set("7", unsaved);
    };
    set("8", unsaved);
    settings.SetSetting("sampledeals", "7", "fresh");

    park();
    EXPECT_TRUE(TProjectBoards::SwapParkedBoards(7, *db));
    EXPECT_EQ(of("7"), saved) << "exchanged";
    EXPECT_TRUE(TProjectBoards::SwapParkedBoards(7, *db));
    EXPECT_EQ(of("7"), unsaved) << "exchanged back";
    EXPECT_TRUE(TProjectBoards::MoveTemporaryBoards(7, *db));
    EXPECT_EQ(of("7"), saved) << "Don't Save";

    park();
    EXPECT_EQ(TProjectBoards::TakeBackLastSavedBoards(*db).size(), 1u);
    EXPECT_EQ(of("7"), saved) << "a cut-off session";

    park();
    TProjectBoards::DropParkedBoards(7, *db);
    db->commit();
    EXPECT_EQ(of("7"), unsaved) << "saved since";
    EXPECT_TRUE(TProjectBoards::TakeBackLastSavedBoards(*db).empty());
    EXPECT_EQ(of("7"), unsaved);

    park();
    TProjectBoards::DeleteTemporaryBoards(*db);
    EXPECT_EQ(of("7"), unsaved) << "the parked copy deleted";
    EXPECT_EQ(CountOf(*db, "select count(*) from genericData where keyname like '-%'"), 0);
    EXPECT_EQ(of("8"), unsaved);
    EXPECT_EQ(settings.GetSetting("sampledeals", "7", ""), "fresh");
}

TEST_F(BoardMaintenance, CopyIntoAnotherDatabaseKeepsValuesTypesAndLinks) {
    test::InsertBoards(*db, 1, 4);
    auto target = test::NewDatabase(dir / "target.db3");
    test::InsertBoards(*target, 5, 2); // rows with other ids already there
    {
        // Decision values of the source, to see them copied.
        db->execute("update biddingdecision set acceptvalue = sequenceid + 0.25");
        db->commit();
    }
    TProjectBoards boards(*db);
    boards.SetProject(1);
    boards.CopyBoardsTo(9, *target, TBoardPlace::Own);
    EXPECT_TRUE(target->inTransaction()); // never commits
    target->commit();

    EXPECT_EQ(boardsOf(*target, 9), 12);
    EXPECT_EQ(boardsOf(*target, 5), 6);
    EXPECT_EQ(badLinks(*target), 0);
    EXPECT_EQ(CountOf(*target, "select count(*) from board where projectid = 9 and "
                               "typeof(ntp) = 'real' and ntp = 12.25 and typeof(wltc) = 'real' "
                               "and hasddscores = 1 and typeof(boardnumber) = 'integer'"),
              4);
    EXPECT_EQ(CountOf(*target, "select count(*) from biddingdecision where projectid = 9 and "
                               "acceptvalue = sequenceid + 0.25"),
              4);

    TProjectBoards copied(*target);
    copied.SetProject(9);
    copied.LoadBoardList();
    const TBoardData& board = *copied.LastBoard();
    const TBoardData sample = test::SampleBoard(4);
    EXPECT_EQ(board.event, sample.event);
    EXPECT_EQ(board.auction, sample.auction);
    EXPECT_EQ(board.HandRecords[South].d, "AKQJ");
    EXPECT_DOUBLE_EQ(board.HandRecords[West].kr, sample.HandRecords[West].kr);
}

TEST_F(BoardMaintenance, FailedCopyLeavesNothingInTheTarget) {
    test::InsertBoards(*db, 1, 3);
    auto target = test::NewDatabase(dir / "target.db3");
    // A stray board row of the target project makes the board copy fail after
    // the boardplayed rows went in.
    target->execute("insert into board (projectid, sequenceid) values (9, 2)");
    target->commit();
    TProjectBoards boards(*db);
    boards.SetProject(1);
    EXPECT_THROW(boards.CopyBoardsTo(9, *target, TBoardPlace::Own), SqliteError);
    EXPECT_FALSE(target->inTransaction());
    EXPECT_EQ(CountOf(*target, "select count(*) from boardplayed"), 0);

    TProjectBoards empty(*db);
    empty.SetProject(6);
    EXPECT_NO_THROW(empty.CopyBoardsTo(9, *target, TBoardPlace::Own)); // no boards: nothing written
    EXPECT_THROW(boards.CopyBoardsTo(1, *db, TBoardPlace::Own), std::logic_error);
}

TEST_F(BoardMaintenance, AppendedBoardsFollowTheTargetsLastBoard) {
    test::InsertBoards(*db, 1, 5);
    test::InsertBoards(*db, 2, 10);
    db->execute("update biddingdecision set acceptvalue = 1");
    db->commit();
    TProjectBoards source(*db), target(*db);
    source.SetProject(1);
    source.LoadBoardList();
    target.SetProject(2);
    target.LoadBoardList();

    const StoreResult result = source.AppendBoardsFrom({"4", "2"}, target);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(boardsOf(*db, 2), 36);
    EXPECT_EQ(badLinks(*db), 0);
    EXPECT_EQ(CountOf(*db, "select count(*) from biddingdecision where projectid = 2 and "
                           "sequenceid > 10 and acceptvalue = 0"),
              2);
    target.LoadBoardList();
    const TBoardData& eleven = target.LoadBySequence(11);
    EXPECT_EQ(eleven.boardnumber, 4);
    EXPECT_EQ(eleven.event, test::SampleBoard(4).event);
    EXPECT_EQ(eleven.projectid, 2u);
    EXPECT_EQ(target.LoadBySequence(12).boardnumber, 2);
    EXPECT_EQ(boardsOf(*db, 1), 15); // the source is unchanged
}

TEST_F(BoardMaintenance, AppendingABoardTheSourceLacksIsRefused) {
    test::InsertBoards(*db, 1, 3);
    test::InsertBoards(*db, 2, 1);
    TProjectBoards source(*db), target(*db);
    source.SetProject(1);
    target.SetProject(2);
    target.LoadBoardList();
    for (const char* missing : {"7", "x", ""}) {
        const StoreResult result = source.AppendBoardsFrom({"1", missing}, target);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(std::string("board ") + missing + "."), std::string::npos)
            << result.message;
    }
    EXPECT_EQ(boardsOf(*db, 2), 3);
    EXPECT_TRUE(source.AppendBoardsFrom({}, target).ok);
}

} // namespace
} // namespace rq
