/*
 * Tests how TFillRecord reads the score tables that can come with a board. ColumnFromName maps a
 * header field to a tCols code. fill() feeds the record a minimal row. With a ScoreTable,
 * TotalScoreTable or HTMLScores among the ExtraTags, the record finds the own player's line and
 * takes contract, declarer, result, score and names from it. The HTML path goes through the
 * ParseHTMLTable callback, which a test can replace.
 */
#include "engine/seat.h"
#include "files/fill_record.h"
#include "files/score_table_columns.h"
#include "resources/texts.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

const std::string kScoreDeal =
    "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

TEST(ScoreTableColumns, NamesOfHeaderFields) {
    // Matching ignores case and the width suffix after the backslash, but not a trailing "s"; an
    // unknown or empty name gives tcEnd.
    const std::vector<std::pair<std::string, tCols>> cases = {
        {"Contract\\4R", tcContract},   {"contract", tcContract}, {"Contracts", tcEnd},
        {"PairId_NS\\2R", tcPairID_NS}, {"MP_EW", tcMP_EW},       {"", tcEnd}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(ColumnFromName(name), code) << name;
    EXPECT_TRUE(IsShownColumn(tcNames_EW));
    EXPECT_FALSE(IsShownColumn(tcPlayerID));
    EXPECT_TRUE(IsShownColumn(tcRank));
    EXPECT_FALSE(IsShownColumn(tcTable));
    EXPECT_TRUE(IsShownColumn(tcBoards));
    EXPECT_FALSE(IsShownColumn(tcClub));
    EXPECT_TRUE(IsShownColumn(tcPris));
    EXPECT_FALSE(IsShownColumn(tcHCP1));
}

class ScoreTables : public ::testing::Test {
protected:
    void fill() {
        // Only the columns a board needs get values; every other column reads "?".
        record.FillRow([](std::string_view column) -> std::string {
            if (column == "ID") return "1";
            if (column == "Deal") return kScoreDeal;
            if (column == "Dealer") return "N";
            if (column == "Vulnerable") return "NS";
            return "?";
        });
    }

    // Members are built in declaration order, so port and seats exist before record is constructed
    // with them.
    test::FakeUserPort port;
    TSeatArray seats = MakeSeatArray();
    TFillRecord record{seats, port};
};

// One traveller line per table; the player's line gives the board's result.
const std::string kScoreTable = "PairId_NS\\2R;PairId_EW\\2R;Contract\\5L;Declarer\\1R;"
                                "Result\\2R;Score_NS\\6R;Score_EW\\6R;MP_NS\\4R;MP_EW\\4R\r"
                                " 1  2 4S   N 10  620    -  7  3\r"
                                " 3  4 3NT  S  8    -  100  2  8";
// Names holds both players of a pair in quotes, split at " - ", and PairId_NS serves as the pair's
// id column.
const std::string kTotalScoreTable =
    "Rank\\2R;PairId_NS\\2R;TotalPercentage\\5R;Names\\40L;NrBoards\\2R\r"
    " 1  1 62.50 \"Ann Smith - Bob Jones\"  24\r"
    " 2  3 55.00 \"Cid Brown - Dee Green\"  24\r"
    " 3  4 40.00 \"Eve White - Fay Black\"  24\r"
    " 4  2 42.50 \"Gus Grey - Hal Blue\"    24";

TEST_F(ScoreTables, WithoutThemTheRecordIsFilledAsUsual) {
    fill();
    EXPECT_TRUE(record.Valid);
    EXPECT_FALSE(record.HasScoreTable);
    EXPECT_EQ(record.ScoreRowFound, -1);
}

TEST_F(ScoreTables, ThePlayersLineGivesTheResult) {
    record.ExtraTags = {{"ScoreTable", kScoreTable}, {"TotalScoreTable", kTotalScoreTable}};
    // The lower-case name still finds "Bob Jones" in pair 1's names, which puts pair 1 on the NS
    // side of the first traveller line.
    record.OwnPlayerName = "bob jones";
    fill();
    ASSERT_TRUE(record.Valid);
    EXPECT_TRUE(record.HasScoreTable);
    EXPECT_EQ(record.PlayerIDText, "1");
    EXPECT_EQ(record.ScoreRowFound, 1);
    EXPECT_EQ(record.ScoreColumnFound, 0);
    EXPECT_EQ(record.ScoreRows.size(), 2u);
    // Each row is kept as comma-separated fields, with the contract's suit marked "!S".
    EXPECT_EQ(record.ScoreRows[0], "1,2,4!S,N,10,620,-,7,3");
    EXPECT_EQ(record.ScoreHeaders.front().first, "NS #");

    EXPECT_EQ(record.Contract, "4S");
    EXPECT_EQ(record.DeclarerSeat, North);
    EXPECT_EQ(record.ResultTricks, 10);
    EXPECT_EQ(record.ScoreMP, "7");
    EXPECT_EQ(record.ScorePercentage, "70.00");
    // 4S by North making ten tricks, NS vulnerable: 120 for the tricks plus 500 for a vulnerable
    // game gives 620.
    EXPECT_EQ(record.ComputedScore, 620);
    EXPECT_EQ(record.Score, "620");
    // Pair 1's "Ann Smith - Bob Jones" gives North and South, and pair 2's names on the EW side
    // give East and West.
    EXPECT_EQ(record.North, "Ann Smith");
    EXPECT_EQ(record.South, "Bob Jones");
    EXPECT_EQ(record.East, "Gus Grey");
    EXPECT_EQ(record.West, "Hal Blue");
    EXPECT_EQ(record.Tags[tpNorth], "Ann Smith");
    EXPECT_EQ(record.ContractResultText, "4!S N =");
}

TEST_F(ScoreTables, TotalScoreTableFindsPairIdInsideALongerName) {
    // "pairid" is found in "PairId_NS": no separate PairID column is needed.
    record.EvaluateTotalScoreTable(kTotalScoreTable);
    EXPECT_TRUE(port.messages.empty());
    // Four pairs of two names give eight players.
    ASSERT_EQ(record.PlayersByName.size(), 8u);
    EXPECT_EQ(record.PlayersByName.front().Name, "Ann Smith");
    EXPECT_EQ(record.PlayersByName.front().Id, "1");
    EXPECT_EQ(record.PlayersByName.front().Boards, 24);
    EXPECT_EQ(record.PercentById.front(), (std::pair<std::string, std::string>{"1", "62.50"}));

    // This table has no column whose name holds "pairid", so the record tells the user a single
    // message.
    record.EvaluateTotalScoreTable("Rank\\2R;Names\\40L\r 1 \"Ann Smith - Bob Jones\"  24 more");
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], Tx(TextId::fs_totalscorenoid));
}

TEST_F(ScoreTables, WithoutAnOwnPlayerNoLineIsTaken) {
    record.ExtraTags = {{"ScoreTable", kScoreTable}};
    fill();
    EXPECT_TRUE(record.HasScoreTable);
    // The rows are still read, but with no own player no line is chosen.
    EXPECT_EQ(record.ScoreRowFound, -1);
    EXPECT_EQ(record.ScoreRows.size(), 2u);
}

TEST_F(ScoreTables, AnHtmlTableIsReadThroughItsParser) {
    record.ParseHTMLTable = [](std::string_view) {
        THtmlTable table;
        table.Headers = {"Names_NS", "Names_EW", "Contract", "Declarer",
                         "Made",     "Score",    "Score",    "MP_NS"};
        table.Rows = {{"Ann-Bob", "Cid-Dee", "4S", "N", "4", "", "50", "1"},
                      {"Eve-Fay", "Gus-Hal", "3N", "S", "3", "400", "", "2"},
                      {"Ian-Jo", "Kim-Lu", "4S", "N", "-1", "", "100", "0"}};
        return table;
    };
    record.ExtraTags = {{"HTMLScores", "<table>...</table>"}};
    record.OwnPlayerName = "ann";
    fill();
    EXPECT_TRUE(record.HasScoreTable);
    // "ann" finds the NS pair "Ann-Bob", and the opposing "Cid-Dee" gives West Dee.
    EXPECT_EQ(record.North, "Ann");
    EXPECT_EQ(record.West, "Dee");
    // Made 4 on a four-level contract is 6 + 4 = 10 tricks.
    EXPECT_EQ(record.ResultTricks, 10);
    EXPECT_EQ(record.Result, "10");
    EXPECT_EQ(record.Score, "-50");
    EXPECT_EQ(record.ScorePercentage, "50.0000");

    // Filling again with another own player picks the third line instead.
    record.OwnPlayerName = "jo";
    fill();
    EXPECT_EQ(record.ResultTricks, 9); // "-1" is one down from four
}

} // namespace
} // namespace rq
