/*
 * Scores a contract from the tricks taken. TryContractScore finds the over- or undertricks and
 * passes them to madeScore or defeatedScore, which score for the declarer; it then turns the sign
 * for East-West. ScoreToIMP counts the scale steps a difference reaches.
 */
#include "engine/scoring.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace rq {
namespace {

// Index 0 not vulnerable, 1 vulnerable.
constexpr std::array<int, 2> kDoubledOvertrick = {100, 200}; // per trick and doubling step
constexpr std::array<int, 2> kSmallSlamBonus = {500, 750};
constexpr std::array<int, 2> kGrandSlamBonus = {1000, 1500};
constexpr std::array<int, 2> kGameBonus = {300, 500};
constexpr std::array<int, StrainCount> kTrickValue = {20, 20, 30, 30, 30};
constexpr int kNoTrumpFirstTrickExtra = 10;
constexpr int kPartScoreBonus = 50;
constexpr int kMadeDoubledBonus = 50; // per doubling step
constexpr int kGameValue = 100;

// Lowest difference of 1, 2, ... 24 IMPs; the 25th entry is never reached.
constexpr std::array<int, 25> kIMPScale = {20,   50,   90,   130,  170,  220,  270,  320,  370,
                                           430,  500,  600,  750,  900,  1100, 1300, 1500, 1750,
                                           2000, 2250, 2500, 3000, 3500, 4000, 99999};

int madeScore(int level, int strain, int doubling, int over, int vul) {
    const int trickValue = kTrickValue[static_cast<std::size_t>(strain)];
    int contract = trickValue * level + (strain == NT ? kNoTrumpFirstTrickExtra : 0);
    int overtricks = 0;
    if (doubling == 0) {
        overtricks = over * trickValue;
    } else {
        // Each doubling step doubles the trick score before game is judged. Example: 1NT doubled
        // is 40 × 2 = 80, a part score, so 80 + 50 + 50 for making it = 180.
        contract *= 2 * doubling;
        overtricks = (over * kDoubledOvertrick[vul] + kMadeDoubledBonus) * doubling;
    }
    if (level == 6) overtricks += kSmallSlamBonus[vul];
    if (level == 7) overtricks += kGrandSlamBonus[vul];
    // Example: 4S not vulnerable made exactly gives 30 × 4 = 120, which reaches 100, so 120 + 300
    // = 420.
    contract += contract >= kGameValue ? kGameBonus[vul] : kPartScoreBonus;
    return overtricks + contract;
}

int defeatedScore(int doubling, int under, bool vulnerable) {
    if (doubling == 0) return -(vulnerable ? 100 : 50) * under;
    // Not vulnerable, doubled undertricks cost 100, then 200 each, then 300 each from the fourth:
    // 4 down is 800. Vulnerable they cost 200, then 300 each. A redouble doubles it all.
    const int penalty =
        vulnerable ? 200 * under + 100 * std::max(0, under - 1)
                   : 100 * under + 100 * std::max(0, under - 1) + 100 * std::max(0, under - 3);
    return -doubling * penalty;
}

} // namespace

std::optional<int> TryContractScore(BidCode code, THand declarer, int tricks, bool vulnerable) {
    if (tricks < 0 || tricks > 13) return std::nullopt;
    if (code == PassCode || code == NoCallCode) return 0;
    if (!IsContractCode(code)) return std::nullopt;

    const int level = ContractLevel(code);
    // Negative when short: 3NT with 7 tricks gives 7 − 6 − 3 = −2, two down.
    const int over = tricks - 6 - level;
    int score = over >= 0 ? madeScore(level, ContractStrain(code), DoubleState(code), over,
                                      vulnerable ? 1 : 0)
                          : defeatedScore(DoubleState(code), -over, vulnerable);
    // The helpers score for the declarer, so East-West results are negated to North-South's view.
    if (declarer == East || declarer == West) score = -score;
    return score;
}

int ContractScore(BidCode code, THand declarer, int tricks, bool vulnerable) {
    return TryContractScore(code, declarer, tricks, vulnerable).value_or(0);
}

bool DeclarerVulnerable(int declarer, int vulnerabilityIndex) {
    const bool northSouth = declarer == North || declarer == South;
    return northSouth ? vulnerabilityIndex == N_S || vulnerabilityIndex == Both
                      : vulnerabilityIndex == E_W || vulnerabilityIndex == Both;
}

int ScoreToIMP(int difference) {
    // Widened: the magnitude of the lowest int does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(difference));
    const auto scaleEnd = kIMPScale.end() - 1; // the closing entry is no step
    // Counts the entries not above the magnitude: 420 passes the nine from 20 to 370, giving 9.
    // Below 20 gives 0, and 4000 or more gives 24.
    const int imps = static_cast<int>(std::count_if(
        kIMPScale.begin(), scaleEnd, [magnitude](int step) { return step <= magnitude; }));
    return difference < 0 ? -imps : imps;
}

} // namespace rq
