#pragma once
// Numbers of the statistics tabs as they are shown: fixed decimals, padded on
// the left to a width (as "%6.2f" does), with the decimal point of the user's
// locale handed in. Never depends on the C locale.

#include <string>
#include <string_view>

namespace rq {

// `value` with `decimals` decimals (halves away from zero), at least `width`
// characters; a value that rounds to zero has no minus sign.
std::string FixedText(double value, int decimals, int width = 0,
                      std::string_view decimalPoint = ".");

} // namespace rq
