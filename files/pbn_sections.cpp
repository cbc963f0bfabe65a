/*
 * Standalone helpers that share no state: the section kind of a tag name, the one-character trick
 * counts of a double-dummy table, and a stored call cut before its annotations.
 */
#include "files/pbn_sections.h"

#include "engine/utilities.h"

#include <vector>

namespace rq {

int PbnSectionKind(std::string_view tagName) {
    static const std::vector<std::string> sections = {
        "Auction",       "Play",       "OptimumPlayTable", "OptimumResultTable",
        "PlayTimeTable", "ScoreTable", "TotalScoreTable"};
    const int index = IndexOfText(tagName, sections);
    // Kinds follow the list's order from 3: "play" is index 1 and gives 4.
    if (index >= 0) return 3 + index;
    // The first "Table" in the name, when it ends the name and is not all of it.
    const std::size_t first = tagName.find("Table");
    // "ScoreSheetTable" gives 10; "Table" alone and "TableX" give 0.
    if (first != std::string_view::npos && first >= 1 && first + 5 == tagName.size()) return 10;
    return 0;
}

char TrickChar(int tricks) {
    if (tricks < 0) return '0';
    if (tricks <= 9) return static_cast<char>('0' + tricks);
    if (tricks <= 12) return static_cast<char>('A' + tricks - 10);
    return 'D';
}

std::string TricksTableText(const TDDTricks& tricks) {
    std::string text;
    text.reserve(20);
    for (const auto& seat : tricks)
        for (int count : seat)
            text += TrickChar(count);
    return text;
}

std::string CallWithoutNotes(std::string_view entry) {
    // With no mark found, npos keeps the whole entry; "X$1" stops at "$" and gives "X".
    const std::size_t end = entry.find_first_of("$=!?* ");
    return std::string(entry.substr(0, end));
}

} // namespace rq
