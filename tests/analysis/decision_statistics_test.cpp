/*
 * Tests for the bidding-decision statistics: number formatting, contract scoring, the settings
 * that pick contracts and measure columns, the trick-count table, and the comparison of two
 * bidding boxes. Most tests build inputs in memory with `contract` and `TableText`. The
 * stored-table test uses the database fixture instead, and its boards must be committed before
 * `LoadTrickTables` reads them. The comparison tests turn box settings into `TDecisionContracts`
 * with `GetGlobalTabVars`, feed boards in with `AddBoard`, then read formatted figures back row by
 * row.
 */
#include "analysis/compare_bids.h"
#include "analysis/contract_scoring.h"
#include "analysis/decision_choices.h"
#include "analysis/statistic_text.h"
#include "analysis/trick_tables.h"
#include "decision_fixture.h"
#include "resources/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

using test::TableText;

// Shorthand so that expectations can name contracts such as "4HX" as text.
BidCode contract(const char* text) {
    return ContractFromText(text);
}

// FixedText takes a value, a number of decimals, an optional field width that pads on the left,
// and an optional decimal point.
TEST(StatisticText, FixedDecimalsPaddedWithTheGivenPoint) {
    EXPECT_EQ(FixedText(25, 2, 6), " 25.00");
    EXPECT_EQ(FixedText(100, 2, 6), "100.00");
    EXPECT_EQ(FixedText(2.345, 2), "2.35");
    EXPECT_EQ(FixedText(-2.345, 2), "-2.35");
    // -0.001 rounds to 0.00, so the sign is dropped rather than printed as "-0.00".
    EXPECT_EQ(FixedText(-0.001, 2, 5), " 0.00") << "no minus zero";
    EXPECT_EQ(FixedText(7.25, 1, 6, ","), "   7,3");
    EXPECT_EQ(FixedText(-75, 0, 6), "   -75");
}

// 4H needs ten tricks. With 8 it is down two and gets doubled, while with 9 it is down one and
// stays as bid. Contracts already doubled or redoubled, and a pass, come back unchanged.
TEST(ContractScorer, XIfDown2DoublesOnlyUndoubledContractsDownTwoOrMore) {
    const BidCode fourHearts = contract("4H");
    EXPECT_EQ(TContractScorer::FinalBidDblRoot(fourHearts, true, 8), contract("4HX"));
    EXPECT_EQ(TContractScorer::FinalBidDblRoot(fourHearts, true, 9), fourHearts);
    // With the flag off, even down five leaves the contract as bid.
    EXPECT_EQ(TContractScorer::FinalBidDblRoot(fourHearts, false, 5), fourHearts);
    EXPECT_EQ(TContractScorer::FinalBidDblRoot(contract("4HX"), true, 5), contract("4HX"));
    EXPECT_EQ(TContractScorer::FinalBidDblRoot(contract("4HXX"), true, 5), contract("4HXX"));
    EXPECT_EQ(TContractScorer::FinalBidDblRoot(PassCode, true, 0), PassCode);
    // The member form takes the flag from the constructor's second argument.
    const TContractScorer scorer(N_S, true);
    EXPECT_EQ(scorer.FinalBidDblIfDown2(fourHearts, 8), contract("4HX"));
}

TEST(ContractScorer, ScoresFromNorthSouthAndTellsWhetherTheDeclarerMadeIt) {
    // Scores are always from North-South's side, and ContractMade keeps the result of the latest
    // GetBoxScore call.
    TContractScorer scorer(E_W, false);
    // East goes down two vulnerable: North-South gain, East did not make it.
    EXPECT_EQ(scorer.GetBoxScore(contract("4S"), East, 8), 200);
    EXPECT_FALSE(scorer.ContractMade);
    // West makes 4S with East-West vulnerable, so North-South lose the vulnerable game score, 620.
    EXPECT_EQ(scorer.GetBoxScore(contract("4S"), West, 10), -620);
    EXPECT_TRUE(scorer.ContractMade);
    EXPECT_EQ(scorer.GetBoxScore(contract("4S"), North, 10), 420) << "North-South not vulnerable";
    EXPECT_TRUE(scorer.ContractMade);
    // South is one trick short in 4S, not vulnerable, so the score is -50.
    EXPECT_EQ(scorer.GetBoxScore(contract("4S"), South, 9), -50);
    EXPECT_FALSE(scorer.ContractMade);
    // A passed-out board scores nothing and counts as not made.
    EXPECT_EQ(scorer.GetBoxScore(PassCode, North, 5), 0);
    EXPECT_FALSE(scorer.ContractMade);
    // A negative trick count means the table could not be read, and the score is zero.
    EXPECT_EQ(scorer.GetBoxScore(contract("3N"), North, -1), 0) << "no tricks read";
}

// GetGlobalTabVars derives the fixed contract facts that every table row uses from the two boxes.
TEST(DecisionChoices, ContractsOfTheBoxesAndTheAcceptThreshold) {
    TDecisionChoices choices;
    choices.ABoxCode = contract("1N");
    choices.ADeclarer = North;
    // B is doubled: the undoubled form drops the X, and the contract below it is one level lower
    // in the same strain, 2N.
    choices.BBoxCode = contract("3NX");
    choices.BDeclarer = South;
    choices.SelectedAccept = 12.5;
    TDecisionContracts c = GetGlobalTabVars(choices);
    EXPECT_EQ(c.StrainA, NT);
    EXPECT_EQ(c.ContractBUndoubled, contract("3N"));
    EXPECT_EQ(c.ContractBelowB, contract("2N"));
    EXPECT_EQ(c.DeclarerB, South);
    EXPECT_EQ(c.AcceptThreshold, 12.5);

    // There is no level below one, so the contract below 1S is a pass.
    choices.BBoxCode = contract("1S");
    // A negative accept threshold gives 0.
    choices.SelectedAccept = -1;
    c = GetGlobalTabVars(choices);
    EXPECT_EQ(c.ContractBelowB, PassCode) << "below level one is pass";
    EXPECT_EQ(c.AcceptThreshold, 0);
    choices.SelectedAccept = 9;
    // In advanced mode the threshold is 0 even when a positive value is selected.
    choices.AdvancedMode = true;
    EXPECT_EQ(GetGlobalTabVars(choices).AcceptThreshold, 0);
}

// The whole text is compared so that any change in a setting changes it. Copies give identical
// text, and changing only the vulnerability gives different text.
TEST(DecisionChoices, SettingsTextNamesEverythingTheRowsDependOn) {
    TDecisionChoices choices;
    choices.GameTryType = gtLTC;
    choices.GameTrySuit = heart;
    choices.XIfDown2 = true;
    choices.ABoxCode = contract("2S");
    choices.BBoxCode = contract("4S");
    choices.BDeclarer = South;
    choices.VulnerabilityIndex = 2;
    choices.SelectedAccept = 7.5;
    const tPlayerNames letters = SeatLetterTable;
    // The third argument is the text used for a pass-out box.
    const std::string text = GetBiddingDecisionsSettings(choices, letters, "Pass out");
    EXPECT_EQ(text, "5,2,-1,2!S N,4!S S,2,7.5");
    TDecisionChoices same = choices;
    EXPECT_EQ(GetBiddingDecisionsSettings(same, letters, "Pass out"), text);
    same.VulnerabilityIndex = 3;
    EXPECT_NE(GetBiddingDecisionsSettings(same, letters, "Pass out"), text);
}

// GetInvFld picks the measure column for each game-try type and suit. The third argument picks the
// South form, and several types share "stp" there.
TEST(DecisionChoices, MeasureColumnsOfEveryGameTry) {
    struct Case {
        int type, suit;
        const char *north, *south;
    };
    // The last two rows are out of range: an unknown type falls back to the HCP columns, and a
    // negative suit under the long-suit try gives the spade column.
    const Case cases[] = {
        {gtHCP, spade, "HCP", "shcp"},
        {gtStrength, spade, "TPN", "stp"},
        {gtLongSuit, spade, "LSS", "stp"},
        {gtLongSuit, club, "LSC", "stp"},
        {gtShortSuit, spade, "SSSS", "stp"},
        {gtShortSuit, diamond, "SSD", "stp"},
        {gtCoverCards, heart, "CC", "szar"},
        {gtLTC, heart, "LTC", "sltc"},
        {17, 9, "HCP", "shcp"}, // a damaged project row reads as the HCP try
        {gtLongSuit, -4, "LSS", "stp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetInvFld(c.type, c.suit, false), c.north) << c.type << " " << c.suit;
        EXPECT_EQ(GetInvFld(c.type, c.suit, true), c.south) << c.type << " " << c.suit;
    }
}

// 100 boards: North takes 10 tricks in spades on 25 of them and 11 on 75;
// South always 10; East and West 3.
std::vector<std::string> partExampleTables() {
    // On boards 0 to 24 North takes 10 tricks in spades, and on the remaining 75 boards 11.
    std::vector<std::string> tables;
    for (int i = 0; i < 100; ++i)
        tables.push_back(TableText(3, {{North, spade, i < 25 ? 10 : 11}, {South, spade, 10}}));
    return tables;
}

// Collects one column of cell texts, for 0 to 13 tricks, in the given group and strain.
std::vector<std::string> column(const TTricksTable& table, bool exact, int group, int strain,
                                int boards) {
    std::vector<std::string> cells;
    for (int tricks = 0; tricks <= 13; ++tricks)
        cells.push_back(table.CellText(exact, group, strain, tricks, boards));
    return cells;
}

// In "exactly" cells each trick count gets its own share. In "at least" cells the share includes
// every higher count, so 0 to 10 tricks show 100%, 11 shows 75%, and 12 and 13 show blanks.
TEST(TricksTable, MadeExactlyAndAtLeastOfThePartsExample) {
    TTricksTable table;
    table.Fill(partExampleTables());
    ASSERT_TRUE(table.Built());
    // An empty share is shown as a single space, not as 0.00%.
    std::vector<std::string> exactly(14, " ");
    exactly[10] = " 25.00%";
    exactly[11] = " 75.00%";
    EXPECT_EQ(column(table, true, dgNorth, spade, 100), exactly);
    std::vector<std::string> atLeast(11, "100.00%");
    atLeast.push_back(" 75.00%");
    atLeast.push_back(" ");
    atLeast.push_back(" ");
    EXPECT_EQ(column(table, false, dgNorth, spade, 100), atLeast);

    // A pair: both values, the declarer first, unless they are equal.
    EXPECT_EQ(table.CellText(true, dgNorthSouth, spade, 10, 100), " 25.00% /100.00%");
    // At 11 tricks North has 75% and South has none, and the pair shows both values.
    EXPECT_EQ(table.CellText(true, dgNorthSouth, spade, 11, 100), " 75.00% /  0.00%");
    // East and West both take 3 tricks on every board, so the pair shows a single value.
    EXPECT_EQ(table.CellText(true, dgEastWest, spade, 3, 100), "100.00%");
    EXPECT_EQ(table.CellText(true, -1, spade, 3, 100), "100.00%") << "no choice: East/West";
    // Percentages of all boards, also those without a table.
    EXPECT_EQ(table.CellText(true, dgNorth, spade, 10, 200), " 12.50%");
    // When the board count is zero, the cell is blank instead of dividing by it.
    EXPECT_EQ(table.CellText(true, dgNorth, spade, 10, 0), " ");
}

// Fill skips entries it cannot read. The table counts as built once a single entry is readable.
TEST(TricksTable, NoTablesOrUnreadableEntriesCountNothing) {
    TTricksTable table;
    table.Fill({});
    EXPECT_FALSE(table.Built());
    EXPECT_EQ(table.CellText(false, dgNorth, NT, 0, 10), " ");
    // Only the last of the three entries is readable, and it has every seat taking 13 tricks in
    // every strain.
    table.Fill({"short", std::string(20, 'Z'), TableText(13)});
    EXPECT_TRUE(table.Built());
    EXPECT_EQ(table.Count(North, NT, 13), 1);
    // One board counted, divided by the three boards passed in, gives 33.33%.
    EXPECT_EQ(table.CellText(true, dgWest, club, 13, 3), " 33.33%");
}

class TrickTablesOfAProject : public test::DecisionFixture {};

TEST_F(TrickTablesOfAProject, TheProjectsSolvedBoardsOnly) {
    // The fixture stores one trick table on each board, for boards 1 to 3 of project 1.
    makeBoards({TableText(7), TableText(8), TableText(9)});
    // Board 2 gets an empty table, which must not be returned.
    db->execute("update board set optimumresulttable = '' where projectid = 1 and sequenceid = 2");
    db->commit();
    // Only the stored, non-empty tables come back, in board order.
    EXPECT_EQ(LoadTrickTables(*boards), (std::vector<std::string>{TableText(7), TableText(9)}));
    EXPECT_FALSE(db->inTransaction()) << "its read is committed";
}

// Contract A 2S by North; B 4H by North; not vulnerable.
class CompareBids : public ::testing::Test {
protected:
    // Only the two boxes are set. Every other choice keeps its default.
    static TDecisionContracts contracts(const char* a, const char* b) {
        TDecisionChoices choices;
        choices.ABoxCode = contract(a);
        choices.BBoxCode = contract(b);
        return GetGlobalTabVars(choices);
    }
};

// 2S needs eight tricks. With 7, 8, 9 and 10 tricks it makes on three boards of four (75%),
// averaging 8.5 tricks. The scores -50, 110, 140 and 170 average 92.5, shown as 93. Identical
// boxes give 0 IMPs and 50%.
TEST_F(CompareBids, BEqualToAGivesTheSameRowNoIMPsAndFiftyPercent) {
    TCompareBids compare(contracts("2S", "2S"), 0);
    for (int tricks : {7, 8, 9, 10})
        compare.AddBoard(TableText(6, {{North, spade, tricks}}));
    // Figures returns five texts per row: percent made, average tricks, average score, average
    // IMPs and percent against A.
    const auto a = compare.Figures(crA, 4);
    EXPECT_EQ(a, (std::array<std::string, 5>{" 75.00%", "   8.5", "    93", "  0.00", " 50.00%"}));
    const auto b = compare.Figures(crB, 4);
    EXPECT_EQ(b, a);
}

TEST_F(CompareBids, DownOneDoubledOnlyInRowThreeDownTwoInRowsThreeAndFour) {
    TCompareBids compare(contracts("2S", "4H"), 0);
    // Board 1: 4H down one; board 2: down two; 2S makes eight tricks on both.
    compare.AddBoard(TableText(6, {{North, spade, 8}, {North, heart, 9}}));
    compare.AddBoard(TableText(6, {{North, spade, 8}, {North, heart, 8}}));
    // 2S making eight tricks scores 110 on each board.
    EXPECT_EQ(compare.Figures(crA, 2)[2], "   110");
    EXPECT_EQ(compare.Figures(crB, 2)[2], "   -75");               // -50, -100
    EXPECT_EQ(compare.Figures(crBDoubled, 2)[2], "  -200");        // -100, -300
    // The down-one board stays undoubled (-50), the down-two board is doubled (-300), and the
    // average is -175.
    EXPECT_EQ(compare.Figures(crBDoubledIfDown2, 2)[2], "  -175"); // -50, -300
    EXPECT_EQ(compare.Figures(crB, 2)[0], "  0.00%");
    EXPECT_EQ(compare.Figures(crB, 2)[1], "   8.5");
    // -160 is 4 IMPs, -210 is 5: (-4 - 5) / 2.
    EXPECT_EQ(compare.Figures(crB, 2)[3], " -4.50");
    EXPECT_EQ(compare.Figures(crB, 2)[4], "  0.00%");
    // Boards without a table count as zero: divided by all four boards.
    EXPECT_EQ(compare.Figures(crA, 4)[2], "    55");
}

// RowTitles names the rows A, B, B doubled and B doubled when down two, using the seat letter
// table. The versus titles name contract A.
TEST_F(CompareBids, TitlesOfTheRowsAndTheVersusColumns) {
    TCompareBids compare(contracts("2S", "4H"), 0);
    const tPlayerNames letters = SeatLetterTable;
    const auto rows = compare.RowTitles(letters, "Pass out");
    EXPECT_EQ(rows[0], "2!S N");
    EXPECT_EQ(rows[1], "4!H N");
    EXPECT_EQ(rows[2], "4!HX N");
    EXPECT_EQ(rows[3], "4!HX N " + Tx(TextId::sb_down2));
    const auto titles = compare.VersusTitles(letters, "Pass out");
    EXPECT_EQ(titles[0], "N-S IMPs vs. 2!S N");
    EXPECT_EQ(titles[1], "N-S  % vs.  2!S N");
    // A box without a contract or a pass still scores: nothing.
    TCompareBids empty(contracts("", "1S"), 0);
    // Box A has no contract, so its score figure is 0.
    empty.AddBoard(TableText(7));
    EXPECT_EQ(empty.Figures(crA, 1)[2], "     0");
}

} // namespace
} // namespace rq
