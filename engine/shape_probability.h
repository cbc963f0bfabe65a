#pragma once
// How likely a random hand meets a seat's suit-length conditions: the
// binomial arithmetic, the test of four lengths against a seat's lines and the
// probability that orders the seats for dealing.

#include "engine/seat.h"

#include <string>
#include <vector>

namespace rq {

// The binomial coefficient n over k from the factorials 0! .. 52!; 0.0 when
// k < 0, n < 0, k > n or n > 52.
double Comb(int n, int k);

// A weight as the keys of the shape lists and the tester's files write it: 24
// decimals, at least 25 characters, "." as decimal point.
std::string FormatWeightKey(double weight);

// True when the seat's definition is one blank template line.
bool IsUnrestrictedSeat(const TSeat& seat);

// Whether some included line of the seat allows these lengths, each line's
// length bounds first lowered by the seat's fixed cards of the suit when
// `subtractFixed`. True at once for a fixed-card seat or one without included
// lines.
bool ShapeAllowed(int spades, int hearts, int diamonds, int clubs, const TSeat& seat,
                  bool subtractFixed);

// The probability that the seat's undealt cards, drawn from every card no seat
// holds fixed, meet its length conditions; 1.0 for an unrestricted seat. With
// `testerLines`, one line per allowed length combination is added to it:
// "weight/total,seat,spades,hearts,diamonds,clubs".
double GetShapeProb(const TSeatArray& defined, int seat,
                    std::vector<std::string>* testerLines = nullptr);

} // namespace rq
