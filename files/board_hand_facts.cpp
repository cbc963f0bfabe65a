/*
 * Gives an imported board its hand facts: the record parses the deal into the dealt seats, the
 * optional callback fills the facts, and no-pattern fields and a North-first deal replace the
 * stored ones.
 */
#include "files/board_hand_facts.h"

#include "engine/deal_text.h"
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
    board.deal = DealToPBN(North, dealtSeats);
    return true;
}

} // namespace rq
