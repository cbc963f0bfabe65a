#pragma once
// Total points of a dealt hand under a set of 40 adjustment values.

namespace rq {

class TSeat;
class TAdjustmentValues;

// Writes the seat's ShortSuitPoints, HonourAdjustment and OtherAdjustment and
// returns the total. Reads HCP, SortedShape and the suits (which must reflect
// the hand), TrumpForTP (a suit 0..3; anything else counts as no trump) and
// DummyPoints; computes LengthPoints when not yet known.
double CalcTotalPoints(TSeat& seat, const TAdjustmentValues& values);

} // namespace rq
