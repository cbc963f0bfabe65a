#pragma once
// The auction of practice boards as the bidding dialog edits it: a grid of 4
// columns (West, North, East, South) and 22 rows (row 0 the titles) whose
// cells show the calls with suit markup, laid out for one dealer; beside it
// the calls and alert notes of 20 rounds by seat, as the board stores them.
//
// Round k of the auction starts with the dealer: it sits in grid row k from
// the dealer's column rightwards and in row k + 1 left of it (with West as
// dealer every round is one row). The cells of row 1 left of the dealer's
// column hold no call.

#include "engine/vocabulary.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rq {

class TProjectBoards;

inline constexpr int BidGridCols = 4;
inline constexpr int BidGridRows = 22;
inline constexpr int AuctionRounds = 20;

// Tags of the bid buttons: levels 1 to 7, strains clubs (8) to no trump (12),
// pass, double, redouble, and the button that empties a cell.
enum TBidButton : int {
    bbLevel1 = 1,
    bbLevel7 = 7,
    bbClubs = 8,
    bbNoTrump = 12,
    bbPass = 13,
    bbDouble = 14,
    bbRedouble = 15,
    bbClearCell = 17,
};

// Grid column 0 West, 1 North, 2 East, 3 South, and back.
int GridColToHand(int col);
int HandToGridCol(int seat);
// A cell of row 1 left of the dealer's column.
bool CellBeforeDealer(int col, int row, int dealer);
// The round (0 to 21) whose call the cell shows.
int CellRound(int col, int row, int dealer);
// A stored call as a cell shows it: "1S" as "1!S" ("1NT" as "1!N", whose
// markup shows the no-trump text), a strain alone "S" as "!S", anything else
// unchanged; " *" after an alerted call.
std::string CallDisplayText(std::string_view call, bool alerted);

class TBiddingGrid {
public:
    using TCells = std::array<std::array<std::string, BidGridCols>, BidGridRows>;

    TCells Cells; // [row][col]
    TAuctionArray AuctionCalls;
    TAuctionArray AuctionNotes;
    int BiddingDealer = North;
    int SelectedLevel = 0; // 0 none, else 1 to 7
    // The selected cell: where the next call goes.
    int Col = 0;
    int Row = 1;
    // The cell of the call a bid button entered last, until a cell is
    // clicked: the alert buttons work on it, also when the selection moved on
    // to a cell that already holds a call.
    std::optional<std::pair<int, int>> EnteredCell;

    // The board's dealer and auction text into the grid (EnableBidGrid);
    // the selection goes to the cell after the last call, as on a bidding
    // pad (the dealer's cell of round 1 for an empty auction).
    void Load(int dealer, std::string_view auctionText);
    // A click on a cell: the next call goes there, and the alert buttons
    // work from there.
    void Select(int col, int row);
    // A bid button on the selected cell; after a call the selection moves on
    // to the next seat's cell (it stays on the auction's last cell). False,
    // nothing changed, for a call placed before the dealer in the first row.
    bool Click(int tag);
    // The note of the call the alert buttons work on (empty outside the
    // auction).
    std::string AlertNote() const;
    // The alert goes to the call just entered (EnteredCell); else to the
    // selected cell's call or, when that cell is empty, to the call just
    // before it. An empty note alerts nothing.
    void AddAlert(const std::string& note);
    void DeleteAlert();
    // The cells into AuctionCalls; the notes stay as the alert buttons left them.
    void GridToAuction();
    // GridToAuction, then the board's auction text.
    std::string AuctionText();

private:
    std::string* noteOf(int col, int row);
    // The cell after (col, row) in the order of the calls; false after the
    // auction's last cell.
    bool nextCell(int& col, int& row) const;
    // The cell an alert button works on.
    std::pair<int, int> alertCell() const;
};

// Why an auction laid out for `biddingDealer` may not go on the boards at
// positions fromDeal to toDeal: their dealers differ, or they are not dealt by
// `biddingDealer`. None when it may.
std::optional<std::string> BiddingDealerError(TProjectBoards& boards, int fromDeal, int toDeal,
                                              int biddingDealer, const tPlayerNames& seatNames);

// The auction text on the boards at positions fromDeal to toDeal of the
// freshly loaded list, in one transaction.
void SetBidding(TProjectBoards& boards, int fromDeal, int toDeal, const std::string& auctionText);

} // namespace rq
