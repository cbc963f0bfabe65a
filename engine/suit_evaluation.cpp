/*
 * Computes per-suit hand measures from a rank bit mask: high-card points, length points, quick
 * tricks, losers, a suit value and a top-honour test. Bits 10..14 mark ten through ace. Shifted
 * five-bit and three-bit masks therefore count the cards from ten up and from queen up.
 */
#include "engine/suit_evaluation.h"

#include <algorithm>
#include <bit>

namespace rq {
namespace {

int countBits(int mask) {
    return std::popcount(static_cast<unsigned>(mask));
}

// Cards of ten or higher held.
int tensAndUp(int mask) {
    // 0x1F << kTen covers bits 10..14: ten, jack, queen, king and ace.
    return countBits(mask & (0x1F << kTen));
}

// How many of queen, king and ace are held.
int topThree(int mask) {
    return countBits(mask & (0x7 << kQueen));
}

} // namespace

int SuitHCP(int mask) {
    return 4 * Holds(mask, kAce) + 3 * Holds(mask, kKing) + 2 * Holds(mask, kQueen) +
           Holds(mask, kJack);
}

double SuitLengthPoints(int length) {
    // A six-card suit gives 2 and a five-card suit 1.
    return length >= 5 ? length - 4 : 0;
}

double SuitQuickTricks(int mask, int length) {
    // AK gives 2, AQ 1.5, an ace without either 1, KQ 1, a guarded king 0.5 and a singleton king
    // 0.
    if (Holds(mask, kAce)) {
        if (Holds(mask, kKing)) return 2;
        return Holds(mask, kQueen) ? 1.5 : 1;
    }
    if (!Holds(mask, kKing) || length < 2) return 0;
    return Holds(mask, kQueen) ? 1 : 0.5;
}

double SuitLosers(int mask, int length) {
    // A suit has at most three losers. The ace, a guarded king and a queen in three or more cards
    // each remove one. The queen removes only 0.5 unless two cards from ten up are held, the queen
    // itself included, so Qxx with nothing else gives 2.5.
    double losers = std::min(length, 3);
    if (Holds(mask, kAce)) losers -= 1;
    if (Holds(mask, kKing) && length >= 2) losers -= 1;
    if (Holds(mask, kQueen) && length >= 3) losers -= tensAndUp(mask) >= 2 ? 1 : 0.5;
    return losers;
}

double SuitKR(int mask, int length) {
    const bool ace = Holds(mask, kAce), king = Holds(mask, kKing), queen = Holds(mask, kQueen);
    const bool jack = Holds(mask, kJack), ten = Holds(mask, kTen);
    const bool nine = Holds(mask, 9), eight = Holds(mask, 8);
    const int high = tensAndUp(mask);
    const int top = topThree(mask);

    // Quality, scaled by length.
    double quality = 4 * ace + 3 * king + 2 * queen + jack + 0.5 * ten;
    const bool middle = length >= 2 && length <= 6;
    if (middle && ten && (jack || top >= 2)) quality += 0.5;
    if (middle && nine && (eight || ten || high == 2)) quality += 0.5;
    if (length >= 4 && length <= 6 && nine && !eight && !ten && high == 3) quality += 0.5;
    if (length >= 7 && (!queen || !jack)) quality += 1;
    if (length >= 8 && !queen) quality += 1;
    if (length >= 9 && !queen && !jack) quality += 1;
    // AK with three low cards has quality 7, giving 5*7/10 = 3.5 before the honour bonuses.
    double value = length * quality / 10;

    // Honours.
    if (ace) value += 3;
    if (king) value += length >= 2 ? 2 : 0.5;
    if (queen && length >= 3) value += (ace || king) ? 1 : 0.75;
    if (queen && length == 2) value += (ace || king) ? 0.5 : 0.25;
    if (jack && top == 2) value += 0.5;
    if (jack && top == 1) value += 0.25;
    if (ten && (high == 3 || (nine && high == 2))) value += 0.25;

    // Shortness.
    if (length <= 2) value += 3 - length;
    return value;
}

bool TopHonoursOK(int mask, int count, int depth) {
    if (depth <= 0) return true;
    int held = 0;
    // Counts ranks from the ace down for depth places, never below 2; depth 3 checks ace, king and
    // queen.
    for (int rank = kAce; rank >= 15 - depth && rank >= 2; --rank)
        held += Holds(mask, rank);
    return count == 0 ? held == 0 : held >= count;
}

} // namespace rq
