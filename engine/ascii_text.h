#pragma once
// Letter case and blanks of texts from files and the database. Only ASCII
// letters change case, as in SQLite's lower() and upper().

#include <string>
#include <string_view>

namespace rq {

std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
// Equal without regard to ASCII case.
bool SameText(std::string_view a, std::string_view b);
// `text` contains `part` without regard to ASCII case (an empty part always).
bool ContainsText(std::string_view text, std::string_view part);
// Without leading and trailing characters up to the blank (controls included).
std::string Trim(std::string_view text);
// Without trailing characters up to the blank.
std::string TrimEnd(std::string_view text);
// Nothing but characters up to the blank, or empty; reads only up to the
// first other character.
bool IsBlank(std::string_view text);
// One of the digits 0 to 9.
constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
// A blank or a tab: what separates words on a line.
constexpr bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

} // namespace rq
