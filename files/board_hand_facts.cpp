#include "files/board_hand_facts.h"

#include "files/fill_record.h"
#include "storage/board_data.h"

namespace rq {

bool MakeHandFactsCallBack(TBoardData& board, TFillRecord& record, TSeatArray& dealtSeats,
                           const TMakeHandFacts& makeHandFacts) {
    if (!record.ParseDeal(board.deal)) return false;
    if (makeHandFacts) makeHandFacts(board);
    // Not dealt against the definitions: no pattern matched.
    board.patno = "0~0~0~0";
    board.pattrump = "N~N~N~N";
    std::string deal = "N:";
    for (const TSeat& seat : dealtSeats)
        deal += seat.HandToPBN();
    if (deal.back() == ' ') deal.pop_back();
    board.deal = deal;
    return true;
}

} // namespace rq
