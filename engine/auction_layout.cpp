/*
 * Rotates seats by one into the auction columns, seat 3 to column 0 and seat 0 to column 1, and
 * undoes it.
 */
#include "engine/auction_layout.h"

#include "engine/vocabulary.h"

namespace rq {

int AuctionColumn(int seat) {
    return (seat + 1) & 3;
}

int SeatOfAuctionColumn(int column) {
    return column >= 0 && column <= 3 ? (column + 3) & 3 : South;
}

int AuctionRowShift(int seat, int dealer) {
    // The dealer's column is dealer + 1, so column <= dealer picks exactly the columns left of it.
    return dealer != West && AuctionColumn(seat) <= dealer ? 1 : 0;
}

int AuctionRoundOfCell(int row, int column, int dealer) {
    return row - AuctionRowShift(SeatOfAuctionColumn(column), dealer);
}

std::string AuctionCallDisplay(const std::string& call) {
    if (call.size() >= 2 && call[0] >= '1' && call[0] <= '7')
        return std::string(1, call[0]) + "!" + call.substr(1, 1);
    if (!call.empty() && std::string_view("CDHNS").find(call[0]) != std::string_view::npos)
        return "!" + call.substr(0, 1);
    return call;
}

} // namespace rq
