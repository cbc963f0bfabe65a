/*
 * Tests TQnDeltaWorker, which brings a database file to schema version 41 by running numbered
 * schema steps and records the version reached in deltaDB. RunDeltas opens or creates the file
 * through the factory and reads the stored version. It builds the step list from GetDefinitions
 * only when steps are due, then runs each later step in order. A failing step stops the run, sends
 * one message through the user port and leaves the stored version unchanged. An unknown kind, a
 * short step list or a damaged file makes the run return false. Older files come from
 * MakeDatabaseAtVersion and are compared with a fresh file by schema dump.
 */
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_factory.h"
#include "storage/schema_steps.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rq {
namespace {

using test::ColumnNames;
using test::CountOf;

// The kind RunDeltas must be given for these steps; the UnknownKind test shows any other kind does
// nothing.
constexpr const char* kKind = TQnDeltaWorker::kDatabaseKind;

class SchemaUpgrade : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir / "quillon.db3"; }
    // Every run uses the fixture's directory, file name and factory.
    bool run(TDeltaWorker& worker) {
        return worker.RunDeltas(factory, dir.path(), "quillon.db3", kKind);
    }
    int storedVersion() {
        SqliteConnection db(file());
        // CountOf returns the first value of the query, here deltaVersion from deltaDB's row.
        return static_cast<int>(CountOf(db, "select deltaVersion from deltaDB"));
    }

    test::TempDir dir;
    test::FakeUserPort port;
    TDatabaseFactory factory;
};

TEST(SchemaSteps, ListHas41StepsInTheFixedOrder) {
    test::FakeUserPort port;
    TQnDeltaWorker worker(port);
    // GetDefinitions(0) gives the whole list, while GetDefinitions(1) gives an empty one.
    const auto list = worker.GetDefinitions(0);
    ASSERT_EQ(list.size(), 41u);
    EXPECT_TRUE(worker.GetDefinitions(1).empty());
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].rfind("delta" + std::to_string(i + 1) + "=", 0), 0u) << list[i];
    // Steps whose text is given literally, checked where the spliced runs meet.
    const std::pair<int, std::string> fixed[] = {
        {15, "create unique index pr_name on project (projectname);"},
        {16, "Create table boardplayed (boardplayedid integer primary key,projectid integer,"
             "sequenceid integer,event text default 'rodizi quillon',site text default "
             "\"generator\",date text default \"\",west text default \"West\",north text "
             "default \"North\",east text default \"East\",south text default \"South\","
             "scoring text default \"IMP\",declarer text default \"\",contract text default "
             "\"\",lead text default \"\",result integer default 0,ddleads text default \"\","
             "auction text default \"\",play text default \"\",room text default \"Open\","
             "score text default \"\",scoreimp real default 0,scoremp real default 0,"
             "scorepercentage real default 0);"},
        {21, "create unique index brd_project on board (projectid, sequenceid);"},
        {22, "Create table genericData (tablename text default \"\",keyname text default "
             "\"\",cValue text default \"\");"},
        {24, "ALTER TABLE project ADD UseTestMode boolean default False;"},
        {25, "create unique index bd_boardplayed on biddingdecision (boardplayedid);"},
        {27, "ALTER TABLE board ADD patno text default \"\""},
        {29, "ALTER TABLE biddingdecision drop SSS"},
        {31, "ALTER TABLE biddingdecision add acceptvalue real default 0"},
        {33, "create index bd_boardplayed on biddingdecision (boardplayedid);"},
        {34, "ALTER TABLE project ADD pgmboardscreated integer default -1"},
        {36, "ALTER TABLE adjustments ADD isdefault boolean default false"},
        {37, "ALTER TABLE board add nzar real default 0"},
        {40, "ALTER TABLE board add wzar real default 0"},
        {41, "ALTER TABLE project ADD createsettings text default '1;16;4;4'"},
    };
    // Steps are numbered from 1, so step N sits at list index N-1: step 15 is list[14].
    for (const auto& [step, sql] : fixed)
        EXPECT_EQ(list[static_cast<std::size_t>(step - 1)],
                  "delta" + std::to_string(step) + "=" + sql);
    // list[17] is step 18; only its start is compared.
    EXPECT_EQ(list[17].rfind("delta18=Create table biddingdecision (biddingdecisionid "
                             "integer primary key,boardplayedid integer, projectid "
                             "integer, sequenceid integer,NTrump real default 0,",
                             0),
              0u);
    // list[16] is step 17, whose text must contain the foreign key to boardplayed with the cascade
    // clause.
    EXPECT_NE(list[16].find(",wsortedshape text default \"\",constraint bd_fk_bp foreign key "
                            "(boardplayedid) references boardplayed(boardplayedid) on delete "
                            "cascade);"),
              std::string::npos);
}

TEST_F(SchemaUpgrade, NewFileGetsTheWholeSchema) {
    TQnDeltaWorker worker(port);
    // A missing file is created and all 41 steps run without any message.
    EXPECT_TRUE(run(worker));
    EXPECT_EQ(worker.DBVersion, 41);
    EXPECT_EQ(storedVersion(), 41);
    EXPECT_TRUE(port.messages.empty());

    SqliteConnection db(file());
    EXPECT_EQ(CountOf(db, "select count(*) from sqlite_master where type = 'table' and name in "
                          "('project','player','library','patternset','pattern','hand',"
                          "'adjustments','boardplayed','board','biddingdecision','genericData',"
                          "'deltaDB')"),
              12);
    EXPECT_EQ(CountOf(db, "select count(*) from sqlite_master where type = 'table'"), 12);
    // Only indexes with SQL text are counted, which leaves out those SQLite makes for its own
    // constraints.
    EXPECT_EQ(CountOf(db, "select count(*) from sqlite_master where type = 'index' and sql is "
                          "not null"),
              14);
    // Step 25 makes bd_boardplayed unique and step 33 makes it without unique; a new file ends
    // with the non-unique one.
    EXPECT_EQ(CountOf(db, "select [unique] from pragma_index_list('biddingdecision') where "
                          "name = 'bd_boardplayed'"),
              0);
    const auto decision = ColumnNames(db, "biddingdecision");
    // Step 29 drops SSS, so a new file must not have it.
    EXPECT_EQ(std::count(decision.begin(), decision.end(), "SSS"), 0);
    EXPECT_EQ(decision.size(), 4u + 28u);
    EXPECT_EQ(ColumnNames(db, "board").size(), 12u + 56u + 2u + 4u);
    // createsettings, added by step 41, ends the project table.
    EXPECT_EQ(ColumnNames(db, "project").back(), "createsettings");
}

TEST_F(SchemaUpgrade, DefaultsOfNewRowsAndUniqueIndexes) {
    TQnDeltaWorker worker(port);
    run(worker);
    SqliteConnection db(file());
    // A board row given only its keys; the columns read back must hold the defaults the steps
    // declared.
    db.execute("insert into board (boardplayedid, projectid, sequenceid) values (1, 1, 1)");
    SqliteStatement board(db, "select dealer, boardnumber, vulnerability, hasddscores, deal, "
                              "nhcp, wzar, patno from board");
    ASSERT_TRUE(board.step());
    EXPECT_EQ(board.columnText(0), "N");
    EXPECT_EQ(board.columnInt(1), 1);
    EXPECT_EQ(board.columnText(2), "None");
    EXPECT_EQ(board.columnInt(3), 0);
    EXPECT_EQ(board.columnText(4), "");
    EXPECT_EQ(board.columnInt(5), 0);
    EXPECT_EQ(board.columnDouble(6), 0.0);
    EXPECT_EQ(board.columnText(7), "");

    db.execute("insert into boardplayed (projectid, sequenceid) values (1, 1)");
    SqliteStatement played(db, "select event, site, scoring, room, west, north, east, south, "
                               "date from boardplayed");
    ASSERT_TRUE(played.step());
    const char* expected[] = {"rodizi quillon", "generator", "IMP",   "Open", "West",
                              "North",          "East",      "South", ""};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(played.columnText(i), expected[i]);

    db.execute("insert into project (projectname) values ('p'); insert into library (itemname) "
               "values ('l'); insert into player (seat, projectid) values ('N', 1)");
    // Each insert repeats a row already present in columns that a unique index covers, so SQLite
    // rejects it.
    const char* duplicates[] = {
        "insert into project (projectname) values ('p')",
        "insert into library (itemname) values ('l')",
        "insert into player (seat, projectid) values ('N', 1)",
        "insert into boardplayed (projectid, sequenceid) values (1, 1)",
        "insert into board (projectid, sequenceid) values (1, 1)",
    };
    for (const char* sql : duplicates)
        EXPECT_THROW(db.execute(sql), SqliteError) << sql;

    // Foreign keys are declared but never enforced nor cascaded.
    db.execute("delete from project");
    EXPECT_EQ(CountOf(db, "select count(*) from player"), 1);
}

TEST_F(SchemaUpgrade, Version28FileRunsSteps29To41) {
    // Builds a file as it stands after step 28, where SSS and the unique bd_boardplayed still
    // exist.
    test::MakeDatabaseAtVersion(file(), 28);
    {
        SqliteConnection db(file());
        const auto before = ColumnNames(db, "biddingdecision");
        EXPECT_EQ(std::count(before.begin(), before.end(), "SSS"), 1);
        EXPECT_EQ(CountOf(db, "select [unique] from pragma_index_list('biddingdecision') where "
                              "name = 'bd_boardplayed'"),
                  1);
    }
    TQnDeltaWorker worker(port);
    EXPECT_TRUE(run(worker));
    EXPECT_EQ(worker.DBVersion, 41);

    SqliteConnection db(file());
    const auto decision = ColumnNames(db, "biddingdecision");
    EXPECT_EQ(std::count(decision.begin(), decision.end(), "SSS"), 0);
    // SSS is gone while SSSS remains, and step 31's acceptvalue is now the last column.
    EXPECT_EQ(decision[decision.size() - 2], "SSSS");
    EXPECT_EQ(decision.back(), "acceptvalue");
    EXPECT_EQ(CountOf(db, "select [unique] from pragma_index_list('biddingdecision') where "
                          "name = 'bd_boardplayed'"),
              0);
    const auto project = ColumnNames(db, "project");
    // The project table ends with the three columns added by the later steps, in step order.
    EXPECT_EQ(std::vector<std::string>(project.end() - 3, project.end()),
              (std::vector<std::string>{"pgmboardscreated", "adjustmentfields", "createsettings"}));
}

TEST_F(SchemaUpgrade, EveryEarlierVersionUpgradesToTheSameSchema) {
    TQnDeltaWorker fresh(port);
    run(fresh);
    SqliteConnection reference(file());
    const auto expected = test::SchemaDump(reference);
    // Each start version lies at or next to one of the steps whose text is checked literally
    // above.
    for (const int version : {0, 7, 15, 16, 21, 24, 28, 29, 33, 36, 40}) {
        const auto older = dir / ("v" + std::to_string(version) + ".db3");
        test::MakeDatabaseAtVersion(older, version);
        TQnDeltaWorker worker(port);
        // Each older file has its own name in the shared directory, so no run touches another's
        // file.
        EXPECT_TRUE(worker.RunDeltas(factory, dir.path(), older.filename().string(), kKind));
        SqliteConnection db(older);
        EXPECT_EQ(test::SchemaDump(db), expected) << "from version " << version;
    }
}

TEST_F(SchemaUpgrade, FileAtTargetBuildsNoListAndNewerFileIsLeftAlone) {
    // ScriptedDeltaWorker counts GetDefinitions calls. The first run on a new file builds the list
    // once, and a run on a file already at 41 builds none.
    test::ScriptedDeltaWorker worker(port);
    run(worker);
    EXPECT_EQ(worker.definitionCalls, 1);
    EXPECT_TRUE(run(worker));
    EXPECT_EQ(worker.definitionCalls, 1);

    {
        SqliteConnection db(file());
        // A stored version above 41 is left alone: the run succeeds, reports 50, and the file's
        // write time does not change.
        db.execute("update deltaDB set deltaVersion = 50");
        db.commit();
    }
    const auto before = std::filesystem::last_write_time(file());
    TQnDeltaWorker newer(port);
    EXPECT_TRUE(run(newer));
    EXPECT_EQ(newer.DBVersion, 50);
    EXPECT_EQ(storedVersion(), 50);
    EXPECT_EQ(std::filesystem::last_write_time(file()), before);
}

TEST_F(SchemaUpgrade, UnknownKindDoesNothing) {
    TQnDeltaWorker worker(port);
    worker.DBVersion = 7;
    // "Quillon" is not the kind constant, so RunDeltas returns false, creates no file and leaves
    // DBVersion at 7.
    EXPECT_FALSE(worker.RunDeltas(factory, dir.path(), "quillon.db3", "Quillon"));
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(worker.DBVersion, 7);
}

TEST_F(SchemaUpgrade, ShortStepListIsReportedAndNothingRuns) {
    test::MakeDatabaseAtVersion(file(), 3);
    test::ScriptedDeltaWorker worker(port);
    // The scripted list is the real one with its last step removed, giving 40 steps for version
    // 41.
    worker.replaced = TQnDeltaWorker(port).GetDefinitions(0);
    worker.replaced.pop_back();
    EXPECT_FALSE(run(worker));
    ASSERT_EQ(port.messages.size(), 1u);
    // The message names both numbers, and the file stays at version 3 because no step ran.
    EXPECT_EQ(port.messages[0], "Error in preparing delta definitions: \r\nApplication Delta "
                                "Version = 41\r\nDelta count = 40.");
    EXPECT_EQ(worker.DBVersion, 3);
    EXPECT_EQ(storedVersion(), 3);
}

TEST_F(SchemaUpgrade, FailedStepStopsTheRunAndIsReported) {
    test::MakeDatabaseAtVersion(file(), 33);
    {
        // Step 34 adds this column; a file that has it already fails there.
        SqliteConnection db(file());
        db.execute("ALTER TABLE project ADD pgmboardscreated integer");
        db.commit();
    }
    TQnDeltaWorker worker(port);
    // Step 34 fails, so the run stops at 33 and the later step adding adjustmentfields never runs.
    EXPECT_FALSE(run(worker));
    EXPECT_EQ(worker.DBVersion, 33);
    EXPECT_EQ(storedVersion(), 33);
    ASSERT_EQ(port.messages.size(), 1u);
    // The step and the file; the schema statement and SQLite's words go to the log.
    EXPECT_NE(
        port.messages[0].find("delta34: " + FormatText(Tx(TextId::sb_dberror), {file().string()})),
        std::string::npos)
        << port.messages[0];
    EXPECT_EQ(port.messages[0].find("ALTER TABLE"), std::string::npos);
    EXPECT_NE(port.messages[0].find("version 33."), std::string::npos);
    {
        SqliteConnection db(file());
        const auto project = ColumnNames(db, "project");
        EXPECT_EQ(std::count(project.begin(), project.end(), "adjustmentfields"), 0);
    }
    // It is tried again next time, not skipped for good.
    EXPECT_FALSE(run(worker));
    // Each failed run sends one more message.
    EXPECT_EQ(port.messages.size(), 2u);
}

TEST_F(SchemaUpgrade, DamagedFileGivesANegativeVersionAndStaysInPlace) {
    {
        // Writes 4096 generated bytes where the database would be.
        std::ofstream out(file(), std::ios::binary);
        for (int i = 0; i < 4096; ++i)
            out.put(static_cast<char>(i * 7 + 3));
    }
    TQnDeltaWorker worker(port);
    EXPECT_FALSE(run(worker));
    // The worker reports a negative version, and the file is still there.
    EXPECT_LT(worker.DBVersion, 0);
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(SchemaUpgrade, NegativeStoredVersionIsPassedOn) {
    test::MakeDatabaseAtVersion(file(), 41);
    {
        SqliteConnection db(file());
        db.execute("update deltaDB set deltaVersion = -1");
        db.commit();
    }
    TQnDeltaWorker worker(port);
    // A stored negative version is passed on as DBVersion; the return value is not checked here.
    run(worker);
    EXPECT_LT(worker.DBVersion, 0);
}

} // namespace
} // namespace rq
