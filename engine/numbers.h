#pragma once
// Numbers inside stored or exchanged text (SQL values, pattern lines, CSV,
// old project files, PBN) always use "." as the decimal point, whatever the
// user's locale. These are the only writer and reader of reals for them.

#include <string>
#include <string_view>

namespace rq {

// Shortest text that reads back to the same value at 15 significant digits:
// "2.35", "13", "-0.5".
std::string RealToText(double value);
// Reads a real written with "." (an exponent is accepted); false when the
// whole text is not one number.
bool TextToReal(std::string_view text, double& value);

// Blanks are removed first; false (and 0) for an empty text or one that is no
// number. Never throws.
bool TryTextToInt(std::string_view text, int& value);
bool TryTextToFloat(std::string_view text, double& value);

// The field separator of CSV files: ";" where the decimal point is ",".
char ListSeparatorFor(char decimalPoint);

} // namespace rq
