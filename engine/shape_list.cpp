/*
 * Builds the weighted lists from which the exact suit lengths of one seat, or of a pair of seats,
 * are drawn. allowedLengths lists the shapes a seat's lines permit, and each build weights every
 * shape or pair by binomial counts over the cards left after the other fixed-card seats. addEntry
 * turns those weights into running keys. sortLikeTexts then reorders entries whose keys would
 * print alike, so the list matches a sorted text file, and Index builds the slice table that Pick
 * searches. Pick and Index rely on keys ascending, except within groups that print alike, and on
 * TotalWeight being the sum the builder left.
 */
#include "engine/shape_list.h"

#include "engine/shape_probability.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace rq {
namespace {

// Indexed by a length 0..13 to give its character; length 10 gives 'A' and 13 gives 'D'.
constexpr std::string_view kLengthChars = "0123456789ABCD";

// Keys closer than this may print alike with 24 decimals; farther ones never.
constexpr double kTieBand = 1e-23;

// Cheap tests come first: equal doubles print alike, and a gap of kTieBand or more cannot, so only
// near-ties are formatted and compared.
bool sameKeyText(double a, double b) {
    if (a == b) return true;
    if (std::abs(a - b) >= kTieBand) return false;
    return FormatWeightKey(a) == FormatWeightKey(b);
}

// Holds one shape twice: bySuit is indexed by suit constants for the weighting, and text is
// already in the order the Value characters are written.
struct Lengths {
    std::array<int, 4> bySuit{}; // clubs..spades
    std::array<char, 4> text{};  // spades..clubs
};

// Every way to split 13 cards into spades, hearts, diamonds and clubs, in the
// order of the list builders, that the seat's lines allow.
std::vector<Lengths> allowedLengths(const TSeat& seat) {
    std::vector<Lengths> shapes;
    // Spades run outermost, then hearts and diamonds, with clubs taking the rest, so the first
    // shape produced is 0 spades, 0 hearts, 0 diamonds and 13 clubs.
    for (int s = 0; s <= 13; ++s)
        for (int h = 0; h <= 13 - s; ++h)
            for (int d = 0; d <= 13 - s - h; ++d) {
                const int c = 13 - s - h - d;
                // Lengths are checked against the lines' bounds as written, without subtracting
                // any fixed cards.
                if (!ShapeAllowed(s, h, d, c, seat, false)) continue;
                Lengths shape;
                // Text position p takes suit 3 - p, so 5-4-3-1 in spades, hearts, diamonds, clubs
                // gives bySuit {1,3,4,5} and text "5431".
                shape.bySuit = {c, d, h, s};
                for (std::size_t p = 0; p < 4; ++p)
                    shape.text[p] = kLengthChars[static_cast<std::size_t>(
                        shape.bySuit[static_cast<std::size_t>(3 - p)])];
                shapes.push_back(shape);
            }
    return shapes;
}

// Fixed-card seats other than those the list is for: their number and their
// cards per suit.
struct FixedSeats {
    int count = 0;
    std::array<int, 4> cards{};
};

// Seats using patterns are skipped; each other seat counts as fixed and adds its minimum length of
// each suit as cards it holds. Passing the same seat as first and second excludes just that seat.
FixedSeats fixedSeatsExcept(const TSeatArray& defined, int first, int second) {
    FixedSeats fixed;
    for (int seat = North; seat <= West; ++seat) {
        const TSeat& s = defined[static_cast<std::size_t>(seat)];
        if (seat == first || seat == second || s.UsePatterns) continue;
        ++fixed.count;
        for (int suit = club; suit <= spade; ++suit)
            fixed.cards[static_cast<std::size_t>(suit)] += s.MinSuitLength[suit];
    }
    return fixed;
}

// Entries whose keys print alike sort by their value, as texts would.
void sortLikeTexts(std::vector<TShapeList::Entry>& entries) {
    // Walks runs of consecutive entries that print like the run's first key and sorts each run of
    // two or more by value. Single entries stay where they are, so the order otherwise stays that
    // of the keys.
    std::size_t start = 0;
    while (start < entries.size()) {
        std::size_t end = start + 1;
        while (end < entries.size() && sameKeyText(entries[start].Key, entries[end].Key))
            ++end;
        if (end - start > 1)
            std::sort(entries.begin() + static_cast<std::ptrdiff_t>(start),
                      entries.begin() + static_cast<std::ptrdiff_t>(end),
                      [](const auto& a, const auto& b) { return a.Value < b.Value; });
        start = end;
    }
}

// Adds an entry keyed by the weight so far, then its own weight.
void addEntry(TShapeList& list, double weight, double denominator,
              const std::array<char, 8>& value) {
    // Zero, negative or NaN weights add nothing, so shapes the remaining cards cannot give never
    // enter the list. The key is the total before this entry, so the first key is 0 and each entry
    // covers [Key, Key + weight/denominator).
    if (!(weight > 0)) return;
    list.Entries.push_back({list.TotalWeight, value});
    list.TotalWeight += weight / denominator;
}

} // namespace

void TShapeList::Clear() {
    Entries.clear();
    TotalWeight = 0;
    // Dropping the slice table as well keeps Pick from narrowing by slices that belong to the old
    // entries.
    bucketStart_.clear();
}

void TShapeList::Index() {
    // kBuckets + 2 slots: one start for each slice boundary 0..kBuckets, plus one slot past the
    // end that holds the entry count.
    bucketStart_.assign(kBuckets + 2, 0);
    std::size_t below = 0;
    // Slot b counts the entries whose Key lies below b/kBuckets of the total. With TotalWeight 1
    // and keys 0, 0.3 and 0.7, slot 512 (start 0.5) gets 2.
    for (int bucket = 0; bucket <= kBuckets; ++bucket) {
        const double start = TotalWeight * bucket / kBuckets;
        while (below < Entries.size() && Entries[below].Key < start)
            ++below;
        bucketStart_[static_cast<std::size_t>(bucket)] = static_cast<std::uint32_t>(below);
    }
    // The extra slot lets a pick that widens past the last boundary end its search at the list's
    // end.
    bucketStart_[kBuckets + 1] = static_cast<std::uint32_t>(Entries.size());
}

const TShapeList::Entry& TShapeList::Pick(double r) const {
    auto first = Entries.begin(), last = Entries.end();
    // The slices only narrow the search; its answer is that of the whole list.
    if (!bucketStart_.empty() && TotalWeight > 0 && r >= 0) {
        // Maps r to its slice: r = 0.4 with TotalWeight 1 gives 409.6, so slice 409. An r at or
        // beyond TotalWeight is clamped to kBuckets.
        const double slice = r / TotalWeight * kBuckets;
        const int bucket = slice < kBuckets ? static_cast<int>(slice) : kBuckets;
        int low = bucket, high = bucket + 1;
        // Rounding of the slice arithmetic: widen until the slice brackets r.
        while (low > 0 && TotalWeight * low / kBuckets >= r)
            --low;
        while (high <= kBuckets && TotalWeight * high / kBuckets < r)
            ++high;
        // The search runs from the entries below the low boundary up to the entries below the high
        // one. The result index is still taken against the whole list, so the answer may be the
        // entry just before this range.
        first += bucketStart_[static_cast<std::size_t>(low)];
        last = Entries.begin() + bucketStart_[static_cast<std::size_t>(high)];
    }
    // above is the first entry whose key is not below r; the entry before it is the one whose
    // range holds r.
    const auto above = std::lower_bound(first, last, r,
                                        [](const Entry& e, double value) { return e.Key < value; });
    std::size_t before = static_cast<std::size_t>(above - Entries.begin());
    // A key just below r may print exactly like r, and then does not sort
    // before it.
    if (before > 0 && r - Entries[before - 1].Key < kTieBand) {
        const std::string text = FormatWeightKey(r);
        while (before > 0 && FormatWeightKey(Entries[before - 1].Key) >= text)
            --before;
    }
    // When no key text sorts before r, the first entry is returned.
    return Entries[before == 0 ? 0 : before - 1];
}

// Each value is written as all eight characters, so a one-seat entry of 5-4-3-1 prints as
// "...=5431xxxx".
std::vector<std::string> TShapeList::Lines(bool withTotal) const {
    std::vector<std::string> lines;
    lines.reserve(Entries.size() + 1);
    for (const Entry& entry : Entries)
        lines.push_back(FormatWeightKey(entry.Key) + "=" +
                        std::string(entry.Value.begin(), entry.Value.end()));
    if (withTotal) lines.push_back(FormatWeightKey(TotalWeight) + "=Total");
    return lines;
}

TShapeList BuildTwoSeatShapeList(const TSeatArray& defined, int first, int second) {
    const FixedSeats fixed = fixedSeatsExcept(defined, first, second);
    // Counts every way to deal the two seats from the cards no fixed seat holds, so weights become
    // fractions of those deals. With no fixed seats this is C(52,13)*C(39,13).
    const double denominator = Comb(52 - 13 * fixed.count, 13) * Comb(39 - 13 * fixed.count, 13);
    const std::vector<Lengths> firstShapes =
        allowedLengths(defined[static_cast<std::size_t>(first)]);
    const std::vector<Lengths> secondShapes =
        allowedLengths(defined[static_cast<std::size_t>(second)]);

    TShapeList list;
    for (const Lengths& a : firstShapes) {
        for (const Lengths& b : secondShapes) {
            double weight = 1.0;
            for (int suit = spade; suit >= club; --suit) {
                // left is the cards of the suit outside the fixed seats; the first seat takes an
                // of them and the second takes bn of the rest. With left 13, an 5 and bn 4 the
                // factor is C(13,5)*C(8,4) = 1287*70.
                const int left = 13 - fixed.cards[static_cast<std::size_t>(suit)];
                const int an = a.bySuit[static_cast<std::size_t>(suit)];
                const int bn = b.bySuit[static_cast<std::size_t>(suit)];
                weight = weight * Comb(left, an) * Comb(left - an, bn);
            }
            std::array<char, 8> value{};
            std::copy(a.text.begin(), a.text.end(), value.begin());
            std::copy(b.text.begin(), b.text.end(), value.begin() + 4);
            addEntry(list, weight, denominator, value);
        }
    }
    // Sorting comes before indexing, because Index reads the keys in their final order.
    sortLikeTexts(list.Entries);
    list.Index();
    return list;
}

TShapeList BuildOneSeatShapeList(const TSeatArray& defined, int first) {
    // The same seat is passed twice, so only that seat is left out of the fixed count.
    const FixedSeats fixed = fixedSeatsExcept(defined, first, first);
    const double denominator = Comb(52 - 13 * fixed.count, 13);
    TShapeList list;
    for (const Lengths& a : allowedLengths(defined[static_cast<std::size_t>(first)])) {
        double weight = 1.0;
        for (int suit = spade; suit >= club; --suit) {
            const int left = 13 - fixed.cards[static_cast<std::size_t>(suit)];
            weight = weight * Comb(left, a.bySuit[static_cast<std::size_t>(suit)]);
        }
        // The 'x' characters stay in the second seat's four places, since only the first four are
        // overwritten.
        std::array<char, 8> value = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
        std::copy(a.text.begin(), a.text.end(), value.begin());
        addEntry(list, weight, denominator, value);
    }
    sortLikeTexts(list.Entries);
    list.Index();
    return list;
}

} // namespace rq
