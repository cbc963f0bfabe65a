/*
 * Turns text holding suit marks such as "!S" into positioned runs of plain text and strain
 * symbols, and separately strips such marks to letters. LayoutMarkupText folds "!NT" to "!N" and
 * splits the text at CRLF. It lays each line out with layoutLine, which scans for '!' marks,
 * measures each piece through the measurer and advances x. The widest line gives the layout width.
 */
#include "engine/suit_markup.h"

#include "engine/suit_colors.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cctype>

namespace rq {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

bool isStrainLetter(char c) {
    // Letters outside CDHSN map to 5 and are not taken as strains.
    return StrainFromLetter(c) < StrainCount;
}

MarkupColor symbolColor(const MarkupStyle& style) {
    // Text already in an inactive grey keeps its font colour for symbols; otherwise active text
    // takes the strain colours.
    if (IsInactiveGrey(style.fontColor)) return MarkupColor::Font;
    return style.active ? MarkupColor::Strain : MarkupColor::Inactive;
}

// One line without line breaks; returns its width.
int layoutLine(std::string_view text, int x0, int y, int line, const MarkupStyle& style,
               const MarkupMeasurer& measurer, std::vector<MarkupRun>& runs) {
    // In a list of several marked items a plain piece that starts with a blank
    // moves one pixel left, taking back the pixel a symbol adds after itself.
    const bool tighten = std::ranges::count(text, '!') >= 2;
    int x = x0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto mark = rest.find('!');
        std::size_t plainLength = 0;
        // A lone "!" or text without marks is all plain. Text before a mark is plain. A '!'
        // followed by a non-strain letter is one plain character. Only '!' plus a strain letter
        // leaves plainLength at 0 and makes a symbol.
        if (mark == std::string_view::npos || rest == "!")
            plainLength = rest.size();
        else if (mark > 0)
            plainLength = mark;
        else if (!isStrainLetter(rest[1]))
            plainLength = 1;

        if (plainLength == 0) {
            const int strain = StrainFromLetter(rest[1]);
            const bool noTrump = strain == NT;
            // The no-trump symbol starts one pixel further right, and every symbol leaves one
            // pixel after itself.
            if (noTrump) ++x;
            MarkupRun run{StrainSymbol(strain, style.language),
                          x,
                          y,
                          line,
                          symbolColor(style),
                          strain,
                          noTrump};
            x += measurer.TextWidth(run.text, noTrump) + 1;
            runs.push_back(std::move(run));
            // A mark always takes two characters, because "!NT" was folded to "!N" beforehand.
            rest.remove_prefix(2);
            continue;
        }
        const std::string_view plain = rest.substr(0, plainLength);
        runs.push_back(MarkupRun{std::string(plain), x, y, line, MarkupColor::Font, -1, false});
        x += measurer.TextWidth(plain, false);
        if (tighten && plain.front() == ' ') --x;
        rest.remove_prefix(plainLength);
    }
    return x - x0;
}

} // namespace

std::string StrainSymbol(int strain, TLang lang) {
    if (strain < 0 || strain >= StrainCount) return {};
    if (strain == NT) return NoTrumpTextTable[static_cast<std::size_t>(ValidLanguage(lang))];
    return SuitSymbolTable[static_cast<std::size_t>(strain)];
}

int StrainFromLetter(char c) {
    static constexpr std::string_view kLetters = "CDHSN";
    // Case is ignored, so 'c' through 'n' map like their capitals.
    const auto at = kLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return at == std::string_view::npos ? 5 : static_cast<int>(at);
}

std::string StripSuitMarkup(std::string_view text) {
    std::string plain(text);
    // "!nt" and "!NT" come before "!n" and "!N"; the other order would turn "!nt" into "NTt".
    for (const auto& [mark, letters] : {std::pair{"!c", "C"},
                                        {"!C", "C"},
                                        {"!d", "D"},
                                        {"!D", "D"},
                                        {"!h", "H"},
                                        {"!H", "H"},
                                        {"!s", "S"},
                                        {"!S", "S"},
                                        {"!nt", "NT"},
                                        {"!NT", "NT"},
                                        {"!n", "NT"},
                                        {"!N", "NT"}})
        plain = ReplaceAll(plain, mark, letters);
    return plain;
}

MarkupLayout LayoutMarkupText(std::string_view text, const MarkupOrigin& origin,
                              const MarkupStyle& style, const MarkupMeasurer& measurer) {
    MarkupLayout layout;
    if (text.empty()) return layout;
    // Folding lets layoutLine treat every mark as exactly two characters.
    const std::string folded = ReplaceAll(text, "!NT", "!N");
    // Negative sums of origin and offset are clamped to 0, for x here and for y at each line.
    const int x = std::max(0, origin.left + origin.dx);

    if (folded.find(kLineBreak) == std::string::npos) {
        layout.width = layoutLine(folded, x, std::max(0, origin.top + origin.dy), 0, style,
                                  measurer, layout.runs);
        return layout;
    }
    // Each line one pixel below the previous one's height.
    std::string_view rest = folded;
    // dy starts at 1 and grows by each line's height plus one, so lines of height 13 sit at top+1,
    // top+15 and top+29.
    int dy = 1;
    for (int line = 0;; ++line) {
        const auto end = rest.find(kLineBreak);
        const std::string_view part = rest.substr(0, end);
        const int width =
            layoutLine(part, x, std::max(0, origin.top + dy), line, style, measurer, layout.runs);
        layout.width = std::max(layout.width, width);
        if (end == std::string_view::npos) break;
        dy += measurer.TextHeight(part) + 1;
        rest.remove_prefix(end + kLineBreak.size());
    }
    return layout;
}

} // namespace rq
