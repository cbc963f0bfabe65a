#pragma once
// The comma text of a list of texts: the one form in which the program stores
// a list as a single text (pattern lines, adjustment values, token lists).

#include <string>
#include <string_view>
#include <vector>

namespace rq {

// Splits a comma text. Commas or blanks (any character up to the blank, NUL
// included) separate items; an item that starts with a double quote runs to the closing
// quote, keeps its blanks and commas, and reads a doubled quote as one. Two
// commas in a row give an empty item, and so does a trailing comma. The empty
// text gives no item.
std::vector<std::string> SplitCommaText(std::string_view text);

// Splits at every comma only: blanks, quotes and empty items are kept as they
// stand. Used where a format names a strict comma split.
std::vector<std::string> SplitCommaTextStrict(std::string_view text);

// Joins items with commas. An item holding a blank (or any character up to
// it), a comma or a double quote is enclosed in double quotes with its inner
// quotes doubled. A list of one empty item gives "\"\"", so that it splits
// back into one item.
std::string JoinCommaText(const std::vector<std::string>& items);

// The position of the first NUL byte of a stored text, or npos. The program
// never writes one: a text that holds one was damaged, and its reader says
// where.
std::size_t FindUnreadableByte(std::string_view text);

} // namespace rq
