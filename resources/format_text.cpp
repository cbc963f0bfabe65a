/*
 * Expands %s, %d and %% in a text, handing out the arguments in order.
 */
#include "resources/format_text.h"

namespace rq {

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(pattern.size() + 32);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            text += c;
            continue;
        }
        const char kind = pattern[i + 1];
        if (kind == '%') {
            text += '%';
            ++i;
        } else if ((kind == 's' || kind == 'd') && next != args.end()) {
            text += *next++;
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace rq
