/*
 * Tests for the Accept and Invite analysis: the list of accept values and its default, the best
 * accept threshold chosen from board rows, the Accept table's rows, columns and cell texts, the
 * project queries that feed both tabs, and the Invite tab's rows and figures. The value and table
 * tests build their inputs directly. The AcceptOfAProject tests write biddingdecision rows through
 * the fixture's database and commit before calling the loaders. Thresholds travel in tenths of a
 * point, so 123 is shown as "12.3".
 */
#include "analysis/accept_table.h"
#include "analysis/accept_value.h"
#include "analysis/decision_rows.h"
#include "analysis/invite_stats.h"
#include "decision_fixture.h"
#include "engine/adjustment_values.h"
#include "engine/hand_compiler.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "resources/texts.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

namespace pf = PatternField;
using test::TableText;

// ---- the accept value -------------------------------------------------------

TEST(AcceptValue, TheDefaultIsTheListsHighlightedItem) {
    // low and high are the range in points, ltc selects the losing-trick scale, and tenths is the
    // expected default in tenths of a point.
    struct Case {
        double low, high;
        bool ltc;
        int tenths;
    };
    // Each case is checked both by DefaultAccept and by the list's selected item, so the two must
    // agree.
    const Case cases[] = {
        {10, 15, false, 120},   {10, 16, false, 130}, {15, 17, false, 160},
        {9, 9, false, 90},      {6, 8.5, false, 67}, // the middle, 6.75, lies between two items
        {10, 10.5, false, 100},                      // the middle lies below the first item
        {6, 9.5, true, 80}, // an uneven LTC range: the half above the middle
        {6, 7.5, true, 70},     {6, 8, true, 70},     {7, 7, true, 70},
    };
    for (const Case& c : cases) {
        const TAcceptList list = AcceptListItems(c.low, c.high, c.ltc);
        // The streamed low-high pair names the failing case in the output.
        EXPECT_EQ(DefaultAccept(c.low, c.high, c.ltc), c.tenths) << c.low << "-" << c.high;
        EXPECT_EQ(list.SelectedTenths(), c.tenths) << c.low << "-" << c.high;
    }
}

TEST(AcceptValue, ListItemsInTenthsOrHalvesForLTC) {
    const TAcceptList hcp = AcceptListItems(10, 15, false);
    // 61 items are every tenth from 10.0 to 16.0, which runs one whole point past the range's high
    // of 15.
    ASSERT_EQ(hcp.Tenths.size(), 61u);
    EXPECT_EQ(hcp.Tenths.front(), 100);
    EXPECT_EQ(hcp.Tenths.back(), 160);
    EXPECT_EQ(hcp.Tenths[static_cast<std::size_t>(hcp.Selected)], 120);

    const TAcceptList ltc = AcceptListItems(6, 8, true);
    // LTC items run from high to low in halves and go one half below the low, because fewer losers
    // is the stronger hand.
    EXPECT_EQ(ltc.Tenths, (std::vector<int>{80, 75, 70, 65, 60, 55}));
    EXPECT_EQ(ltc.Tenths[static_cast<std::size_t>(ltc.Selected)], 70);
    // An odd LTC range: the default takes the half between.
    const TAcceptList odd = AcceptListItems(6, 7.5, true);
    EXPECT_EQ(odd.Tenths[static_cast<std::size_t>(odd.Selected)], 70);
    // One value: it is the default.
    const TAcceptList one = AcceptListItems(12, 12, false);
    EXPECT_EQ(one.Tenths[static_cast<std::size_t>(one.Selected)], 120);
    // A default that is no item (a quarter point): the item below it.
    EXPECT_EQ(AcceptListItems(10.5, 15, false).SelectedTenths(), 122);
}

TEST(AcceptValue, BestAcceptIsTheFirstOfTheHighestAverages) {
    // Accepting pays with 12 or more: IMP is B against A, IMPWA W against A.
    const std::vector<TAcceptRow> rows = {
        {10.5, -6, 0}, {11.2, -3, 0}, {12.0, 5, -2}, {12.75, 6, -3}, {14.0, 8, -5}};
    // Rows hold North's points, then IMPs of B against A, then IMPs of W against A; the last
    // argument is the number of boards.
    EXPECT_EQ(GetBestAccept(rows, 100, 150, false, 5), 113);
    // Fewer losers is better: LTC accepts at or below the threshold.
    const std::vector<TAcceptRow> ltc = {{6.5, 6, -4}, {7.0, 4, -1}, {8.0, -5, 0}, {8.5, -7, 0}};
    EXPECT_EQ(GetBestAccept(ltc, 60, 90, true, 4), 79);
    // With no boards the result is 0 rather than a threshold.
    EXPECT_EQ(GetBestAccept(rows, 100, 150, false, 0), 0) << "no boards";
    // All equal: the first candidate.
    EXPECT_EQ(GetBestAccept({{12, 0, 0}}, 120, 130, false, 1), 120);
}

// ---- the Accept table ---------------------------------------------------------

TAcceptRanges ranges(int low, int high, double southLow = 8, double southHigh = 9) {
    // The row range is in tenths and South's range in points; the default South range of 8 to 9
    // gives two South columns, so totals land in column 4.
    TAcceptRanges r;
    r.LowTenths = low;
    r.HighTenths = high;
    r.SouthLow = southLow;
    r.SouthHigh = southHigh;
    return r;
}

// Starts at row 1 because row 0 carries no threshold.
std::vector<int> rowTenths(const TAcceptTable& table) {
    std::vector<int> rows;
    for (int row = 1; row < table.RowCount(); ++row)
        rows.push_back(table.RowTenths(row));
    return rows;
}

TEST(AcceptTable, ThresholdRowsWithTheBestValueHighlighted) {
    // PTS 10.25 to 14.8, best 12.3: a row of its own after 12.0.
    const TAcceptTable hcp(ranges(100, 150), false, true, 123);
    // Rows are whole points from low to high, and the best value 123 gets a row of its own in
    // order, becoming row 4.
    EXPECT_EQ(rowTenths(hcp), (std::vector<int>{100, 110, 120, 123, 130, 140, 150}));
    EXPECT_EQ(hcp.HighlightRow(), 4);
    EXPECT_EQ(hcp.RowTitle(4), "12.3 +");

    const TAcceptTable ltc(ranges(60, 80), true, true, 75);
    // Best 75 is already an LTC item, so no row is added; 73 below is not, so it is inserted
    // between 75 and 70.
    EXPECT_EQ(rowTenths(ltc), (std::vector<int>{80, 75, 70, 65, 60, 55}));
    EXPECT_EQ(ltc.HighlightRow(), 2);
    // The second argument is the decimal separator; an LTC title ends with the "or less" text
    // instead of " +".
    EXPECT_EQ(ltc.RowTitle(2, ","), "7,5 " + Tx(TextId::sb_orless));
    EXPECT_EQ(rowTenths(TAcceptTable(ranges(60, 80), true, true, 73)),
              (std::vector<int>{80, 75, 73, 70, 65, 60, 55}));

    // The first row is never highlighted; nothing found leaves no highlight.
    EXPECT_EQ(TAcceptTable(ranges(100, 150), false, true, 100).HighlightRow(), -1);
    // Best 100 falls on row 1, which is never highlighted, so that gives -1; best 110 falls on row
    // 2 and is highlighted.
    EXPECT_EQ(TAcceptTable(ranges(100, 150), false, true, 110).HighlightRow(), 2);
    // Without boards: seven empty rows.
    const TAcceptTable empty(ranges(100, 150), false, false, 0);
    // The heading row plus the six thresholds 10.0 to 15.0 are built even without boards.
    EXPECT_EQ(empty.RowCount(), 7);
    EXPECT_EQ(empty.HighlightRow(), -1);
}

TEST(AcceptTable, ColumnsOfSouthsValuesAndTotals) {
    const TAcceptTable hcp(ranges(100, 120, 7, 10), false, true, 100);
    // Seven columns: the measure name, the board count, one per South value 7 to 10, and the
    // totals.
    ASSERT_EQ(hcp.ColumnCount(), 7);
    std::vector<std::string> titles;
    for (int col = 0; col < hcp.ColumnCount(); ++col)
        titles.push_back(hcp.ColumnTitle(col, "HCP"));
    EXPECT_EQ(titles, (std::vector<std::string>{"HCP", "# " + Tx(TextId::sb_boards), "7", "8", "9",
                                                "10", Tx(TextId::sb_totals)}));
    // LTC in halves, high to low.
    const TAcceptTable ltc(ranges(60, 80, 6, 7.5), true, true, 70);
    // South's 7.5 down to 6 in halves fills columns 2 to 5.
    ASSERT_EQ(ltc.ColumnCount(), 7);
    EXPECT_EQ(ltc.ColumnTitle(2, "LTC", ","), "7,5");
    EXPECT_EQ(ltc.ColumnTitle(5, "LTC"), "6");
    // No South value above 0: the columns of 8 to 10.
    const TAcceptTable none(ranges(100, 120, 0, 0), false, true, 100);
    EXPECT_EQ(none.ColumnTitle(2, ""), "8");
    // Three fallback South columns, 8 to 10, plus the three fixed ones.
    EXPECT_EQ(none.ColumnCount(), 6);
}

TEST(AcceptTable, CountsByThresholdAndSouthsValue) {
    // AddBoard takes North's points, South's value, then the scores of A, W and B, as the comments
    // below name them.
    TAcceptTable table(ranges(100, 120, 8, 9), false, true, 100);
    // North 11.5 with South 8: accepting scores 420 (B), declining 150 (W); A 120.
    table.AddBoard({11.5, 8, 120, 150, 420});
    // North 10.0 with South 9: B goes down (-50), W makes 120; A 90.
    table.AddBoard({10.0, 9.6, 90, 120, -50});
    // Row 1 (10.0 +): both accept.
    EXPECT_EQ(table.CellText(1, 1, adAverageIMPs), "2");
    EXPECT_EQ(table.CellText(1, 2, adAverageIMPs), "7.00");  // 420 - 120: 300
    EXPECT_EQ(table.CellText(1, 3, adAverageIMPs), "-4.00"); // -50 - 90: -140
    // The totals cell averages the two boards' IMPs: (7 + -4) / 2 = 1.50.
    EXPECT_EQ(table.CellText(1, 4, adAverageIMPs), "1.50");  // totals
    // (420 + -50) / 2 = 185.
    EXPECT_EQ(table.CellText(1, 4, adAverageScore), "185");
    // Only one of the two B contracts scores above zero, so 50%.
    EXPECT_EQ(table.CellText(1, 4, adPctMade), "50.00%");
    EXPECT_EQ(table.CellText(1, 2, adTotalDeals), "1");
    EXPECT_EQ(table.CellText(1, 4, adTotalDeals), "2");
    // Row 2 (11.0 +): the first accepts, the second declines into W.
    EXPECT_EQ(table.CellText(2, 1, adAverageIMPs), "1");
    // North 10.0 is below 11.0, so the second board declines and its South-9 cell shows W's 120.
    EXPECT_EQ(table.CellText(2, 3, adAverageScore), "120");
    // Row 3 (12.0 +): both decline.
    EXPECT_EQ(table.CellText(3, 2, adAverageScore), "150");
    // No North reaches 12.0, so no board accepts in this row.
    EXPECT_EQ(table.CellText(3, 1, adTotalDeals), "0");
}

TEST(AcceptTable, LTCColumnsRunHighToLow) {
    TAcceptTable table(ranges(60, 80, 6, 7), true, true, 70);
    // 6.5 losers is at or below the 8.0 row threshold, so the board accepts in row 1.
    table.AddBoard({6.5, 7, 100, 100, 400}); // South's 7 losers: the first South column
    EXPECT_EQ(table.CellText(1, 2, adAverageScore), "400");
    // An empty cell shows "0.0", not a blank.
    EXPECT_EQ(table.CellText(1, 4, adAverageScore), "0.0") << "South 6: no board";
}

// ---- ranges and rows of a project ---------------------------------------------

class AcceptOfAProject : public test::DecisionFixture {};

TEST_F(AcceptOfAProject, RangesOfTheRowsAndOfSouthsMeasure) {
    makeBoards({TableText(7), TableText(8)});
    TPointRange range = GetPtRange(*boards, "HCP");
    EXPECT_EQ(range.Low, 0);
    // Before any value is set, the range comes out as 0 to 0.
    EXPECT_EQ(range.High, 0) << "rows not built yet";
    db->execute("update biddingdecision set hcp = 11, pts = 11.5 where sequenceid = 1");
    db->execute("update biddingdecision set hcp = 14, pts = 14.25 where sequenceid = 2");
    db->commit();
    // This project-2 value of 30 is committed, so the range below shows that the query filters by
    // project.
    db->execute("update biddingdecision set hcp = 30 where projectid = 2");
    db->commit();
    range = GetPtRange(*boards, "hcp");
    EXPECT_EQ(range.Low, 11);
    EXPECT_EQ(range.High, 14) << "the other project's rows are not counted";
    // A measure name that is not a plain column is refused with invalid_argument before any SQL
    // runs.
    EXPECT_THROW(GetPtRange(*boards, "hcp); drop table board; --"), std::invalid_argument);
    const TAcceptRanges r = SetLowHighPoints(*boards, "shcp");
    // The low rounds down from 11.5 to 11 and the high rounds up from 14.25 to 15.
    EXPECT_EQ(r.LowTenths, 110); // PTS 11.5 to 14.25 in whole points
    EXPECT_EQ(r.HighTenths, 150);
    // The sample boards' South has 12 HCP.
    EXPECT_EQ(r.SouthLow, 12);
    // An unknown South measure gives the same range as "stp".
    EXPECT_EQ(GetPtRangeSouth(*boards, "nonsense").High, GetPtRangeSouth(*boards, "stp").High);
    EXPECT_EQ(LoadAcceptRows(*boards).size(), 2u);
    // The loaders leave no transaction open.
    EXPECT_FALSE(db->inTransaction());

    boards->SetProject(9);
    range = GetPtRange(*boards, "HCP");
    EXPECT_EQ(range.Low, 0);
    // A project with no rows gives 0 to 37, unlike the unset values above, which gave 0 to 0.
    EXPECT_EQ(range.High, 37) << "no rows: no number";
}

// ---- the Invite tab -----------------------------------------------------------

TDecisionChoices invite(const char* a, const char* b, bool xIfDown2, double accept) {
    // Contracts come in as text such as "2SX"; SelectedAccept is North's threshold in points.
    TDecisionChoices choices;
    choices.ABoxCode = ContractFromText(a);
    choices.BBoxCode = ContractFromText(b);
    choices.XIfDown2 = xIfDown2;
    choices.SelectedAccept = accept;
    return choices;
}

TEST(InviteStats, RowsOfTheInviteAndTheDoubleNote) {
    const TSeat north(North);
    const tPlayerNames letters = SeatLetterTable;
    const TInviteStats plain(invite("2S", "4S", false, 10), north, letters, "Pass out");
    const std::vector<std::string>& rows = plain.RowTitles();
    // Row 0 is the heading; 1 is A without inviting, 2 heads the invite, 3 and 4 are its two
    // outcomes, 5 their totals, and 6 is B bid directly.
    ASSERT_EQ(plain.RowCount(), 7);
    EXPECT_EQ(rows[1], Tx(TextId::sb_dontinvite) + ": 2!S N");
    EXPECT_EQ(rows[2], Tx(TextId::sb_invite) + ":");
    EXPECT_EQ(rows[3], "     3!S N");
    EXPECT_EQ(rows[4], "     4!S N");
    EXPECT_EQ(rows[5], "     " + Tx(TextId::sb_totals));
    EXPECT_EQ(rows[6], Tx(TextId::sb_skipinvite) + ": 4!S N");
    // With XIfDown2 the down-two note goes only on the rows that end in B, rows 4 and 6.
    const TInviteStats doubled(invite("2SX", "4S", true, 10), north, letters, "Pass out");
    const std::string note = " (X " + Tx(TextId::sb_down2) + ")";
    EXPECT_EQ(doubled.RowTitles()[4], "     4!S N" + note);
    EXPECT_EQ(doubled.RowTitles()[6], Tx(TextId::sb_skipinvite) + ": 4!S N" + note);
    EXPECT_EQ(doubled.ScoreTitles()[1], "N-S IMPs vs. 2!S" + Tx(TextId::sb_xdbl) + " N");
    // The invite heading row carries no figures.
    EXPECT_FALSE(doubled.HasFigures(2));
}

TEST(InviteStats, CountsTheInviteAndScoresXIfDown2InRowsFourAndSix) {
    const TSeat north(North);
    TInviteStats stats(invite("2H", "4H", true, 12), north, SeatLetterTable, "Pass out");
    // North 13: accepts; 4H goes down two (8 tricks): 4HX, -300.
    stats.AddBoard({13, "1~0~1~0", TableText(6, {{North, heart, 8}})});
    // North 11.5: declines into 3H, which makes with 9 tricks (+140).
    stats.AddBoard({11.5, "1~0~1~0", TableText(6, {{North, heart, 9}})});
    // Figures are, in order, the board count, the percentage made, the average tricks and the
    // average score.
    const auto a = stats.Figures(1);
    EXPECT_EQ(a[0], "2");
    // Row 1 is A, 2H, on both boards, and it makes with either 8 or 9 tricks.
    EXPECT_EQ(a[1], "100.00%"); // 2H makes with 8 and 9 tricks
    const auto w = stats.Figures(3);
    EXPECT_EQ(w[0], "1");
    EXPECT_EQ(w[3], "140");
    const auto b = stats.Figures(4);
    EXPECT_EQ(b[0], "1");
    EXPECT_EQ(b[3], "-300") << "doubled down two";
    // The percentage is padded to a fixed width.
    EXPECT_EQ(b[1], "  0.00%");
    const auto totals = stats.Figures(5);
    EXPECT_EQ(totals[0], "2");
    // Totals of rows 3 and 4: (140 + -300) / 2 = -80.
    EXPECT_EQ(totals[3], "-80");
    const auto direct = stats.Figures(6);
    EXPECT_EQ(direct[0], "2");
    // The direct row plays 4H on both boards: down two doubled, then down one undoubled.
    EXPECT_EQ(direct[3], "-175"); // -300 and -50
    // The average of 8 and 9 tricks.
    EXPECT_EQ(direct[2], "8.5");
}

TEST(InviteStats, AdvancedModeRowsPerNorthPatternSortedByBidThenText) {
    TSeat north(North);
    north.UsePatterns = true;
    // Returns the pattern line's text with its advanced-mode bid field set.
    auto bid = [](const std::string& line, const char* text) {
        TPatternFields fields(line);
        fields.Set(pf::AdvancedModeBid, text);
        return fields.Text();
    };
    const std::string excluded = test::Line({{pf::Included, "1"}, {pf::HCP, "22+"}});
    north.PatternLines = {bid(test::Line({{pf::HCP, "15-17"}}), "4SN"),
                          bid(test::Line({{pf::LTC, "7-8"}}), "3NN"), excluded,
                          bid(test::Line({{pf::HCP, "12-14"}}), "4SN")};
    CompileHandDefinition(north);
    TDecisionChoices choices = invite("2S", "4S", false, 0);
    choices.AdvancedMode = true;
    TInviteStats stats(choices, north, SeatLetterTable, "Pass out");
    const std::vector<std::string>& rows = stats.RowTitles();
    // Rows: heading, A, the technical-bids header, three pattern rows, totals and B.
    ASSERT_EQ(stats.RowCount(), 3 + 5);
    EXPECT_EQ(rows[1], Tx(TextId::mw_contracta) + ": 2!S N");
    EXPECT_EQ(rows[2], Tx(TextId::sb_techbids) + ":");
    // By bid (no trump after spades of its level), equal bids by the rest of their text.
    EXPECT_EQ(rows[3], "    3!N N  (2) 7-8 " + Tx(TextId::sb_ltc));
    EXPECT_EQ(rows[4], "    4!S N  (1) 15-17 " + Tx(TextId::sb_hcp));
    // The two 4S rows tie on the bid, so the rest of the text orders them, and "(1)" sorts before
    // "(4)".
    EXPECT_EQ(rows[5], "    4!S N  (4) 12-14 " + Tx(TextId::sb_hcp));
    EXPECT_EQ(rows[6], "    " + Tx(TextId::sb_totals));
    EXPECT_EQ(rows[7], Tx(TextId::mw_contractb) + ": 4!S N");
    // PatternRow maps a pattern number to its row: pattern 4 sits in row 5.
    EXPECT_EQ(stats.PatternRow(4), 5);
    EXPECT_EQ(stats.PatternRow(3), 0) << "excluded";

    // A board of pattern 2 counts in its row and the totals.
    stats.AddBoard({0, "2~0~1~0", TableText(6, {{North, NT, 9}, {North, spade, 9}})});
    // The first field of PatNo, 2, is North's pattern, so the board counts in row 3; 3NT makes
    // with 9 tricks for 400.
    EXPECT_EQ(stats.Figures(3)[0], "1");
    EXPECT_EQ(stats.Figures(3)[3], "400");
    EXPECT_EQ(stats.Figures(6)[0], "1");
    EXPECT_EQ(stats.Figures(7)[3], "-50") << "contract B bid directly";
    // Pattern 1's row receives nothing.
    EXPECT_EQ(stats.Figures(4)[0], "0");
}

TEST(InviteStats, MeasureHeadingNamesTheFirstMeasureRestricted) {
    EXPECT_EQ(MeasureHeading(test::Line({{pf::HCP, "15-17"}})), "15-17 " + Tx(TextId::sb_hcp));
    // Several restricted measures are joined with " & ".
    EXPECT_EQ(MeasureHeading(test::Line({{pf::HCP, "15-17"}, {pf::TP, "16-19"}})),
              "15-17 " + Tx(TextId::sb_hcp) + " & 16-19 " + Tx(TextId::sb_tp));
    // With a rule index the heading is the rule's name, and Zar's range is not shown.
    EXPECT_EQ(MeasureHeading(test::Line({{pf::RuleIndex, "3"}, {pf::Zar, "26+"}})), "Rule of 20");
    // KR's range does not appear in the heading; only the LTC range is named.
    EXPECT_EQ(MeasureHeading(test::Line({{pf::KR, "10-12"}, {pf::LTC, "7-8"}})),
              "7-8 " + Tx(TextId::sb_ltc));
    EXPECT_EQ(MeasureHeading(EmptyPatternLine()), "");
}

TEST_F(AcceptOfAProject, TheTabsReadTheDecisionRowsInBoardOrder) {
    makeBoards({TableText(7), TableText(9)});
    // pts is set from sequenceid, so the second board reads 12.
    db->execute("update biddingdecision set pts = sequenceid + 10");
    db->commit();
    const std::vector<TInviteSource> rows = LoadInviteRows(*boards);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].PTS, 12);
    EXPECT_EQ(rows[1].Table, TableText(9));
    EXPECT_EQ(rows[0].PatNo, "1~0~1~0");
    // South's value comes from the named measure, here "shcp".
    const std::vector<TAcceptSource> accept = LoadAcceptSources(*boards, "shcp");
    ASSERT_EQ(accept.size(), 2u);
    EXPECT_EQ(accept[0].South, 12);
    EXPECT_EQ(accept[1].PTS, 12);
}

} // namespace
} // namespace rq
