/*
 * Maps grid columns to seats and cells to auction rounds, and on that layout TBiddingGrid keeps
 * the display cells in step with the stored calls and notes. Load fills the cells from an auction
 * text. Click and the alert methods edit the selected or just-entered cell and its note, and
 * nextCell walks the cells in call order. GridToAuction writes the cells back into AuctionCalls.
 * Two free functions apply one auction to a range of boards: one checks that they share the grid's
 * dealer, the other writes the text to each in one batch.
 */
#include "analysis/practice_bidding.h"

#include "engine/ascii_text.h"
#include "engine/utilities.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <vector>

namespace rq {

namespace {

// Appended to an alerted call's cell; GridToAuction strips it before the call goes back into
// AuctionCalls.
constexpr std::string_view kAlertMark = " *";
// Indexed by tag - bbClubs: tag 8 gives 'C', tag 12 gives 'N'.
constexpr std::string_view kStrainLetters = "CDHSN";

bool inAuction(int round) {
    return round >= 1 && round <= AuctionRounds;
}

// The grid row of a round's call by `seat`.
int rowOfCall(int round, int seat, int dealer) {
    // Example: with East dealing, North's round-1 call sits in row 2, since North's column is left
    // of East's; East's own call is in row 1.
    return CellBeforeDealer(HandToGridCol(seat), 1, dealer) ? round + 1 : round;
}

} // namespace

int GridColToHand(int col) {
    switch (col) {
    case 0:
        return West;
    case 1:
        return North;
    case 2:
        return East;
    default:
        return South;
    }
}

int HandToGridCol(int seat) {
    return (seat + 1) % SeatCount;
}

bool CellBeforeDealer(int col, int row, int dealer) {
    // `col <= dealer` compares a column with a seat number. A dealer other than West sits in
    // column dealer + 1, so the test picks the columns strictly left of the dealer's.
    return row == 1 && dealer != West && col <= dealer;
}

int CellRound(int col, int row, int dealer) {
    return dealer != West && col <= dealer ? row - 1 : row;
}

std::string CallDisplayText(std::string_view call, bool alerted) {
    std::string text;
    if (call.size() >= 2 && call[0] >= '1' && call[0] <= '7')
        text = std::string(1, call[0]) + '!' + call[1];
    else if (!call.empty() && CharInSet(call[0], "CDHNS"))
        text = "!" + std::string(1, call[0]);
    else
        text = std::string(call);
    if (alerted) text += kAlertMark;
    return text;
}

void TBiddingGrid::Load(int dealer, std::string_view auctionText) {
    for (auto& row : Cells)
        row.fill({});
    BiddingDealer = dealer;
    EnteredCell.reset();
    TBoardData::TextToAuction(auctionText, AuctionCalls, AuctionNotes);
    for (int round = 1; round <= AuctionRounds; ++round)
        for (int seat = 0; seat < SeatCount; ++seat) {
            const std::string& call = AuctionCalls[round - 1][seat];
            if (call.empty()) continue;
            Cells[rowOfCall(round, seat, dealer)][HandToGridCol(seat)] =
                CallDisplayText(call, !AuctionNotes[round - 1][seat].empty());
        }
    // The next call goes after the last one.
    int col = HandToGridCol(dealer), row = 1;
    // The loop visits every auction cell from the dealer's first cell. Each filled cell moves the
    // selection to the cell after it; on the last cell nextCell fails and leaves the selection
    // there. Gaps before the last call do not stop the walk.
    Col = col;
    Row = row;
    do {
        if (!Cells[row][col].empty()) {
            Col = col;
            Row = row;
            nextCell(Col, Row);
        }
    } while (nextCell(col, row));
}

bool TBiddingGrid::nextCell(int& col, int& row) const {
    const int nextCol = col == BidGridCols - 1 ? 0 : col + 1;
    const int nextRow = col == BidGridCols - 1 ? row + 1 : row;
    // Example: with West dealing, the walk ends after (3, 20). With North dealing it goes on to
    // (0, 21), which is round 20, and stops before (1, 21), round 21.
    if (nextRow >= BidGridRows || !inAuction(CellRound(nextCol, nextRow, BiddingDealer)))
        return false;
    col = nextCol;
    row = nextRow;
    return true;
}

std::pair<int, int> TBiddingGrid::alertCell() const {
    if (EnteredCell) return *EnteredCell;
    int col = Col, row = Row;
    if (!Cells[row][col].empty()) return {col, row};
    // An empty cell alerts the call just before it: a stored auction's
    // selection waits after its last call.
    int before = HandToGridCol(BiddingDealer), beforeRow = 1;
    if (before == col && beforeRow == row) return {col, row};
    for (int c = before, r = beforeRow; nextCell(c, r);) {
        if (c == col && r == row) {
            if (!Cells[beforeRow][before].empty()) return {before, beforeRow};
            break;
        }
        before = c;
        beforeRow = r;
    }
    return {col, row};
}

std::string* TBiddingGrid::noteOf(int col, int row) {
    const int round = CellRound(col, row, BiddingDealer);
    // Null for row 1 cells left of the dealer (round 0) and for cells past round 20.
    if (!inAuction(round)) return nullptr;
    return &AuctionNotes[static_cast<std::size_t>(round - 1)]
                        [static_cast<std::size_t>(GridColToHand(col))];
}

void TBiddingGrid::Select(int col, int row) {
    Col = col;
    Row = row;
    EnteredCell.reset();
}

bool TBiddingGrid::Click(int tag) {
    if (tag < bbClubs) {
        SelectedLevel = SelectedLevel == tag ? 0 : tag;
        return true;
    }
    // Every tag below bbClearCell is refused on a cell before the dealer; clearing such a cell is
    // allowed.
    if (tag < bbClearCell && CellBeforeDealer(Col, Row, BiddingDealer)) return false;
    // A new call is not alerted.
    if (std::string* note = noteOf(Col, Row)) note->clear();
    std::string& cell = Cells[Row][Col];
    if (tag >= bbClubs && tag <= bbNoTrump) {
        // Example: level 3 and tag 10 give "3!H"; a strain with no level selected gives "!H", the
        // form CallDisplayText uses for a strain alone.
        cell = SelectedLevel > 0 ? std::to_string(SelectedLevel) : std::string();
        cell += '!';
        cell += kStrainLetters[static_cast<std::size_t>(tag - bbClubs)];
    } else if (tag == bbPass) {
        cell = "P";
    } else if (tag == bbDouble) {
        cell = "X";
    } else if (tag == bbRedouble) {
        cell = "XX";
    } else if (tag == bbClearCell) {
        cell.clear();
    }
    SelectedLevel = 0;
    // Only calls set EnteredCell and advance the selection; clearing drops EnteredCell so the
    // alert buttons follow the selection again.
    if (tag <= bbRedouble) {
        EnteredCell = {Col, Row};
        nextCell(Col, Row);
    } else {
        EnteredCell.reset();
    }
    return true;
}

std::string TBiddingGrid::AlertNote() const {
    const auto [col, row] = alertCell();
    const int round = CellRound(col, row, BiddingDealer);
    if (!inAuction(round)) return {};
    return AuctionNotes[static_cast<std::size_t>(round - 1)]
                       [static_cast<std::size_t>(GridColToHand(col))];
}

void TBiddingGrid::AddAlert(const std::string& note) {
    // A second click after the box was emptied must not wipe the alert.
    if (Trim(note).empty()) return;
    const auto [col, row] = alertCell();
    if (CellBeforeDealer(col, row, BiddingDealer)) return;
    std::string* stored = noteOf(col, row);
    if (!stored) return;
    *stored = note;
    std::string& cell = Cells[row][col];
    if (cell.find(kAlertMark) == std::string::npos) cell += kAlertMark;
}

void TBiddingGrid::DeleteAlert() {
    const auto [col, row] = alertCell();
    if (std::string* note = noteOf(col, row)) note->clear();
    std::string& cell = Cells[row][col];
    cell = ReplaceAll(cell, kAlertMark, "");
}

void TBiddingGrid::GridToAuction() {
    const int lastRow = BiddingDealer == West ? AuctionRounds : AuctionRounds + 1;
    for (int row = 1; row <= lastRow; ++row)
        for (int col = 0; col < BidGridCols; ++col) {
            if (CellBeforeDealer(col, row, BiddingDealer)) continue;
            const int round = CellRound(col, row, BiddingDealer);
            // The first cell past round 20 ends the copy. Empty cells write empty calls, and "1!S
            // *" goes back as "1S".
            if (!inAuction(round)) return;
            AuctionCalls[round - 1][GridColToHand(col)] =
                RemoveChar('!', ReplaceAll(Cells[row][col], kAlertMark, ""));
        }
}

std::string TBiddingGrid::AuctionText() {
    GridToAuction();
    return TBoardData::AuctionToText(AuctionCalls, AuctionNotes);
}

std::optional<std::string> BiddingDealerError(TProjectBoards& boards, int fromDeal, int toDeal,
                                              int biddingDealer, const tPlayerNames& seatNames) {
    SqliteStatement select(boards.Connection(),
                           "select dealer from board where boardplayedid = ?1");
    std::vector<int> dealers;
    for (int position = fromDeal; position <= toDeal; ++position) {
        // Positions count from 1; each one moves the list's current board.
        boards.SetIndex(position - 1);
        select.bindInt(1, boards.CurrentBoardPlayedId());
        if (select.step()) dealers.push_back(HandFromString(select.columnText(0)));
        select.reset();
    }
    if (!boards.InBatch()) boards.Connection().commit();
    for (const int dealer : dealers)
        if (dealer != dealers.front()) return Tx(TextId::sb_pd_dealerwrong);
    if (!dealers.empty() && dealers.front() != biddingDealer)
        return FormatText(Tx(TextId::sb_pd_dealerlayout),
                          {seatNames[static_cast<std::size_t>(biddingDealer)],
                           seatNames[static_cast<std::size_t>(dealers.front())]});
    return std::nullopt;
}

void SetBidding(TProjectBoards& boards, int fromDeal, int toDeal, const std::string& auctionText) {
    TBoardBatch batch(boards);
    SqliteStatement update(boards.Connection(), "update boardplayed set auction = ?1 where "
                                                "projectid = ?2 and sequenceid = ?3");
    for (int position = fromDeal; position <= toDeal; ++position) {
        boards.SetIndex(position - 1);
        update.bindText(1, auctionText);
        update.bindInt(2, boards.GetProjectId());
        update.bindInt(3, boards.CurrentSequenceId());
        update.run();
    }
    batch.Commit();
}

} // namespace rq
