#include "analysis/practice_deal_edits.h"

#include "analysis/practice_numbering.h"
#include "analysis/practice_state.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"

namespace rq {

namespace {

using TSeatMap = std::array<int, SeatCount>; // the new seat of each old seat

constexpr const char* kNoPatterns = "0~0~0~0";

// What belonged to the old deal goes; the total-point strains stay with the
// hands they were worked out for.
void clearForNewDeal(TBoardData& board, const TSeatMap& newSeat) {
    board.auction.clear();
    board.play.clear();
    board.ddleads.clear();
    board.patno = kNoPatterns;
    if (!board.pattrump.empty()) {
        std::array<std::string, SeatCount> strains;
        for (int seat = 0; seat < SeatCount; ++seat)
            strains[static_cast<std::size_t>(newSeat[static_cast<std::size_t>(seat)])] =
                TildeField(board.pattrump, seat);
        board.pattrump = strains[0] + '~' + strains[1] + '~' + strains[2] + '~' + strains[3];
    }
}

void moveHands(TBoardData& board, const TSeatMap& newSeat) {
    const std::array<THandData, SeatCount> hands = board.HandRecords;
    for (std::size_t seat = 0; seat < hands.size(); ++seat)
        board.HandRecords[static_cast<std::size_t>(newSeat[seat])] = hands[seat];
    board.deal = board.DealText();
    clearForNewDeal(board, newSeat);
}

void saveCurrentBoard(TProjectBoards& boards, bool batch) {
    if (!batch) {
        boards.SaveBoard(false);
        return;
    }
    TBoardBatch run(boards);
    boards.SaveBoard(false);
    run.Commit();
}

} // namespace

void ResetDDCalculation(TProjectBoards& boards, bool Save, bool Batch, TPracticeState& state) {
    ResetDDCalculation(boards.GetBoardData());
    if (Save) saveCurrentBoard(boards, Batch);
    state.DDResetDone = true;
}

void RedoParCalculation(TProjectBoards& boards, DDSolver& solver, bool Save, bool Batch) {
    RedoParCalculation(boards.GetBoardData(), solver);
    if (Save) saveCurrentBoard(boards, Batch);
}

bool StoreEditedDeal(TProjectBoards& boards, const TDealHoldings& holdings,
                     const std::function<bool(TBoardData&)>& makeHandFacts, TPracticeState& state) {
    TBoardData edited = boards.GetBoardData();
    if (edited.boardplayedid == 0) return false;
    for (std::size_t seat = 0; seat < holdings.size(); ++seat) {
        THandData& hand = edited.HandRecords[seat];
        hand.c = holdings[seat][club];
        hand.d = holdings[seat][diamond];
        hand.h = holdings[seat][heart];
        hand.s = holdings[seat][spade];
    }
    if (!edited.CheckDeal()) return false;
    edited.deal = edited.DealText();
    clearForNewDeal(edited, {North, East, South, West});
    if (makeHandFacts && !makeHandFacts(edited)) return false;

    TBoardBatch batch(boards);
    boards.GetBoardData() = std::move(edited);
    ResetDDCalculation(boards, false, false, state);
    boards.SaveBoard(false);
    batch.Commit();
    return true;
}

void RotateThisDeal(TProjectBoards& boards, TPracticeState& state) {
    TBoardData& board = boards.GetBoardData();
    if (board.boardplayedid == 0) return;
    moveHands(board, {East, South, West, North});
    ResetDDCalculation(boards, true, true, state);
}

void SwitchHands(TProjectBoards& boards, int fromDeal, int toDeal, int seatA, int seatB,
                 TPracticeState& state) {
    TSeatMap newSeat = {North, East, South, West};
    newSeat[static_cast<std::size_t>(seatA)] = seatB;
    newSeat[static_cast<std::size_t>(seatB)] = seatA;
    TBoardBatch batch(boards);
    for (int position = fromDeal; position <= toDeal; ++position) {
        boards.SetIndex(position - 1);
        TBoardData* board = boards.ReloadBoard();
        if (!board) continue;
        moveHands(*board, newSeat);
        ResetDDCalculation(boards, true, false, state);
    }
    batch.Commit();
}

} // namespace rq
