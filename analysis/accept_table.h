#pragma once
// The Accept tab: for each accept threshold North might use (rows) and each
// value of South's measure (columns), what accepting (contract B) or
// declining (contract W) gives against contract A over the project's boards.
// The LTC try counts halves of South's losers and shows them high to low.
//
// Grid columns: 0 the threshold, 1 the boards on which North accepts, 2 to
// n - 1 South's values, n the totals. Counters are sized by the rows and
// columns the data need.

#include "analysis/accept_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace rq {

class TProjectBoards;

// One board as the Accept tab reads it.
struct TAcceptSource {
    double PTS = 0;
    double South = 0; // South's measure
    int ScoreA = 0, ScoreW = 0, ScoreB = 0;
};
std::vector<TAcceptSource> LoadAcceptSources(TProjectBoards& boards, std::string_view southColumn);

// The table-data choice, in item order.
enum TAcceptData : int { adAverageIMPs, adAverageScore, adPctMade, adTotalDeals };

class TAcceptTable {
public:
    // `ranges` from SetLowHighPoints; `bestTenths` from GetBestAccept.
    // Without boards the table has no threshold rows.
    TAcceptTable(const TAcceptRanges& ranges, bool ltc, bool haveBoards, int bestTenths);

    int ColumnCount() const { return lastColumn_ + 1; }
    int TotalsColumn() const { return lastColumn_; }
    // Column titles; column 0 takes `gameTry`, the game try's name.
    std::string ColumnTitle(int column, const std::string& gameTry,
                            std::string_view decimalPoint = ".") const;

    // Rows with the title row: 7 without boards.
    int RowCount() const;
    // The threshold of a row (from 1) in tenths.
    int RowTenths(int row) const { return rows_.at(static_cast<std::size_t>(row - 1)); }
    // The row of the best accept value, searched from row 2 on; -1 for none.
    int HighlightRow() const { return highlightRow_; }
    // "12.0 +" or, for LTC, "7.5 or <".
    std::string RowTitle(int row, std::string_view decimalPoint = ".") const;

    void AddBoard(const TAcceptSource& board);
    // The cell of a row (from 1) and grid column (from 1).
    std::string CellText(int row, int column, int dataType,
                         std::string_view decimalPoint = ".") const;

    double SouthLow() const { return southLow_; }
    double SouthHigh() const { return southHigh_; }

private:
    struct Cell {
        int Boards = 0, Accepts = 0, Plus = 0;
        long long Imps = 0, Score = 0;
    };
    int southColumn(double south) const;
    // The counter column shown in a grid column.
    int counterColumn(int gridColumn) const;
    Cell& cell(int column, int row);
    const Cell& cell(int column, int row) const;

    bool ltc_;
    double southLow_, southHigh_;
    int lastColumn_ = 3;
    std::vector<int> rows_;
    int highlightRow_ = -1;
    bool haveBoards_;
    std::vector<int> rowAccepts_;
    std::vector<Cell> cells_; // by row, then column
};

} // namespace rq
