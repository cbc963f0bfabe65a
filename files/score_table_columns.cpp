/*
 * Maps a score table's header fields to column codes and says which columns stay in displayed
 * rows, going by tCols order and ScoreColumnNames.
 */
#include "files/score_table_columns.h"

#include "engine/utilities.h"

#include <vector>

namespace rq {

bool IsShownColumn(tCols code) {
    return (code >= tcContract && code <= tcNames_EW) || (code >= tcPlayerID_N && code <= tcRank) ||
           code == tcBoards || (code >= trDir && code <= tcPris);
}

tCols ColumnFromName(std::string_view name) {
    static const std::vector<std::string> names(ScoreColumnNames.begin(), ScoreColumnNames.end());
    const std::size_t backslash = name.find('\\');
    const int index = IndexOfText(name.substr(0, backslash), names);
    // A field such as "Rank\x" is looked up as "Rank"; a negative index becomes tcEnd.
    return index < 0 ? tcEnd : static_cast<tCols>(index);
}

} // namespace rq
