/*
 * Checks duplicate bridge scoring: contract scores from North-South's side, the refusal of codes
 * that are not contracts and of impossible trick counts, the IMP scale, and which declarer is
 * vulnerable under each vulnerability choice. Wherever TryContractScore gives no value,
 * ContractScore gives 0.
 */
#include "engine/scoring.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace rq {
namespace {

// One contract played: its text, the declarer's seat, the tricks taken, the declarer's
// vulnerability and the expected North-South score.
struct ScoreCase {
    const char* contract;
    THand declarer;
    int tricks;
    bool vulnerable;
    int score;
};

TEST(ContractScore, DuplicateScoresFromNorthSouthView) {
    // An East-West declarer gives the negated score. For 2SX making 9 not vulnerable, 120 trick
    // points reach game: 120 + 300 + 50 for the double + 100 for the doubled overtrick = 570. For
    // 4HX down four, it is 100 + 200 + 200 + 300 = 800 not vulnerable and 200 + 300 × 3 = 1100
    // vulnerable.
    const ScoreCase cases[] = {
        {"3NT", North, 9, false, 400},    {"3NT", East, 9, false, -400},
        {"1NT", South, 7, false, 90},     {"6C", North, 12, true, 1370},
        {"4HX", North, 10, true, 790},    {"4SX", North, 10, true, 790},
        {"7NTXX", North, 13, true, 2980}, {"4HX", North, 6, false, -800},
        {"4HX", North, 6, true, -1100},   {"4HX", West, 6, true, 1100},
        {"2S", North, 9, false, 140},     {"2SX", North, 9, false, 570}, // doubled into game
        {"1CXX", North, 9, true, 1030},   {"4S", North, 9, false, -50},
        {"4S", North, 8, true, -200},     {"3NTX", North, 4, false, -1100},
        {"3NTXX", North, 8, true, -400},  {"7C", West, 13, false, -1440},
        {"6NT", North, 13, false, 1020},  {"1D", North, 0, false, -350},
    };
    for (const auto& c : cases) {
        const BidCode code = ContractFromText(c.contract);
        EXPECT_EQ(ContractScore(code, c.declarer, c.tricks, c.vulnerable), c.score)
            << c.contract << " by " << c.declarer << " with " << c.tricks << " tricks";
    }
    // Contracts by their codes: 4H doubled and 7NT redoubled, vulnerable.
    EXPECT_EQ(ContractScore(56, North, 10, true), 790);
    EXPECT_EQ(ContractScore(109, North, 13, true), 2980);
}

TEST(ContractScore, PassAndNoCallScoreNothingAndOtherCodesAreRefused) {
    EXPECT_EQ(TryContractScore(PassCode, North, 7, true), 0);
    EXPECT_EQ(TryContractScore(NoCallCode, East, 0, false), 0);
    // Double, redouble, no-bid and codes outside the contract range give no value, while pass and
    // no-call are scored as 0.
    for (BidCode refused : {RedoubleCode, DoubleCode, NoBidCode, 74, 110, -1, 200}) {
        EXPECT_EQ(TryContractScore(refused, North, 9, false), std::nullopt) << refused;
        EXPECT_EQ(ContractScore(refused, North, 9, false), 0) << refused;
    }
    // Trick counts outside 0 to 13 are refused the same way.
    for (int tricks : {-1, 14, INT_MAX}) {
        EXPECT_EQ(TryContractScore(ContractFromText("3NT"), North, tricks, false), std::nullopt);
        EXPECT_EQ(ContractScore(ContractFromText("3NT"), North, tricks, false), 0);
    }
}

TEST(ScoreToIMP, StandardScaleWithSign) {
    // Differences of 20 to 49 give 1 IMP and 50 gives 2; from 4000 up the scale stops at 24, and
    // INT_MIN still gives -24.
    const std::pair<int, int> cases[] = {
        {0, 0},     {19, 0},    {20, 1},      {-20, -1},   {49, 1},       {50, 2},        {430, 10},
        {3999, 23}, {4000, 24}, {-4000, -24}, {99999, 24}, {INT_MAX, 24}, {INT_MIN, -24},
    };
    for (const auto& [difference, imps] : cases)
        EXPECT_EQ(ScoreToIMP(difference), imps) << difference;
}

TEST(DeclarerVulnerable, BySideOfTheDeclarerAndTheChoice) {
    // Choices None, N-S, E-W, Both; seat 4 (no bidder) counts as East-West.
    const std::array<std::array<bool, 4>, 5> expected = {{{false, true, false, true},
                                                          {false, false, true, true},
                                                          {false, true, false, true},
                                                          {false, false, true, true},
                                                          {false, false, true, true}}};
    // North and South (0 and 2) are vulnerable under N-S and Both; East, West and seat 4 are
    // vulnerable under E-W and Both.
    for (int seat = 0; seat < 5; ++seat)
        for (int choice = 0; choice < 4; ++choice)
            EXPECT_EQ(DeclarerVulnerable(seat, choice), expected[seat][choice]) << seat << choice;
}

} // namespace
} // namespace rq
