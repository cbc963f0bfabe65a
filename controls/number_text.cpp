#include "controls/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace rq {
namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Sign, digits and at most one "." with at least one digit; nothing else.
bool isPlainNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

std::string withPoint(std::string_view text, std::string_view decimalPoint) {
    std::string out(text);
    if (decimalPoint.empty() || decimalPoint == ".") return out;
    auto pos = out.find(decimalPoint);
    if (pos != std::string::npos) out.replace(pos, decimalPoint.size(), ".");
    return out;
}

} // namespace

std::optional<double> ParseTypedNumber(std::string_view text, std::string_view decimalPoint) {
    std::string plain = withPoint(trimBlanks(text), decimalPoint);
    if (!isPlainNumber(plain)) return std::nullopt;
    std::string_view digits = plain;
    if (digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseTypedInteger(std::string_view text) {
    std::string_view digits = trimBlanks(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string ShortestNumberText(double value, std::string_view decimalPoint) {
    if (value == 0) value = 0; // no "-0"
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, ec == std::errc() ? end : buffer);
    auto pos = out.find('.');
    if (pos != std::string::npos) out.replace(pos, 1, decimalPoint);
    return out;
}

std::string ConvertDecimalPoint(std::string_view text, std::string_view from, std::string_view to) {
    if (from == to || !ParseTypedNumber(text, from)) return std::string(text);
    std::string out(text);
    auto pos = out.find(from);
    if (pos != std::string::npos) out.replace(pos, from.size(), to);
    return out;
}

} // namespace rq
