/*
 * Converts numbers to and from text with <charconv>, which ignores the locale, so "." is always
 * the decimal point. The integer and float readers first remove blanks and a leading "+", then
 * require the whole remaining text to be one finite number. On failure they report false and leave
 * 0.
 */
#include "engine/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace rq {
namespace {

std::string withoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// from_chars does not take a leading "+".
std::string_view withoutPlus(std::string_view text) {
    // "+-5" keeps its plus and so fails to parse; a lone "+" also stays and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

} // namespace

std::string RealToText(double value) {
    // Negative zero also compares equal to 0 and prints as "0".
    if (value == 0) return "0"; // no "-0"
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

bool TextToReal(std::string_view text, double& value) {
    text = withoutPlus(text);
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed, so "2.5x" fails; infinity and NaN are rejected even when
    // from_chars reads them.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool TryTextToInt(std::string_view text, int& value) {
    value = 0;
    const std::string clean = withoutBlanks(text);
    // Blanks go before the plus check, so "+ 5" reads as 5.
    const std::string_view digits = withoutPlus(clean);
    int parsed = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // A value out of int range sets an error code, so it also returns false.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return false;
    value = parsed;
    return true;
}

bool TryTextToFloat(std::string_view text, double& value) {
    value = 0;
    double parsed = 0;
    if (!TextToReal(withoutBlanks(text), parsed)) return false;
    value = parsed;
    return true;
}

char ListSeparatorFor(char decimalPoint) {
    return decimalPoint == ',' ? ';' : ',';
}

} // namespace rq
