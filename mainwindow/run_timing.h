#pragma once
// The time and rate texts shown after a completed run.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rq {

// A number as the user reads it: `decimals` places, the locale's decimal
// point and thousands separator. The window passes the user's locale.
using TNumberFormatter = std::function<std::string(double value, int decimals)>;

// The number rounded to `decimals` places with groups of three digits.
std::string GroupedNumberText(double value, int decimals, std::string_view decimalPoint,
                              std::string_view groupSeparator);

struct TRunTimingTexts {
    std::string TotalTime; // "Total time: 2.50 seconds"
    // "Deals per minute: 2,400 "; empty when no time passed or the count is 0
    std::string DealsPerMinute;
};

TRunTimingTexts RunTimingTexts(std::int64_t count, std::int64_t elapsedMilliseconds,
                               const TNumberFormatter& format);

} // namespace rq
