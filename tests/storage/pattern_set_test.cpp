/*
 * Drives TDBPatternSet directly on a fresh database. A set is inserted for an owner, committed,
 * and loaded back by owner before SetPatterns changes its lines and Save writes them. SetPatterns
 * adds or removes pattern rows immediately, and new rows hold the empty template until Save writes
 * the real lines and the set's columns. The tests commit after each write before reading back.
 * storedLines returns the rows in serial order and checks that the serials run 1, 2, 3 without
 * gaps.
 */
#include "engine/comma_text.h"
#include "engine/pattern_line.h"
#include "resources/texts.h"
#include "storage/db_pattern_set.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

using test::CountOf;

// Pattern sets owned by a made-up player id; the stores do not check owners.
class PatternSetStore : public ::testing::Test {
protected:
    // Inserts, commits and reloads, so the set object holds the stored row and its patternsetid.
    // The 0 is passed unchanged to both Insert and Load.
    TDBPatternSet& newSet(std::uint32_t owner = 7) {
        set.Insert(owner, 0, true);
        db->commit();
        set.Load(owner, 0);
        return set;
    }
    std::vector<std::string> storedLines() {
        SqliteStatement select(*db, "select serialnumber, patternstring from pattern where "
                                    "patternsetid = ?1 order by serialnumber");
        select.bindInt(1, set.patternsetid);
        std::vector<std::string> lines;
        // Serials must start at 1 and rise by one per row; a gap or a duplicate fails the check
        // inside the loop.
        int serial = 0;
        while (select.step()) {
            EXPECT_EQ(select.columnInt(0), ++serial);
            lines.push_back(select.columnText(1));
        }
        return lines;
    }
    long long setColumn(const std::string& column) {
        // CountOf returns the first value of the query, so this reads any single integer column of
        // this set's row, not only counts.
        return CountOf(*db, "select " + column + " from patternset where patternsetid = " +
                                std::to_string(set.patternsetid));
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "patterns.db3");
    // All helpers share this one set object, and newSet and storedLines both go by its
    // patternsetid.
    TDBPatternSet set{*db};
};

TEST_F(PatternSetStore, ANewSetHoldsOneEmptyTemplateAndAnEmptyHand) {
    newSet();
    EXPECT_EQ(setColumn("nrofpatterns"), 1);
    // A freshly inserted set stores usepatterns as -1, which GetBool still reads as true.
    EXPECT_EQ(setColumn("usepatterns"), -1);
    EXPECT_EQ(storedLines(), std::vector<std::string>{EmptyPatternLine()});
    EXPECT_EQ(CountOf(*db, "select count(*) from hand where patternsetid = " +
                               std::to_string(set.patternsetid) +
                               " and cards is null and spade is null and club is null"),
              1);
    EXPECT_TRUE(set.Row.GetBool("usepatterns"));
}

TEST_F(PatternSetStore, SetPatternsGrowsAndShrinksTheRowsAtOnce) {
    newSet();
    // Growing from one to three lines adds two rows at once; the text written by SetPatterns
    // reaches the rows only on Save.
    set.SetPatterns({"one", "two", "three"});
    // The rows exist before the save, holding the template.
    EXPECT_EQ(storedLines(), (std::vector<std::string>{EmptyPatternLine(), EmptyPatternLine(),
                                                       EmptyPatternLine()}));
    set.Row.SetText("description", "three");
    set.Row.SetBool("usepatterns", false);
    set.Save();
    db->commit();
    EXPECT_EQ(storedLines(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(setColumn("nrofpatterns"), 3);
    EXPECT_EQ(setColumn("usepatterns"), 0);

    set.Load(7, 0);
    set.SetPatterns({"1", "2", "3", "4"});
    set.Save();
    db->commit();
    set.Load(7, 0);
    set.SetPatterns({"only"});
    // Shrinking deletes rows at once. Only the first stored row survives, still holding "1" from
    // the previous save.
    EXPECT_EQ(storedLines(), std::vector<std::string>{"1"});
    // Nobody wrote a set column, yet the count follows the rows.
    set.Save();
    db->commit();
    EXPECT_EQ(storedLines(), std::vector<std::string>{"only"});
    // Save sets nrofpatterns from the row count, 1 here, even though no set column was changed.
    EXPECT_EQ(setColumn("nrofpatterns"), 1);
    set.Load(7, 0);
    EXPECT_EQ(set.PatternCount(), 1);
}

TEST_F(PatternSetStore, LinesAreStoredWhole) {
    newSet();
    TPatternFields fields(EmptyPatternLine());
    // The bid holds quotes and a comma, which must stay inside one field when Text() joins the
    // fields into a line.
    fields.Set(PatternField::AdvancedModeBid, "4S \"x\", y");
    fields.Set(PatternField::HCP, "12-14");
    const std::vector<std::string> lines = {fields.Text(), "a\"b"};
    set.SetPatterns(lines);
    set.Save();
    db->commit();
    // The lines come back unchanged, including the lone quote in "a\"b".
    EXPECT_EQ(storedLines(), lines);

    set.Load(7, 0);
    const TPatternFields back(set.Patterns[0]->PatternString());
    // Read back, the line still splits into PatternField::Count fields, and the quoted bid is
    // intact.
    EXPECT_EQ(back.Count(), PatternField::Count);
    EXPECT_EQ(back[PatternField::AdvancedModeBid], "4S \"x\", y");
    EXPECT_EQ(back[PatternField::HCP], "12-14");
}

TEST_F(PatternSetStore, AddingPatternsToASetWithoutARowFailsAndWritesNothing) {
    // Owner 99 has no set, so Load leaves patternsetid at 0 and the list empty.
    set.Load(99, 0);
    EXPECT_EQ(set.patternsetid, 0u);
    EXPECT_EQ(set.PatternCount(), 0);
    try {
        // Without a set row, SetPatterns throws the sb_patternsetidzero text. No in-memory pattern
        // and no pattern row is added.
        set.SetPatterns({"x"});
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), Tx(TextId::sb_patternsetidzero));
    }
    EXPECT_EQ(set.PatternCount(), 0);
    EXPECT_EQ(CountOf(*db, "select count(*) from pattern"), 0);
}

TEST_F(PatternSetStore, LoadTakesTheStoredCountButNeverMoreThanTheRows) {
    newSet();
    set.SetPatterns(std::vector<std::string>(60, "p"));
    set.Save();
    db->commit();
    set.Load(7, 0);
    EXPECT_EQ(set.PatternCount(), 60);

    // A damaged or foreign file claiming more patterns than it holds.
    db->execute("update patternset set nrofpatterns = 1000000000");
    db->commit();
    set.Load(7, 0);
    EXPECT_EQ(set.PatternCount(), 60);
}

TEST_F(PatternSetStore, UsePatternsReadsTheSameBeforeAndAfterAnUpdate) {
    // Runs once per flag value, each under its own owner (1 or 2), so the two sets never meet.
    for (const bool use : {true, false}) {
        TDBPatternSet fresh(*db);
        fresh.Insert(use ? 1 : 2, 0, use);
        db->commit();
        fresh.Load(use ? 1 : 2, 0);
        EXPECT_EQ(fresh.Row.GetBool("usepatterns"), use);
        fresh.Row.SetText("description", "d");
        fresh.Save();
        db->commit();
        fresh.Load(use ? 1 : 2, 0);
        // After a save the flag reads back as 1 or 0. GetBool on the fresh insert and GetInt after
        // the save must agree with the value inserted.
        EXPECT_EQ(fresh.Row.GetInt("usepatterns"), use ? 1 : 0);
    }
}

TEST_F(PatternSetStore, DeleteTakesPatternsHandAndSet) {
    newSet(7);
    set.SetPatterns({"a", "b"});
    set.Save();
    TDBPatternSet other(*db);
    // Owner 8's set, with its template pattern and hand, must survive the delete untouched.
    other.Insert(8, 0, false);
    db->commit();
    set.Delete();
    db->commit();
    // Only owner 8's set remains, with its one pattern and one hand. The deleted set's two
    // patterns and its hand are gone.
    EXPECT_EQ(CountOf(*db, "select count(*) from patternset"), 1);
    EXPECT_EQ(CountOf(*db, "select count(*) from pattern"), 1);
    EXPECT_EQ(CountOf(*db, "select count(*) from hand"), 1);
}

} // namespace
} // namespace rq
