/*
 * Turns typed filter text into a LIKE contains-pattern: "A_b%" becomes "%a\_b\%%".
 */
#include "storage/like_pattern.h"

#include "engine/ascii_text.h"

namespace rq {

std::string ContainsLikePattern(std::string_view filter) {
    std::string pattern = "%";
    for (char c : AsciiLower(filter)) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

} // namespace rq
