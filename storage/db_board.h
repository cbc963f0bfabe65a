#pragma once

#include "storage/board_data.h"
#include "storage/sqlite_statement.h"

#include <array>
#include <string>
#include <vector>

namespace rq {

class SqliteConnection;

// Where the board columns stand in a query, found once per query by name.
struct TBoardColumns {
    int boardid = -1, deal = -1, dealer = -1, boardnumber = -1, vulnerability = -1,
        hasddscores = -1, optimumresult = -1, optimumscore = -1, optimumresulttable = -1,
        patno = -1, pattrump = -1;
    struct Hand {
        int s = -1, h = -1, d = -1, c = -1, hcp = -1, tp = -1, kr = -1, ltc = -1, zar = -1,
            shape = -1, sortedshape = -1;
    };
    std::array<Hand, SeatCount> hands; // -1 when the query has no hand columns
};

// Whether an insert computes the record's sortable holdings from its holdings,
// or finds them computed (by a thread that prepares the records).
enum class TSortableHoldings { Compute, Given };

// The board row of a TBoardData. Its statements join the connection's open
// transaction (beginning one when none is active); it never commits.
class TDBBoard {
public:
    explicit TDBBoard(SqliteConnection& connection);

    // Inserts the record's board row (without double-dummy results) and sets
    // its boardid. The sortable holdings are computed first unless Given.
    void Insert(TBoardData& record, TSortableHoldings holdings = TSortableHoldings::Compute);
    // Updates the row of the record's boardid: every column, or with
    // `doubleDummyOnly` just hasddscores and the three double-dummy texts.
    void Save(TBoardData& record, bool doubleDummyOnly);

    // Copies the current row of any query whose columns carry the names of
    // table board into the record; without `withHands` the hand columns are
    // skipped. The sortable holdings are not read.
    static void Load(const SqliteStatement& query, TBoardData& record, bool withHands);
    // The same with the columns found once, for reading many rows.
    static TBoardColumns ColumnsOf(const SqliteStatement& query, bool withHands);
    static void Load(const SqliteStatement& query, const TBoardColumns& columns,
                     TBoardData& record);

    // Every column of table board but boardid, boardplayedid, projectid and
    // sequenceid, in a fixed order (for copies between databases).
    static const std::vector<std::string>& DataColumns();
    // The hand columns of one seat letter after it ("s" ... "sortedshape").
    static const std::array<std::string, 15>& HandColumns();

private:
    SqliteStatement insert_;
    SqliteStatement save_;
    SqliteStatement saveDoubleDummy_;
};

} // namespace rq
