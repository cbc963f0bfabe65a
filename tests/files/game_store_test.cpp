/*
 * Tests the game store's SQLite layout and how it collects and writes tags. The fixture opens a
 * store over a file in a temporary folder; tests drive it and often read the file back through a
 * separate connection. Game-table tags gather in the shared FillRecord and become a row when a tag
 * for another game id arrives or WriteGame is called. Other tags go straight to the Data table.
 * Further tests cover upgrading a store of an older layout, moving a damaged file aside, failing
 * to create the tables, and the helpers that classify PBN section tags and print trick tables.
 */
#include "engine/seat.h"
#include "files/game_store.h"
#include "files/rodizi_ini.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rq {
namespace {

std::string scalar(SqliteConnection& db, const std::string& sql) {
    SqliteStatement query(db, sql);
    return query.step() ? query.columnText(0) : "<none>";
}

// Copies the raw bytes, so the file moved aside can be compared exactly with what was written.
std::string storeFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class GameStore : public ::testing::Test {
protected:
    // Readers default to none, which is enough for stores opened directly over a .sql file.
    std::unique_ptr<TRodiziINI> open(const std::string& name, TGameFileReaders readers = {}) {
        return std::make_unique<TRodiziINI>(dir / name, port, seats, std::move(readers));
    }

    test::TempDir dir;
    test::FakeUserPort port;
    TSeatArray seats = MakeSeatArray();
};

TEST_F(GameStore, AFreshStoreHasItsTablesAndIsEmpty) {
    auto store = open("RodiziQuillon-temp.sql");
    ASSERT_TRUE(store->IsUsable());
    EXPECT_TRUE(store->TableExists("Game"));
    EXPECT_TRUE(store->TableExists("Data"));
    EXPECT_FALSE(store->TableExists("Player"));
    // An empty store gives its last ID as the text "0", not an empty string.
    EXPECT_EQ(store->GetLastID(), "0");
    EXPECT_EQ(store->GameCount(), 0);
    EXPECT_TRUE(port.messages.empty());
    store.reset();

    SqliteConnection db(dir / "RodiziQuillon-temp.sql");
    EXPECT_EQ(scalar(db, "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='Game' "
                         "AND name='aDeal'"),
              "aDeal");
    // SQLite keeps the statement without its closing ";".
    std::string creation = GameTableSql("Game");
    creation.pop_back();
    EXPECT_EQ(scalar(db, "SELECT sql FROM sqlite_master WHERE name='Game'"), creation);
}

TEST_F(GameStore, GameTableStatementHasEveryTagColumnCaseBlind) {
    const std::string sql = GameTableSql("Game");
    // rfind at 0 is a prefix test. ID is a plain int, and each tag column after it has NOCASE
    // collation, so tag values compare without regard to case.
    EXPECT_EQ(sql.rfind("CREATE TABLE Game (ID int,Event COLLATE NOCASE ,Site COLLATE NOCASE ,", 0),
              0u);
    // Auction is the column given a declared length.
    EXPECT_NE(sql.find(",Auction VARCHAR(1000) COLLATE NOCASE ,Play COLLATE NOCASE ,"),
              std::string::npos);
    EXPECT_NE(sql.find(",Lead COLLATE NOCASE , PRIMARY KEY (ID));"), std::string::npos);
}

TEST_F(GameStore, GameTagsWaitForTheNextGameWhileOtherTagsAreWrittenAtOnce) {
    auto store = open("s.sql");
    TFillRecord& record = store->FillRecord;
    ASSERT_TRUE(store->StoreTag("2", "Event", "Club night"));
    ASSERT_TRUE(store->StoreTag("2", "contract", "4S")); // tag names in any case
    ASSERT_TRUE(store->StoreTag("2", "Annotator", "O'Brien, \"Jim\""));
    EXPECT_EQ(store->GameCount(), 0);
    // Data tags are written at once, so GetData finds the annotator before game 2 is in the Game
    // table. The tag name matches in any case.
    EXPECT_EQ(store->GetData("2", "ANNOTATOR", "none"), "O'Brien, \"Jim\"");

    ASSERT_TRUE(store->StoreTag("3", "Event", "-")); // the first Game tag of game 3
    // The first Game tag for a new id flushes game 2 before game 3's tag goes into the record.
    EXPECT_EQ(store->GameCount(), 1);
    // After the write the record is reset: Event..Play empty, Room..Lead "?".
    EXPECT_EQ(record.Tags[tpSite], "");
    EXPECT_EQ(record.Tags[tpContract], "");
    EXPECT_EQ(record.Tags[tpRoom], "?");
    EXPECT_EQ(record.Tags[tpDDLead], "?");
    EXPECT_EQ(record.Tags[tpEvent], "?"); // game 3's own tag, "-" stored as "?"

    // WriteGame writes game 3 from the record at once, without waiting for another id.
    ASSERT_TRUE(store->WriteGame("3", record, true));
    EXPECT_EQ(store->GetLastID(), "3");
    EXPECT_EQ(store->GameIDs(), (std::vector<std::string>{"2", "3"}));

    TPBNTags tags;
    ASSERT_TRUE(store->ReadGame("2", tags));
    EXPECT_EQ(tags[tpID], "2");
    EXPECT_EQ(tags[tpEvent], "Club night");
    EXPECT_EQ(tags[tpContract], "4S");
    EXPECT_EQ(tags[tpDeclarer], "?"); // never given: the record's initial "?"
    // An unknown id returns false.
    EXPECT_FALSE(store->ReadGame("9", tags));
    EXPECT_EQ(store->ReadData("2"), (std::vector<std::pair<std::string, std::string>>{
                                        {"Annotator", "O'Brien, \"Jim\""}}));
    // An empty id matches no game, so the given default comes back.
    EXPECT_EQ(store->GetData("", "Annotator", "none"), "none");
    EXPECT_EQ(store->GetData("3", "Annotator", "none"), "none");
}

TEST_F(GameStore, DataValuesAreTidiedAsTheyAreWritten) {
    auto store = open("s.sql");
    ASSERT_TRUE(store->WriteData("1", "ScoreTable", "Contract  Declarer   Result"));
    ASSERT_TRUE(store->WriteData("1", "Remark", "two  blanks"));
    ASSERT_TRUE(store->WriteData("1", "Empty", ""));
    // Runs of blanks are squeezed in the ScoreTable value only. An ordinary value keeps them, and
    // an empty value is stored as "?".
    EXPECT_EQ(store->GetData("1", "ScoreTable", ""), "Contract Declarer Result");
    EXPECT_EQ(store->GetData("1", "Remark", ""), "two  blanks");
    EXPECT_EQ(store->GetData("1", "Empty", ""), "?");
}

TEST_F(GameStore, ADeletedGameLeavesNothingOfItsOwn) {
    auto store = open("s.sql");
    TFillRecord& record = store->FillRecord;
    for (const char* id : {"1", "2"}) {
        ASSERT_TRUE(store->StoreTag(id, "Board", id));
        ASSERT_TRUE(store->StoreTag(id, "Annotator", id));
    }
    // Game 2 is still collected: it is dropped, and the next game starts afresh.
    ASSERT_TRUE(store->StoreTag("2", "Contract", "4S"));
    // Deleting the game still being collected clears the record, so game 3 does not inherit game
    // 2's contract.
    ASSERT_TRUE(store->DeleteGame("2", record));
    ASSERT_TRUE(store->StoreTag("3", "Board", "3"));
    ASSERT_TRUE(store->WriteGame("3", record, true));
    // Deleting a written game removes its Game row and its Data rows.
    ASSERT_TRUE(store->DeleteGame("1", record));
    EXPECT_EQ(store->GameIDs(), std::vector<std::string>{"3"});
    EXPECT_EQ(store->GetData("1", "Annotator", "none"), "none");
    EXPECT_EQ(store->GetData("2", "Annotator", "none"), "none");
    TPBNTags tags;
    ASSERT_TRUE(store->ReadGame("3", tags));
    // An empty contract, not 4S, shows the record was cleared.
    EXPECT_EQ(tags[tpContract], "");
}

TEST_F(GameStore, UpdateGameFieldTakesOnlyGameColumns) {
    auto store = open("s.sql");
    store->StoreTag("1", "Board", "1");
    store->WriteGame("1", store->FillRecord, true);
    // The column name matches in any case.
    EXPECT_TRUE(store->UpdateGameField("1", "scoreimp", "-3"));
    // Annotator is a Data tag, not a Game column, so the update is refused.
    EXPECT_FALSE(store->UpdateGameField("1", "Annotator", "x"));
    // A name that is not exactly a column, such as one carrying extra SQL text, is refused.
    EXPECT_FALSE(store->UpdateGameField("1", "ScoreIMP=0 --", "x"));
    TPBNTags tags;
    ASSERT_TRUE(store->ReadGame("1", tags));
    EXPECT_EQ(tags[tpScoreIMP], "-3");
}

TEST_F(GameStore, GamesWithAContractButNoDeclarerAreReported) {
    auto store = open("s.sql");
    const std::vector<std::pair<std::string, std::string>> games = {
        {"1", "4S"}, {"2", "P"}, {"3", "Pass"}, {"4", ""}, {"5", "3NT"}};
    // Each SetTag for a new id flushes the game before it. Game 5, the last one, is written
    // explicitly.
    for (const auto& [id, contract] : games) {
        store->SetTag(id, "Contract", contract, store->FillRecord);
        store->SetTag(id, "Declarer", "", store->FillRecord);
    }
    store->WriteGame("5", store->FillRecord, true);
    store->CheckMissingDeclarers();
    ASSERT_EQ(port.messages.size(), 1u);
    // Only 4S and 3NT count as contracts; P, Pass and an empty contract need no declarer. The ids
    // follow a newline, joined by a comma and a blank.
    EXPECT_EQ(port.messages[0], Tx(TextId::fs_missingdeclarers) + "\n1, 5");
}

TEST_F(GameStore, SelectedGamesFillTheRecord) {
    auto store = open("s.sql");
    const std::string deal =
        "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
    for (const auto& [tag, value] :
         std::vector<std::pair<std::string, std::string>>{{"Deal", deal},
                                                          {"Dealer", "N"},
                                                          {"Vulnerable", "None"},
                                                          {"Contract", "4S"},
                                                          {"Declarer", "N"},
                                                          {"Result", "11"}})
        store->StoreTag("7", tag, value);
    store->WriteGame("7", store->FillRecord, true);

    // SelectGames gives a statement over the stored games; each step moves to the next row, and
    // Fill loads that row into the record.
    auto games = store->SelectGames();
    ASSERT_TRUE(games && games->step());
    store->FillRecord.Fill(*games);
    EXPECT_TRUE(store->FillRecord.Valid);
    EXPECT_EQ(store->FillRecord.IDNumber, 7);
    // 4S making 11 tricks, not vulnerable: 120 for the contract, 30 for the overtrick and 300 for
    // game make 450.
    EXPECT_EQ(store->FillRecord.ComputedScore, 450);
    EXPECT_FALSE(games->step());
    // Filling after the last row marks the record invalid instead of keeping the old row.
    store->FillRecord.Fill(*games);
    EXPECT_FALSE(store->FillRecord.Valid);

    EXPECT_TRUE(store->ClearGames());
    EXPECT_EQ(store->GameCount(), 0);
}

// A store of an older version: dates in two other forms, no Lead column,
// columns that care about case, a Player table of an old layout, no Data.
void makeOldStore(const std::filesystem::path& file) {
    SqliteConnection db(file);
    std::string columns = "ID int";
    // The loop stops before LastGameKey, so that key gets no column. The columns have no
    // collation, so they compare case by case.
    for (int k = FirstGameKey; k < LastGameKey; ++k)
        columns += "," + PBNKeyNames[static_cast<std::size_t>(k)];
    db.execute("CREATE TABLE Game (" + columns + ", PRIMARY KEY (ID))");
    // An old Player table that the upgrade is expected to drop.
    db.execute("CREATE TABLE Player (ID int, StripSeq)");
    const auto add = [&db](int id, const std::string& date) {
        SqliteStatement insert(db, "INSERT INTO Game (ID, Date, Event) VALUES (?1, ?2, 'Cup')");
        insert.bindInt(1, id);
        insert.bindText(2, date);
        insert.run();
    };
    // Four date forms: dashed year first, dotted day first, unknown, and the dotted year-first
    // form the store uses.
    add(1, "2021-03-04");
    add(2, "03.04.2021");
    add(3, "?");
    add(4, "2021.03.04");
    db.commit();
}

TEST_F(GameStore, AnOldStoreIsUpgradedAndKeepsItsGames) {
    makeOldStore(dir / "old.sql");
    auto store = open("old.sql");
    ASSERT_TRUE(store->IsUsable());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_FALSE(store->TableExists("Player"));
    EXPECT_TRUE(store->TableExists("Data"));
    EXPECT_TRUE(store->ColumnExists("Game", "Lead"));
    // Column lookup is case-sensitive: Lead exists but lead does not.
    EXPECT_FALSE(store->ColumnExists("Game", "lead"));
    EXPECT_EQ(store->GameCount(), 4);

    TPBNTags tags;
    const std::vector<std::pair<std::string, std::string>> dates = {
        {"1", "2021.03.04"}, {"2", "2021.03.04"}, {"3", ""}, {"4", "2021.03.04"}};
    for (const auto& [id, date] : dates) {
        ASSERT_TRUE(store->ReadGame(id, tags));
        EXPECT_EQ(tags[tpDate], date) << id;
        // The added Lead column holds X for every row carried over.
        EXPECT_EQ(tags[tpDDLead], "X") << id;
        EXPECT_EQ(tags[tpEvent], "Cup") << id;
    }
    store.reset();

    SqliteConnection db(dir / "old.sql");
    // The table was rebuilt with NOCASE columns, so the upper-case Event query matches all four
    // rows.
    EXPECT_NE(scalar(db, "SELECT sql FROM sqlite_master WHERE name='Game'").find("NOCASE"),
              std::string::npos);
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM Game WHERE Event='CUP'"), "4");
    EXPECT_EQ(scalar(db, "SELECT name FROM sqlite_master WHERE name='aDeal'"), "aDeal");
}

TEST_F(GameStore, LeadCardsSurviveReopening) {
    {
        auto store = open("s.sql");
        store->StoreTag("1", "Lead", "SA");
        // Storing a tag for game 2 flushes game 1 with its lead card; game 2 is then written too.
        store->StoreTag("2", "Lead", "?");
        store->WriteGame("2", store->FillRecord, true);
    }
    // Reopening an existing store keeps game 1's lead card.
    auto store = open("s.sql");
    TPBNTags tags;
    ASSERT_TRUE(store->ReadGame("1", tags));
    EXPECT_EQ(tags[tpDDLead], "SA");
}

TEST_F(GameStore, ADamagedStoreIsMovedAsideAndANewOneMade) {
    const std::string garbage(4096, 'x');
    // 4096 bytes that are not a database.
    std::ofstream(dir / "RodiziQuillon-temp.sql", std::ios::binary) << garbage;
    auto store = open("RodiziQuillon-temp.sql");
    ASSERT_TRUE(store->IsUsable());
    EXPECT_EQ(store->GameCount(), 0);

    std::filesystem::path aside;
    // The moved file is found by the "-damaged-" marker in its name; the rest of the name is not
    // checked.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().find("-damaged-") != std::string::npos)
            aside = entry.path();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(storeFileBytes(aside), garbage);
    ASSERT_EQ(port.messages.size(), 1u);
    // The one message names where the damaged file went.
    EXPECT_NE(port.messages[0].find(aside.string()), std::string::npos);
}

// The store's tables cannot be made (here a view has the table's name; at a
// start on a full disk, the disk): the message names the store, and the
// statement that failed goes to the log only.
TEST_F(GameStore, AStoreThatCannotBeMadeIsToldWithoutItsStatement) {
    const std::filesystem::path file = dir / "RodiziQuillon-temp.sql";
    {
        SqliteConnection other(file);
        // A view named Game keeps the store from creating its Game table.
        other.execute("CREATE VIEW Game AS SELECT 1 AS ID");
        other.commit();
    }
    // The failing statement is written to standard error, so it is captured and checked against
    // the message the user sees.
    testing::internal::CaptureStderr();
    auto store = open("RodiziQuillon-temp.sql");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->IsUsable());
    ASSERT_EQ(port.messages.size(), 1u);
    // The user message nests the database error text, which names only the file and not the
    // statement.
    EXPECT_EQ(port.messages[0],
              FormatText(Tx(TextId::fs_storeunusable),
                         {file.string(), FormatText(Tx(TextId::sb_dberror), {file.string()})}));
    EXPECT_NE(log.find("CREATE TABLE Game"), std::string::npos) << log;
}

TEST(PbnSections, KindOfATag) {
    // Kinds 3 to 10 are the section tags, matched in any case. Only exact names count, so Table,
    // TableTable and Tables get 0 like an ordinary tag.
    const std::vector<std::pair<std::string, int>> cases = {
        {"Auction", 3},       {"play", 4},       {"OptimumPlayTable", 5}, {"OPTIMUMRESULTTABLE", 6},
        {"PlayTimeTable", 7}, {"ScoreTable", 8}, {"TotalScoreTable", 9},  {"InstantScoreTable", 10},
        {"Table", 0},         {"TableTable", 0}, {"Tables", 0},           {"Event", 0}};
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(PbnSectionKind(name), kind) << name;
}

TEST(PbnSections, TrickTableText) {
    EXPECT_EQ(TrickChar(0), '0');
    EXPECT_EQ(TrickChar(9), '9');
    EXPECT_EQ(TrickChar(10), 'A');
    EXPECT_EQ(TrickChar(12), 'C');
    EXPECT_EQ(TrickChar(13), 'D');
    // Counts above 13 are clamped to D.
    EXPECT_EQ(TrickChar(20), 'D');
    TDDTricks tricks{};
    // Each row holds five trick counts.
    tricks[0] = {13, 12, 11, 10, 9};
    tricks[3] = {0, 1, 2, 3, 4};
    // Rows are printed in order, one character per count, so the two untouched middle rows add ten
    // zeros between the two set rows.
    EXPECT_EQ(TricksTableText(tricks), "DCBA9000000000001234");
}

} // namespace
} // namespace rq
