/*
 * Reads the trick table texts of the project's boards and counts, for each seat, strain and trick
 * number, the tables giving that result. The counts become percentage cells: Fill builds counts_,
 * sum adds them exactly or from n tricks up, and CellText picks the seats from the declarer
 * choice.
 */
#include "analysis/trick_tables.h"

#include "analysis/statistic_text.h"
#include "engine/vocabulary.h"
#include "storage/committed_work.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"

namespace rq {

std::vector<std::string> LoadTrickTables(TProjectBoards& boards) {
    std::vector<std::string> tables;
    ReadJoiningRun(boards.Connection(), [&] {
        SqliteStatement select(boards.Connection(), "select optimumresulttable from board where "
                                                    "projectid = ?1 and optimumresulttable <> ''");
        select.bindInt(1, boards.GetProjectId());
        while (select.step())
            tables.push_back(select.columnText(0));
    });
    return tables;
}

void TTricksTable::Fill(const std::vector<std::string>& tables) {
    // Counts restart from zero on each fill; an empty list leaves the table not built.
    counts_ = {};
    built_ = !tables.empty();
    for (const std::string& table : tables)
        for (int seat = North; seat <= West; ++seat)
            for (int strain = club; strain <= NT; ++strain)
                if (const int tricks = TricksFromDDTable(table, seat, strain); tricks >= 0)
                    ++counts_[seat][strain][tricks];
}

int TTricksTable::Count(int declarer, int strain, int tricks) const {
    return counts_[static_cast<std::size_t>(declarer)][static_cast<std::size_t>(strain)]
                  [static_cast<std::size_t>(tricks)];
}

int TTricksTable::sum(bool exact, int declarer, int strain, int tricks) const {
    if (exact) return Count(declarer, strain, tricks);
    int total = 0;
    // For Made at least, tricks 9 adds the counts of 9 through 13.
    for (int t = tricks; t <= 13; ++t)
        total += Count(declarer, strain, t);
    return total;
}

std::string TTricksTable::CellText(bool exact, int group, int strain, int tricks, int boardCount,
                                   std::string_view decimalPoint) const {
    const bool single = group >= dgNorth && group <= dgWest;
    // Any group other than the four seats uses North/South through North, or East; the partner
    // then comes from PartnerOf.
    const int declarer = single ? group : (group == dgNorthSouth ? North : East);
    const int partner = PartnerOf(declarer);
    const int sumD = sum(exact, declarer, strain, tricks);
    const int sumP = sum(exact, partner, strain, tricks);
    if (boardCount <= 0 || sumD + sumP == 0 || (single && sumD == 0)) return " ";
    // Percentages in single precision, as the tabs have always shown them.
    auto percent = [&](int count) {
        // For example, 5 of 16 boards gives 500/16 = 31.25, shown as " 31.25%".
        const float value = static_cast<float>(count * 100) / static_cast<float>(boardCount);
        return FixedText(value, 2, 6, decimalPoint) + "%";
    };
    if (single || sumD == sumP) return percent(sumD);
    // For example, 5 and 3 of 16 boards give " 31.25% / 18.75%".
    return percent(sumD) + " /" + percent(sumP);
}

} // namespace rq
