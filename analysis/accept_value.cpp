/*
 * Finds the ranges of North's and South's measures for a project, builds the "North accepts with"
 * list with its default item, and searches for the best accept threshold. Every SQL value is
 * bound; column names cannot be, so they must first pass a fixed list. readRange reads each range
 * inside a ReadJoiningRun. List items and thresholds are integer tenths so the steps stay exact,
 * and PTS is compared in hundredths against a threshold times 10. SetLowHighPoints widens the PTS
 * range to whole points in tenths.
 */
#include "analysis/accept_value.h"

#include "analysis/decision_choices.h"
#include "engine/utilities.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/committed_work.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace rq {
namespace {

// A range is "even" when it spans a multiple of two points.
constexpr int kTwoPoints = 20;

bool isDecisionColumn(std::string_view column) {
    // The name list is copied once, on the first call.
    static const std::vector<std::string> names(InvFieldNames.begin(), InvFieldNames.end());
    return IndexOfText(column, names) >= 0;
}

// min and max of a column; a bound that is no number stays as given.
void readRange(TProjectBoards& boards, const std::string& sql, double& low, double& high,
               double lowWithout, double highWithout) {
    ReadJoiningRun(boards.Connection(), [&] {
        SqliteStatement select(boards.Connection(), sql);
        select.bindInt(1, boards.GetProjectId());
        // Without a result row, both bounds keep the values the caller passed in.
        if (!select.step()) return;
        // An aggregate over no rows gives NULL, so an empty project takes the fallbacks.
        low = select.columnIsNull(0) ? lowWithout : select.columnDouble(0);
        high = select.columnIsNull(1) ? highWithout : select.columnDouble(1);
    });
}

bool oddRange(int lowTenths, int highTenths) {
    // Worked: 10 to 15 points is 100 to 150 tenths, a span of 50, so the range is odd; 10 to 16
    // spans 60 and is even.
    return std::abs(highTenths - lowTenths) % kTwoPoints != 0;
}

} // namespace

int ToTenths(double value) {
    // The value is rounded rather than truncated, since 0.7 * 10 in binary can fall just under 7.
    return static_cast<int>(std::llround(value * kTenthsPerPoint));
}

TPointRange GetPtRange(TProjectBoards& boards, std::string_view column) {
    // Column names cannot be bound: only the table's own are taken.
    if (!isDecisionColumn(column))
        throw std::invalid_argument("not a biddingdecision column: " + std::string(column));
    TPointRange range;
    const std::string name(column);
    readRange(boards,
              "select min(" + name + "), max(" + name +
                  ") from biddingdecision where projectid = ?1",
              range.Low, range.High, 0, 37);
    return range;
}

std::string SouthMeasureColumn(std::string_view column) {
    static constexpr std::array<std::string_view, 3> measured = {"shcp", "sltc", "szar"};
    // Any other name becomes "stp", so only these four names ever reach the SQL.
    return std::string(
        std::find(measured.begin(), measured.end(), column) != measured.end() ? column : "stp");
}

TPointRange GetPtRangeSouth(TProjectBoards& boards, std::string_view column) {
    const std::string name = SouthMeasureColumn(column);
    TPointRange range;
    readRange(boards, "select min(" + name + "), max(" + name + ") from board where projectid = ?1",
              range.Low, range.High, range.Low, range.High);
    return range;
}

TAcceptList AcceptListItems(double low, double high, bool ltc) {
    const int lowTenths = ToTenths(low), highTenths = ToTenths(high);
    // The default in twentieths, so that a quarter point is kept.
    int twice = lowTenths + highTenths;
    // Worked: 10 to 15 is odd, so twice becomes 150 - 10 + 100 = 240, a default of 12.0; LTC 6 to
    // 9.5 (60 to 95) stays odd with 10 added to high, so twice becomes 95 + 5 + 60 = 160, a
    // default of 8.0.
    if (lowTenths != highTenths && oddRange(lowTenths, highTenths)) {
        if (!ltc)
            twice = highTenths - kTenthsPerPoint + lowTenths;
        else if (oddRange(lowTenths, highTenths + kTenthsPerPoint))
            twice = highTenths + kTenthsPerHalfPoint + lowTenths;
    }
    TAcceptList list;
    if (ltc) {
        // LTC items go down by half points from high and stop at the first item no higher than
        // half a point below low.
        for (int v = highTenths;; v -= kTenthsPerHalfPoint) {
            list.Tenths.push_back(v);
            if (v <= lowTenths - kTenthsPerHalfPoint) break;
        }
    } else {
        // Other tries step by a single tenth from low up to one point above high; each loop pushes
        // at least one item.
        for (int v = lowTenths;; ++v) {
            list.Tenths.push_back(v);
            if (v >= highTenths + kTenthsPerPoint) break;
        }
    }
    // The list runs towards fewer accepts: up for the other tries, down for LTC.
    for (std::size_t i = 0; i < list.Tenths.size(); ++i) {
        const int item = 2 * list.Tenths[i];
        // Doubling the item to compare with `twice` keeps quarter points exact. Worked: with twice
        // 240, item 120 gives 240 and is selected, and 121 gives 242 and ends the search; if the
        // first item is already past the default, Selected stays 0.
        if (ltc ? item < twice : item > twice) break;
        list.Selected = static_cast<int>(i);
    }
    return list;
}

int DefaultAccept(double low, double high, bool ltc) {
    return AcceptListItems(low, high, ltc).SelectedTenths();
}

TAcceptRanges SetLowHighPoints(TProjectBoards& boards, std::string_view southColumn) {
    TAcceptRanges ranges;
    const TPointRange pts = GetPtRange(boards, InvFieldNames[dbPTs]);
    ranges.PTSLow = pts.Low;
    ranges.PTSHigh = pts.High;
    // Worked: PTS from 9.4 to 15.2 gives 90 and 160.
    ranges.LowTenths = static_cast<int>(std::floor(pts.Low)) * kTenthsPerPoint;
    ranges.HighTenths = static_cast<int>(std::ceil(pts.High)) * kTenthsPerPoint;
    const TPointRange south = GetPtRangeSouth(boards, southColumn);
    ranges.SouthLow = south.Low;
    ranges.SouthHigh = south.High;
    return ranges;
}

std::vector<TAcceptRow> LoadAcceptRows(TProjectBoards& boards) {
    std::vector<TAcceptRow> rows;
    ReadJoiningRun(boards.Connection(), [&] {
        SqliteStatement select(boards.Connection(),
                               "select pts, imp, impwa from biddingdecision where projectid = ?1");
        select.bindInt(1, boards.GetProjectId());
        while (select.step())
            rows.push_back({select.columnDouble(0), select.columnInt(1), select.columnInt(2)});
    });
    return rows;
}

int GetBestAccept(const std::vector<TAcceptRow>& rows, int lowTenths, int highTenths, bool ltc,
                  int boardCount) {
    // Without boards there is no average, so 0 is returned.
    if (boardCount <= 0) return 0;
    double best = -99.9;
    int result = 0;
    // Every tenth between the bounds is tried, both ends included.
    const int candidates = std::abs(highTenths - lowTenths) + 1;
    for (int i = 0; i < candidates; ++i) {
        const int threshold = ltc ? highTenths - i : lowTenths + i;
        // In hundredths: the measures have two decimals at most.
        const long long x = threshold * 10LL;
        long long sum = 0;
        for (const TAcceptRow& row : rows) {
            const long long pts = std::llround(row.PTS * 100);
            // LTC accepts at or below the threshold; the other tries accept at or above it.
            const bool accepts = ltc ? pts <= x : pts >= x;
            sum += accepts ? row.IMP : row.IMPWA;
        }
        // The sum is divided by boardCount, not by the number of rows read. Only a strictly higher
        // average replaces best, so the first threshold in search order wins ties; if no average
        // rises above -99.9, the result stays 0.
        const double average = RoundDecimals(static_cast<double>(sum) / boardCount, -3);
        if (average > best) {
            best = average;
            result = threshold;
        }
    }
    return result;
}

std::string SetupAcceptLabel(int gameTryType, int mode) {
    // Values that none of the cases name get the HCP label.
    switch (ValidGameTryType(gameTryType)) {
    case gtStrength:
        return Tx(TextId::sb_totpts);
    case gtLongSuit:
    case gtShortSuit:
        // Mode 2 gives the long- and short-suit tries the total-points label instead of the
        // adjusted one.
        return Tx(mode == 2 ? TextId::sb_totpts : TextId::sb_adjtotpts);
    case gtCoverCards:
        return Tx(TextId::sb_zar);
    case gtLTC:
        return Tx(TextId::sb_ltc);
    default:
        return Tx(TextId::sb_hcp);
    }
}

} // namespace rq
