#pragma once
// How the Bidding Decisions tabs score a contract on one board: the
// North-South duplicate score under the vulnerability choice, whether the
// declaring side made it, and "X if -2" (a contract that goes down two or more
// is scored doubled).

#include "engine/call_codes.h"

namespace rq {

class TContractScorer {
public:
    // Vulnerability choice 0 None, 1 N-S, 2 E-W, 3 Both; "X if -2".
    TContractScorer(int vulnerabilityIndex, bool xIfDown2)
        : vulnerabilityIndex_(vulnerabilityIndex), xIfDown2_(xIfDown2) {}

    // The North-South score of `code` by `declarer` with `tricks` (0 for a
    // trick count that is no count); sets ContractMade.
    int GetBoxScore(BidCode code, int declarer, int tricks);
    // The declaring side made the contract last scored: North-South plus, or
    // East-West minus.
    bool ContractMade = false;

    // With `flag`, an undoubled contract (code below 39) that goes down two
    // or more becomes doubled; any other code stays.
    static BidCode FinalBidDblRoot(BidCode code, bool flag, int tricks);
    BidCode FinalBidDblIfDown2(BidCode code, int tricks) const {
        return FinalBidDblRoot(code, xIfDown2_, tricks);
    }

    int VulnerabilityIndex() const { return vulnerabilityIndex_; }
    bool XIfDown2() const { return xIfDown2_; }

private:
    int vulnerabilityIndex_;
    bool xIfDown2_;
};

} // namespace rq
