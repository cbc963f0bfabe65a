#pragma once
// The weighted list of exact suit lengths from which the dealer draws the
// shape of the least likely seat (or of the two least likely seats).

#include "engine/seat.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rq {

class TShapeList {
public:
    struct Entry {
        double Key = 0; // the total weight of the entries before this one
        // Lengths of spades, hearts, diamonds, clubs of the first seat, then of
        // the second, as characters of "0123456789ABCD"; "xxxx" when the list
        // is for one seat.
        std::array<char, 8> Value{};
    };

    // The entries in the order of their text "key=value", as a sorted list of
    // texts would hold them.
    std::vector<Entry> Entries;
    double TotalWeight = 0;

    bool Empty() const { return Entries.empty(); }
    void Clear();

    // Makes Pick fast; run once the entries are complete.
    void Index();

    // The entry a weight r in [0, TotalWeight) falls on: the last one whose
    // key text sorts before the text of r, or the first when none does. The
    // list must not be empty.
    const Entry& Pick(double r) const;

    // The list as text lines "key=value", for the tester's file; with
    // `withTotal` a last line "total=Total".
    std::vector<std::string> Lines(bool withTotal) const;

private:
    // For each of kBuckets equal slices of [0, TotalWeight): the entries whose
    // keys lie below the slice's start, so a pick searches only its slice.
    static constexpr int kBuckets = 1024;
    std::vector<std::uint32_t> bucketStart_;
};

// The length of a value character ('0'..'9', 'A'..'D'); -1 for any other.
inline int ShapeLengthOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'D') return c - 'A' + 10;
    return -1;
}

// Every allowed pair of exact lengths for the seats `first` and `second`,
// weighted by how many ways the cards left after the other seats' fixed
// cards give them; weights as parts of all such deals.
TShapeList BuildTwoSeatShapeList(const TSeatArray& defined, int first, int second);

// The same for the seat `first` alone.
TShapeList BuildOneSeatShapeList(const TSeatArray& defined, int first);

} // namespace rq
