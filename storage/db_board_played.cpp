/*
 * Keeps one played board across three tables. The boardplayed row is handled here, and the board
 * and biddingdecision rows through TDBBoard and TDBBiddingDecision, all on one TBoardData. All SQL
 * is prepared at construction and reused. Writes go through wrappedWrite, which runs the work
 * inside a savepoint and commits when the store owns its transaction. Insert skips the savepoint
 * and removes its own rows on failure. boardplayedid_ is the row the store stands for: Save
 * refuses records of any other row, and Delete acts on it.
 */
#include "storage/db_board_played.h"

#include "storage/sqlite_connection.h"
#include "storage/sqlite_savepoint.h"

namespace rq {

namespace {

// boardplayed columns as the load reads them: the two keys, then DataColumns.
std::string loadSql(const std::string& where) {
    // Only the first 22 columns are read by position. board.* follows, and TDBBoard::Load finds
    // those columns by name.
    std::string sql = "select boardplayed.boardplayedid,boardplayed.sequenceid";
    for (const std::string& column : TDBBoardPlayed::DataColumns())
        sql += ",boardplayed." + column;
    return sql +
           ",board.* from boardplayed join board on (board.boardplayedid = "
           "boardplayed.boardplayedid) " +
           where;
}

// Gives sequenceid=?1, the 20 DataColumns as ?2..?21, and boardplayedid=?22 as the key.
std::string updateSql() {
    const auto& columns = TDBBoardPlayed::DataColumns();
    std::string sql = "update boardplayed set sequenceid=?1";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += "," + columns[i] + "=?" + std::to_string(i + 2);
    return sql + " where boardplayedid=?" + std::to_string(columns.size() + 2);
}

// These 12, then result, resultTexts and scores together follow DataColumns order. One walk over
// them serves both the load and the update.
std::array<std::string*, 12> gameTexts(TBoardData& r) {
    return {&r.event, &r.site,    &r.date, &r.west,     &r.north,    &r.east,
            &r.south, &r.scoring, &r.room, &r.declarer, &r.contract, &r.lead};
}

std::array<std::string*, 4> resultTexts(TBoardData& r) {
    return {&r.ddleads, &r.auction, &r.play, &r.score};
}

std::array<double*, 3> scores(TBoardData& r) {
    return {&r.scoreimp, &r.scoremp, &r.scorepercentage};
}

} // namespace

const std::vector<std::string>& TDBBoardPlayed::DataColumns() {
    static const std::vector<std::string> columns = {
        "event",   "site", "date",     "west",     "north",   "east",           "south",
        "scoring", "room", "declarer", "contract", "lead",    "result",         "ddleads",
        "auction", "play", "score",    "scoreimp", "scoremp", "scorepercentage"};
    return columns;
}

// The deletes run in this array's order: board, biddingdecision, then boardplayed. The record
// starts with the store's project id.
TDBBoardPlayed::TDBBoardPlayed(SqliteConnection& connection, std::uint32_t projectId)
    : connection_(connection), board_(connection), decision_(connection),
      record_(std::make_unique<TBoardData>()),
      insert_(connection, "insert into boardplayed (projectid,sequenceid,date) values "
                          "(?1,?2,?3)"),
      loadById_(connection, loadSql("where boardplayed.boardplayedid = ?1")),
      loadBySequence_(connection,
                      loadSql("where boardplayed.projectid = ?1 and boardplayed.sequenceid = ?2")),
      update_(connection, updateSql()),
      saveResult_(connection, "update boardplayed set declarer=?1,contract=?2,result=?3,"
                              "ddleads=?4,score=?5 where projectid=?6 and sequenceid=?7"),
      findBySequence_(connection, "select boardplayedid from boardplayed where projectid = ?1 "
                                  "and sequenceid = ?2"),
      delete_{SqliteStatement(connection, "delete from board where boardplayedid = ?1"),
              SqliteStatement(connection, "delete from biddingdecision where boardplayedid = ?1"),
              SqliteStatement(connection, "delete from boardplayed where boardplayedid = ?1")} {
    record_->projectid = projectId;
}

// The inner scope closes the savepoint before any commit. An exception from work skips both the
// release and the commit.
template <typename Work> void TDBBoardPlayed::wrappedWrite(Work&& work) {
    {
        SqliteSavepoint savepoint(connection_);
        work();
        savepoint.release();
    }
    if (ownTransaction_) connection_.commit();
}

void TDBBoardPlayed::Insert(TBoardData& record, TSortableHoldings holdings) {
    // No savepoint here: inside a long run it would copy every page a board
    // touches into its journal. A failed insert deletes its own rows instead.
    const bool began = !connection_.inTransaction();
    // Kept so that a failed insert leaves the record's keys as they were.
    const std::uint32_t oldBoardplayedid = record.boardplayedid, oldBoardid = record.boardid,
                        oldBiddingdecisionid = record.biddingdecisionid;
    // Stays 0 until the boardplayed row exists, so removeRows runs only when there is something to
    // remove.
    std::uint32_t inserted = 0;
    try {
        insert_.bindInt(1, record.projectid);
        insert_.bindInt(2, record.sequenceid);
        insert_.bindBorrowedText(3, record.date);
        inserted = static_cast<std::uint32_t>(insert_.runInsert());
        record.boardplayedid = inserted;
        board_.Insert(record, holdings);
        decision_.Insert(record);
    } catch (...) {
        record.boardplayedid = oldBoardplayedid;
        record.boardid = oldBoardid;
        record.biddingdecisionid = oldBiddingdecisionid;
        // If this call began the transaction, rolling it back discards every row it wrote. Inside
        // another caller's transaction, only this board's rows are deleted and the rest of the run
        // stays.
        if (began)
            connection_.rollbackQuietly();
        else if (inserted != 0)
            removeRows(inserted);
        throw;
    }
    // Set only once all three rows exist.
    boardplayedid_ = inserted;
    if (ownTransaction_) connection_.commit();
}

// noexcept, and catches everything, because it runs while Insert's error is pending and must not
// replace it.
void TDBBoardPlayed::removeRows(std::uint32_t boardplayedId) noexcept {
    try {
        if (!connection_.inTransaction()) return; // SQLite has already undone everything
        // Deleting an absent row affects nothing, so a board that failed halfway is still cleared.
        for (SqliteStatement& statement : delete_) {
            statement.bindInt(1, boardplayedId);
            statement.run();
        }
    } catch (...) {
        // Better to lose the run than to leave half a board in it.
        connection_.rollbackQuietly();
    }
}

void TDBBoardPlayed::LoadById(std::uint32_t boardplayedId) {
    loadById_.bindInt(1, boardplayedId);
    loadWhere(loadById_);
}

void TDBBoardPlayed::LoadBySequence(std::uint32_t projectId, std::int32_t sequenceId) {
    loadBySequence_.bindInt(1, projectId);
    loadBySequence_.bindInt(2, sequenceId);
    loadWhere(loadBySequence_);
}

void TDBBoardPlayed::loadWhere(SqliteStatement& select) {
    TBoardData& record = *record_;
    // Records whether the step below will open the transaction. On failure it is rolled back only
    // when this call opened it and the store owns its transactions.
    const bool began = !connection_.inTransaction();
    try {
        if (!select.step()) {
            // No such board: an empty record, as a load of nothing gives.
            TBoardData empty;
            // These three survive the clear, so a later SaveDecision still uses the earlier
            // decision row and values.
            empty.projectid = record.projectid;
            empty.biddingdecisionid = record.biddingdecisionid;
            empty.DecisionValues = record.DecisionValues;
            record = std::move(empty);
            boardplayedid_ = 0;
        } else {
            // Found on the first row read. Both selects share loadSql's column list, so one lookup
            // serves both.
            if (boardColumns_.boardid < 0) boardColumns_ = TDBBoard::ColumnsOf(select, true);
            // Read by position as loadSql lays them out: the keys at 0 and 1, DataColumns at
            // 2..21.
            int column = 0;
            record.boardplayedid = static_cast<std::uint32_t>(select.columnInt64(column++));
            record.sequenceid = select.columnInt(column++);
            for (std::string* text : gameTexts(record))
                *text = select.columnText(column++);
            record.result = select.columnInt(column++);
            for (std::string* text : resultTexts(record))
                *text = select.columnText(column++);
            for (double* value : scores(record))
                *value = select.columnDouble(column++);
            TDBBoard::Load(select, boardColumns_, record);
            boardplayedid_ = record.boardplayedid;
        }
        // Reached on both branches, so the statement is ready for its next binds.
        select.reset();
    } catch (...) {
        if (ownTransaction_ && began) connection_.rollbackQuietly();
        throw;
    }
    // Commits after a read too, ending any transaction the step opened.
    if (ownTransaction_) connection_.commit();
}

bool TDBBoardPlayed::Save(TBoardData& record, bool boardplayedOnly) {
    // For example, after LoadById(7), a record whose boardplayedid is 9 returns false and nothing
    // is written.
    if (record.boardplayedid != boardplayedid_) return false;
    wrappedWrite([&] {
        int index = 1;
        update_.bindInt(index++, record.sequenceid);
        for (const std::string* text : gameTexts(record))
            update_.bindText(index++, *text);
        update_.bindInt(index++, record.result);
        for (const std::string* text : resultTexts(record))
            update_.bindText(index++, *text);
        for (const double* value : scores(record))
            update_.bindDouble(index++, *value);
        update_.bindInt(index, record.boardplayedid);
        update_.run();
        // The board row is written inside the same savepoint as the boardplayed row.
        if (!boardplayedOnly) board_.Save(record, false);
    });
    return true;
}

void TDBBoardPlayed::SaveDecision() {
    wrappedWrite([&] { decision_.Save(*record_); });
}

// Targets the row by the record's project and sequence, not by boardplayedid_.
void TDBBoardPlayed::SaveResult() {
    const TBoardData& record = *record_;
    saveResult_.bindText(1, record.declarer);
    saveResult_.bindText(2, record.contract);
    saveResult_.bindInt(3, record.result);
    saveResult_.bindText(4, record.ddleads);
    saveResult_.bindText(5, record.score);
    saveResult_.bindInt(6, record.projectid);
    saveResult_.bindInt(7, record.sequenceid);
    saveResult_.run();
}

// Acts on boardplayedid_, not on the record. It is cleared afterwards, so Save then refuses any
// record with a non-zero id.
void TDBBoardPlayed::Delete() {
    wrappedWrite([&] {
        for (SqliteStatement& statement : delete_) {
            statement.bindInt(1, boardplayedid_);
            statement.run();
        }
    });
    boardplayedid_ = 0;
}

void TDBBoardPlayed::DeleteBySequence(std::uint32_t projectId, std::int32_t sequenceId) {
    findBySequence_.bindInt(1, projectId);
    findBySequence_.bindInt(2, sequenceId);
    // A sequence without a board leaves 0 here, and Delete then binds 0.
    boardplayedid_ =
        findBySequence_.step() ? static_cast<std::uint32_t>(findBySequence_.columnInt64(0)) : 0;
    findBySequence_.reset();
    Delete();
}

} // namespace rq
