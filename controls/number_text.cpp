/*
 * Converts between typed number texts with the user's decimal point and the "." form that
 * TextToReal and RealToText use, by swapping the first decimal point.
 */
#include "controls/number_text.h"

#include "engine/numbers.h"

#include <cctype>

namespace rq {
namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to) {
    std::string out(text);
    // Only the first occurrence is replaced; an empty or unchanged separator leaves the text as it
    // is.
    if (from.empty() || from == to) return out;
    auto pos = out.find(from);
    if (pos != std::string::npos) out.replace(pos, from.size(), to);
    return out;
}

} // namespace

std::optional<double> ParseTypedNumber(std::string_view text, std::string_view decimalPoint) {
    double value = 0;
    // Example with ",": " 3,5 " trims to "3,5", becomes "3.5" and reads as 3.5.
    if (!TextToReal(replaceFirst(trimBlanks(text), decimalPoint, "."), value)) return std::nullopt;
    return value;
}

std::optional<int> ParseTypedInteger(std::string_view text) {
    int value = 0;
    if (!TryTextToInt(text, value)) return std::nullopt;
    return value;
}

std::string ShortestNumberText(double value, std::string_view decimalPoint) {
    return replaceFirst(RealToText(value), ".", decimalPoint);
}

std::string ConvertDecimalPoint(std::string_view text, std::string_view from, std::string_view to) {
    // Texts that don't parse with the from point, such as "12+", come back unchanged.
    if (from == to || !ParseTypedNumber(text, from)) return std::string(text);
    return replaceFirst(text, from, to);
}

} // namespace rq
