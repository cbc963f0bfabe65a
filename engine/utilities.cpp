#include "engine/utilities.h"

#include "engine/ascii_text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace rq {

std::string ZeroPad(int n, int digits) {
    std::string text = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return n < 0 ? "-" + text : text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(from, start)) != std::string_view::npos;
         start = pos + from.size()) {
        result.append(text.substr(start, pos - start));
        result.append(to);
    }
    result.append(text.substr(start));
    return result;
}

int IndexOfText(std::string_view text, const std::vector<std::string>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (SameText(text, list[i])) return static_cast<int>(i);
    return -1;
}

std::string SqueezeToWidth(const std::string& text, int width,
                           const std::function<int(const std::string&)>& measure) {
    if (measure(text) <= width) return text;
    return RemoveChar(' ', text);
}

std::vector<std::string> SplitText(char delimiter, std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string RemoveChar(char c, std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char t : text)
        if (t != c) result += t;
    return result;
}

bool CharInSet(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

const char* BoolToText(bool b) {
    return b ? "true" : "false";
}

double RoundDecimals(double x, int d) {
    const double unit = std::pow(10.0, d);
    const double scaled = x / unit;
    // The tiny excess makes values written as exact halves (2.345) round up
    // although their binary form lies just below the half.
    const double nudged = scaled < 0 ? scaled - 0.50000001 : scaled + 0.50000001;
    return std::trunc(nudged) * unit;
}

int AmountAbove(int a, int b) {
    return a > b ? a - b : 0;
}

int AddPercent(int v, int p) {
    return v * (100 + p) / 100;
}

int ToPrinterUnits(int px) {
    return static_cast<int>(std::lround(px * 600.0 / 96.0));
}

void Delay(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace rq
