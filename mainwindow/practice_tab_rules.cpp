/*
 * Turns the Practice Hands tab's state into plain values: the board caption, the statistics grid's
 * column and strain for a seat or row, the set size read from the deal-count field, and which
 * buttons are enabled. Each function only takes inputs and returns a value, so the window applies
 * the results itself.
 */
#include "mainwindow/practice_tab_rules.h"

#include "engine/numbers.h"
#include "engine/vocabulary.h"

namespace rq {

std::string BoardNumberingText(std::string_view boardWord, int boardNumber, int position,
                               int count) {
    return std::string(boardWord) + ' ' + std::to_string(boardNumber) + " (" +
           std::to_string(position) + '/' + std::to_string(count) + ')';
}

int StatisticsColumn(int seat) {
    switch (seat) {
    case North:
        return 1;
    case South:
        return 2;
    case East:
        return 3;
    default:
        // West and any other seat value fall to column 4.
        return 4;
    }
}

int StatisticsStrain(int row) {
    // Row 1 gives NT itself and each later row one strain lower. With NT as 4, row 5 gives 0. Rows
    // outside 1 to 5 are not checked.
    return NT + 1 - row;
}

int PracticeSetSize(std::string_view dealNumberText) {
    // An empty or all-blank field gives the default of 16.
    if (dealNumberText.find_first_not_of(' ') == std::string_view::npos) return 16;
    int size = 0;
    // A number TryTextToInt cannot read gives 0 rather than the default.
    return TryTextToInt(dealNumberText, size) ? size : 0;
}

TPracticeButtonStates PracticeButtonStates(const TPracticeButtonInputs& in) {
    TPracticeButtonStates s;
    // Editing wins over everything: the navigation, copy, preview and analyze states stay false by
    // default.
    if (in.Editing) {
        s.Actions = false;
        s.Editing = true;
        return s;
    }
    // Without RefreshActions, Actions stays empty, and the window leaves those buttons as they
    // are.
    if (in.RefreshActions) s.Actions = in.HasBoards;
    s.First = s.Prior = in.HasPrior;
    s.Next = s.Last = in.HasNext;
    s.CopyDeals = s.CreateSettings = true;
    s.PreviewDeals = in.HasBoards;
    s.AnalyzeBtn = in.HasBoards && in.AnyWithoutDD;
    return s;
}

} // namespace rq
