#pragma once
// The facts of a board whose deal did not come from the dealer (a PBN import,
// the practice-board editor): its hands evaluated, its deal written from
// North, and no matched pattern.

#include "engine/seat.h"

#include <functional>

namespace rq {

class TBoardData;
class TFillRecord;

// Fills a board's per-seat facts from the dealt seats (the deal run's
// MakeHandFacts).
using TMakeHandFacts = std::function<void(TBoardData& board)>;

// Parses the board's deal into `dealtSeats` (the record's own dealt seats),
// fills the facts, sets patno "0~0~0~0" and pattrump "N~N~N~N" and rewrites
// the deal as "N:" and the four hands from North. False, with the board
// untouched, when the deal is no PBN deal. The caller saves the board.
bool MakeHandFactsCallBack(TBoardData& board, TFillRecord& record, TSeatArray& dealtSeats,
                           const TMakeHandFacts& makeHandFacts);

} // namespace rq
