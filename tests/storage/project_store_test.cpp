/*
 * Tests TDBProject, a project row with four player seats. Each seat has a pattern set of one
 * template line and an empty hand, and the project also has boards and settings kept in
 * genericData. Insert keeps a single scratch project named no_name, and Open loads a project and
 * marks it last used. Save writes the changed columns and keeps nothing when it fails, and Delete
 * removes every row tied to the project. Settings are stored with the table and key lower-cased,
 * and a new value replaces the old one. namedProject builds a project with Insert, Open, rename
 * and Save.
 */
#include "engine/pattern_line.h"
#include "storage/db_project.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

using test::CountOf;

class ProjectStore : public ::testing::Test {
protected:
    void SetUp() override { db = test::NewDatabase(dir / "projects.db3"); }

    long long count(const std::string& sql) { return test::CountCommitted(*db, sql); }
    // A project named `name`, made the way the program names one.
    std::uint32_t namedProject(const std::string& name) {
        TDBProject project(*db);
        project.Insert();
        // Open after Insert loads the new row and its players, so the following Save writes the
        // name onto them.
        EXPECT_TRUE(project.Open(project.GetProjectId()));
        project.Row.SetText("projectname", name);
        project.Save();
        return project.GetProjectId();
    }
    // Rows of every table that belong to the project, boards and settings included.
    long long rowsOf(std::uint32_t id) {
        // Sums the row counts of each table for one project. Settings are found by the project id
        // used as keyname, the way these tests call SetSetting.
        const std::string p = std::to_string(id);
        const std::string sets = "(select patternsetid from patternset where playerid in "
                                 "(select playerid from player where projectid = " +
                                 p + "))";
        return count("select (select count(*) from project where projectid = " + p +
                     ") + (select count(*) from player where projectid = " + p +
                     ") + (select count(*) from patternset where patternsetid in " + sets +
                     ") + (select count(*) from pattern where patternsetid in " + sets +
                     ") + (select count(*) from hand where patternsetid in " + sets +
                     ") + (select count(*) from boardplayed where projectid = " + p +
                     ") + (select count(*) from board where projectid = " + p +
                     ") + (select count(*) from genericData where keyname = '" + p + "')");
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
};

TEST_F(ProjectStore, InsertKeepsOneScratchProjectWithFourSeats) {
    TDBProject project(*db);
    project.Insert();
    // The second Insert replaces the scratch project instead of adding one, leaving one project
    // and four players.
    project.Insert();
    EXPECT_EQ(count("select count(*) from project"), 1);
    EXPECT_EQ(count("select count(*) from project where projectname = 'no_name'"), 1);
    EXPECT_FALSE(db->inTransaction());

    ASSERT_TRUE(project.Open(project.GetProjectId()));
    std::vector<std::string> seats;
    for (const auto& player : project.Players) {
        seats.push_back(player->seat);
        EXPECT_NE(player->playerid, 0u);
        const TDBPatternSet& set = player->PatternSet;
        ASSERT_EQ(set.PatternCount(), 1);
        EXPECT_EQ(set.Patterns[0]->PatternString(), EmptyPatternLine());
        // Each seat's hand starts with a null cards column.
        EXPECT_TRUE(set.Hand.Row.IsNull("cards"));
    }
    EXPECT_EQ(seats, (std::vector<std::string>{"N", "E", "S", "W"}));
    EXPECT_EQ(count("select count(*) from player"), 4);
    // South starts with fixed cards; stored as the insert writes it.
    SqliteStatement flags(*db, "select seat, usepatterns from patternset join player using "
                               "(playerid) order by playerid");
    std::string seen;
    while (flags.step())
        seen += flags.columnText(0) + flags.columnText(1) + " ";
    // Flags in player id order: -1 for N, E and W, 0 for S.
    EXPECT_EQ(seen, "N-1 E-1 S0 W-1 ");
}

TEST_F(ProjectStore, ReplacedScratchProjectTakesItsBoardsAndSettingsAlong) {
    TDBProject project(*db);
    project.Insert();
    const std::uint32_t first = project.GetProjectId();
    // Boards and a setting keyed by the first project id, which replacing the scratch project must
    // remove.
    test::InsertBoards(*db, first, 2);
    project.SetSetting("ddleads", std::to_string(first), "S");

    project.Insert();
    // SQLite hands the freed key to the new row: nothing of the old one may follow.
    EXPECT_EQ(project.GetProjectId(), first);
    // None of the old boards or the setting appear under the reused id.
    EXPECT_EQ(count("select count(*) from boardplayed"), 0);
    EXPECT_EQ(count("select count(*) from board"), 0);
    EXPECT_EQ(project.GetSetting("ddleads", std::to_string(first), "xx"), "xx");
}

TEST_F(ProjectStore, OpenStampsLastUseAndRefusesAMissingProject) {
    TDBProject project(*db);
    // An empty database has no last-used project, so the id is 0.
    EXPECT_EQ(project.LastUsedId(), 0u);
    const std::uint32_t a = namedProject("alpha");
    const std::uint32_t b = namedProject("beta");
    // namedProject opens each project it makes, so beta, opened last, is the last used.
    EXPECT_EQ(project.LastUsedId(), b);

    ASSERT_TRUE(project.Open(a));
    EXPECT_EQ(project.LastUsedId(), a);
    EXPECT_EQ(project.Row.GetText("projectname"), "alpha");

    // Opening an id that does not exist returns false and keeps the project that was already open.
    EXPECT_FALSE(project.Open(b + 100));
    EXPECT_EQ(project.GetProjectId(), a);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(ProjectStore, NamesAreMatchedExactlyWhateverTheyHold) {
    // Names with quotes and commas, and names equal to column names, must each match only their
    // own row.
    const std::vector<std::string> names = {"quote \" inside", "it's", "a, b", "projectname",
                                            "lastused"};
    std::vector<std::uint32_t> ids;
    for (const std::string& name : names)
        ids.push_back(namedProject(name));
    const std::uint32_t other = namedProject("other");

    TDBProject project(*db);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(project.FindByName(names[i]), ids[i]) << names[i];
    // Matching is case-sensitive for both names.
    EXPECT_EQ(project.FindByName("Other"), 0u);
    EXPECT_EQ(project.FindByName("No_Name"), 0u);

    // A name that is also a column must not match every row.
    EXPECT_EQ(project.DeleteByName("projectname"), ids[3]);
    EXPECT_EQ(project.FindByName("projectname"), 0u);
    EXPECT_EQ(project.FindByName("other"), other);
    // Six projects were made, so deleting one leaves five.
    EXPECT_EQ(count("select count(*) from project"), 5);
    // Deleting the same name again finds nothing and returns 0.
    EXPECT_EQ(project.DeleteByName("projectname"), 0u);
}

TEST_F(ProjectStore, SaveWritesChangedColumnsAndKeepsNothingOfAFailedSave) {
    const std::uint32_t taken = namedProject("taken");
    const std::uint32_t id = namedProject("mine");
    TDBProject project(*db);
    ASSERT_TRUE(project.Open(id));
    project.Row.SetBool("xifdown2", true);
    project.Row.SetInt("nrofdeals", 250);
    project.Save();
    EXPECT_FALSE(db->inTransaction());
    // The boolean is stored as 1 and the integer as given.
    EXPECT_EQ(count("select xifdown2 from project where projectid = " + std::to_string(id)), 1);
    EXPECT_EQ(count("select nrofdeals from project where projectid = " + std::to_string(id)), 250);

    ASSERT_TRUE(project.Open(id));
    // The pattern change and the rename must be dropped together when the new name collides.
    project.Players[0]->PatternSet.SetPatterns({"x", "y"});
    project.Row.SetText("projectname", "taken");
    EXPECT_THROW(project.Save(), SqliteError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(project.FindByName("mine"), id);
    EXPECT_EQ(project.FindByName("taken"), taken);
    // The project still holds four template patterns, one per seat, not the two new lines.
    EXPECT_EQ(count("select count(*) from pattern join patternset using (patternsetid) join "
                    "player using (playerid) where projectid = " +
                    std::to_string(id)),
              4);
}

TEST_F(ProjectStore, DeleteTakesEverythingOfTheProjectAndNothingElse) {
    const std::uint32_t keep = namedProject("keep");
    const std::uint32_t doomed = namedProject("doomed");
    for (const std::uint32_t id : {keep, doomed}) {
        test::InsertBoards(*db, id, 2);
        // A temporary TDBProject writes each setting; writing a setting needs no open project.
        TDBProject(*db).SetSetting("BD_created", std::to_string(id), "new");
    }
    const long long keptRows = rowsOf(keep);
    // Both projects start with equal row counts, so the kept one can be checked against its count
    // after the delete.
    EXPECT_EQ(rowsOf(doomed), keptRows);

    TDBProject project(*db);
    ASSERT_TRUE(project.Open(doomed));
    project.Delete();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(rowsOf(doomed), 0);
    EXPECT_EQ(rowsOf(keep), keptRows);
}

TEST_F(ProjectStore, SettingsAreKeptInLowerCaseAndReplaced) {
    TDBProject project(*db);
    project.SetSetting("BD_created", "K7", "a");
    // Table and key are lower-cased, so the second call replaces the first value with "b".
    project.SetSetting("bd_created", "k7", "b");
    project.SetSetting("ddleads", "k7", "S");
    project.SetSetting("ddleads", "8", "N");
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count("select count(*) from genericData where tablename = 'bd_created' and "
                    "keyname = 'k7' and cValue = 'b'"),
              1);
    // Three rows remain: bd_created/k7, ddleads/k7 and ddleads/8.
    EXPECT_EQ(count("select count(*) from genericData"), 3);
    EXPECT_EQ(project.GetSetting("Bd_Created", "K7", "xx"), "b");
    // A missing setting returns the default given.
    EXPECT_EQ(project.GetSetting("usecards", "k7", ""), "");

    // An empty table name deletes every setting under the key: both k7 rows go, and ddleads/8
    // stays.
    project.DeleteSetting("", "k7");
    EXPECT_EQ(count("select count(*) from genericData"), 1);
    EXPECT_EQ(project.GetSetting("ddleads", "8", "xx"), "N");
    project.DeleteSetting("ddleads", "8");
    EXPECT_EQ(count("select count(*) from genericData"), 0);
}

TEST_F(ProjectStore, SettingsInsideAnOpenTransactionWaitForItsCommit) {
    TDBProject project(*db);
    // Within an open transaction, the setting is visible on this connection and gone after the
    // rollback.
    db->startTransaction();
    project.SetSetting("ddleads", "1", "new");
    EXPECT_TRUE(db->inTransaction());
    EXPECT_EQ(project.GetSetting("ddleads", "1", "xx"), "new");
    db->rollback();
    EXPECT_EQ(project.GetSetting("ddleads", "1", "xx"), "xx");
}

} // namespace
} // namespace rq
