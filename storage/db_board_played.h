#pragma once

#include "storage/board_data.h"
#include "storage/db_bidding_decision.h"
#include "storage/db_board.h"
#include "storage/sqlite_statement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rq {

class SqliteConnection;

// One played board as a whole: its boardplayed row with the board and
// biddingdecision rows that belong to it, and the record they load into.
//
// Transactions: with OwnTransaction (the default) every operation marked
// "wrapped" begins the connection's transaction when none is active and
// commits it afterwards, also when another store began it. Without it (a
// batched run) the work joins the open transaction and nothing is committed.
// A wrapped write that fails undoes its own rows before the error goes on, so
// no half-written board waits for a later commit.
class TDBBoardPlayed {
public:
    TDBBoardPlayed(SqliteConnection& connection, std::uint32_t projectId);

    void SetOwnTransaction(bool own) { ownTransaction_ = own; }
    bool OwnTransaction() const { return ownTransaction_; }
    // Key of the boardplayed row this store stands for; 0 for none.
    std::uint32_t BoardPlayedId() const { return boardplayedid_; }
    // The record the operations without a record argument work on.
    TBoardData& GetBoardData() { return *record_; }

    // Wrapped: appends the record as a new board (three rows). Only its keys
    // and date go into the boardplayed row; board values as TDBBoard::Insert;
    // bidding-decision values 0. Sets the record's three row keys.
    void Insert() { Insert(*record_); }
    void Insert(TBoardData& record, TSortableHoldings holdings = TSortableHoldings::Compute);
    // Wrapped reads of one board into the record. A board that does not exist
    // clears the record (projectid and the decision values stay).
    void LoadById(std::uint32_t boardplayedId);
    void LoadBySequence(std::uint32_t projectId, std::int32_t sequenceId);
    // Wrapped: writes the boardplayed row and, unless `boardplayedOnly`, the
    // board row. Does nothing (false) when the record belongs to another
    // boardplayed row than this store's.
    bool Save(bool boardplayedOnly) { return Save(*record_, boardplayedOnly); }
    bool Save(TBoardData& record, bool boardplayedOnly);
    // Wrapped: writes the record's bidding-decision values.
    void SaveDecision();
    // Writes declarer, contract, result, ddleads and score into the row of the
    // record's project and sequence. Never begins its own transaction nor
    // commits.
    void SaveResult();
    // Wrapped: deletes the three rows of this store's board.
    void Delete();
    void DeleteBySequence(std::uint32_t projectId, std::int32_t sequenceId);

    // Every column of table boardplayed but boardplayedid, projectid and
    // sequenceid, in a fixed order (for copies between databases).
    static const std::vector<std::string>& DataColumns();

private:
    template <typename Work> void wrappedWrite(Work&& work);
    void loadWhere(SqliteStatement& select);
    void removeRows(std::uint32_t boardplayedId) noexcept;

    SqliteConnection& connection_;
    std::uint32_t boardplayedid_ = 0;
    bool ownTransaction_ = true;
    TDBBoard board_;
    TDBBiddingDecision decision_;
    std::unique_ptr<TBoardData> record_;
    SqliteStatement insert_;
    SqliteStatement loadById_;
    SqliteStatement loadBySequence_;
    SqliteStatement update_;
    SqliteStatement saveResult_;
    SqliteStatement findBySequence_;
    std::array<SqliteStatement, 3> delete_;
    TBoardColumns boardColumns_;
};

} // namespace rq
