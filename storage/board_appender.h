#pragma once

#include "storage/project_boards.h"
#include "storage/sqlite_cache_size.h"

#include <cstdint>

namespace rq {

class TBoardData;

// Appends a long run of new boards to the open project of a board list, all
// in one transaction (the list's batch mode, see TBoardBatch): each board's
// three rows go in through statements prepared once, and the page cache is
// sized for the run, so that its pages are written once, at the commit.
// Commit() keeps the run; an appender left without it rolls the run back.
class TBoardAppender {
public:
    TBoardAppender(TProjectBoards& boards, std::int64_t expectedBoards);

    // Inserts the board's rows (as TDBBoardPlayed::Insert, which sets its
    // keys). Its projectid must be the list's project and its sortable
    // holdings computed (ComputeSortableHoldings): the thread that makes the
    // boards does that work. A failed insert leaves none of the board's rows
    // behind and throws.
    void Append(TBoardData& board) { boards_.Current().Insert(board, TSortableHoldings::Given); }
    void Commit() { batch_.Commit(); }
    void Cancel() noexcept { batch_.Cancel(); }

    // The cache for a run of `boards` new boards: room for their pages, within
    // a bound, so that memory stays flat for very long runs.
    static std::int64_t CacheKiB(std::int64_t boards);

private:
    TProjectBoards& boards_;
    SqliteCacheSize cache_;
    TBoardBatch batch_;
};

} // namespace rq
