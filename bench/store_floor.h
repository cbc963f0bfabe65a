/*
 * Measures the least time the deal rows can take to store. RawFloorSeconds opens the file with
 * plain SQLite and compiles three inserts once. Inside one transaction it writes, for each board,
 * a boardplayed row, then a board row and a biddingdecision row keyed by the first row's id.
 * boardInsertSql builds the board statement's columns in the order in which bindText later fills
 * them, through one advancing index.
 */
#pragma once
// The floor under the deal run's storing: the same rows written by plain
// SQLite calls (three statements prepared once, texts bound in place, one
// transaction) into a fresh database of the program's schema, with SQLite's
// own page cache, as the run has. What the program's storing costs beyond
// this is its own.

#include "bench/bench_support.h"
#include "storage/board_data.h"
#include "storage/db_board.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rq::bench {

namespace floor_detail {

// Gives nullptr when SQLite cannot compile the text, for instance when a named column is absent
// from the schema; nothing is timed unless all three compile.
inline sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return statement;
}

// Binds at index, then advances it, so successive calls fill consecutive placeholders.
// SQLITE_STATIC makes SQLite read the text in place, so the string must stay alive and unchanged
// until the statement is stepped.
inline void bindText(sqlite3_stmt* statement, int& index, const std::string& text) {
    sqlite3_bind_text(statement, index++, text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// The nine fixed columns come first, then every hand column per seat, n, e, s, w, each prefixed
// with its seat letter. The bind loop fills fifteen values per hand in a fixed order, so with
// fifteen hand columns there are 9 + 4 × 15 = 69 placeholders.
inline std::string boardInsertSql() {
    std::string columns = "boardplayedid,projectid,sequenceid,deal,dealer,boardnumber,"
                          "vulnerability,patno,pattrump";
    int count = 9;
    for (const char seat : {'n', 'e', 's', 'w'})
        for (const std::string& column : TDBBoard::HandColumns()) {
            columns += std::string(",") + seat + column;
            ++count;
        }
    std::string values;
    for (int i = 1; i <= count; ++i)
        values += (i > 1 ? "," : "") + std::string("?");
    return "insert into board (" + columns + ") values (" + values + ")";
}

} // namespace floor_detail

// Seconds to insert and commit `boards` (each with its projectid, sequenceid
// and facts) into the database `file`, which has the schema and no boards;
// negative when SQLite refused.
inline double RawFloorSeconds(const std::vector<TBoardData>& boards,
                              const std::filesystem::path& file) {
    using namespace floor_detail;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return -1;
    sqlite3_stmt* played =
        prepare(db, "insert into boardplayed (projectid,sequenceid,date) values (?,?,?)");
    sqlite3_stmt* board = prepare(db, boardInsertSql());
    sqlite3_stmt* decision =
        prepare(db, "insert into biddingdecision (boardplayedid,projectid,sequenceid) "
                    "values (?,?,?)");
    // Stays -1 unless every insert and the commit succeed.
    double seconds = -1;
    if (played && board && decision) {
        // The clock starts after compiling, so only the inserts and the commit are timed.
        const auto start = std::chrono::steady_clock::now();
        bool ok = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (std::size_t i = 0; ok && i < boards.size(); ++i) {
            const TBoardData& r = boards[i];
            int index = 1;
            sqlite3_bind_int64(played, index++, r.projectid);
            sqlite3_bind_int64(played, index++, r.sequenceid);
            bindText(played, index, r.date);
            ok = sqlite3_step(played) == SQLITE_DONE;
            sqlite3_reset(played);
            // The new boardplayed row's id; reset leaves it unchanged, and the board and
            // biddingdecision rows both refer to it.
            const sqlite3_int64 playedId = sqlite3_last_insert_rowid(db);

            index = 1;
            sqlite3_bind_int64(board, index++, playedId);
            sqlite3_bind_int64(board, index++, r.projectid);
            sqlite3_bind_int64(board, index++, r.sequenceid);
            bindText(board, index, r.deal);
            bindText(board, index, r.dealer);
            sqlite3_bind_int64(board, index++, r.boardnumber);
            bindText(board, index, r.vulnerability);
            bindText(board, index, r.patno);
            bindText(board, index, r.pattrump);
            // Hands are bound in stored order, which must match the n, e, s, w order of the column
            // list.
            for (const THandData& hand : r.HandRecords) {
                for (const std::string* text :
                     {&hand.s, &hand.h, &hand.d, &hand.c, &hand.ss, &hand.hs, &hand.ds, &hand.cs})
                    bindText(board, index, *text);
                sqlite3_bind_int64(board, index++, hand.hcp);
                sqlite3_bind_double(board, index++, hand.tp);
                sqlite3_bind_double(board, index++, hand.kr);
                sqlite3_bind_double(board, index++, hand.ltc);
                sqlite3_bind_int64(board, index++, hand.zar);
                bindText(board, index, hand.shape);
                bindText(board, index, hand.sortedshape);
            }
            // Once a step has failed, ok && skips this one, and the loop condition then ends the
            // run.
            ok = ok && sqlite3_step(board) == SQLITE_DONE;
            sqlite3_reset(board);

            sqlite3_bind_int64(decision, 1, playedId);
            sqlite3_bind_int64(decision, 2, r.projectid);
            sqlite3_bind_int64(decision, 3, r.sequenceid);
            ok = ok && sqlite3_step(decision) == SQLITE_DONE;
            sqlite3_reset(decision);
        }
        ok = ok && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok) seconds = SecondsSince(start);
    }
    // Finalizing a null statement does nothing, which covers a failed prepare; the statements go
    // before sqlite3_close, which refuses while any stay open.
    sqlite3_finalize(played);
    sqlite3_finalize(board);
    sqlite3_finalize(decision);
    sqlite3_close(db);
    return seconds;
}

} // namespace rq::bench
