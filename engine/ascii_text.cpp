/*
 * Case changes and blank trimming that act on single bytes. Only A–Z and a–z change case. Every
 * byte up to and including the space counts as blank, so non-ASCII bytes pass through unchanged.
 */
#include "engine/ascii_text.h"

#include <algorithm>

namespace rq {
namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isTrimmedChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned cast keeps bytes of 128 and above, such as those in UTF-8 sequences, from
    // counting as blank as a negative char would.
    return u <= ' ';
}

} // namespace

std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    // The sizes are compared first. After that the bytes are compared one by one with ASCII
    // folding, so non-ASCII letters must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool ContainsText(std::string_view text, std::string_view part) {
    // Both texts are lowered before the search; an empty part is found at position 0.
    return AsciiLower(text).find(AsciiLower(part)) != std::string::npos;
}

std::string Trim(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isTrimmedChar);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isTrimmedChar).base();
    // For example, " ab\t" gives "ab". An all-blank text moves first to the end and last to the
    // start, so first < last fails and the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

std::string TrimEnd(std::string_view text) {
    // base() of the reverse iterator ends the copy just after the last non-blank byte; an
    // all-blank text gives an empty result.
    return std::string(text.begin(),
                       std::find_if_not(text.rbegin(), text.rend(), isTrimmedChar).base());
}

bool IsBlank(std::string_view text) {
    // all_of is true for an empty text, so "" counts as blank.
    return std::all_of(text.begin(), text.end(), isTrimmedChar);
}

} // namespace rq
