/*
 * Helpers for the storage tests that read a database's shape and contents, build test databases,
 * damage one on disk, and fill one with sample boards and projects. CountOf is the base for
 * CountCommitted and DamageTable. SampleBoard feeds InsertBoards, which NamedProject calls after
 * creating its project. ScriptedDeltaWorker cuts the delta definitions down to a target count, and
 * MakeDatabaseAtVersion relies on that. The helpers whose names end in Committed, as well as
 * BoardRows, commit after reading, which ends the read transaction the query began.
 */
#include "storage/storage_test_support.h"

#include "storage/database_factory.h"
#include "storage/db_board_played.h"
#include "storage/sqlite_statement.h"
#include "support/fake_user_port.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace rq::test {

std::vector<std::string> ColumnNames(SqliteConnection& connection, const std::string& table) {
    SqliteStatement info(connection, "select name from pragma_table_info(?1)");
    info.bindText(1, table);
    std::vector<std::string> names;
    while (info.step())
        names.push_back(info.columnText(0));
    return names;
}

// Writes one line per column and one line per index made with CREATE INDEX (origin 'c'), then
// sorts all the lines. The sort makes two dumps comparable whatever order sqlite_master lists the
// tables in.
std::vector<std::string> SchemaDump(SqliteConnection& connection) {
    std::vector<std::string> lines;
    SqliteStatement tables(connection, "select name from sqlite_master where type = 'table'");
    std::vector<std::string> names;
    while (tables.step())
        names.push_back(tables.columnText(0));
    for (const std::string& table : names) {
        SqliteStatement columns(
            connection, "select cid, name, type, dflt_value, pk from pragma_table_info(?1)");
        columns.bindText(1, table);
        while (columns.step())
            lines.push_back(table + " " + columns.columnText(0) + " " + columns.columnText(1) +
                            " " + columns.columnText(2) + " " + columns.columnText(3) + " " +
                            columns.columnText(4));
        SqliteStatement indexes(
            connection, "select name, [unique] from pragma_index_list(?1) where origin = 'c'");
        indexes.bindText(1, table);
        std::vector<std::pair<std::string, std::string>> found;
        while (indexes.step())
            found.emplace_back(indexes.columnText(0), indexes.columnText(1));
        for (const auto& [index, unique] : found) {
            // key = 1 keeps only the indexed columns and drops the rowid column that index_xinfo
            // adds, so a line reads like "index item item_name unique=1: name/0".
            SqliteStatement parts(connection, "select name, desc from pragma_index_xinfo(?1) "
                                              "where key = 1 order by seqno");
            parts.bindText(1, index);
            std::string line = "index " + table + " " + index + " unique=" + unique + ":";
            while (parts.step())
                line += " " + parts.columnText(0) + "/" + parts.columnText(1);
            lines.push_back(line);
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Reads the first column of the first row as an integer and throws when the query returns no row.
// It does not commit, so the read transaction stays open on the connection.
long long CountOf(SqliteConnection& connection, const std::string& sql) {
    SqliteStatement query(connection, sql);
    if (!query.step()) throw std::runtime_error("no row: " + sql);
    return query.columnInt64(0);
}

// Committing ends the read transaction. The next read then sees other connections' commits, and
// this connection no longer holds the file against their writes.
long long CountCommitted(SqliteConnection& connection, const std::string& sql) {
    const long long n = CountOf(connection, sql);
    connection.commit();
    return n;
}

std::string TextCommitted(SqliteConnection& connection, const std::string& sql,
                          const std::string& none) {
    // If the query returns no row, the caller's none value is returned instead.
    std::string text = none;
    {
        SqliteStatement query(connection, sql);
        if (query.step()) text = query.columnText(0);
    }
    connection.commit();
    return text;
}

std::vector<std::string> BoardRows(SqliteConnection& connection) {
    std::vector<std::string> all;
    // Each row becomes "table rowid projectid sequenceid", with tables in this fixed order and
    // rows in rowid order within each table.
    for (const char* table : {"boardplayed", "board", "biddingdecision"}) {
        SqliteStatement select(connection,
                               std::string("select rowid, projectid, sequenceid from ") + table +
                                   " order by rowid");
        while (select.step())
            all.push_back(std::string(table) + " " + select.columnText(0) + " " +
                          select.columnText(1) + " " + select.columnText(2));
    }
    connection.commit();
    return all;
}

// Runs the deltas through ScriptedDeltaWorker, which stops at version. Throws if the version the
// database reached differs from the one asked for.
void MakeDatabaseAtVersion(const std::filesystem::path& file, int version) {
    FakeUserPort port;
    TDatabaseFactory factory;
    ScriptedDeltaWorker worker(port);
    worker.target = version;
    worker.RunDeltas(factory, file.parent_path(), file.filename().string(),
                     TQnDeltaWorker::kDatabaseKind);
    if (worker.DBVersion != version) throw std::runtime_error("could not make the test file");
}

// Every call is counted. A non-empty replaced list is returned as it stands. Otherwise the base
// list is cut to its first target entries, so a target of 3 keeps 3 of 5 definitions and leaves a
// shorter list unchanged.
std::vector<std::string> ScriptedDeltaWorker::GetDefinitions(int index) {
    ++definitionCalls;
    if (!replaced.empty()) return replaced;
    std::vector<std::string> list = TQnDeltaWorker::GetDefinitions(index);
    if (static_cast<int>(list.size()) > target) list.resize(static_cast<std::size_t>(target));
    return list;
}

// Declares a single database kind whose delta version is the target.
void ScriptedDeltaWorker::DefineDatabases() {
    DBNames = {kDatabaseKind};
    DeltaVersions = {target};
}

// Runs every delta to build the file, then opens a new connection on it for the caller.
std::unique_ptr<SqliteConnection> NewDatabase(const std::filesystem::path& file) {
    FakeUserPort port;
    TDatabaseFactory factory;
    TQnDeltaWorker worker(port);
    if (!worker.RunDeltas(factory, file.parent_path(), file.filename().string(),
                          TQnDeltaWorker::kDatabaseKind))
        throw std::runtime_error("could not make the test database");
    return std::make_unique<SqliteConnection>(file);
}

// The inner scope closes the connection before the file's bytes are written. SQLite numbers pages
// from 1, so a root page of 3 with a page size of 4096 starts at byte 8192. A root page below 2
// means the table was not found (0) or is page 1, and both cases throw.
void DamageTable(const std::filesystem::path& file, const std::string& table) {
    std::int64_t pageSize = 0;
    std::int64_t rootPage = 0;
    {
        SqliteConnection connection(file);
        pageSize = CountOf(connection, "PRAGMA page_size");
        SqliteStatement root(connection, "select rootpage from sqlite_master where name = ?1");
        root.bindText(1, table);
        if (root.step()) rootPage = root.columnInt64(0);
    }
    if (rootPage < 2) throw std::runtime_error("no table " + table + " to damage");
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp((rootPage - 1) * pageSize);
    const std::string garbage(16, '\xff');
    bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// Returns the same board for the same n. Only the board number, the patno and event tags, and kr
// change with n. The texts hold quotes, commas and the word projectname so that tests can check
// they are bound and stored exactly.
TBoardData SampleBoard(int n) {
    TBoardData board;
    const std::string tag = std::to_string(n);
    board.deal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
    board.dealer = "E";
    board.boardnumber = n;
    board.vulnerability = "NS";
    board.optimumresult = "NS(4)S#EW(5)Dx";
    board.optimumscore = "+420";
    board.optimumresulttable = "0123456789ABCD012345";
    board.hasddscores = true;
    board.patno = "3~12~1~" + tag;
    board.pattrump = "S~~N~H";
    const char* holdings[4][4] = {{"AKQJ", "T98", "765", "432"},
                                  {"T98", "765", "432", "AKQJ"},
                                  {"765", "432", "AKQJ", "T98"},
                                  {"432", "AKQJ", "T98", "765"}};
    for (int seat = 0; seat < 4; ++seat) {
        THandData& hand = board.HandRecords[static_cast<std::size_t>(seat)];
        hand.s = holdings[seat][0];
        hand.h = holdings[seat][1];
        hand.d = holdings[seat][2];
        hand.c = holdings[seat][3];
        hand.hcp = 10 + seat;
        hand.zar = 20 + seat;
        hand.tp = 12.25 + seat;
        hand.kr = 9.35 + n;
        hand.ltc = 7.5;
        hand.shape = "4333";
        hand.sortedshape = "4333";
    }
    board.event = "Club \"night\", 'open' projectname " + tag;
    board.site = "Rio, Brasil";
    board.date = "2024.05.17";
    board.north = "O'Neil";
    board.east = "East, Jr.";
    board.south = "South";
    board.west = "projectname";
    board.scoring = "MP";
    board.room = "Closed";
    board.declarer = "S";
    board.contract = "4Sx";
    board.lead = "HK";
    board.ddleads = "10,9,10";
    board.result = 10;
    TAuctionArray calls{}, notes{};
    calls[0] = {"", "1C", "Pass", "1S"};
    calls[1] = {"Pass", "4S", "X", "Pass"};
    notes[0][1] = "could be short, \"2+\"";
    board.auction = TBoardData::AuctionToText(calls, notes);
    TPlayArray play{};
    play[0] = {"HK", "H2", "H5", "HA"};
    board.play = TBoardData::PlayToText(play);
    board.score = "NS 590";
    board.scoreimp = 1.5;
    board.scoremp = 62.5;
    board.scorepercentage = 0.625;
    return board;
}

// The store does not run its own transaction here, so all count boards go in under one commit at
// the end. Sequence ids run from 1 to count.
void InsertBoards(SqliteConnection& connection, std::uint32_t projectId, int count) {
    TDBBoardPlayed store(connection, projectId);
    store.SetOwnTransaction(false);
    for (int n = 1; n <= count; ++n) {
        TBoardData board = SampleBoard(n);
        board.projectid = projectId;
        board.sequenceid = n;
        store.Insert(board);
        store.Save(board, false);
    }
    connection.commit();
}

// After Insert, the new project is renamed. nullif turns an empty lastUsed into NULL, and coalesce
// then keeps the stored lastused value. The rename is committed before any boards are added.
std::uint32_t NamedProject(TDBProject& projects, const std::string& name,
                           const std::string& lastUsed, int boards) {
    projects.Insert();
    const std::uint32_t id = projects.GetProjectId();
    SqliteConnection& db = projects.Connection();
    SqliteStatement rename(db, "update project set projectname = ?1, "
                               "lastused = coalesce(nullif(?2, ''), lastused) "
                               "where projectid = ?3");
    rename.bindText(1, name);
    rename.bindText(2, lastUsed);
    rename.bindInt(3, id);
    rename.run();
    db.commit();
    if (boards > 0) InsertBoards(db, id, boards);
    return id;
}

} // namespace rq::test
