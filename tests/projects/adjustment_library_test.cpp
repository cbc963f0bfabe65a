/*
 * Tests the adjustment library against a database in a temporary folder, with questions going to a
 * fake port. Saving over a named set asks first and keeps that set's default mark. Reading needs a
 * known, non-empty name. Only one set stays marked default, and deleting asks before removing. The
 * fixture writes rows directly and reads the default marks back through LoadAdjustmentList.
 */
#include "engine/adjustment_values.h"
#include "projects/adjustment_library.h"
#include "storage/db_adjustments.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

class AdjustmentLibrary : public ::testing::Test {
protected:
    // Inserts a row directly through TDBAdjustments and returns the id it was given, so setup
    // skips the library's questions.
    std::uint32_t stored(const std::string& fields, const std::string& name, bool isDefault) {
        TDBAdjustments set(*db);
        set.Insert(fields, name, isDefault);
        return set.adjustmentsid;
    }
    // Names of the listed rows marked default, in list order.
    std::vector<std::string> defaults() {
        std::vector<std::string> marked;
        for (const TAdjListRow& row : LoadAdjustmentList(*db))
            if (row.IsDefault) marked.push_back(row.Name);
        return marked;
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "adjustments.db3");
    test::FakeUserPort port;
    const std::string fieldsA = DefaultAdjustmentValues;
    const std::string fieldsB = "9,2,1,5,3,1,-1,-1,-1,-1,0,0,-1,-1,-1,-1,0,0,-1,-1,3,2,1,1,1,1,0,1,"
                                "0,1,0,0,0,1,1,0,1,1,1,1";
};

TEST_F(AdjustmentLibrary, SavingOverASetAsksAndKeepsItsDefaultMark) {
    stored(fieldsA, "Mine \"best\"", true);
    // An empty name matches no set, so NotFound comes back without a question; the first recorded
    // question comes from the next call.
    EXPECT_EQ(SaveAdjustments(*db, "", fieldsB, port), TLibraryOutcome::NotFound);
    // The first question is answered no and the second yes, giving Declined and then Done.
    port.answers = {false, true};
    EXPECT_EQ(SaveAdjustments(*db, "Mine \"best\"", fieldsB, port), TLibraryOutcome::Declined);
    EXPECT_EQ(port.questions.at(0), "Replace this item? (Mine \"best\")");
    EXPECT_EQ(ReadAdjustments(*db, "Mine \"best\""), fieldsA);

    EXPECT_EQ(SaveAdjustments(*db, "Mine \"best\"", fieldsB, port), TLibraryOutcome::Done);
    EXPECT_EQ(ReadAdjustments(*db, "Mine \"best\""), fieldsB);
    EXPECT_EQ(defaults(), (std::vector<std::string>{"Mine \"best\""}));

    // A name like a column's matches only itself.
    EXPECT_EQ(SaveAdjustments(*db, "tpaname", fieldsA, port), TLibraryOutcome::Done);
    // Only the two replace questions were asked; the new name was saved without one.
    EXPECT_EQ(port.questions.size(), 2u);
    const auto rows = LoadAdjustmentList(*db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Name, "tpaname");
    EXPECT_FALSE(rows[1].IsDefault);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(AdjustmentLibrary, ReadingNeedsAName) {
    stored(fieldsA, "", false);
    // Even with a stored row whose name is empty, an empty name yields nothing.
    EXPECT_EQ(ReadAdjustments(*db, ""), std::nullopt);
    EXPECT_EQ(ReadAdjustments(*db, "unknown"), std::nullopt);
}

TEST_F(AdjustmentLibrary, OneSetIsTheDefaultAndDeletingAsks) {
    const std::uint32_t a = stored(fieldsA, "A", true);
    const std::uint32_t b = stored(fieldsB, "B", false);
    // Marking B clears A's mark, since only B is listed as default afterwards.
    SetDefaultAdjustments(*db, b);
    EXPECT_EQ(defaults(), (std::vector<std::string>{"B"}));

    port.answers = {false, true};
    EXPECT_EQ(DeleteAdjustments(*db, a, port), TLibraryOutcome::Declined);
    EXPECT_EQ(port.questions.at(0), "Remove this item? (A)");
    EXPECT_EQ(LoadAdjustmentList(*db).size(), 2u);
    EXPECT_EQ(DeleteAdjustments(*db, a, port), TLibraryOutcome::Done);
    EXPECT_EQ(DeleteAdjustments(*db, a, port), TLibraryOutcome::NotFound);
    ASSERT_EQ(LoadAdjustmentList(*db).size(), 1u);
    EXPECT_EQ(LoadAdjustmentList(*db)[0].Name, "B");
}

} // namespace
} // namespace rq
