#include "analysis/practice_bidding.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace rq {
namespace {

// Clicks the cell, then the buttons.
void enter(TBiddingGrid& grid, int col, int row, std::initializer_list<int> tags) {
    grid.Select(col, row);
    for (const int tag : tags)
        grid.Click(tag);
}

TEST(BiddingGrid, RoundsStartAtTheDealersColumn) {
    // Dealer East: row 1 holds East and South; West and North of round 1
    // are in row 2.
    EXPECT_TRUE(CellBeforeDealer(0, 1, East));
    EXPECT_TRUE(CellBeforeDealer(1, 1, East));
    EXPECT_FALSE(CellBeforeDealer(2, 1, East));
    EXPECT_EQ(CellRound(2, 1, East), 1);
    EXPECT_EQ(CellRound(3, 1, East), 1);
    EXPECT_EQ(CellRound(0, 2, East), 1);
    EXPECT_EQ(CellRound(1, 2, East), 1);
    EXPECT_EQ(CellRound(2, 2, East), 2);
    // Dealer North: only West's column lags one row; dealer West: none.
    EXPECT_EQ(CellRound(0, 21, North), 20);
    EXPECT_EQ(CellRound(1, 21, North), 21);
    EXPECT_FALSE(CellBeforeDealer(0, 1, West));
    EXPECT_EQ(CellRound(0, 1, West), 1);
    for (int seat = North; seat <= West; ++seat)
        EXPECT_EQ(GridColToHand(HandToGridCol(seat)), seat);
    EXPECT_EQ(HandToGridCol(West), 0);
}

TEST(BiddingGrid, CallsAsTheCellsShowThem) {
    EXPECT_EQ(CallDisplayText("1S", false), "1!S");
    EXPECT_EQ(CallDisplayText("3N", true), "3!N *");
    EXPECT_EQ(CallDisplayText("H", false), "!H");
    EXPECT_EQ(CallDisplayText("P", false), "P");
    EXPECT_EQ(CallDisplayText("XX", true), "XX *");
}

TEST(BiddingGrid, ButtonsEnterCallsAtTheSelectedCell) {
    TBiddingGrid grid;
    grid.Load(East, "");
    // Before the dealer in the first row: refused, nothing changes.
    grid.Select(1, 1);
    grid.Click(bbLevel1);
    EXPECT_FALSE(grid.Click(bbPass));
    EXPECT_EQ(grid.Cells[1][1], "");
    EXPECT_EQ(grid.SelectedLevel, 1) << "the refused click keeps the level";
    EXPECT_TRUE(grid.Click(bbClearCell)) << "emptying a cell is never refused";

    // One level at a time; a strain takes it, and all levels go.
    grid.Click(bbLevel1);
    grid.Click(2);
    EXPECT_EQ(grid.SelectedLevel, 2);
    grid.Click(2);
    EXPECT_EQ(grid.SelectedLevel, 0) << "pressed twice, unselected";
    enter(grid, 2, 1, {bbLevel1, bbNoTrump});
    EXPECT_EQ(grid.Cells[1][2], "1!N");
    EXPECT_EQ(grid.SelectedLevel, 0);
    EXPECT_EQ(grid.Col, 3) << "the selection moves on to South";
    enter(grid, 3, 1, {bbClubs + 3});
    EXPECT_EQ(grid.Cells[1][3], "!S") << "a strain alone";
    enter(grid, 0, 2, {bbDouble});
    enter(grid, 1, 2, {bbRedouble});
    enter(grid, 2, 2, {bbPass});
    EXPECT_EQ(grid.Cells[2][0], "X");
    EXPECT_EQ(grid.Cells[2][1], "XX");
    EXPECT_EQ(grid.Cells[2][2], "P");

    // An alert marks the call once; a new call in the cell drops it.
    grid.Select(2, 1);
    grid.AddAlert("15-17");
    grid.AddAlert("15-17 balanced");
    EXPECT_EQ(grid.Cells[1][2], "1!N *");
    EXPECT_EQ(grid.AlertNote(), "15-17 balanced");
    grid.Click(bbPass);
    EXPECT_EQ(grid.Cells[1][2], "P");
    EXPECT_EQ(grid.AuctionNotes[0][East], "");
    grid.Select(2, 1);
    grid.AddAlert("forcing");
    grid.DeleteAlert();
    EXPECT_EQ(grid.Cells[1][2], "P");
    EXPECT_EQ(grid.AlertNote(), "");
    // No alert before the dealer.
    grid.Select(0, 1);
    grid.AddAlert("x");
    EXPECT_EQ(grid.Cells[1][0], "");
}

// A bidding pad: the first call goes to the dealer's cell, each call moves
// the selection to the next seat's cell, across the rows.
TEST(BiddingGrid, CallsFollowEachOtherWithoutClicksOnCells) {
    struct Case {
        int dealer;
        std::vector<std::pair<int, int>> cells; // (col, row) of the six calls
    };
    const Case cases[] = {
        {South, {{3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}}},
        {West, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}}},
        {North, {{1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dealer);
        TBiddingGrid grid;
        grid.Load(c.dealer, "");
        for (const int tag : std::initializer_list<int>{bbLevel1, bbNoTrump, bbPass, 2, bbClubs,
                                                        bbPass, 2, bbClubs + 2, bbPass})
            ASSERT_TRUE(grid.Click(tag));
        for (const auto& [col, row] : c.cells)
            EXPECT_FALSE(grid.Cells[row][col].empty()) << col << "," << row;
        EXPECT_EQ(grid.Cells[c.cells[0].second][c.cells[0].first], "1!N");
        EXPECT_EQ(grid.Cells[c.cells[4].second][c.cells[4].first], "2!H");
        grid.GridToAuction();
        int calls = 0;
        for (const auto& round : grid.AuctionCalls)
            for (const std::string& call : round)
                calls += call.empty() ? 0 : 1;
        EXPECT_EQ(calls, 6);
    }
}

TEST(BiddingGrid, TheSelectionStartsAfterTheLastCallStored) {
    TBiddingGrid grid;
    grid.Load(East, "");
    EXPECT_EQ(std::pair(grid.Col, grid.Row), std::pair(2, 1)) << "the dealer's cell";
    for (const int tag : {bbLevel1, bbClubs, bbPass, bbPass})
        grid.Click(tag);
    const std::string stored = grid.AuctionText();
    grid.Load(East, stored);
    EXPECT_EQ(std::pair(grid.Col, grid.Row), std::pair(1, 2)) << "North, after East, South, West";

    // The auction's last cell keeps the selection: row 21, West, with North dealing.
    grid.Load(North, "");
    grid.Select(0, 21);
    grid.Click(bbPass);
    EXPECT_EQ(std::pair(grid.Col, grid.Row), std::pair(0, 21));
    grid.Load(North, grid.AuctionText());
    EXPECT_EQ(std::pair(grid.Col, grid.Row), std::pair(0, 21));
}

TEST(BiddingGrid, AnAlertAfterACallGoesOnThatCall) {
    TBiddingGrid grid;
    grid.Load(South, "");
    grid.Click(bbLevel1);
    grid.Click(bbNoTrump); // South's 1NT; the selection moves on to West
    grid.AddAlert("15-17");
    EXPECT_EQ(grid.Cells[1][3], "1!N *");
    EXPECT_EQ(grid.AuctionNotes[0][South], "15-17");
    EXPECT_EQ(grid.Cells[2][0], "") << "the empty cell gets no alert";
    grid.AddAlert("");
    EXPECT_EQ(grid.AuctionNotes[0][South], "15-17") << "an empty alert wipes nothing";
    grid.DeleteAlert();
    EXPECT_EQ(grid.Cells[1][3], "1!N");
    EXPECT_EQ(grid.AuctionNotes[0][South], "");
}

// A call corrected inside an auction: the selection moves on to the next
// call, the alert stays with the call entered until a cell is clicked.
TEST(BiddingGrid, AnAlertAfterACorrectedCallGoesOnThatCall) {
    // South deals 1NT P 2C P: row 1 South, row 2 West, North, East.
    TBiddingGrid start;
    start.Load(South, "");
    for (const int tag :
         std::initializer_list<int>{bbLevel1, bbNoTrump, bbPass, 2, bbClubs, bbPass})
        start.Click(tag);
    const std::string auction = start.AuctionText();

    struct Case {
        const char* what;
        std::pair<int, int> clickedAfter; // (-1, -1): no click after the call
        std::pair<int, int> alerted;
    };
    const Case cases[] = {
        {"no click: North's 2D", {-1, -1}, {1, 2}},
        {"East's pass clicked", {2, 2}, {2, 2}},
        {"the empty cell after it clicked: East's pass", {3, 2}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBiddingGrid grid;
        grid.Load(South, auction);
        enter(grid, 1, 2, {2, bbClubs + 1});
        ASSERT_EQ(grid.Cells[2][1], "2!D");
        ASSERT_EQ(std::pair(grid.Col, grid.Row), std::pair(2, 2)) << "on East's pass";
        if (c.clickedAfter.first >= 0) grid.Select(c.clickedAfter.first, c.clickedAfter.second);
        EXPECT_EQ(grid.AlertNote(), "");
        grid.AddAlert("transfer");
        EXPECT_EQ(grid.AlertNote(), "transfer");
        for (const auto& [col, row] : std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}) {
            const bool alerted = std::pair(col, row) == c.alerted;
            EXPECT_EQ(grid.Cells[row][col].ends_with(" *"), alerted) << col << "," << row;
            EXPECT_EQ(grid.AuctionNotes[0][GridColToHand(col)], alerted ? "transfer" : "")
                << col << "," << row;
        }
        grid.DeleteAlert();
        const auto [col, row] = c.alerted;
        EXPECT_EQ(grid.AuctionNotes[0][GridColToHand(col)], "");
        EXPECT_FALSE(grid.Cells[row][col].ends_with(" *"));
    }
}

TEST(BiddingGrid, GridToAuctionReadsRoundsBySeat) {
    TBiddingGrid grid;
    grid.Load(North, "");
    enter(grid, 1, 1, {bbLevel1, bbClubs});
    grid.AddAlert("2+");
    enter(grid, 0, 2, {bbPass});
    // West's call of round 20 lies in row 21; the round-21 cells are not read.
    enter(grid, 0, 21, {bbPass});
    grid.Cells[21][1] = "7!N";
    grid.GridToAuction();
    EXPECT_EQ(grid.AuctionCalls[0][North], "1C");
    EXPECT_EQ(grid.AuctionNotes[0][North], "2+");
    EXPECT_EQ(grid.AuctionCalls[0][West], "P");
    EXPECT_EQ(grid.AuctionCalls[19][West], "P");
    EXPECT_EQ(grid.AuctionCalls[0][East], "");

    // With West as dealer every round is one row, and row 21 is never read.
    grid.Load(West, "");
    grid.Cells[21][0] = "P";
    grid.Cells[20][3] = "P";
    grid.GridToAuction();
    EXPECT_EQ(grid.AuctionCalls[19][South], "P");
    EXPECT_EQ(TBoardData::AuctionRowCount(grid.AuctionCalls), 20);
}

class StoredBidding : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::NewDatabase(dir / "bidding.db3");
        test::InsertBoards(*db, 1, 4);
        db->execute("update board set dealer = 'N' where sequenceid <= 2");
        db->execute("update board set dealer = 'E' where sequenceid > 2");
        db->commit();
        boards = std::make_unique<TProjectBoards>(*db);
        boards->SetProject(1);
        boards->LoadBoardList();
    }
    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TProjectBoards> boards;
    const tPlayerNames names = SeatNameTable;
};

TEST_F(StoredBidding, AuctionWithAlertsReadsBackIntoTheSameCells) {
    TBiddingGrid entered;
    entered.Load(East, "");
    enter(entered, 2, 1, {bbPass});
    enter(entered, 3, 1, {bbLevel1, bbClubs + 2});
    entered.AddAlert("5+ \"hearts\", 11-15");
    enter(entered, 0, 2, {bbDouble});
    enter(entered, 1, 2, {bbRedouble});
    SetBidding(*boards, 3, 4, entered.AuctionText());
    EXPECT_FALSE(db->inTransaction());

    boards->SetIndex(3);
    const TBoardData board = *boards->ReloadBoard();
    TBiddingGrid reopened;
    reopened.Load(HandFromString(board.dealer), board.auction);
    EXPECT_EQ(reopened.Cells, entered.Cells);
    EXPECT_EQ(reopened.Cells[1][3], "1!H *");
    reopened.Select(3, 1);
    EXPECT_EQ(reopened.AlertNote(), "5+ \"hearts\", 11-15");
    boards->SetIndex(0);
    EXPECT_NE(boards->ReloadBoard()->auction, board.auction) << "outside the range";
}

TEST_F(StoredBidding, TheLayoutMustFitTheDealerOfEveryBoard) {
    EXPECT_EQ(BiddingDealerError(*boards, 1, 2, North, names), std::nullopt);
    EXPECT_EQ(BiddingDealerError(*boards, 2, 3, North, names), Tx(TextId::sb_pd_dealerwrong));
    // One board dealt by East, the bidding laid out for North.
    const auto error = BiddingDealerError(*boards, 3, 3, North, names);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("North"), std::string::npos);
    EXPECT_NE(error->find("East"), std::string::npos);
    EXPECT_FALSE(db->inTransaction());
}

} // namespace
} // namespace rq
