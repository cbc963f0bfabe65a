#pragma once
// The facts a board keeps of its four hands, worked out from the dealt seats.

#include "engine/seat.h"

namespace rq {

class TAdjustmentValues;
class TBoardData;

// Evaluates each dealt seat afresh (the suits' rank masks must hold the deal)
// and writes into `board`, per hand: the holdings, HCP, Zar, total points
// under `adjustments`, K-R and LTC (the reals rounded to two decimals), the
// shape and the sorted shape; and the board's lists of the pattern numbers
// and total-point strains the hands were accepted with ("~" between seats,
// North first). A seat that no pattern accepted (MatchedPattern 0) is valued
// for no trump. Each seat keeps the total points written.
void MakeHandFacts(TSeatArray& dealt, const TAdjustmentValues& adjustments, TBoardData& board);

} // namespace rq
