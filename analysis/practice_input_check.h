#pragma once
// The checks of the practice-board dialog's OK, before anything is written.

#include "resources/texts.h"

#include <optional>
#include <string>

namespace rq {

// What the dialog holds when OK is clicked.
struct TPracticeInput {
    int Action = 0; // TPracticeDealAction
    // The texts of the deal range and board-number edits.
    std::string DealFrom, DealTo, BoardsFrom, BoardsTo;
    int BoardCount = 0; // boards of the open project
    int SwitchSeatA = 0, SwitchSeatB = 0;
    // Copy deals: the source project's boards and the selection.
    int SourceBoardCount = 0;
    int SelectionType = -1; // -1 none chosen, 0 random, 1 specific deals
    std::string RandomText, ListText;
};

// The first reason the input cannot be applied, or none. Copy deals reports in
// its own label, the other actions in the dialog's error label. (The dealer
// check of the bidding needs the boards: BiddingDealerError.)
std::optional<TextId> CheckPracticeInput(const TPracticeInput& input);

} // namespace rq
