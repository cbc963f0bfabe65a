#pragma once
// The measures of one suit, from its rank mask (bit r = rank r held) and its
// length. The seat's measures are sums of these (hand_evaluation.cpp).

namespace rq {

inline constexpr int kAce = 14;
inline constexpr int kKing = 13;
inline constexpr int kQueen = 12;
inline constexpr int kJack = 11;
inline constexpr int kTen = 10;

constexpr bool Holds(int mask, int rank) {
    return (mask >> rank) & 1;
}

// 4-3-2-1 for ace, king, queen, jack.
int SuitHCP(int mask);
// Length - 4 from five cards up.
double SuitLengthPoints(int length);
double SuitQuickTricks(int mask, int length);
double SuitLosers(int mask, int length);
// The Kaplan-Rubens value of the suit, shortness included.
double SuitKR(int mask, int length);
// At least `count` of the top `depth` cards (none of them when count is 0);
// a depth of 0 or less always passes.
bool TopHonoursOK(int mask, int count, int depth);

} // namespace rq
