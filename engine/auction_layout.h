#pragma once
// Where the calls of an auction go in a grid of four columns West, North,
// East, South (the double-dummy player, the one-seat deal sheet and the
// practice bidding grid): the first round starts in the dealer's column, so
// the seats left of it call their first round one row lower.

#include <string>

namespace rq {

// The column of a seat: West 0, North 1, East 2, South 3.
int AuctionColumn(int seat);
// The seat of a column; South for a column outside 0..3.
int SeatOfAuctionColumn(int column);
// 1 when the seat's calls sit one row below their round: the dealer is not
// West and the seat's column lies left of the dealer's; else 0.
int AuctionRowShift(int seat, int dealer);
// The round (from 1) of grid row `row` (from 1) in a column; below 1 when the
// cell holds no call of any round.
int AuctionRoundOfCell(int row, int column, int dealer);
// A call as the grids show it: "1S" as "1!S", a strain alone "H" as "!H",
// anything else unchanged.
std::string AuctionCallDisplay(const std::string& call);

} // namespace rq
