#include "controls/caption_wrap.h"

namespace rq {

std::string WrapCaption(std::string_view caption, int columnLimit, bool commaOnly) {
    auto isBreak = [commaOnly](char c) { return c == ',' || (!commaOnly && c == ' '); };
    std::string result;
    std::string_view rest = caption;
    while (!rest.empty()) {
        std::size_t p = 0; // characters taken into this line
        char quote = 0;
        bool hardBreak = false;
        bool breakFound = false;
        while (p < rest.size() && (static_cast<int>(p) + 1 <= columnLimit || !breakFound) &&
               (quote != 0 || !hardBreak)) {
            char c = rest[p];
            if (c == quote)
                quote = 0;
            else if (quote == 0 && (c == '"' || c == '\''))
                quote = c;
            if (quote != 0) {
                ++p;
                continue;
            }
            hardBreak = c == kCaptionLineBreak;
            if (!hardBreak && static_cast<int>(p) + 1 >= columnLimit) breakFound = isBreak(c);
            ++p;
        }
        result.append(rest.substr(0, p));
        rest.remove_prefix(p);
        if (!rest.empty() && !hardBreak) result += kCaptionLineBreak;
    }
    return result;
}

std::vector<std::string> CaptionLines(std::string_view caption) {
    std::vector<std::string> lines;
    while (true) {
        auto pos = caption.find(kCaptionLineBreak);
        lines.emplace_back(caption.substr(0, pos));
        if (pos == std::string_view::npos) break;
        caption.remove_prefix(pos + 1);
        if (caption.empty()) break;
    }
    return lines;
}

} // namespace rq
