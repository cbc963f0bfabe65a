#pragma once
// Moves one seat's hand definition into a pattern set and back: the set's
// description and use-patterns flag, its pattern lines and its fixed cards.

#include "storage/store_result.h"

namespace rq {

class TSeat;
class TDBPatternSet;

// Copies the seat's definition into the loaded set (nothing is saved). The
// hand row gets the four holdings and `cards` (spades first, joined by ".")
// when every card character is one of "vx23456789TJQKA"; a holding "-" counts
// as a void. Other fixed cards are not stored: the five columns are emptied
// and the result names the seat and the cards.
StoreResult SeatToPatternSet(const TSeat& seat, TDBPatternSet& PatternSet);

// Copies a loaded set into the seat: name, flag, pattern lines (brought to the
// current layout) and the fixed cards, which also become the saved cards.
void PatternSetToSeat(const TDBPatternSet& PatternSet, TSeat& seat);

} // namespace rq
