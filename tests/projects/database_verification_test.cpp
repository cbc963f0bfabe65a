/*
 * Checks the report that VerfiyDatabase returns as lines of text: one line each for the integrity
 * check, the foreign key check and a schema write test. Each test gets a fresh database in its own
 * temporary folder. The tests also check what the run leaves behind: no open transaction, pending
 * work committed, and no table named test.
 */
#include "projects/database_verification.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/sqlite_connection.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using Lines = std::vector<std::string>;

class Verification : public ::testing::Test {
protected:
    // Declared before db because members are built in declaration order, and the database file is
    // made inside this folder.
    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "verify.db3");
};

TEST_F(Verification, SoundDatabaseGivesThreeLines) {
    test::InsertBoards(*db, 1, 2);
    // A pending transaction is committed first, not lost.
    db->execute("insert into library (itemname) values ('pending')");
    EXPECT_EQ(VerfiyDatabase(*db), (Lines{"Integrity Check is ok.", "No Foreign Key errors found.",
                                          "Database schema is readable and writable."}));
    // The run leaves no transaction open, even though it began with one pending.
    EXPECT_FALSE(db->inTransaction());
    // Only the pending row is in library, so it was committed and not rolled back.
    EXPECT_EQ(test::CountOf(*db, "select count(*) from library"), 1);
    // No table named test is left behind after the write check.
    EXPECT_EQ(test::CountOf(*db, "select count(*) from sqlite_master where name = 'test'"), 0);
}

TEST_F(Verification, OnlyTheFirstForeignKeyErrorIsNamed) {
    // Both rows point at project 99, which does not exist, so there are two foreign key errors.
    db->execute("insert into player (playerid, seat, projectid) values (7, 'N', 99);"
                "insert into player (playerid, seat, projectid) values (8, 'E', 99)");
    db->commit();
    // Only player 7 is named, so two errors still give a single "=>" line.
    EXPECT_EQ(VerfiyDatabase(*db),
              (Lines{"Integrity Check is ok.", "Foreign Key errors found:",
                     "  => Table + rowid: player 7", "Database schema is readable and writable."}));
}

// The report is read in a message box: the cause in the user's words, the
// engine's own (with the statement) in the log.
TEST_F(Verification, ReadOnlyDatabaseEndsWithTheCause) {
    // Reads still work but writes fail, so only the write check reports an error.
    db->execute("PRAGMA query_only = 1");
    const Lines report = VerfiyDatabase(*db);
    ASSERT_EQ(report.size(), 4u);
    EXPECT_EQ(report[0], "Integrity Check is ok.");
    EXPECT_EQ(report[1], "No Foreign Key errors found.");
    EXPECT_EQ(report[2], "Unexpected Database error encountered:");
    // The cause is the read-only text filled in with the database's folder.
    EXPECT_EQ(report[3], "  => " + FormatText(Tx(TextId::sb_dbreadonly), {dir.path().string()}));
    EXPECT_FALSE(db->inTransaction());
}

} // namespace
} // namespace rq
