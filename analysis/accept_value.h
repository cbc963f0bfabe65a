#pragma once
// The accept value of the Bidding Decisions mode: the range of North's
// measure over the project's decision rows, the default and the items of the
// list "North accepts with", and the best accept value (the threshold whose
// accepting and declining give the most IMPs against contract A).
//
// Values are handled as integer tenths of a point, so that the steps of the
// list and the searched thresholds never gather binary error; SQL gets every
// value bound.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class TProjectBoards;

struct TPointRange {
    double Low = 0;
    double High = 20;
};

// The values are kept in tenths of a point.
inline constexpr int kTenthsPerPoint = 10;
inline constexpr int kTenthsPerHalfPoint = 5;

// A real in tenths, rounded; and back.
int ToTenths(double value);
inline double FromTenths(int tenths) {
    return tenths / 10.0;
}

// The range of a biddingdecision column over the project's rows: 0 to 20
// without rows, a value that is no number as 0 (low) or 37 (high).
TPointRange GetPtRange(TProjectBoards& boards, std::string_view column);
// South's measure column of table board: "shcp", "sltc" or "szar" as named,
// any other name reads "stp".
std::string SouthMeasureColumn(std::string_view column);
// The range of South's board column (SouthMeasureColumn): 0 to 20 without
// values.
TPointRange GetPtRangeSouth(TProjectBoards& boards, std::string_view column);

// The items of the list "North accepts with" and the one chosen by default:
// the other tries run from low up to high + 1 in tenths; LTC from high down
// to low - 0.5 in halves. The default is the middle of the range, half a
// point below it when the range is odd (10 to 15 gives 12, 10 to 16 gives
// 13; LTC 6 to 9.5 gives 8); a default between two items takes the last item
// before it in the list's order, the first item when none comes before it.
struct TAcceptList {
    std::vector<int> Tenths;
    int Selected = 0; // index
    int SelectedTenths() const { return Tenths[static_cast<std::size_t>(Selected)]; }
};
TAcceptList AcceptListItems(double low, double high, bool ltc);
// SelectedAccept of a measure range, in tenths: the list's default item, so
// that the value the rows use is the one the list shows.
int DefaultAccept(double low, double high, bool ltc);

// The PTS range of the rows as whole points in tenths: LowTenths is the floor
// of the lowest, HighTenths the ceiling of the highest.
struct TAcceptRanges {
    double PTSLow = 0, PTSHigh = 20;
    int LowTenths = 0, HighTenths = 200;
    double SouthLow = 0, SouthHigh = 20;
};
// SetLowHighPoints: the PTS range and the range of South's measure column.
TAcceptRanges SetLowHighPoints(TProjectBoards& boards, std::string_view southColumn);

// One row's measure and IMPs, as the best-accept search reads them.
struct TAcceptRow {
    double PTS = 0;
    int IMP = 0;   // B against A
    int IMPWA = 0; // W against A
};
std::vector<TAcceptRow> LoadAcceptRows(TProjectBoards& boards);
// GetBestAccept: the threshold in tenths, from LowTenths up (LTC: from
// HighTenths down), whose average of accepting (B) and declining (W) against A
// over `boardCount` boards is highest, the first of equals; 0 without boards.
int GetBestAccept(const std::vector<TAcceptRow>& rows, int lowTenths, int highTenths, bool ltc,
                  int boardCount);

// The measure's name (MeasureLabel) of a game try: mode 2 names the long- and
// short-suit tries "Total Points" rather than "TP".
std::string SetupAcceptLabel(int gameTryType, int mode);

} // namespace rq
