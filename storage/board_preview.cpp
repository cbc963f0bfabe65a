#include "storage/board_preview.h"

#include "engine/numbers.h"
#include "storage/board_data.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <array>
#include <charconv>

namespace rq {
namespace {

constexpr std::array<char, 4> kPreviewSeatLetters = {'n', 'e', 's', 'w'};
constexpr std::array<char, 4> kSuitLetters = {'c', 'd', 'h', 's'}; // by suit index

TPreviewColumn fixed(TPreviewValue value, std::string name, std::string title) {
    TPreviewColumn column;
    column.Value = value;
    column.SortName = name;
    column.Name = std::move(name);
    column.FixedTitle = std::move(title);
    return column;
}

TPreviewColumn measure(TPreviewValue value, std::string name, TextId title) {
    TPreviewColumn column = fixed(value, std::move(name), "");
    column.TitleText = title;
    return column;
}

TPreviewColumn holding(int seat, int suit) {
    const std::string name{kPreviewSeatLetters[static_cast<std::size_t>(seat)],
                           kSuitLetters[static_cast<std::size_t>(suit)]};
    TPreviewColumn column = fixed(TPreviewValue::Holding, name, "");
    column.SortName = name + "s";
    column.Seat = seat;
    column.Suit = suit;
    return column;
}

std::string twoDecimals(double value) {
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
    return std::string(text.data(), end.ptr);
}

} // namespace

std::vector<TPreviewColumn> PreviewAllColumns() {
    std::vector<TPreviewColumn> columns = {fixed(TPreviewValue::RowNumber, "", "Seq."),
                                           fixed(TPreviewValue::SequenceId, "sequenceid", "ID")};
    columns.front().SortName.clear();
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 3; suit >= 0; --suit)
            columns.push_back(holding(seat, suit));
    return columns;
}

std::vector<TPreviewColumn> PreviewSeatColumns(int seat) {
    const std::string s(1, kPreviewSeatLetters[static_cast<std::size_t>(seat & 3)]);
    std::vector<TPreviewColumn> columns = {fixed(TPreviewValue::RowNumber, "", "#"),
                                           fixed(TPreviewValue::SequenceId, "sequenceid", "ID")};
    columns.front().SortName.clear();
    for (int suit = 3; suit >= 0; --suit)
        columns.push_back(holding(seat & 3, suit));
    columns.push_back(measure(TPreviewValue::Integer, s + "hcp", TextId::sb_hcp));
    columns.push_back(measure(TPreviewValue::Real, s + "tp", TextId::sb_tp));
    columns.push_back(measure(TPreviewValue::TwoDecimals, s + "kr", TextId::sb_kr));
    columns.push_back(measure(TPreviewValue::TwoDecimals, s + "ltc", TextId::sb_ltc));
    columns.push_back(measure(TPreviewValue::Integer, s + "zar", TextId::sb_zar));
    columns.push_back(measure(TPreviewValue::Text, s + "shape", TextId::sb_shape));
    columns.push_back(measure(TPreviewValue::Text, s + "sortedshape", TextId::pv_sorted));
    TPreviewColumn trump = measure(TPreviewValue::SeatField, "pattrump", TextId::pv_trump);
    TPreviewColumn pattern = measure(TPreviewValue::SeatField, "patno", TextId::pv_pattern);
    trump.SortName.clear();
    pattern.SortName.clear();
    columns.push_back(trump);
    columns.push_back(pattern);
    return columns;
}

std::string PreviewOrderBy(const TPreviewColumn& column, bool ascending, bool byLength) {
    const std::string direction = ascending ? " Asc" : " Desc";
    // Lengths order only holdings: a real's text is no measure of its size.
    if (byLength && column.Value == TPreviewValue::Holding)
        return "Length(" + column.SortName + ")" + direction + "," + column.SortName + direction;
    return column.SortName + direction;
}

// ---- sorting ---------------------------------------------------------------

TPreviewSort::TPreviewSort(bool ascending) : ascending_(PreviewAllColumnCount + 1, ascending) {}

void TPreviewSort::SetAllAscending(bool ascending) {
    ascending_.assign(ascending_.size(), ascending);
}

bool TPreviewSort::Ascending(int column) const {
    return column >= 0 && column < static_cast<int>(ascending_.size()) &&
           ascending_[static_cast<std::size_t>(column)];
}

void TPreviewSort::SetAscending(int column, bool ascending) {
    if (column >= 0 && column < static_cast<int>(ascending_.size()))
        ascending_[static_cast<std::size_t>(column)] = ascending;
}

bool TPreviewSort::HeaderClick(const std::vector<TPreviewColumn>& columns, int column,
                               bool byLength) {
    if (column <= 0 || column >= static_cast<int>(columns.size()) ||
        column >= static_cast<int>(ascending_.size()))
        return false;
    const TPreviewColumn& sorted = columns[static_cast<std::size_t>(column)];
    if (sorted.SortName.empty()) return false;
    shownAscending_ = Ascending(column);
    orderBy_ = PreviewOrderBy(sorted, shownAscending_, byLength);
    SortColumn = column;
    SetAscending(column, !shownAscending_);
    return true;
}

bool TPreviewSort::SortAgain(const std::vector<TPreviewColumn>& columns, bool byLength) {
    SetAscending(SortColumn, !Ascending(SortColumn));
    return HeaderClick(columns, SortColumn, byLength);
}

// ---- rows --------------------------------------------------------------------

TBoardPreview::TBoardPreview(SqliteConnection& connection, std::uint32_t projectId)
    : connection_(connection), projectId_(projectId) {}

int TBoardPreview::Count() {
    int count = 0;
    {
        SqliteStatement select(connection_, "select count(*) from board where projectid = ?1");
        select.bindInt(1, projectId_);
        if (select.step()) count = select.columnInt(0);
    }
    connection_.commit();
    return count;
}

void TBoardPreview::SetView(std::vector<TPreviewColumn> columns, int seat) {
    columns_ = std::move(columns);
    seat_ = seat;
    pageFirst_ = -1;
}

void TBoardPreview::SetOrder(const std::string& orderBy) {
    orderBy_ = orderBy.empty() ? PreviewDefaultOrder : orderBy;
    pageFirst_ = -1;
}

const std::vector<std::string>& TBoardPreview::Row(int r) {
    if (r < 1) return none_;
    if (pageFirst_ < 1 || r < pageFirst_ || r >= pageFirst_ + PageSize)
        readPage((r - 1) / PageSize * PageSize + 1);
    const std::size_t at = static_cast<std::size_t>(r - pageFirst_);
    return at < page_.size() ? page_[at] : none_;
}

void TBoardPreview::readPage(int first) {
    page_.clear();
    pageFirst_ = first;
    std::string sql = "select sequenceid";
    for (const TPreviewColumn& column : columns_)
        if (!column.Name.empty() && column.Value != TPreviewValue::SequenceId)
            sql += ", " + column.Name;
    // The sequence breaks ties, so that the pages of one order fit together.
    sql +=
        " from board where projectid = ?1 order by " + orderBy_ + ", sequenceid limit ?2 offset ?3";
    {
        SqliteStatement select(connection_, sql);
        select.bindInt(1, projectId_);
        select.bindInt(2, PageSize);
        select.bindInt(3, first - 1);
        int r = first;
        while (select.step()) {
            std::vector<std::string> row;
            row.reserve(columns_.size());
            int next = 1; // result column of the next value
            for (const TPreviewColumn& column : columns_) {
                switch (column.Value) {
                case TPreviewValue::RowNumber:
                    row.push_back(std::to_string(r));
                    continue;
                case TPreviewValue::SequenceId:
                    row.push_back(std::to_string(select.columnInt64(0)));
                    continue;
                case TPreviewValue::Integer:
                    row.push_back(std::to_string(select.columnInt64(next)));
                    break;
                case TPreviewValue::Real:
                    row.push_back(RealToText(select.columnDouble(next)));
                    break;
                case TPreviewValue::TwoDecimals:
                    row.push_back(twoDecimals(select.columnDouble(next)));
                    break;
                case TPreviewValue::SeatField:
                    row.push_back(TildeField(select.columnText(next), seat_));
                    break;
                case TPreviewValue::Holding:
                case TPreviewValue::Text:
                    row.push_back(select.columnText(next));
                    break;
                }
                ++next;
            }
            page_.push_back(std::move(row));
            ++r;
        }
    }
    connection_.commit();
}

std::string TBoardPreview::LongestValue(const std::string& name) {
    std::string longest;
    {
        SqliteStatement select(connection_, "select " + name +
                                                " from board where projectid = ?1 order by "
                                                "length(" +
                                                name + ") desc limit 1");
        select.bindInt(1, projectId_);
        if (select.step()) longest = select.columnText(0);
    }
    connection_.commit();
    return longest;
}

std::vector<std::string> TBoardPreview::WidthCandidates(const std::string& name) {
    std::vector<std::string> values;
    {
        SqliteStatement select(connection_, "select distinct " + name +
                                                " from board where projectid = ?1 and length(" +
                                                name + ") >= (select max(length(" + name +
                                                ")) from board where projectid = ?1) - 1 limit ?2");
        select.bindInt(1, projectId_);
        select.bindInt(2, MaxWidthCandidates);
        while (select.step())
            values.push_back(select.columnText(0));
    }
    connection_.commit();
    return values;
}

} // namespace rq
