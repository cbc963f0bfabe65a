#pragma once

#include "storage/project_boards.h"

namespace rq {

class TBoardData;

// Appends a long run of new boards to the open project of a board list, all
// in one transaction (the list's batch mode, see TBoardBatch); each board's
// three rows go in through statements prepared once. Commit() keeps the run;
// an appender left without it rolls the run back.
//
// The page cache keeps SQLite's size: a cache big enough for all of a run's
// pages was measured slower (a fresh page costs an allocation and a page
// fault, while a spilled page is written once, as the commit would), and
// memory stays the same for runs of any length.
class TBoardAppender {
public:
    explicit TBoardAppender(TProjectBoards& boards) : boards_(boards), batch_(boards) {}

    // Inserts the board's rows (as TDBBoardPlayed::Insert, which sets its
    // keys). Its projectid must be the list's project and its sortable
    // holdings computed (ComputeSortableHoldings): the thread that makes the
    // boards does that work. A failed insert leaves none of the board's rows
    // behind and throws.
    void Append(TBoardData& board) { boards_.Current().Insert(board, TSortableHoldings::Given); }
    void Commit() { batch_.Commit(); }
    void Cancel() noexcept { batch_.Cancel(); }

private:
    TProjectBoards& boards_;
    TBoardBatch batch_;
};

} // namespace rq
