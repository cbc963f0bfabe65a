/*
 * Provides two ways to break a caption into lines. WrapCaption counts characters against a column
 * limit, while WrapCaptionToWidth asks a callback whether a line fits. CaptionLines splits either
 * result at kCaptionLineBreak.
 */
#include "controls/caption_wrap.h"

namespace rq {

// Each pass of the outer loop takes one line. Example with limit 3: in "ab, cd" the ',' at column
// 3 is a break, so the first line is "ab," and a line break follows. " cd" then ends the text,
// giving "ab,\x16 cd".
std::string WrapCaption(std::string_view caption, int columnLimit, bool commaOnly) {
    auto isBreak = [commaOnly](char c) { return c == ',' || (!commaOnly && c == ' '); };
    std::string result;
    std::string_view rest = caption;
    while (!rest.empty()) {
        std::size_t p = 0; // characters taken into this line
        char quote = 0;
        bool hardBreak = false;
        bool breakFound = false;
        // A hard break that is met is counted into p, so it stays in its line and no second break
        // is added. Inside quotes nothing ends the line, so an unclosed quote runs to the end of
        // the caption.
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
            // At or beyond the limit, a character that is not a break clears breakFound again, so
            // only a break character can end the line.
            if (!hardBreak && static_cast<int>(p) + 1 >= columnLimit) breakFound = isBreak(c);
            ++p;
        }
        result.append(rest.substr(0, p));
        rest.remove_prefix(p);
        if (!rest.empty() && !hardBreak) result += kCaptionLineBreak;
    }
    return result;
}

// The quote state is kept across pieces, so a quote can span several pieces, and a line break
// inside quotes counts as an ordinary character. An empty caption gives an empty result.
std::string WrapCaptionToWidth(std::string_view caption,
                               const std::function<bool(const std::string& line)>& fits,
                               bool commaOnly) {
    auto isBreak = [commaOnly](char c) { return c == ',' || (!commaOnly && c == ' '); };
    auto shown = [](std::string line) {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        return line;
    };
    std::string result;
    std::string line;
    char quote = 0;
    std::size_t p = 0;
    while (p < caption.size()) {
        // The next piece: up to and including a break character.
        std::string piece;
        bool hardBreak = false;
        while (p < caption.size()) {
            const char c = caption[p++];
            if (quote == 0 && c == kCaptionLineBreak) {
                hardBreak = true;
                break;
            }
            piece += c;
            if (c == quote)
                quote = 0;
            else if (quote == 0 && (c == '"' || c == '\''))
                quote = c;
            else if (quote == 0 && isBreak(c))
                break;
        }
        // The first piece of a line is always taken, even if it does not fit, so a long piece
        // stands alone rather than looping.
        if (!line.empty() && !fits(shown(line + piece))) {
            result += line;
            result += kCaptionLineBreak;
            line.clear();
        }
        line += piece;
        // A hard break is not put into the piece. It is written once here, after the line it ends.
        if (hardBreak) {
            result += line;
            result += kCaptionLineBreak;
            line.clear();
        }
    }
    result += line;
    return result;
}

// A trailing line break adds no empty last line: "a\x16" gives ["a"], while "a\x16\x16b" gives
// ["a", "", "b"].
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
