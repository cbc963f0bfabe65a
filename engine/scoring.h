#pragma once
// Duplicate scores of contracts and their differences in IMPs.

#include "engine/call_codes.h"
#include "engine/vocabulary.h"

#include <optional>

namespace rq {

// The duplicate score of `code` played by `declarer`, who took `tricks` tricks,
// from North-South's view (negative when East-West gain); `vulnerable` is the
// declarer's side. Pass and no call score 0. Nothing for a code that is no
// contract or a trick count outside 0..13.
std::optional<int> TryContractScore(BidCode code, THand declarer, int tricks, bool vulnerable);

// TryContractScore, with 0 where it gives nothing.
int ContractScore(BidCode code, THand declarer, int tricks, bool vulnerable);

// Whether the declarer's side is vulnerable under the vulnerability choice
// (0 None, 1 N-S, 2 E-W, 3 Both). North and South are North-South; East,
// West and any other seat number count as East-West.
bool DeclarerVulnerable(int declarer, int vulnerabilityIndex);

// The international match points of a score difference, with its sign (0..24).
int ScoreToIMP(int difference);

} // namespace rq
