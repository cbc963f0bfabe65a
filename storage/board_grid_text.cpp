// The auction and play texts of TBoardData.
#include "storage/board_data.h"

namespace rq {

namespace {

constexpr char kCellSeparator = '\x01';
constexpr char kRowSeparator = '\x02';
constexpr char kNotesSeparator = '\x03';

template <std::size_t Rows>
int rowCount(const std::array<std::array<std::string, SeatCount>, Rows>& grid) {
    for (int row = static_cast<int>(Rows); row > 0; --row)
        for (const std::string& cell : grid[static_cast<std::size_t>(row - 1)])
            if (!cell.empty()) return row;
    return 0;
}

template <std::size_t Rows, typename CellText>
std::string gridText(const std::array<std::array<std::string, SeatCount>, Rows>& grid, int rows,
                     CellText cellText) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        if (row > 0) text += kRowSeparator;
        for (int seat = 0; seat < SeatCount; ++seat) {
            if (seat > 0) text += kCellSeparator;
            text += cellText(grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(seat)]);
        }
    }
    return text;
}

template <std::size_t Rows>
void splitGrid(std::string_view part, std::array<std::array<std::string, SeatCount>, Rows>& grid) {
    if (part.empty()) return;
    std::size_t row = 0;
    std::size_t rowStart = 0;
    while (row < Rows) {
        const auto rowEnd = part.find(kRowSeparator, rowStart);
        const std::string_view rowText =
            part.substr(rowStart, rowEnd == std::string_view::npos ? rowEnd : rowEnd - rowStart);
        std::size_t cell = 0;
        std::size_t cellStart = 0;
        while (cell < SeatCount) {
            const auto cellEnd = rowText.find(kCellSeparator, cellStart);
            grid[row][cell] = std::string(rowText.substr(
                cellStart, cellEnd == std::string_view::npos ? cellEnd : cellEnd - cellStart));
            ++cell;
            if (cellEnd == std::string_view::npos) break;
            cellStart = cellEnd + 1;
        }
        ++row;
        if (rowEnd == std::string_view::npos) break;
        rowStart = rowEnd + 1;
    }
}

const std::string& unchangedCell(const std::string& cell) {
    return cell;
}

} // namespace

int TBoardData::AuctionRowCount(const TAuctionArray& grid) {
    return rowCount(grid);
}

int TBoardData::PlayRowCount(const TPlayArray& grid) {
    return rowCount(grid);
}

void TBoardData::ClearAuctionGrid(TAuctionArray& grid) {
    for (auto& row : grid)
        row.fill({});
}

void TBoardData::ClearPlayGrid(TPlayArray& grid) {
    for (auto& row : grid)
        row.fill({});
}

void TBoardData::SplitGridText(std::string_view part, TAuctionArray& grid) {
    splitGrid(part, grid);
}

void TBoardData::SplitGridText(std::string_view part, TPlayArray& grid) {
    splitGrid(part, grid);
}

std::string TBoardData::AuctionToText(const TAuctionArray& calls, const TAuctionArray& notes) {
    const int rows = AuctionRowCount(calls);
    if (rows == 0) return {};
    return gridText(calls, rows, unchangedCell) + kNotesSeparator +
           gridText(notes, rows, unchangedCell);
}

void TBoardData::TextToAuction(std::string_view text, TAuctionArray& calls, TAuctionArray& notes) {
    ClearAuctionGrid(calls);
    ClearAuctionGrid(notes);
    if (text.empty()) return;
    const auto split = text.find(kNotesSeparator);
    SplitGridText(text.substr(0, split), calls);
    if (split != std::string_view::npos) SplitGridText(text.substr(split + 1), notes);
}

std::string TBoardData::PlayToText(const TPlayArray& play) {
    static const std::string empty;
    return gridText(play, PlayRowCount(play), [](const std::string& cell) -> const std::string& {
        return cell.size() == 2 ? cell : empty;
    });
}

void TBoardData::TextToPlay(std::string_view text, TPlayArray& play) {
    ClearPlayGrid(play);
    SplitGridText(text, play);
}

} // namespace rq
