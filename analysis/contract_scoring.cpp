/*
 * Scores one board's contract through the engine's ContractScore for the vulnerability choice, and
 * turns an undoubled contract that goes two or more down into its doubled code.
 */
#include "analysis/contract_scoring.h"

#include "engine/scoring.h"

namespace rq {

int TContractScorer::GetBoxScore(BidCode code, int declarer, int tricks) {
    const int score = ContractScore(code, static_cast<THand>(declarer), tricks,
                                    DeclarerVulnerable(declarer, vulnerabilityIndex_));
    const bool northSouth = declarer == North || declarer == South;
    // The score is North-South's, so an East-West declarer made it only when the score is
    // negative.
    ContractMade = northSouth ? score > 0 : score < 0;
    return score;
}

BidCode TContractScorer::FinalBidDblRoot(BidCode code, bool flag, int tricks) {
    constexpr BidCode firstDoubled = 39;
    constexpr int bookTricks = 6;
    // Example: level 3 with 7 tricks gives 3 + 6 - 7 = 2, so the contract becomes doubled.
    if (flag && code < firstDoubled && IsContractCode(code) &&
        ContractLevel(code) + bookTricks - tricks >= 2)
        return DoubledContract(code);
    return code;
}

} // namespace rq
