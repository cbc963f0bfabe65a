/*
 * Builds at compile time a table that numbers all 560 suit-length splits in spades, hearts,
 * diamonds order. The table turns a hand's lengths into an index and expands shape codes into the
 * set's bits. AddCode tests every split against the code: by fixed suit positions for a
 * four-character code, or by suit-free matching for a shorter one.
 */
#include "engine/shape_set.h"

#include <array>
#include <cstdint>

namespace rq {
namespace {

struct ShapeTable {
    // Indexed by (s*14+h)*14+d. Clubs follow from the total of 13, so 14^3 slots suffice, and
    // slots no split reaches stay -1.
    std::array<std::int16_t, 14 * 14 * 14> index{};
    std::array<std::array<int, 4>, kShapeCount> lengths{}; // spades, hearts, diamonds, clubs
};

constexpr ShapeTable makeTable() {
    ShapeTable table;
    for (auto& entry : table.index)
        entry = -1;
    int next = 0;
    // Numbering follows this loop order, so index 0 is 0-0-0-13 and index 1 is 0-0-1-12.
    for (int s = 0; s <= 13; ++s)
        for (int h = 0; s + h <= 13; ++h)
            for (int d = 0; s + h + d <= 13; ++d) {
                table.index[static_cast<std::size_t>((s * 14 + h) * 14 + d)] =
                    static_cast<std::int16_t>(next);
                table.lengths[static_cast<std::size_t>(next)] = {s, h, d, 13 - s - h - d};
                ++next;
            }
    return table;
}

constexpr ShapeTable kTable = makeTable();

bool isShapeDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits name exact lengths in any suits, one suit each; "x" takes any suit.
bool anySuitsMatch(std::string_view code, const std::array<int, 4>& lengths) {
    // Each digit claims the first unused suit of that length, so "55" against 5-5-2-1 claims
    // spades and hearts. Wild characters only need enough unclaimed suits left, so "5x" matches
    // any shape holding a five.
    std::array<bool, 4> used{};
    int wild = 0;
    for (char c : code) {
        if (c == 'x') {
            ++wild;
            continue;
        }
        bool found = false;
        for (std::size_t suit = 0; suit < 4 && !found; ++suit) {
            if (!used[suit] && lengths[suit] == c - '0') used[suit] = found = true;
        }
        if (!found) return false;
    }
    int free = 0;
    for (bool u : used)
        free += u ? 0 : 1;
    return wild <= free;
}

bool exactMatch(std::string_view code, const std::array<int, 4>& lengths) {
    for (std::size_t suit = 0; suit < 4; ++suit) {
        if (code[suit] != 'x' && lengths[suit] != code[suit] - '0') return false;
    }
    return true;
}

} // namespace

int ShapeIndex(int spades, int hearts, int diamonds, int clubs) {
    // Negative or wrongly summed lengths return -1 before the lookup, which keeps every length
    // within 0..13 for the index arithmetic.
    if (spades < 0 || hearts < 0 || diamonds < 0 || clubs < 0) return -1;
    if (spades + hearts + diamonds + clubs != 13) return -1;
    return kTable.index[static_cast<std::size_t>((spades * 14 + hearts) * 14 + diamonds)];
}

bool TShapeSet::AddCode(std::string_view code) {
    if (code.empty() || code.size() > 4) return false;
    for (char c : code)
        if (!isShapeDigit(c) && c != 'x') return false;
    // Only a full four-character code ties characters to suit positions; shorter codes match
    // lengths in any suits.
    const bool exact = code.size() == 4;
    for (int i = 0; i < kShapeCount; ++i) {
        const auto& lengths = kTable.lengths[static_cast<std::size_t>(i)];
        if (exact ? exactMatch(code, lengths) : anySuitsMatch(code, lengths)) bits_.set(i);
    }
    return true;
}

} // namespace rq
