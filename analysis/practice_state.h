#pragma once
// What the Practice Hands tab and its dialog share while the program runs.

namespace rq {

// The practice actions; the tab's buttons carry them as their Tag.
enum TPracticeDealAction : int {
    paBoardNumbers = 0,
    paDealer = 1,
    paVulnerability = 2,
    paRotate = 3,
    paEditDeal = 4,
    paSwitchHands = 5,
    paBidding = 6,
    paCopyDeals = 7,
    paCreateSettings = 8,
};

struct TPracticeState {
    int PracticeDealAction = paBoardNumbers;
    // The boards of a set: the number of deals to create, 16 when not given.
    int PracticeSetSize = 16;
    // The 1-based position of the board that was current when the dialog opened.
    int PracticeStartPosition = 1;
    // A deal changed and lost its double-dummy results: "Calculate DD" is due.
    bool DDResetDone = false;
};

} // namespace rq
