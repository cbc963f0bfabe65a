/*
 * Writes and reads the board row of a TBoardData. The insert and full-update SQL are built once,
 * at construction, from fixed column lists. The bind code walks the same order: keys, the board's
 * own values, then the 15 hand columns of each seat n, e, s, w. A third statement updates only the
 * double-dummy results. Loading finds column positions by name, so any query that selects board
 * columns can be read. A TBoardColumns found once can serve many rows.
 */
#include "storage/db_board.h"

#include "storage/sqlite_connection.h"

namespace rq {

namespace {

// Seat prefixes of the hand columns. bindHands walks HandRecords by position and ColumnsOf and
// Load index seats the same way, so this order must match HandRecords.
constexpr std::array<char, SeatCount> kSeatLetters = {'n', 'e', 's', 'w'};

// For example, count 3 gives "?1,?2,?3".
std::string valuePlaceholders(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? ",?" : "?") + std::to_string(i);
    return text;
}

// Seats are the outer loop: "ns","nh",...,"nsortedshape","es",..., 4 × 15 = 60 names.
std::vector<std::string> handColumnNames() {
    std::vector<std::string> names;
    for (const char seat : kSeatLetters)
        for (const std::string& column : TDBBoard::HandColumns())
            names.push_back(seat + column);
    return names;
}

// Comma-joined names, with the suffix appended to each name.
std::string joinedColumns(const std::vector<std::string>& names, const std::string& suffix = "") {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name + suffix;
    return text;
}

// Nine key and board columns, then the 60 hand columns, 69 in all, bound in this order by Insert.
// The double-dummy columns are absent, so Insert never writes them.
const std::vector<std::string> kInsertColumns = [] {
    std::vector<std::string> names = {"boardplayedid", "projectid", "sequenceid",
                                      "deal",          "dealer",    "boardnumber",
                                      "vulnerability", "patno",     "pattrump"};
    for (const std::string& name : handColumnNames())
        names.push_back(name);
    return names;
}();

std::string insertSql() {
    return "insert into board (" + joinedColumns(kInsertColumns) + ") values (" +
           valuePlaceholders(static_cast<int>(kInsertColumns.size())) + ")";
}

// With the 70 DataColumns this gives "deal=?1,...,pattrump=?10,ns=?11,...", and boardid becomes
// ?71.
std::string saveSql() {
    const auto& columns = TDBBoard::DataColumns();
    std::string sql = "update board set ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? "," : "") + columns[i] + "=?" + std::to_string(i + 1);
    return sql + " where boardid=?" + std::to_string(columns.size() + 1);
}

// The hand columns of the four seats, in HandColumns order. The texts are
// borrowed: the record outlives the run of the statement.
void bindHands(SqliteStatement& statement, int& index, const TBoardData& record) {
    // Binds 15 values per seat and advances index past them, 60 in all, so the caller carries on
    // at the next parameter.
    for (const THandData& hand : record.HandRecords) {
        for (const std::string* text :
             {&hand.s, &hand.h, &hand.d, &hand.c, &hand.ss, &hand.hs, &hand.ds, &hand.cs})
            statement.bindBorrowedText(index++, *text);
        statement.bindInt(index++, hand.hcp);
        statement.bindDouble(index++, hand.tp);
        statement.bindDouble(index++, hand.kr);
        statement.bindDouble(index++, hand.ltc);
        statement.bindInt(index++, hand.zar);
        statement.bindBorrowedText(index++, hand.shape);
        statement.bindBorrowedText(index++, hand.sortedshape);
    }
}

} // namespace

// The insert and update bind each seat's values in this order.
const std::array<std::string, 15>& TDBBoard::HandColumns() {
    static const std::array<std::string, 15> columns = {"s",  "h",   "d",   "c",     "ss",
                                                        "hs", "ds",  "cs",  "hcp",   "tp",
                                                        "kr", "ltc", "zar", "shape", "sortedshape"};
    return columns;
}

// Built on the first call: 10 board values followed by the 60 hand columns, 70 names, which
// saveSql numbers ?1..?70.
const std::vector<std::string>& TDBBoard::DataColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> names = {
            "deal",          "dealer",       "boardnumber",        "vulnerability", "hasddscores",
            "optimumresult", "optimumscore", "optimumresulttable", "patno",         "pattrump"};
        for (const std::string& name : handColumnNames())
            names.push_back(name);
        return names;
    }();
    return columns;
}

// Each statement is prepared once here and reused for every record.
TDBBoard::TDBBoard(SqliteConnection& connection)
    : insert_(connection, insertSql()), save_(connection, saveSql()),
      saveDoubleDummy_(connection,
                       "update board set hasddscores=?1,optimumresult=?2,optimumscore=?3,"
                       "optimumresulttable=?4 where boardid=?5") {}

// With Given, the record's sortable holdings are bound as they stand.
void TDBBoard::Insert(TBoardData& record, TSortableHoldings holdings) {
    if (holdings == TSortableHoldings::Compute) record.ComputeSortableHoldings();
    int index = 1;
    insert_.bindInt(index++, record.boardplayedid);
    insert_.bindInt(index++, record.projectid);
    insert_.bindInt(index++, record.sequenceid);
    for (const std::string* text : {&record.deal, &record.dealer})
        insert_.bindBorrowedText(index++, *text);
    insert_.bindInt(index++, record.boardnumber);
    for (const std::string* text : {&record.vulnerability, &record.patno, &record.pattrump})
        insert_.bindBorrowedText(index++, *text);
    bindHands(insert_, index, record);
    // The new row's id becomes boardid, narrowed to 32 bits.
    record.boardid = static_cast<std::uint32_t>(insert_.runInsert());
}

void TDBBoard::Save(TBoardData& record, bool doubleDummyOnly) {
    // This path neither recomputes the sortable holdings nor touches any hand column.
    if (doubleDummyOnly) {
        saveDoubleDummy_.bindBool(1, record.hasddscores);
        saveDoubleDummy_.bindText(2, record.optimumresult);
        saveDoubleDummy_.bindText(3, record.optimumscore);
        saveDoubleDummy_.bindText(4, record.optimumresulttable);
        saveDoubleDummy_.bindInt(5, record.boardid);
        saveDoubleDummy_.run();
        return;
    }
    // Recomputed on every full save, so the sortable columns follow the holdings as they are now.
    record.ComputeSortableHoldings();
    int index = 1;
    for (const std::string* text : {&record.deal, &record.dealer})
        save_.bindText(index++, *text);
    save_.bindInt(index++, record.boardnumber);
    save_.bindText(index++, record.vulnerability);
    save_.bindBool(index++, record.hasddscores);
    for (const std::string* text : {&record.optimumresult, &record.optimumscore,
                                    &record.optimumresulttable, &record.patno, &record.pattrump})
        save_.bindText(index++, *text);
    bindHands(save_, index, record);
    // After the 10 board values and 60 hand values, index is 71, the boardid placeholder that
    // saveSql ends with.
    save_.bindInt(index, record.boardid);
    save_.run();
}

TBoardColumns TDBBoard::ColumnsOf(const SqliteStatement& query, bool withHands) {
    TBoardColumns at;
    at.boardid = query.columnIndex("boardid");
    at.deal = query.columnIndex("deal");
    at.dealer = query.columnIndex("dealer");
    at.boardnumber = query.columnIndex("boardnumber");
    at.vulnerability = query.columnIndex("vulnerability");
    at.hasddscores = query.columnIndex("hasddscores");
    at.optimumresult = query.columnIndex("optimumresult");
    at.optimumscore = query.columnIndex("optimumscore");
    at.optimumresulttable = query.columnIndex("optimumresulttable");
    at.patno = query.columnIndex("patno");
    at.pattrump = query.columnIndex("pattrump");
    // Without hands every hand index stays -1. Load takes that as the sign to skip the hands.
    if (!withHands) return at;
    // A seat's index in hands is the same index Load uses in HandRecords.
    for (std::size_t seat = 0; seat < kSeatLetters.size(); ++seat) {
        const std::string letter(1, kSeatLetters[seat]);
        TBoardColumns::Hand& hand = at.hands[seat];
        hand.s = query.columnIndex(letter + "s");
        hand.h = query.columnIndex(letter + "h");
        hand.d = query.columnIndex(letter + "d");
        hand.c = query.columnIndex(letter + "c");
        hand.hcp = query.columnIndex(letter + "hcp");
        hand.tp = query.columnIndex(letter + "tp");
        hand.kr = query.columnIndex(letter + "kr");
        hand.ltc = query.columnIndex(letter + "ltc");
        hand.zar = query.columnIndex(letter + "zar");
        hand.shape = query.columnIndex(letter + "shape");
        hand.sortedshape = query.columnIndex(letter + "sortedshape");
    }
    return at;
}

void TDBBoard::Load(const SqliteStatement& query, TBoardData& record, bool withHands) {
    Load(query, ColumnsOf(query, withHands), record);
}

void TDBBoard::Load(const SqliteStatement& query, const TBoardColumns& at, TBoardData& record) {
    record.boardid = static_cast<std::uint32_t>(query.columnInt64(at.boardid));
    record.deal = query.columnText(at.deal);
    record.dealer = query.columnText(at.dealer);
    record.boardnumber = query.columnInt(at.boardnumber);
    record.vulnerability = query.columnText(at.vulnerability);
    record.hasddscores = query.columnBool(at.hasddscores);
    record.optimumresult = query.columnText(at.optimumresult);
    record.optimumscore = query.columnText(at.optimumscore);
    record.optimumresulttable = query.columnText(at.optimumresulttable);
    record.patno = query.columnText(at.patno);
    record.pattrump = query.columnText(at.pattrump);
    // A negative index for the first seat, as ColumnsOf leaves it without hands, stops after the
    // board values.
    if (at.hands[0].s < 0) return;
    for (std::size_t seat = 0; seat < at.hands.size(); ++seat) {
        const TBoardColumns::Hand& column = at.hands[seat];
        THandData& hand = record.HandRecords[seat];
        hand.s = query.columnText(column.s);
        hand.h = query.columnText(column.h);
        hand.d = query.columnText(column.d);
        hand.c = query.columnText(column.c);
        hand.hcp = query.columnInt(column.hcp);
        hand.tp = query.columnDouble(column.tp);
        hand.kr = query.columnDouble(column.kr);
        hand.ltc = query.columnDouble(column.ltc);
        hand.zar = query.columnInt(column.zar);
        hand.shape = query.columnText(column.shape);
        hand.sortedshape = query.columnText(column.sortedshape);
    }
}

} // namespace rq
