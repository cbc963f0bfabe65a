#pragma once
// The deal preview's data: the columns of its two views (all four hands, or
// one seat in detail), the ORDER BY of a header click, and the rows of the
// open project read from table board in pages, so that a project of any size
// opens at once and scrolling a sorted view does not sort all rows per row.

#include "resources/texts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rq {

class SqliteConnection;

enum class TPreviewValue {
    RowNumber,  // the row's position in the current order
    SequenceId, // "ID"
    Holding,    // a holding, shown in the card language
    Integer,
    Real,
    TwoDecimals, // K-R and LTC
    Text,
    SeatField, // the seat's "~" field of pattrump or patno
};

struct TPreviewColumn {
    TPreviewValue Value = TPreviewValue::Text;
    // The column of table board read; empty for the row number.
    std::string Name;
    // The column sorted by; empty when the column does not sort.
    std::string SortName;
    // Title: a fixed text or a text of the table; a holding's title is the
    // seat letter and the suit.
    std::string FixedTitle;
    std::optional<TextId> TitleText;
    int Seat = -1;
    int Suit = -1; // 0 clubs .. 3 spades
};

inline constexpr int PreviewAllColumnCount = 18;
inline constexpr int PreviewSeatColumnCount = 15;
// The All tab's index among the tabs North, East, South, West, All.
inline constexpr int PreviewAllTab = 4;

// Every seat's four holdings, North first, spades first.
std::vector<TPreviewColumn> PreviewAllColumns();
// One seat (0 North .. 3 West): holdings, HCP, TPs, K-R, LTC, ZAR, shapes,
// Trump and Pattern; the last two do not sort.
std::vector<TPreviewColumn> PreviewSeatColumns(int seat);

// The ORDER BY text of a sortable column: by name, or for a holding sorted by
// length, its length first and then its cards.
std::string PreviewOrderBy(const TPreviewColumn& column, bool ascending, bool byLength);
inline const std::string PreviewDefaultOrder = "sequenceid Asc";

// The sorting state of the preview: a flag per column that the next click
// sorts by (and inverts), the ORDER BY in force and the column it sorts.
class TPreviewSort {
public:
    explicit TPreviewSort(bool ascending = true);
    void SetAllAscending(bool ascending);
    bool Ascending(int column) const;
    void SetAscending(int column, bool ascending);

    // A header click: sorts by the column when it sorts (true), in the
    // direction of its flag, which is then inverted; a column that does not
    // sort leaves everything as it was.
    bool HeaderClick(const std::vector<TPreviewColumn>& columns, int column, bool byLength);
    // The sort again with the other suit order, in the same direction.
    bool SortAgain(const std::vector<TPreviewColumn>& columns, bool byLength);

    const std::string& OrderBy() const { return orderBy_; }
    // The column last sorted and its direction as shown.
    int SortColumn = 1;
    bool ShownAscending() const { return shownAscending_; }

private:
    std::vector<bool> ascending_;
    std::string orderBy_ = PreviewDefaultOrder;
    bool shownAscending_ = true;
};

// The project's boards in an order, read a page at a time. Values come as
// the preview shows them, with "." in the decimals.
class TBoardPreview {
public:
    static constexpr int PageSize = 200;

    TBoardPreview(SqliteConnection& connection, std::uint32_t projectId);

    int Count();
    // The columns of the view and the seat whose "~" fields it reads.
    void SetView(std::vector<TPreviewColumn> columns, int seat);
    // An ORDER BY of PreviewOrderBy (never text from elsewhere).
    void SetOrder(const std::string& orderBy);
    // Row r (1 = first) of the current order, one text per view column;
    // empty past the end.
    const std::vector<std::string>& Row(int r);
    // The column's longest stored value.
    std::string LongestValue(const std::string& name);
    // The column's values that may be the widest shown: the distinct ones at
    // most one character shorter than the longest (a holding's ten is shown
    // with two characters), at most MaxWidthCandidates of them.
    std::vector<std::string> WidthCandidates(const std::string& name);
    static constexpr int MaxWidthCandidates = 2000;

private:
    void readPage(int first);

    SqliteConnection& connection_;
    std::uint32_t projectId_;
    std::vector<TPreviewColumn> columns_;
    int seat_ = 0;
    std::string orderBy_ = PreviewDefaultOrder;
    int pageFirst_ = -1; // row number of the page's first row
    std::vector<std::vector<std::string>> page_;
    std::vector<std::string> none_;
};

} // namespace rq
