/*
 * Checks the printable deal sheet that BuildDealSheet lays out from one project's boards as a grid
 * of text cells, addressed by column and then row. Each test seeds a fresh database through make
 * and may edit single stored columns with setColumn. It then calls build, which derives the menu
 * from the hand count and facts.MainMode before laying out. The cases cover rows and pages in both
 * layouts, auctions and notes, board numbers, lead results, missing double-dummy data, wrapping
 * and print heights.
 */
#include "analysis/deal_sheet.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

// Sample boards of project 1: sequence and board number n, dealer East,
// double-dummy table and par, lead items "10,9,10", an auction of two rounds
// with one note.
class DealSheet : public ::testing::Test {
protected:
    // Boards must be inserted before LoadBoardList reads them. The width function counts 7 units
    // per character, so wrap points in the expected texts follow from string length alone.
    void make(int count) {
        test::InsertBoards(*db, 1, count);
        boards.SetProject(1);
        boards.LoadBoardList();
        facts.ProjectName = "Club";
        facts.Today = "24.12.2026";
        facts.TextWidth = [](const std::string& text) { return static_cast<int>(text.size()) * 7; };
    }
    // A count of 4 selects the four-hand layout; a seat value selects the one-seat layout for that
    // seat.
    TDealSheet build(int hands) {
        options.Hands = hands;
        return BuildDealSheet(boards, options, DealSheetMenu(hands == 4, facts.MainMode, boards),
                              facts);
    }
    // Table and column are spliced into the SQL text because only values can be bound; the commit
    // lets the next build read the change.
    void setColumn(const std::string& table, const std::string& column, const std::string& value,
                   int sequence) {
        SqliteStatement update(*db, "update " + table + " set " + column +
                                        " = ?1 where projectid = 1 and sequenceid = ?2");
        update.bindText(1, value);
        update.bindInt(2, sequence);
        update.run();
        db->commit();
    }
    std::vector<std::string> column(const TDealSheet& sheet, int col, int from, int to) {
        std::vector<std::string> cells;
        for (int row = from; row <= to; ++row)
            cells.push_back(sheet.Cell(col, row));
        return cells;
    }

    // Members are built in declaration order: the database file lives in dir, and boards is built
    // from *db, so this order must be kept.
    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "sheet.db3");
    TProjectBoards boards{*db};
    TDealSheetOptions options;
    TDealSheetFacts facts;
};

// Worked count: 17 boards form 9 pairs of 19 rows, 171 in all; 8 boards are 4 pairs or 76 rows, so
// pages start at rows 0, 76 and 152.
TEST_F(DealSheet, AllFourHandsTakeNineteenRowsAPairAndEightBoardsAPage) {
    make(17);
    const TDealSheet sheet = build(4);
    EXPECT_EQ(sheet.RowCount(), 171);
    EXPECT_EQ(sheet.PageStarts, (std::vector<int>{0, 76, 152}));
    EXPECT_TRUE(sheet.PageBreakBefore(76));
    EXPECT_FALSE(sheet.PageBreakBefore(75));
    EXPECT_EQ(sheet.PageOfRow(151), 1);
    // Board 17 alone in the last pair; the right half stays empty.
    EXPECT_EQ(sheet.Cell(0, 152), "17. E/N-S");
    EXPECT_EQ(sheet.Cell(6, 152), "");
    EXPECT_EQ(sheet.Header, "Club||");
    EXPECT_EQ(sheet.Footer, "Rodizi Quillon|24.12.2026|$PAGE of $PAGECOUNT");
    EXPECT_EQ(sheet.FileName.Mask, "P,D");

    // The block of board 2: the hands around, HCP, the trick table, par.
    EXPECT_EQ(sheet.Cell(6, 0), "2. E/N-S");
    EXPECT_EQ(sheet.Cell(7, 0), "North");
    EXPECT_EQ(sheet.Cell(7, 1), "!S A K Q J");
    EXPECT_EQ(sheet.Cell(8, 5), "East");
    EXPECT_EQ(sheet.Cell(7, 11), "South");
    EXPECT_EQ(sheet.Cell(6, 5), "West");
    EXPECT_EQ(sheet.Cell(6, 8), "!D 10 9 8");
    EXPECT_EQ(column(sheet, 6, 11, 15),
              (std::vector<std::string>{"  HCP", "N  10", "S  12", "E  11", "W  13"}));
    EXPECT_EQ(sheet.Cell(8, 11), "   !c  !d  !h  !s !n");
    EXPECT_EQ(sheet.Cell(8, 12), "N  0  1  2  3  4");
    EXPECT_EQ(sheet.Cell(8, 0), "Par Score +420");
    // Par wraps at the width of a column less "h  ".
    EXPECT_EQ(sheet.Cell(8, 1), "Par NS 4!S,");
    EXPECT_EQ(sheet.Cell(8, 2), " EW 5!Dx");
}

// Worked count: 33 boards form 17 pairs of 9 rows, 153 in all; 16 boards are 8 pairs or 72 rows,
// giving starts 0, 72 and 144.
TEST_F(DealSheet, OneSeatTakesNineRowsAPairAndSixteenBoardsAPage) {
    make(33);
    const TDealSheet sheet = build(South);
    EXPECT_EQ(sheet.RowCount(), 153);
    EXPECT_EQ(sheet.PageStarts, (std::vector<int>{0, 72, 144}));
    EXPECT_EQ(sheet.Header, "South|Club|");
    EXPECT_EQ(sheet.FileName.Extension, " - South.pdf");
    EXPECT_EQ(column(sheet, 0, 0, 4), (std::vector<std::string>{"1. E/N-S", "!S 7 6 5", "!H 4 3 2",
                                                                "!D A K Q J", "!C 10 9 8"}));
    // Auction columns 1 to 4 are headed West, North, East and South, so East's first call lands in
    // column 3.
    EXPECT_EQ(sheet.Cell(1, 0), "West");
    EXPECT_EQ(sheet.Cell(4, 0), "South");
    // Dealt by East: East and South call round 1 in row 1, West and North in row 2.
    EXPECT_EQ(sheet.Cell(3, 1), "1!C(1)");
    EXPECT_EQ(sheet.Cell(4, 1), "Pass");
    EXPECT_EQ(sheet.Cell(1, 2), "1!S");
    EXPECT_EQ(sheet.Cell(3, 2), "4!S");
    EXPECT_EQ(sheet.Cell(4, 2), "X");
    EXPECT_EQ(sheet.Cell(1, 3), "Pass");
    EXPECT_EQ(sheet.Cell(2, 3), "Pass");
    // The note marked "(1)" on East's opening is written below the auction, and the first span
    // lets it run across 5 columns.
    EXPECT_EQ(sheet.Cell(0, 5), "1= could be short, \"2+\"");
    ASSERT_FALSE(sheet.Spans.empty());
    EXPECT_EQ(sheet.Spans[0].Columns, 5);
    // Print rows are all 12 high with one seat.
    for (int h : PrintRowHeights(sheet, 1.0))
        ASSERT_EQ(h, 12);
}

TEST_F(DealSheet, ALongAuctionGrowsItsBlockInsteadOfWritingIntoTheNextOne) {
    make(4);
    TAuctionArray calls{}, notes{};
    for (int round = 0; round < 12; ++round)
        calls[round] = {"1C", "1D", "1H", "1S"};
    notes[11][North] = "last";
    notes[0][West] = "first";
    // Board 2 gets 12 rounds and two notes, serialised by AuctionToText into the stored auction
    // text.
    setColumn("boardplayed", "auction", TBoardData::AuctionToText(calls, notes), 2);
    const TDealSheet sheet = build(North);
    // Rows 1..13 hold the calls (dealer East shifts North and West), then two notes.
    const int rows = 1 + 13 + 2 + 1;
    // The first pair grows to 17 rows while the pair of boards 3 and 4 keeps its 9, so all 26 rows
    // fit on one page.
    EXPECT_EQ(sheet.RowCount(), rows + 9);
    EXPECT_EQ(sheet.Cell(8, 13), "1!C(2)") << "North's last call, shifted a row";
    EXPECT_EQ(sheet.Cell(6, 14), "1= first");
    EXPECT_EQ(sheet.Cell(6, 15), "2= last");
    EXPECT_EQ(sheet.Cell(0, rows), "3. E/N-S");
    EXPECT_EQ(sheet.PageStarts, (std::vector<int>{0}));
}

// With BoardsCreatedMode 2 the stored number 21 replaces the sequence number only in the one-seat
// layout; mode 0 keeps the sequence number in both.
TEST_F(DealSheet, PracticeBoardsShowTheirNumbersInTheOneSeatLayoutOnly) {
    make(3);
    setColumn("board", "boardnumber", "21", 1);
    facts.BoardsCreatedMode = 2;
    EXPECT_EQ(build(West).Cell(0, 0), "21. E/N-S");
    EXPECT_EQ(build(4).Cell(0, 0), "1. E/N-S");
    facts.BoardsCreatedMode = 0;
    EXPECT_EQ(build(West).Cell(0, 0), "1. E/N-S");
}

// Lead mode for 3N; because board 2's lead results are empty, the menu turns the lead section off
// for every board.
TEST_F(DealSheet, LeadsModeListsTheLeadResultsTwoByTwo) {
    make(2);
    facts.MainMode = 0;
    facts.LeadContract = ContractFromText("3N");
    setColumn("boardplayed", "ddleads", "SA_9,H5_9,D2_10,C3_10,SK_11", 1);
    setColumn("boardplayed", "ddleads", "", 2);
    TDealSheet sheet = build(4);
    EXPECT_EQ(sheet.Header, "Club|Leads 3N|");
    EXPECT_EQ(sheet.FileName.ProjectPart, "Club - Leads 3N");
    EXPECT_EQ(sheet.FileName.Mask, "P");
    EXPECT_FALSE(DealSheetMenu(true, 0, boards).ShowDD) << "board 2 has no lead results";
    EXPECT_EQ(sheet.Cell(2, 11), "") << "so the section is not written";

    setColumn("boardplayed", "ddleads", "SA_9", 2);
    sheet = build(4);
    EXPECT_EQ(sheet.Cell(2, 11), "Tricks East");
    // Items are set two to a row, each padded to a fixed width; five items need three rows and the
    // fourth stays empty.
    EXPECT_EQ(column(sheet, 2, 12, 15),
              (std::vector<std::string>{"!SA 9   !H5 9 ", "!D2 10  !C3 10", "!SK 11        ", ""}));
}

// Clearing hasddscores on one board turns par and the trick table off for all boards, while HCP
// stays on in the four-hand layout only.
TEST_F(DealSheet, MissingDoubleDummyResultsDisableParAndTheTable) {
    make(2);
    EXPECT_TRUE(DealSheetMenu(true, 1, boards).ShowPar);
    setColumn("board", "hasddscores", "0", 2);
    const TDealSheetMenu menu = DealSheetMenu(true, 1, boards);
    EXPECT_FALSE(menu.ShowPar);
    EXPECT_FALSE(menu.ShowDD);
    EXPECT_TRUE(menu.ShowHCP);
    const TDealSheet sheet = build(4);
    EXPECT_EQ(sheet.Cell(2, 0), "");
    EXPECT_EQ(sheet.Cell(2, 11), "");
    EXPECT_FALSE(DealSheetMenu(false, 1, boards).ShowHCP);
}

TEST_F(DealSheet, WideTextsWrapOrLoseTheirBlanks) {
    const auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 7; };
    // At 7 units per character, 100 units hold 14 characters: "Par NS 4!S," is 11, and adding " NS
    // 4!H," would make 19, so each comma ends a line.
    EXPECT_EQ(WrapParText("Par NS 4!S, NS 4!H, EW 5!Dx, EW 5!Cx", 100, width),
              (std::vector<std::string>{"Par NS 4!S,", " NS 4!H,", " EW 5!Dx,", " EW 5!Cx"}));
    EXPECT_EQ(WrapParText("Par NS 4!S", 100, width), (std::vector<std::string>{"Par NS 4!S"}));

    make(1);
    // Thirteen spades would not fit with blanks between the cards, so the cards are run together,
    // with T printed as 10.
    setColumn("board", "ns", "AKQJT98765432", 1);
    // Par contracts for more lines than there are above East's name: the
    // rest goes on the fourth line.
    setColumn("board", "optimumresult", "NS(4)S#NS(4)H#NS(5)C#NS(5)D#EW(5)Dx#EW(5)Cx", 1);
    const TDealSheet sheet = build(4);
    EXPECT_EQ(sheet.Cell(1, 1), "!S AKQJ1098765432");
    EXPECT_EQ(sheet.Cell(2, 4), " NS 5!D,  EW 5!Dx,  EW 5!Cx");
    EXPECT_EQ(sheet.Cell(2, 5), "East");
}

// Nine boards in four-hand layout give 5 pairs, 95 rows. Rows 73 to 75 before the page break and
// the last row get height 0, each page's first row 13, and body rows 12, scaled by the factor (12
// × 1.5 = 18).
TEST_F(DealSheet, PrintHeightsAndPageTexts) {
    make(9);
    const TDealSheet sheet = build(4);
    const std::vector<int> heights = PrintRowHeights(sheet, 1.0);
    ASSERT_EQ(heights.size(), 95u);
    EXPECT_EQ(heights[0], 13);
    EXPECT_EQ(heights[1], 12);
    EXPECT_EQ((std::vector<int>{heights[73], heights[74], heights[75]}),
              (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(heights[76], 13);
    EXPECT_EQ(heights[94], 0);
    EXPECT_EQ(PrintRowHeights(sheet, 1.5)[1], 18);

    // PageSections splits at the two bars into left, centre and right texts, filling in the page
    // number and count.
    EXPECT_EQ(PageSections("Rodizi Quillon|24.12.2026|$PAGE of $PAGECOUNT", 1, 3),
              (std::array<std::string, 3>{"Rodizi Quillon", "24.12.2026", "1 of 3"}));
    EXPECT_EQ(PageSections("Club||", 2, 2), (std::array<std::string, 3>{"Club", "", ""}));
}

} // namespace
} // namespace rq
