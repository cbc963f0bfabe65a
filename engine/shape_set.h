#pragma once
// Sets of hand shapes. Each of the 560 ways to split 13 cards into spades,
// hearts, diamonds and clubs has an index, so a pattern's shape fields compile
// into one bit set and a dealt hand's shape is tested with one lookup.

#include <bitset>
#include <string_view>

namespace rq {

inline constexpr int kShapeCount = 560;

// The index of the suit lengths; -1 when they do not add up to 13.
int ShapeIndex(int spades, int hearts, int diamonds, int clubs);

class TShapeSet {
public:
    // Adds every shape that a shape code accepts. Four characters give the
    // lengths of spades, hearts, diamonds and clubs, "x" for any length; one to
    // three characters give lengths in any suits, one suit per character. A
    // code holding any other character accepts nothing. Returns whether the
    // code is of a known form.
    bool AddCode(std::string_view code);

    bool Contains(int shapeIndex) const {
        return shapeIndex >= 0 && shapeIndex < kShapeCount && bits_.test(shapeIndex);
    }
    bool Empty() const { return bits_.none(); }
    int Count() const { return static_cast<int>(bits_.count()); }

private:
    std::bitset<kShapeCount> bits_;
};

} // namespace rq
