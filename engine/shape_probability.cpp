/*
 * Computes binomial counts from a table of factorials built at compile time, and prints weights in
 * a fixed 24-decimal form. It also measures how likely a seat's undealt cards are to meet its
 * lines. GetShapeProb enumerates every length split of the seat's remaining cards and keeps those
 * within its min/max bounds that ShapeAllowed accepts with fixed cards subtracted. It sums
 * products of binomials over the cards no seat holds, then divides by the ways to draw the seat's
 * cards from that pool.
 */
#include "engine/shape_probability.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace rq {
namespace {

constexpr int kMaxCards = 52;

// Factorials are held as doubles because 52! is about 8e67, far beyond any integer type, so Comb's
// quotients are floating-point values.
constexpr std::array<double, kMaxCards + 1> makeFactorials() {
    std::array<double, kMaxCards + 1> factorials{};
    factorials[0] = 1.0;
    for (int n = 1; n <= kMaxCards; ++n)
        factorials[static_cast<std::size_t>(n)] = n * factorials[static_cast<std::size_t>(n - 1)];
    return factorials;
}

constexpr std::array<double, kMaxCards + 1> kFactorials = makeFactorials();

// There is no bounds check here; Comb only calls it with 0..52.
double factorial(int n) {
    return kFactorials[static_cast<std::size_t>(n)];
}

// Lengths are enumerated spades first; the seat's arrays run clubs..spades.
constexpr std::array<int, 4> kSuitOfPosition = {spade, heart, diamond, club};

} // namespace

double Comb(int n, int k) {
    // Out-of-range arguments give 0, so asking for more cards than are available counts no ways.
    if (k < 0 || n < 0 || k > n || n > kMaxCards) return 0.0;
    return factorial(n) / (factorial(k) * factorial(n - k));
}

std::string FormatWeightKey(double weight) {
    char buffer[400];
    // Fixed format with precision 24 always prints 24 decimals, and the 400-character buffer holds
    // more than the largest double needs in that form.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, weight, std::chars_format::fixed, 24);
    std::string text(buffer, result.ptr);
    if (text.size() < 25) text.insert(0, 25 - text.size(), ' ');
    return text;
}

bool IsUnrestrictedSeat(const TSeat& seat) {
    return std::any_of(seat.Patterns.begin(), seat.Patterns.end(),
                       [](const tDealRecord& record) { return record.Unrestricted; });
}

bool ShapeAllowed(int spades, int hearts, int diamonds, int clubs, const TSeat& seat,
                  bool subtractFixed) {
    if (!seat.UsePatterns || seat.HasNoIncludedPattern()) return true;
    // Lengths are reordered into suit-constant order so they index the same way as LengthRange.
    const std::array<int, 4> lengths = {clubs, diamonds, hearts, spades};
    for (const tDealRecord& record : seat.Patterns) {
        if (!record.Included) continue;
        bool fits = true;
        for (int suit = club; suit <= spade && fits; ++suit) {
            const int fixed = subtractFixed ? seat.FixedSuitCount[suit] : 0;
            const TIntRange& range = record.LengthRange[suit];
            const int length = lengths[static_cast<std::size_t>(suit)];
            // With subtractFixed both bounds drop by the fixed count: a range of 4..6 with 1 fixed
            // card allows 3..5 undealt cards.
            fits = range.Low - fixed <= length && length <= range.High - fixed;
        }
        if (fits) return true;
    }
    return false;
}

double GetShapeProb(const TSeatArray& defined, int seatIndex,
                    std::vector<std::string>* testerLines) {
    const TSeat& seat = defined[static_cast<std::size_t>(seatIndex)];
    if (IsUnrestrictedSeat(seat)) return 1.0;

    std::array<int, 4> lo{}, hi{}, avail{};
    int need = 13, pool = 0;
    // lo and hi are the seat's min and max less its fixed cards, clamped at 0. avail is each
    // suit's cards fixed in no seat, this one included. need is how many cards the seat still
    // draws.
    for (int suit = club; suit <= spade; ++suit) {
        const int fixed = seat.FixedSuitCount[suit];
        lo[suit] = std::max(seat.MinSuitLength[suit] - fixed, 0);
        hi[suit] = std::max(seat.MaxSuitLength[suit] - fixed, 0);
        avail[suit] = 13;
        for (const TSeat& other : defined)
            avail[suit] -= other.FixedSuitCount[suit];
        need -= fixed;
        pool += avail[suit];
    }
    const double combinations = Comb(pool, need);

    double totalWeight = 0;
    for (int x = 0; x <= 13; ++x) {
        for (int y = 0; y <= 13 - x; ++y) {
            for (int z = 0; z <= 13 - x - y; ++z) {
                // c takes whatever is left of need; a negative c fails the bounds check, because
                // lo is never below 0.
                const int c = need - x - y - z;
                const std::array<int, 4> counts = {x, y, z, c};
                bool inBounds = true;
                for (std::size_t p = 0; p < 4 && inBounds; ++p) {
                    const int suit = kSuitOfPosition[p];
                    inBounds = lo[suit] <= counts[p] && counts[p] <= hi[suit];
                }
                if (!inBounds || !ShapeAllowed(x, y, z, c, seat, true)) continue;
                // Each suit's count is drawn from its own available cards, so 5 spades out of 13
                // available contribute C(13,5) = 1287.
                const double weight = Comb(avail[spade], x) * Comb(avail[heart], y) *
                                      Comb(avail[diamond], z) * Comb(avail[club], c);
                totalWeight += weight;
                // One tester line is written for each split that passes, with its weight as a part
                // of all combinations.
                if (testerLines != nullptr) {
                    testerLines->push_back(FormatWeightKey(weight / combinations) + "," +
                                           std::to_string(seatIndex) + "," + std::to_string(x) +
                                           "," + std::to_string(y) + "," + std::to_string(z) + "," +
                                           std::to_string(c));
                }
            }
        }
    }
    // No way to draw the seat's cards at all: it cannot be dealt.
    if (combinations == 0) return 0.0;
    return totalWeight / combinations;
}

} // namespace rq
