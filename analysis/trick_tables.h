#pragma once
// The Made exactly and Made at least tabs: how often a declarer takes
// exactly, or at least, n tricks in each strain over the double-dummy tables
// of the project's boards.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class TProjectBoards;

// The trick table texts of the project's boards that have one. Joins a run's
// transaction; outside one it commits its read.
std::vector<std::string> LoadTrickTables(TProjectBoards& boards);

// The declarer choices of the two tabs, in item order.
enum TDeclarerGroup : int { dgNorth, dgEast, dgSouth, dgWest, dgNorthSouth, dgEastWest };

// TricksTable: boards by declarer (North..West), strain (clubs..no trump)
// and exact tricks.
class TTricksTable {
public:
    // FillTricksMade: counts the tables; not built when there are none.
    void Fill(const std::vector<std::string>& tables);
    bool Built() const { return built_; }
    void MarkNotBuilt() { built_ = false; }
    int Count(int declarer, int strain, int tricks) const;

    // The cell of `strain` and `tricks` for a declarer choice (another index
    // counts as East/West): the percentage of `boardCount` boards as
    // "%6.2f%%", a pair as "declarer /partner" unless both are equal, " "
    // when nothing counts (or a single seat has none).
    std::string CellText(bool exact, int group, int strain, int tricks, int boardCount,
                         std::string_view decimalPoint = ".") const;

private:
    int sum(bool exact, int declarer, int strain, int tricks) const;

    std::array<std::array<std::array<int, 14>, 5>, 4> counts_{};
    bool built_ = false;
};

} // namespace rq
