#pragma once
// Whether a deal meets all four hand definitions, recording for each seat the
// pattern line that accepted its hand.

#include "engine/deal_record.h"
#include "engine/seat.h"

#include <array>

namespace rq {

class TAdjustmentValues;

// Per seat the lowest and highest HCP its definition allows.
using THCPBounds = std::array<TIntRange, SeatCount>;

// Marks every lazily computed measure of the four dealt hands as not computed.
void ResetCachedValues(TSeatArray& dealt);

// Reads the dealt seats' Cards. First rejects on the HCP bounds of the pattern
// seats (leaving MatchedPattern alone), then tests each seat's excluded lines
// (a match with its partnership conditions rejects) and included lines (the
// first match counts). MatchedPattern becomes the 1-based number of the
// accepting line, or 0 for a seat with fixed cards or only excluded lines.
bool DealMatchesDefinitions(const TSeatArray& defined, TSeatArray& dealt,
                            const THCPBounds& hcpBounds, const TAdjustmentValues& adjustments);

// The same after the quick reject, for hands whose suit masks and HCP are set
// and within the bounds.
bool MatchDealtHands(const TSeatArray& defined, TSeatArray& dealt,
                     const TAdjustmentValues& adjustments);

} // namespace rq
