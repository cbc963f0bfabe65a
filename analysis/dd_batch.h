#pragma once
// The double-dummy batch: every board of the open project without results is
// solved, up to kMaxBoardsPerDDSCall boards per solver call and one
// vulnerability at a time, and keeps its trick table, par score and par
// contracts (engine/dd_texts.h).
//
// The run is one transaction of the board list. Escape (tested after each
// call) and a solver call that fails stop it and roll all of it back, so the
// next run starts again from every board without results; either way the
// user is told. A database error rolls back too and goes on to the caller.

#include <functional>
#include <span>
#include <string_view>

namespace rq {

class DDSolver;
class TProjectBoards;
class UserPort;

// One vulnerability pass: the boards it selects and the par it solves them with.
struct TDDPass {
    std::string_view Vulnerability; // its par mode is DDSVulnerability of this
    std::string_view Filter;        // appended to the selection of the boards
};

// None, NS, EW, All, in this order. The "NS" pass takes every text the other
// three do not name; "Both" (older data) counts as "All".
std::span<const TDDPass> DDPasses();

// Told after each successful call with its number of boards, once they are
// stored and before the event loop runs.
using TDDProgressCallBack = std::function<void(int count)>;

struct TDDBatchResult {
    bool Stopped = false; // Escape or a failed call: nothing of the run stays
    int BoardsSolved = 0; // stored and committed
};

TDDBatchResult CalcProjectDDTables(TProjectBoards& boards, DDSolver& solver, UserPort& port,
                                   const TDDProgressCallBack& callback);

} // namespace rq
