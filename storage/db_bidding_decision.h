#pragma once

#include "storage/board_data.h"
#include "storage/sqlite_statement.h"

namespace rq {

class SqliteConnection;

// The biddingdecision row of a TBoardData. Joins the connection's open
// transaction; never commits.
class TDBBiddingDecision {
public:
    explicit TDBBiddingDecision(SqliteConnection& connection);

    // A row with the record's keys and every value 0; sets biddingdecisionid.
    void Insert(TBoardData& record);
    // Makes the update of the 28 values (done on first use of Save).
    void PrepareUpdate();
    // Writes the record's 28 DecisionValues into the row of its
    // biddingdecisionid.
    void Save(const TBoardData& record);

private:
    SqliteStatement insert_;
    SqliteStatement update_;
    bool prepared_ = false;
};

} // namespace rq
