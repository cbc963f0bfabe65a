#pragma once
// Numbers as a user sees and types them in the controls. The decimal point of
// what is shown follows the user's locale; what the controls hand back for
// pattern lines and storage always uses ".".

#include <optional>
#include <string>
#include <string_view>

namespace rq {

// Reads a typed number: surrounding blanks are ignored, an optional sign, digits
// with one decimal point (the given one or "."). Anything else gives nothing.
std::optional<double> ParseTypedNumber(std::string_view text, std::string_view decimalPoint = ".");

// A whole number typed as text (surrounding blanks ignored), or nothing.
std::optional<int> ParseTypedInteger(std::string_view text);

// The shortest decimal form of a number ("5", "5.5") with the given decimal point.
std::string ShortestNumberText(double value, std::string_view decimalPoint = ".");

// The text with its decimal point swapped from one form to the other when the
// text is a number; other texts ("12+", "") are returned unchanged.
std::string ConvertDecimalPoint(std::string_view text, std::string_view from, std::string_view to);

} // namespace rq
