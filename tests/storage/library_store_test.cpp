/*
 * Exercises TDBLibrary on a fresh database for each test: reusing the scratch item, finding items
 * by exact name, a save that keeps nothing when the new name is taken, and deleting an item
 * together with its pattern set, patterns and hand. Most tests go through saveItem. It reuses an
 * item found by name or inserts a new one, then writes the name, description and pattern lines in
 * a single Save.
 */
#include "engine/pattern_line.h"
#include "storage/db_library.h"
#include "storage/sqlite_error.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

using test::CountOf;

class LibraryStore : public ::testing::Test {
protected:
    long long count(const std::string& sql) { return test::CountCommitted(*db, sql); }
    // Saves an item the way the library screen does.
    std::uint32_t saveItem(const std::string& name, const std::vector<std::string>& lines) {
        TDBLibrary item(*db);
        // FindByName returns 0 when no item has the name, so its result also picks the branch. An
        // existing item is loaded and overwritten; otherwise Insert(true) starts a new one.
        if (const std::uint32_t id = item.FindByName(name))
            item.Load(id);
        else
            item.Insert(true);
        item.Row.SetText("itemname", name);
        item.PatternSet.Row.SetText("description", name);
        // SetPatterns replaces the whole list, so the saved item holds exactly the lines passed
        // in.
        item.PatternSet.SetPatterns(lines);
        item.Save();
        return item.libraryid;
    }

    test::TempDir dir;
    // Each test gets its own file under a temporary directory, so counts start from what
    // NewDatabase builds.
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "library.db3");
};

TEST_F(LibraryStore, InsertReusesTheScratchItemWithItsContents) {
    TDBLibrary first(*db);
    first.Insert(false);
    EXPECT_EQ(count("select usepatterns from patternset"), 0);
    ASSERT_EQ(first.PatternSet.PatternCount(), 1);
    EXPECT_EQ(first.PatternSet.Patterns[0]->PatternString(), EmptyPatternLine());
    first.PatternSet.SetPatterns({"a", "b"});
    first.Save();

    TDBLibrary second(*db);
    // The second Insert adds no row. It hands back the same scratch item with the two lines saved
    // through the first object, and its usepatterns flag is still false.
    second.Insert(true);
    EXPECT_EQ(second.libraryid, first.libraryid);
    EXPECT_EQ(second.PatternSet.PatternCount(), 2);
    EXPECT_FALSE(second.PatternSet.Row.GetBool("usepatterns"));
    EXPECT_EQ(count("select count(*) from library"), 1);
    // Neither Save nor Insert leaves a transaction open behind it.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(LibraryStore, NamesAreMatchedExactlyWhateverTheyHold) {
    // Names holding quotes, an apostrophe and a comma must be stored and found unchanged, each
    // under its own id.
    const std::vector<std::string> names = {"itemname", "say \"hi\"", "it's, mine"};
    std::vector<std::uint32_t> ids;
    for (const std::string& name : names)
        ids.push_back(saveItem(name, {name}));
    TDBLibrary library(*db);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(library.FindByName(names[i]), ids[i]) << names[i];
    // Lookup is case-sensitive: "ItemName" does not find "itemname".
    EXPECT_EQ(library.FindByName("ItemName"), 0u);
    EXPECT_EQ(library.FindByName("no_name"), 0u);

    // Replacing an item by name touches that item only.
    EXPECT_EQ(saveItem("itemname", {"new", "lines"}), ids[0]);
    library.Load(ids[1]);
    ASSERT_EQ(library.PatternSet.PatternCount(), 1);
    EXPECT_EQ(library.PatternSet.Patterns[0]->PatternString(), names[1]);
}

TEST_F(LibraryStore, RenamingToATakenNameKeepsNothingOfTheSave) {
    saveItem("taken", {"t"});
    const std::uint32_t id = saveItem("mine", {"m"});
    TDBLibrary item(*db);
    item.Load(id);
    item.Row.SetText("itemname", "taken");
    item.PatternSet.SetPatterns({"x", "y", "z"});
    // The rename collides with an existing item name, so Save throws SqliteError.
    EXPECT_THROW(item.Save(), SqliteError);
    EXPECT_FALSE(db->inTransaction());
    // After the failed save the item keeps its old name, and the pattern table still holds only
    // the two earlier rows, not the three new lines.
    EXPECT_EQ(item.FindByName("mine"), id);
    EXPECT_EQ(count("select count(*) from pattern"), 2);
}

TEST_F(LibraryStore, DeleteTakesTheItemWithItsSet) {
    const std::uint32_t keep = saveItem("keep", {"k"});
    const std::uint32_t gone = saveItem("gone", {"g1", "g2"});
    TDBLibrary item(*db);
    item.Load(gone);
    item.Delete();
    EXPECT_FALSE(db->inTransaction());
    // Only "keep" remains, with one set, one pattern and one hand. The deleted item's set, both of
    // its patterns and its hand are all gone.
    EXPECT_EQ(count("select count(*) from library"), 1);
    EXPECT_EQ(count("select count(*) from patternset where libraryid = " + std::to_string(keep)),
              1);
    EXPECT_EQ(count("select count(*) from patternset"), 1);
    EXPECT_EQ(count("select count(*) from pattern"), 1);
    EXPECT_EQ(count("select count(*) from hand"), 1);
}

} // namespace
} // namespace rq
