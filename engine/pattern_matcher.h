#pragma once
// Whether a dealt hand meets one compiled pattern line of its seat, and the
// partnership conditions of that line. The cheap tests come first; costly
// measures are computed on first use into the dealt seat's cache, which the
// deal filter resets before each deal.

namespace rq {

class TSeat;
class TAdjustmentValues;
struct tDealRecord;

// The hand's own conditions. Leaves the line's trump and dummy choice on the
// dealt seat once it gets that far (no trump before), and stores Controls and,
// when the line tests them, TotalPoints and KeyCards.
bool MatchPattern(TSeat& dealt, const tDealRecord& record, const TAdjustmentValues& adjustments);

// The line's conditions on the hand together with its partner's. The partner's
// total points are counted with the seat's trump; its own trump is restored.
bool MatchPartnership(TSeat& dealt, TSeat& partner, const tDealRecord& record,
                      const TAdjustmentValues& adjustments);

} // namespace rq
