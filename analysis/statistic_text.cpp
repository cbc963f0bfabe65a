/*
 * Rounds the value, writes it with std::to_chars in fixed notation, swaps '.' for the given
 * decimal point and pads with spaces on the left up to the width.
 */
#include "analysis/statistic_text.h"

#include "engine/utilities.h"

#include <array>
#include <charconv>

namespace rq {

std::string FixedText(double value, int decimals, int width, std::string_view decimalPoint) {
    double rounded = RoundDecimals(value, -decimals);
    // A small negative value such as -0.004 at 2 decimals rounds to -0, which compares equal to 0;
    // assigning 0 drops the sign.
    if (rounded == 0) rounded = 0; // no "-0.00"
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalPoint);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace rq
