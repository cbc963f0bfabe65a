/*
 * Builds the Accept tab's grid of counters: rows are North's accept thresholds in tenths, and
 * columns are bands of South's measure plus a totals column. LoadAcceptSources reads each
 * decision's PTS, South value and three scores. The constructor sizes rows and columns from
 * TAcceptRanges and the best accept value. AddBoard puts each board into a South column and, for
 * every row, decides accept or decline, adding to that column and the totals. CellText turns the
 * sums into the chosen figure; for LTC the counters rise with South's value while the grid shows
 * it high to low, and counterColumn maps one to the other.
 */
#include "analysis/accept_table.h"

#include "analysis/statistic_text.h"
#include "engine/numbers.h"
#include "engine/scoring.h"
#include "engine/utilities.h"
#include "resources/texts.h"
#include "storage/committed_work.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"

#include <algorithm>
#include <cmath>

namespace rq {
namespace {

constexpr int kRowsWithoutBoards = 7;
constexpr int kFirstSouthColumn = 2;

// Swaps only the first '.' for the given decimal point; text without one comes back unchanged.
std::string withPoint(std::string text, std::string_view decimalPoint) {
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalPoint);
    return text;
}

} // namespace

std::vector<TAcceptSource> LoadAcceptSources(TProjectBoards& boards, std::string_view southColumn) {
    // The column name is spliced into the SQL, so it goes through SouthMeasureColumn, which yields
    // only one of a fixed set of board columns.
    const std::string south = SouthMeasureColumn(southColumn);
    std::vector<TAcceptSource> rows;
    ReadJoiningRun(boards.Connection(), [&] {
        SqliteStatement select(boards.Connection(),
                               "select pts, " + south +
                                   ", scorea, scorew, scoreb from biddingdecision join board on "
                                   "(board.boardplayedid = biddingdecision.boardplayedid) where "
                                   "biddingdecision.projectid = ?1 order by "
                                   "biddingdecision.sequenceid");
        select.bindInt(1, boards.GetProjectId());
        while (select.step())
            rows.push_back({select.columnDouble(0), select.columnDouble(1), select.columnInt(2),
                            select.columnInt(3), select.columnInt(4)});
    });
    return rows;
}

TAcceptTable::TAcceptTable(const TAcceptRanges& ranges, bool ltc, bool haveBoards, int bestTenths)
    : ltc_(ltc), southLow_(ranges.SouthLow), southHigh_(ranges.SouthHigh), haveBoards_(haveBoards) {
    // No South value above 0: the columns of an ordinary hand.
    if (southHigh_ < 1) {
        // The fallback 8 to 10 gives three South columns.
        southLow_ = 8;
        southHigh_ = 10;
    }
    // Worked: non-LTC 8 to 10 gives 10 - 8 + 3 = 5, so columns 2, 3 and 4 hold 8, 9 and 10 and
    // column 5 is totals; LTC 6 to 9.5 gives 7 + 3 = 10, so columns 2 to 9 hold the eight half
    // steps.
    lastColumn_ = ltc ? static_cast<int>(std::trunc((southHigh_ - southLow_) * 2)) + 3
                      : static_cast<int>(std::trunc(southHigh_) - std::trunc(southLow_)) + 3;
    if (haveBoards) {
        const int low = ranges.LowTenths, high = ranges.HighTenths;
        // LTC rows step by half points, so a best value needs its own row only when it is not a
        // multiple of 5 tenths.
        const bool between =
            ltc ? (2 * bestTenths) % kTenthsPerPoint != 0 : bestTenths % kTenthsPerPoint != 0;
        // The best value between two steps gets a row of its own after the
        // step below it (LTC: above it).
        bool inserted = false;
        // Worked: non-LTC rows 100 to 150 with best 125 push 100, 110, 120, then 125 right after
        // 120, then 130 onward; `inserted` keeps it to one extra row.
        auto add = [&](int v, bool bestFollows) {
            rows_.push_back(v);
            if (between && !inserted && bestFollows) {
                rows_.push_back(bestTenths);
                inserted = true;
            }
        };
        if (ltc) {
            // LTC rows run from high down to half a point below low, one row per half point.
            for (int v = high; v >= low - kTenthsPerHalfPoint; v -= kTenthsPerHalfPoint)
                add(v, v - bestTenths < kTenthsPerHalfPoint);
        } else {
            for (int v = low; v <= high; v += kTenthsPerPoint)
                add(v, bestTenths - v < kTenthsPerPoint);
        }
        // Rows are searched from the second on: the first row's value is
        // never highlighted.
        for (std::size_t r = 1; r < rows_.size(); ++r)
            if (rows_[r] == bestTenths) {
                // Rows are numbered from 1, so index r is row r + 1.
                highlightRow_ = static_cast<int>(r) + 1;
                break;
            }
    }
    // Both counters leave index 0 unused so that rows index them directly from 1; cells_ holds
    // ColumnCount counters per row.
    rowAccepts_.assign(rows_.size() + 1, 0);
    cells_.assign((rows_.size() + 1) * static_cast<std::size_t>(ColumnCount()), Cell{});
}

int TAcceptTable::RowCount() const {
    // Without boards rows_ stays empty, and a fixed seven rows are reported instead.
    return haveBoards_ ? static_cast<int>(rows_.size()) + 1 : kRowsWithoutBoards;
}

std::string TAcceptTable::ColumnTitle(int column, const std::string& gameTry,
                                      std::string_view decimalPoint) const {
    if (column == 0) return gameTry;
    if (column == 1) return "# " + Tx(TextId::sb_boards);
    if (column == lastColumn_) return Tx(TextId::sb_totals);
    if (ltc_) {
        // High to low: column c shows South's value of index n + 1 - c.
        const int j = lastColumn_ + 1 - column;
        // Worked: with southLow_ 6 and lastColumn_ 10, column 2 gives j 9 and the title 9.5, and
        // column 9 gives j 2 and the title 6.
        return withPoint(RealToText(southLow_ + (j - kFirstSouthColumn) * 0.5), decimalPoint);
    }
    // Non-LTC columns step by whole points from the truncated low.
    return std::to_string(static_cast<long long>(std::trunc(southLow_)) + column -
                          kFirstSouthColumn);
}

std::string TAcceptTable::RowTitle(int row, std::string_view decimalPoint) const {
    const std::string value = FixedText(FromTenths(RowTenths(row)), 1, 0, decimalPoint);
    return value + " " + Tx(ltc_ ? TextId::sb_orless : TextId::sb_andup);
}

int TAcceptTable::southColumn(double south) const {
    const int c =
        ltc_ ? static_cast<int>(std::trunc((south - southLow_) * 2)) + kFirstSouthColumn
             : static_cast<int>(std::trunc(south) - std::trunc(southLow_)) + kFirstSouthColumn;
    // Below the range: the heading column; above it cannot be, but never
    // past the last South column.
    if (c < 1) return 0;
    // A c below 1 goes to column 0; the cap keeps every value off the totals column.
    return std::min(c, lastColumn_ - 1);
}

TAcceptTable::Cell& TAcceptTable::cell(int column, int row) {
    return cells_.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(ColumnCount()) +
                     static_cast<std::size_t>(column));
}

const TAcceptTable::Cell& TAcceptTable::cell(int column, int row) const {
    return cells_.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(ColumnCount()) +
                     static_cast<std::size_t>(column));
}

void TAcceptTable::AddBoard(const TAcceptSource& board) {
    const int c = southColumn(board.South);
    // PTS and thresholds are compared as integer hundredths: PTS 12.5 becomes 1250 and row 120
    // tenths gives 1200, so a non-LTC North accepts.
    const long long pts = std::llround(board.PTS * 100);
    for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
        const long long threshold = RowTenths(row) * 10LL;
        const bool accepts = ltc_ ? threshold >= pts : pts >= threshold;
        // Accepting yields contract B's score and declining yields W's; IMPs are measured against
        // A's score.
        const int score = accepts ? board.ScoreB : board.ScoreW;
        const int imps = ScoreToIMP(score - board.ScoreA);
        // Each board counts both in its South column and in the totals column; southColumn's cap
        // means c is never lastColumn_.
        for (int column : {c, lastColumn_}) {
            Cell& counts = cell(column, row);
            ++counts.Boards;
            counts.Imps += imps;
            counts.Score += score;
            // Plus counts the boards whose score is at least 1.
            if (score >= 1) ++counts.Plus;
            // Accepts are counted only in the South column; the totals figure comes from
            // rowAccepts_ instead.
            if (accepts && column == c) ++counts.Accepts;
        }
        if (accepts) ++rowAccepts_[static_cast<std::size_t>(row)];
    }
}

int TAcceptTable::counterColumn(int gridColumn) const {
    if (!ltc_ || gridColumn == lastColumn_ || gridColumn < kFirstSouthColumn) return gridColumn;
    // Worked: with ColumnCount 11, grid column 2 reads counter 9, the highest half step, matching
    // ColumnTitle.
    return ColumnCount() - gridColumn;
}

std::string TAcceptTable::CellText(int row, int column, int dataType,
                                   std::string_view decimalPoint) const {
    // Grid column 1 shows the row's accepts over all boards rather than a Cell.
    if (column == 1) return std::to_string(rowAccepts_.at(static_cast<std::size_t>(row)));
    const int counter = counterColumn(column);
    const Cell& counts = cell(counter, row);
    // An empty cell shows zero for every data type, so the averages never divide by zero.
    if (counts.Boards < 1) return FixedText(0, 1, 0, decimalPoint);
    const double boards = counts.Boards;
    switch (dataType) {
    case adAverageScore:
        return FixedText(counts.Score / boards, 0, 0, decimalPoint);
    case adPctMade:
        return FixedText(counts.Plus * 100 / boards, 2, 0, decimalPoint) + "%";
    case adTotalDeals:
        // The totals column never counts Accepts, so it shows the row's total from rowAccepts_.
        return std::to_string(counter == lastColumn_ ? rowAccepts_.at(static_cast<std::size_t>(row))
                                                     : counts.Accepts);
    default:
        // Average IMPs is also what any data type not listed shows.
        return FixedText(counts.Imps / boards, 2, 0, decimalPoint);
    }
}

} // namespace rq
