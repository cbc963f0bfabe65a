/*
 * Pure functions on RangeLimits and RangeTexts that build the box lists, decide what the boxes
 * hold after one of them is left, and convert between box texts and stored range text. Box texts
 * are parsed with the limits' decimal point and written back in shortest form. Stored text uses
 * "." while shown text uses the locale's point, and the stored and shown helpers convert between
 * the two.
 */
#include "controls/range_rules.h"

#include "controls/number_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rq {
namespace {

double clampToLimits(const RangeLimits& limits, double v) {
    // Example: 20 with limits 0..13 clamps to 13.
    return std::max<double>(limits.MinLow, std::min<double>(v, limits.MaxHigh));
}

double numberOr(const RangeLimits& limits, const std::string& text, double fallback) {
    auto v = ParseTypedNumber(text, limits.DecimalPoint);
    // Callers pass -1 as the fallback, so unparsable text reads as negative and is treated as
    // invalid.
    return v ? *v : fallback;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::string stored(const RangeLimits& limits, const std::string& shown) {
    return ConvertDecimalPoint(shown, limits.DecimalPoint, ".");
}

std::string shown(const RangeLimits& limits, std::string_view storedText) {
    return ConvertDecimalPoint(storedText, ".", limits.DecimalPoint);
}

} // namespace

std::vector<std::string> RangeListItems(const RangeLimits& limits) {
    std::vector<std::string> items;
    if (limits.BlankOK) items.emplace_back();
    for (int v = limits.MinLow; v <= limits.MaxHigh; ++v)
        items.push_back(std::to_string(v));
    return items;
}

RangeTexts InitialRangeTexts(const RangeLimits& limits) {
    if (limits.BlankOK) return {};
    return {std::to_string(limits.MinLow), std::to_string(limits.MaxHigh)};
}

RangeTexts LowBoxExit(const RangeLimits& limits, RangeTexts texts) {
    if (texts.Low.empty()) {
        texts.High.clear();
        return texts;
    }
    double v = numberOr(limits, texts.Low, -1);
    // A negative or unparsable low value empties both boxes.
    if (v < 0) return {};
    v = clampToLimits(limits, v);
    // Without DecimalOK the fraction is cut off, so "4.7" becomes 4.
    if (!limits.DecimalOK) v = std::trunc(v);
    texts.Low = ShortestNumberText(v, limits.DecimalPoint);
    if (texts.High.empty()) {
        texts.High = texts.Low;
    } else {
        // Example: Low "15" and High "17" with limits 0..13 give Low "13". The high value 17 is
        // not below 13, so "17" stays as it is.
        double h = numberOr(limits, texts.High, limits.MaxHigh);
        if (!limits.DecimalOK) h = std::trunc(h);
        // A high value below the low one takes the low text, so Low "8" with High "5" gives "8" in
        // both boxes.
        if (h < v) texts.High = texts.Low;
    }
    return texts;
}

RangeTexts HighBoxExit(const RangeLimits& limits, RangeTexts texts) {
    if (texts.High.empty()) {
        texts.Low.clear();
        return texts;
    }
    double v = numberOr(limits, texts.High, -1);
    if (v < 0) {
        // An unparsable high value clears only the high box and keeps the low one.
        texts.High.clear();
        return texts;
    }
    // The high value keeps its fraction even without DecimalOK.
    v = clampToLimits(limits, v);
    texts.High = ShortestNumberText(v, limits.DecimalPoint);
    if (texts.Low.empty()) {
        texts.Low = texts.High;
    } else {
        double l = numberOr(limits, texts.Low, -1);
        if (!limits.DecimalOK) l = std::trunc(l);
        // Example: Low "9" with High "6" gives 6 < 9, so Low becomes "6".
        if (v < l) texts.Low = texts.High;
    }
    return texts;
}

RangeTexts ValidateRange(const RangeLimits& limits, RangeTexts texts) {
    return texts.High.empty() ? LowBoxExit(limits, std::move(texts))
                              : HighBoxExit(limits, std::move(texts));
}

std::string GetRangeText(const RangeLimits& limits, const RangeTexts& texts) {
    std::string low = trimmed(texts.Low);
    std::string high = trimmed(texts.High);
    // An empty low box, or exactly the full range such as "0" with "13", means "any".
    if (low.empty() ||
        (low == std::to_string(limits.MinLow) && high == std::to_string(limits.MaxHigh)))
        return limits.BlankOK ? "" : "-";
    // Equal values are stored once, so "5" with "5" gives "5".
    if (low == high) return stored(limits, high);
    if (high.empty()) return stored(limits, low);
    return stored(limits, low) + "-" + stored(limits, high);
}

RangeTexts SetRangeText(const RangeLimits& limits, std::string_view text, bool showFull) {
    if (showFull && (text.empty() || text == "-"))
        return {std::to_string(limits.MinLow), std::to_string(limits.MaxHigh)};
    if (limits.BlankOK && text.empty()) return {};
    auto dash = text.find('-');
    // A leading "-" is no separator.
    if (dash == std::string_view::npos || dash == 0)
        return {shown(limits, text), shown(limits, text)};
    // Example: "2-7" gives Low "2" and High "7", each with its decimal point converted for
    // display.
    RangeTexts texts{shown(limits, text.substr(0, dash)), shown(limits, text.substr(dash + 1))};
    // Without showFull, a stored full range such as "0-13" shows as blank boxes. A part that does
    // not parse counts as 0 here.
    if (!showFull && ParseTypedInteger(texts.Low).value_or(0) == limits.MinLow &&
        ParseTypedInteger(texts.High).value_or(0) == limits.MaxHigh)
        return {};
    return texts;
}

} // namespace rq
