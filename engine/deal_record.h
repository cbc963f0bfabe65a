#pragma once
// One compiled pattern line of a seat: everything the dealer tests a dealt
// hand against, read from the line's text once, when the definition is
// compiled, and kept as plain numbers.

#include "engine/shape_set.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace rq {

// Both bounds count.
struct TIntRange {
    std::int32_t Low = 0;
    std::int32_t High = 0;
    bool Contains(int value) const { return Low <= value && value <= High; }
};

struct TRealRange {
    double Low = 0;
    double High = 0;
    bool Contains(double value) const { return Low <= value && value <= High; }
};

// A set of cards: bit i is the card of deck character 'A' + i (13 x suit +
// rank - 2).
using TCardMask = std::uint64_t;

constexpr TCardMask CardBit(int suit, int rank) {
    return TCardMask{1} << (13 * suit + rank - 2);
}
// The cards of a string of deck characters; other characters are ignored.
TCardMask CardMaskOf(std::string_view deckChars);
// The rank mask (bit r = rank r) of one suit of a card set.
int SuitRanks(TCardMask cards, int suit);

struct tDealRecord {
    bool Included = false;      // an included line; otherwise it excludes hands
    bool Unrestricted = false;  // the seat's definition is one blank template line
    std::int32_t RuleIndex = 0; // 0 none, 1..4 the rule of 18, 19, 20, 22

    TIntRange HCPRange;
    TIntRange PairHCPRange;
    TRealRange LTCRange;
    TRealRange PairLTCRange;
    TRealRange TPRange;
    TRealRange PairTPRange;
    TRealRange KRRange;
    TRealRange PairKRRange;
    TRealRange ZarRange;
    TRealRange PairZarRange;
    TIntRange KeyCardRange;
    TIntRange AceRange;
    TIntRange KingRange;
    TIntRange ControlRange;

    // Clubs..spades. SingletonHonour is set by the pre-run check.
    std::array<bool, 4> SingletonHonour{};
    std::array<TIntRange, 4> LengthRange{};
    std::array<TIntRange, 4> PairLengthRange{};
    std::array<std::int32_t, 4> TopHonourCount{}; // at least this many ...
    std::array<std::int32_t, 4> TopHonourDepth{}; // ... of the top this many cards

    TCardMask AlwaysCards = 0;
    TCardMask NeverCards = 0;

    std::int32_t TrumpForTP = 4; // strain 0..4 for total points and key cards
    bool DummyPoints = false;    // short suits valued as dummy, else as declarer
    bool Balanced = false;

    std::int32_t AMDeclarer = 0; // Advanced Mode bid (North only): seat and BidCode
    std::int32_t AMBid = 0;

    // Suit pairs of kSuitPairs (pattern_line.h): 0 no test, 1 longer, 2 at
    // least as long, 3 as long, 4 at most as long, else shorter.
    std::array<std::int32_t, 6> RelativeLength{};
    // The HCP of the pair's two suits together, tested where HasPairHCPText.
    std::array<TIntRange, 6> PairHCPText{};
    std::array<bool, 6> HasPairHCPText{};

    // Which of the costly tests the line asks for (fields neither empty nor
    // at their full range).
    bool TestLTC = false;
    bool TestZar = false;
    bool TestTP = false;
    bool TestKR = false;
    std::array<bool, 4> TestTopHonours{};
    bool TestPairHCP = false;
    bool TestPairTP = false;
    bool TestPairZar = false;
    bool TestPairLTC = false;
    bool TestPairKR = false;

    // Shapes: a hand fails the line when ExcludedShapes holds its shape, and,
    // when HasIncludedShapes, unless IncludedShapes holds it.
    bool HasIncludedShapes = false;
    TShapeSet IncludedShapes;
    TShapeSet ExcludedShapes;

    // The first field whose text could not be read (the pre-run check names
    // it); -1 when every field was readable.
    std::int32_t UnreadableField = -1;
};

} // namespace rq
