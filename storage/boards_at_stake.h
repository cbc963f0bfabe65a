#pragma once
// Which boards of the open project may go without a question. Sample deals
// of the Leads and Bidding Decisions modes are made again by Create deals;
// everything else is the user's work: the boards of the Practice Hands mode,
// boards read from a file, copied from another project or edited by hand,
// and any board with double-dummy results (their calculation takes time).

#include "resources/texts.h"

namespace rq {

class TProjectBoards;
class UserPort;
struct TProjectState;

struct TBoardsAtStake {
    // The boards a deletion of the project's boards would take.
    int Count = 0;
    // Some of them are none that Create deals can make again.
    bool AskFirst = false;
};

TBoardsAtStake BoardsAtStake(const TProjectState& state, TProjectBoards& boards);

// Whether the project's boards may be deleted: yes without a question when
// it has none or only sample deals; otherwise `question` (its "%s" the count
// of boards) decides.
bool AgreeToDeleteBoards(const TProjectState& state, TProjectBoards& boards, UserPort& port,
                         TextId question);

} // namespace rq
