#pragma once

#include "storage/board_data.h"
#include "storage/board_places.h"
#include "storage/db_board_played.h"
#include "storage/sqlite_statement.h"
#include "storage/store_result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class SqliteConnection;

// One board of the list: 0 in BoardPlayedId marks a board deleted since the
// list was loaded.
struct TBoardRef {
    std::int32_t SequenceId = 0;
    std::uint32_t BoardPlayedId = 0;
};

// The boards of one project, in sequence order, as a light list of ids, with
// one current board loaded into the record of the current row store.
//
// Use: SetProject, LoadBoardList, then navigate. The record returned by
// GetBoardData (and by navigation) lives until the next SetProject, NewBoard
// or SetConnection; loads and navigation refill the same record.
//
// Transactions: outside batch mode every insert, save, load and delete of the
// current board commits at once (and commits whatever other stores left
// pending on the connection). SetBatchMode(true) commits, begins one
// transaction for a run and stops the per-board commits; SetBatchMode(false)
// commits the run. Nothing here commits a batch except SetBatchMode(false), so
// a run can still be rolled back.
class TProjectBoards {
public:
    explicit TProjectBoards(SqliteConnection& connection);
    ~TProjectBoards();

    // Points the list at a project: empty list, Count 0, a new current row
    // store (and record) for the project. The list is not loaded.
    void SetProject(std::uint32_t projectId);
    std::uint32_t GetProjectId() const { return projectId_; }
    int GetCount() const { return count_; }
    int GetIndex() const { return currentIndex_; }
    // Renewed whenever boards may have been replaced by others: the list
    // pointed at a project or another connection, boards deleted. SQLite
    // gives the ids and sequence numbers of deleted boards to the next ones,
    // so a board remembered by them is the same board only within one
    // generation. Unique in the program.
    std::uint64_t Generation() const { return generation_; }
    bool InBatch() const { return inBatch_; }
    SqliteConnection& Connection() { return *connection_; }

    // Moves the list to another connection (nothing when it is the same one)
    // and makes a new current row store.
    void SetConnection(SqliteConnection& connection);
    // A new current row store for the project; returns its empty record. The
    // new store commits each write whatever the batch mode: a run calls
    // SetBatchMode after NewBoard.
    TBoardData& NewBoard();
    TBoardData& GetBoardData() { return current_->GetBoardData(); }
    TDBBoardPlayed& Current() { return *current_; }

    void SetBatchMode(bool on);
    // Leaves batch mode by rolling the batch back: nothing written since
    // SetBatchMode(true) stays. Never throws.
    void CancelBatch() noexcept;

    // The current row store's operations on the current record.
    void InsertBoard() { current_->Insert(); }
    bool SaveBoard(bool boardplayedOnly) { return current_->Save(boardplayedOnly); }
    void SaveDecision() { current_->SaveDecision(); }
    void SaveResult() { current_->SaveResult(); }
    TBoardData& LoadById(std::uint32_t boardplayedId);
    TBoardData& LoadBySequence(std::int32_t sequenceId);

    // Reads the list of the project's boards.
    void LoadBoardList();

    // Opens "select " + select + " " + tail on Query(), both lower-cased select
    // and tail as given, and sets Count from the matching count. A ":projectid"
    // in the tail is bound to the project. Nothing is committed: the caller
    // reads the rows to their end before anything commits.
    SqliteStatement& OpenCountedQuery(std::string select, std::string_view tail);
    // The same for the project's boards in sequence order; `select` is a column
    // list and a from part joining boardplayed with the other tables.
    SqliteStatement& OpenBoardsQuery(std::string select);
    // The list's own query.
    SqliteStatement& Query() { return query_; }

    // Position and navigation. A live entry is one not deleted. Navigation
    // loads the board it lands on and returns the record, or nullptr.
    int ListLength() const { return static_cast<int>(boardRefs_.size()); }
    int LiveCount() const;
    bool HasNext() const;
    bool HasPrior() const;
    TBoardData* NextBoard();
    TBoardData* PriorBoard();
    TBoardData* FirstBoard();
    TBoardData* LastBoard();
    TBoardData* ReloadBoard();
    // Accepted for -1 <= index < ListLength(); -1 lets NextBoard start at the
    // first entry.
    bool SetIndex(int index);
    std::int32_t CurrentSequenceId() const;
    std::uint32_t CurrentBoardPlayedId() const;

    // Deletes the board of `sequenceId` (the current entry's) and marks the
    // current entry deleted.
    void DeleteBoard(std::int32_t sequenceId);

    // Double-dummy questions. They commit outside batch mode only, so asking
    // during a run does not commit part of it.
    // True when every board of the project HAS double-dummy results (despite
    // the name); false for an empty list.
    bool FirstBoardWithoutDD();
    int CountWithoutDD();
    int CountWithoutLeads();
    // The project's boards as stored, whatever the list holds now.
    int CountStored();
    // Boards with any double-dummy result: a trick table or lead results.
    int CountWithDDResults();

    // ---- Whole-project operations ----
    // Deletes every board of the project (commits before and after outside
    // batch mode) and empties the list.
    void DeleteAllBoards();
    static void DeleteProjectBoards(std::uint32_t projectId, SqliteConnection& connection);
    // The same inside the caller's transaction: nothing is committed.
    static void DeleteBoardRows(std::uint32_t projectId, SqliteConnection& connection);
    // Deletes the boards of every project id that has no project row; rows
    // outside their project's own place are DeleteTemporaryBoards'.
    void DeleteOrphanBoards();
    // Copies every board of the project to the place `place` of project
    // `targetId` on `target` (the same or another database). A copy into
    // LastSave parks the boards with the settings that describe them and
    // marks the project as parked (also without boards). Never commits; a
    // copy that fails leaves nothing behind.
    void CopyBoardsTo(std::uint32_t targetId, SqliteConnection& target, TBoardPlace place);
    // Gives the boards parked at the last save back to the project in place
    // of its current boards, their settings with them, in one commit (all or
    // nothing). When no parked
    // copy is found (another program deleted it), the project keeps its
    // boards and the result is false.
    static bool MoveTemporaryBoards(std::uint32_t projectId, SqliteConnection& connection);
    // Deletes every board row outside its project's own place (parked
    // copies, boards set aside), the settings that describe them and the
    // marks, and commits: what is left is every project's boards and nothing
    // else.
    static void DeleteTemporaryBoards(SqliteConnection& connection);
    // Whether any board row stands outside its project's own place, what
    // DeleteTemporaryBoards deletes; the read is ended.
    static bool HoldsTemporaryBoards(SqliteConnection& connection);
    // The project's boards and its parked copy change places, in one commit;
    // the copy stays marked, the mark telling which place holds the boards
    // last saved. Done twice, every row is back where it was.
    // False, with nothing changed, when there is no parked copy.
    static bool SwapParkedBoards(std::uint32_t projectId, SqliteConnection& connection);
    // Moves the project's boards aside, rows and ids as they are
    // (DeleteTemporaryBoards deletes them too), in one commit.
    static void SetBoardsAside(std::uint32_t projectId, SqliteConnection& connection);
    // Gives the boards set aside back to the project in place of the boards
    // it has now, in one commit.
    static void TakeBoardsBack(std::uint32_t projectId, SqliteConnection& connection);
    // The boards a command cut off by the program's end (a kill, a crash)
    // had set aside go back to their project where it still exists and has
    // no boards of its own (so the command did not put others in their
    // place), in one commit; the others stay for DeleteTemporaryBoards.
    static void TakeBackBoardsLeftAside(SqliteConnection& connection);
    // The projects the program's end (a kill, a crash) cut off while they
    // were open get their boards back as last saved, as Don't Save gives
    // them, so that the boards agree with the definitions the project
    // stored; in one commit. Returns the projects whose boards had changed
    // since, the others getting back the same boards.
    static std::vector<std::uint32_t> TakeBackLastSavedBoards(SqliteConnection& connection);
    // A save makes the project's boards its last saved: the older parked
    // copy goes, inside the caller's transaction.
    static void DropParkedBoards(std::uint32_t projectId, SqliteConnection& connection);
    // Appends the boards of this project with the given sequence numbers to
    // the target list's project, after its last board, each with a new zero
    // decision row. The target must be freshly loaded; it is not reloaded.
    // Refused, with nothing appended, when a number is not a board of this
    // project. All boards or none are appended.
    StoreResult AppendBoardsFrom(const std::vector<std::string>& sequenceIds,
                                 TProjectBoards& target);

private:
    TBoardData* loadEntry(int index);
    void renewGeneration();
    void replaceCurrent(bool ownTransaction);
    void finishRead();
    // Runs a count(*) whose ?1 is this project.
    int countOfProject(std::string sql);

    SqliteConnection* connection_;
    std::uint32_t projectId_ = 0;
    std::vector<TBoardRef> boardRefs_;
    int currentIndex_ = 0;
    int count_ = 0;
    std::uint64_t generation_ = 0;
    bool inBatch_ = false;
    std::unique_ptr<TDBBoardPlayed> current_;
    SqliteStatement query_;
};

// Batch mode for one run of writes: on when made; Commit() commits and ends
// it; a batch left without Commit (a failure, or a run that decides to keep
// nothing) is rolled back, so its half never waits in an open transaction.
class TBoardBatch {
public:
    explicit TBoardBatch(TProjectBoards& boards) : boards_(boards) { boards_.SetBatchMode(true); }
    ~TBoardBatch() {
        if (boards_.InBatch()) boards_.CancelBatch();
    }
    TBoardBatch(const TBoardBatch&) = delete;
    TBoardBatch& operator=(const TBoardBatch&) = delete;

    void Commit() { boards_.SetBatchMode(false); }
    void Cancel() noexcept { boards_.CancelBatch(); }

private:
    TProjectBoards& boards_;
};

} // namespace rq
