/*
 * Tests TDBAdjustments against a new SQLite file made for each test. They cover creating or
 * adopting the default set, keeping a single isdefault mark, and saving the stored text rather
 * than Values. They also cover exact name lookup and a Delete that commits on its own. Counts are
 * read through test::CountCommitted.
 */
#include "engine/adjustment_values.h"
#include "resources/texts.h"
#include "storage/db_adjustments.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace rq {
namespace {

using test::CountOf;

class AdjustmentSets : public ::testing::Test {
protected:
    long long count(const std::string& sql) { return test::CountCommitted(*db, sql); }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "adjustments.db3");
};

TEST_F(AdjustmentSets, LoadDefaultMakesTheDefaultSetOnce) {
    TDBAdjustments set(*db);
    set.LoadDefault();
    EXPECT_EQ(set.tpaname, "Rodizi Quillon default");
    EXPECT_EQ(set.tpaname, Tx(TextId::sb_defaultadjustmentsname));
    EXPECT_TRUE(set.isdefault);
    EXPECT_EQ(set.Values[3], 5);
    EXPECT_EQ(set.Values[35], 0);
    EXPECT_FALSE(set.IsModified());
    // The raw select shows the mark stored as -1 in the isdefault column.
    EXPECT_EQ(count("select isdefault from adjustments"), -1);

    // A second LoadDefault finds the existing default instead of inserting another, and leaves no
    // open transaction.
    TDBAdjustments again(*db);
    again.LoadDefault();
    EXPECT_EQ(again.adjustmentsid, set.adjustmentsid);
    EXPECT_EQ(count("select count(*) from adjustments"), 1);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(AdjustmentSets, AnUnmarkedSetOfTheDefaultNameGetsTheMark) {
    TDBAdjustments own(*db);
    // An unmarked set carrying the default name is adopted and marked rather than duplicated; its
    // Values come from its own text "1,2,3".
    own.Insert("1,2,3", "Rodizi Quillon default", false);
    TDBAdjustments set(*db);
    set.LoadDefault();
    EXPECT_EQ(set.adjustmentsid, own.adjustmentsid);
    EXPECT_EQ(set.Values[0], 1);
    EXPECT_EQ(count("select count(*) from adjustments"), 1);
    EXPECT_EQ(count("select count(*) from adjustments where isdefault is true"), 1);
}

TEST_F(AdjustmentSets, SavingAMarkedSetLeavesOneMark) {
    TDBAdjustments a(*db), b(*db);
    a.Insert(DefaultAdjustmentValues, "a", true);
    // Insert leaves other marks alone; only Save clears them, keeping the saved set as the one
    // mark.
    b.Insert(DefaultAdjustmentValues, "b", true); // the insert leaves other marks alone
    EXPECT_EQ(count("select count(*) from adjustments where isdefault is true"), 2);
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(count("select count(*) from adjustments where isdefault is true"), 1);
    EXPECT_EQ(count("select adjustmentsid from adjustments where isdefault is true"),
              b.adjustmentsid);

    // With an empty name Save returns false, and the stored row keeps the name 'b'.
    b.tpaname.clear();
    EXPECT_FALSE(b.Save());
    EXPECT_EQ(count("select count(*) from adjustments where tpaname = 'b'"), 1);
}

TEST_F(AdjustmentSets, SaveStoresTheTextNotTheValues) {
    TDBAdjustments set(*db);
    set.Insert(DefaultAdjustmentValues, "mine", false);
    // Changing Values alone does not reach the database; Save stores only after GetFields(false)
    // has run, as the reread showing 2 proves.
    set.Values[5] = 2;
    set.Save();
    TDBAdjustments reread(*db);
    reread.Load(set.adjustmentsid);
    EXPECT_EQ(reread.Values[5], 1);

    set.GetFields(false);
    set.Save();
    reread.Load(set.adjustmentsid);
    EXPECT_EQ(reread.Values[5], 2);
}

TEST_F(AdjustmentSets, NamesAreBoundAndDeleteIsCommittedAtOnce) {
    TDBAdjustments quoted(*db), column(*db);
    // A name with quotes and a name equal to a column name are both found exactly, and lookup is
    // case-sensitive.
    quoted.Insert(DefaultAdjustmentValues, "my \"best\" set", false);
    column.Insert(DefaultAdjustmentValues, "tpaname", false);
    TDBAdjustments finder(*db);
    EXPECT_EQ(finder.FindByName("my \"best\" set"), quoted.adjustmentsid);
    EXPECT_EQ(finder.FindByName("tpaname"), column.adjustmentsid);
    EXPECT_EQ(finder.FindByName("TPANAME"), 0u);

    column.Delete();
    EXPECT_FALSE(db->inTransaction());
    // An aborted run rolls the connection back later: the deletion stays.
    db->execute("update adjustments set tpaname = tpaname");
    db->rollback();
    EXPECT_EQ(finder.FindByName("tpaname"), 0u);

    // A missing row leaves the object as it was.
    quoted.Load(column.adjustmentsid);
    // Load of an id with no row leaves the object's fields as they were.
    EXPECT_EQ(quoted.tpaname, "my \"best\" set");
}

} // namespace
} // namespace rq
