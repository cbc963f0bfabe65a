#include "engine/auction_layout.h"
#include "engine/vocabulary.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(AuctionLayout, TheFirstRoundStartsInTheDealersColumn) {
    // Dealer East: East and South call round 1 in row 1, West and North in row 2.
    EXPECT_EQ(AuctionColumn(East), 2);
    EXPECT_EQ(AuctionRowShift(East, East), 0);
    EXPECT_EQ(AuctionRowShift(South, East), 0);
    EXPECT_EQ(AuctionRowShift(West, East), 1);
    EXPECT_EQ(AuctionRowShift(North, East), 1);
    // Dealer West: every round in its own row; dealer South shifts all but South.
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(AuctionRowShift(seat, West), 0);
        EXPECT_EQ(AuctionRowShift(seat, South), seat == South ? 0 : 1);
    }
    // Dealer North: only West shifts.
    EXPECT_EQ(AuctionRowShift(West, North), 1);
    EXPECT_EQ(AuctionRowShift(North, North), 0);
}

TEST(AuctionLayout, CellsGiveTheirRoundAndSeatBack) {
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(AuctionColumn(SeatOfAuctionColumn(column)), column);
    EXPECT_EQ(SeatOfAuctionColumn(-1), South);
    EXPECT_EQ(AuctionRoundOfCell(1, 0, East), 0) << "West's row 1 is before the auction";
    EXPECT_EQ(AuctionRoundOfCell(2, 0, East), 1);
    EXPECT_EQ(AuctionRoundOfCell(1, 2, East), 1);
    EXPECT_EQ(AuctionRoundOfCell(21, 1, West), 21);
}

TEST(AuctionLayout, CallsShowWithSuitMarkup) {
    EXPECT_EQ(AuctionCallDisplay("1S"), "1!S");
    EXPECT_EQ(AuctionCallDisplay("3NT"), "3!N");
    EXPECT_EQ(AuctionCallDisplay("H"), "!H");
    EXPECT_EQ(AuctionCallDisplay("Pass"), "Pass");
    EXPECT_EQ(AuctionCallDisplay("X"), "X");
    EXPECT_EQ(AuctionCallDisplay(""), "");
    EXPECT_EQ(AuctionCallDisplay("8S"), "8S");
}

} // namespace
} // namespace rq
