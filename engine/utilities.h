#pragma once
// Small text and number helpers used everywhere.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

std::string ZeroPad(int n, int digits); // ZeroPad(1, 2) == "01"
// Every occurrence of `from` replaced, case-sensitive.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// First index whose entry equals `text` ignoring (ASCII) case; -1 when none.
int IndexOfText(std::string_view text, const std::vector<std::string>& list);
// `text` when it fits `width` pixels as measured, else `text` without blanks.
std::string SqueezeToWidth(const std::string& text, int width,
                           const std::function<int(const std::string&)>& measure);
// The non-empty pieces between delimiters.
std::vector<std::string> SplitText(char delimiter, std::string_view text);
std::string RemoveChar(char c, std::string_view text);
bool CharInSet(char c, std::string_view set);
const char* BoolToText(bool b); // "true" / "false"

// 0 when a < b, 1 when equal, 2 when a > b.
template <typename T> int CompareOrder(const T& a, const T& b) {
    return a < b ? 0 : (a == b ? 1 : 2);
}

// x rounded to a multiple of 10^d, halves away from zero (d = -2: two decimals).
double RoundDecimals(double x, int d);
int AmountAbove(int a, int b); // a - b when a > b, else 0
int AddPercent(int v, int p);  // v * (100 + p) / 100
int ToPrinterUnits(int px);    // 96-per-inch pixels to 600-per-inch units

// Waits without letting the event loop run.
void Delay(int milliseconds);

} // namespace rq
