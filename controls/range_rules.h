#pragma once
// The rules of the low-high range input, apart from its widgets: what the two
// boxes hold after either is left, and how a range travels as text.

#include <string>
#include <string_view>
#include <vector>

namespace rq {

struct RangeLimits {
    bool BlankOK = true;    // an empty box means "any"
    bool DecimalOK = false; // the low value may keep a fraction
    int MinLow = 0;
    int MaxHigh = 13;
    std::string DecimalPoint = "."; // of the texts shown in the boxes (the user's locale)
};

// The texts of the low and the high box, as shown.
struct RangeTexts {
    std::string Low;
    std::string High;
    bool operator==(const RangeTexts&) const = default;
};

// Items of each box's list: an empty item when BlankOK, then MinLow..MaxHigh.
std::vector<std::string> RangeListItems(const RangeLimits& limits);
// What the boxes show after their lists are filled.
RangeTexts InitialRangeTexts(const RangeLimits& limits);

RangeTexts LowBoxExit(const RangeLimits& limits, RangeTexts texts);
RangeTexts HighBoxExit(const RangeLimits& limits, RangeTexts texts);
// The exit check of the box that decides the range: the low box when the high
// one is empty, else the high box.
RangeTexts ValidateRange(const RangeLimits& limits, RangeTexts texts);

// The range as pattern-line text ("." as decimal point): "" or "-" for any,
// one value, or low "-" high.
std::string GetRangeText(const RangeLimits& limits, const RangeTexts& texts);
// Box texts for a stored range text; no check is made here.
RangeTexts SetRangeText(const RangeLimits& limits, std::string_view text, bool showFull);

} // namespace rq
