#pragma once
// The program's only door to SQLite. Four small classes:
//
//   SqliteConnection  one database file and its single transaction
//   SqliteStatement   a prepared statement (query) made on a connection
//   SqliteSavepoint   rolls one operation back inside a larger transaction
//   SqliteBackupInto  the online backup of a connection into a file
//
// The model every store relies on:
// - A connection names its file; it opens on first use (creating a missing
//   file) and may be closed and reopened at any time. Closing rolls back an open
//   transaction.
// - A connection has exactly one transaction. Running a statement while none is
//   active begins one (a plain deferred BEGIN), reads included. commit() and
//   rollback() end it; both are no-ops when none is active, so a rollback
//   followed by a commit does not fail.
// - Ending the transaction closes every statement of the connection that is
//   part-way through its rows: reading such a statement on throws
//   std::logic_error. Readers finish a query before anything commits.
// - A commit that fails rolls the whole transaction back and throws, so no
//   half-done work waits in an open transaction for someone else's commit.
// - Statements belong to their connection: after the connection object is
//   destroyed every use of them throws std::logic_error. Closing the
//   connection keeps their SQL; they prepare again on their next use (their
//   bindings are lost).
// - Foreign keys are switched off: the schema declares cascades
//   that must not run. Double-quoted string literals are off: a double-quoted
//   word is always a name. (The schema steps' DEFAULT "" clauses do not need
//   them: SQLite reads a quoted word after DEFAULT as a text.)
// - SQLite errors are thrown as SqliteError.
// - A file that another connection holds is waited for (five seconds by
//   default) before SQLITE_BUSY is thrown.
// - A connection and its statements belong to one thread (the handle is opened
//   without SQLite's own locking).
//
// Values always go in through bound parameters, never pasted into SQL text;
// fixed string literals in SQL use single quotes.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace rq {

namespace detail {
struct SqliteCore;
}

class SqliteConnection {
public:
    explicit SqliteConnection(std::filesystem::path path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The full path of the database file.
    const std::filesystem::path& DatabaseName() const;

    // Opens the file (creating it when missing); nothing when already open.
    void open();
    // Rolls back an open transaction, closes the statements' handles and the
    // file. Nothing when already closed.
    void close();
    bool isOpen() const;

    // Runs one or more statements directly (no rows). Begins the transaction
    // when none is active.
    void execute(std::string_view sql);

    // Runs one or more statements in autocommit mode, for the few that refuse
    // to run inside a transaction (VACUUM). Throws std::logic_error while a
    // transaction is active.
    void executeWithoutTransaction(std::string_view sql);

    // True while a transaction is open on the file (asked of SQLite itself, so a
    // transaction that SQLite ended after an error counts as ended).
    bool inTransaction() const;
    // Begins the transaction when none is active (opens the file if needed).
    void startTransaction();
    void commit();
    void rollback();
    // rollback() for failure paths: never throws, so the first error is the one
    // reported.
    void rollbackQuietly() noexcept;

    // How long a statement waits for a file that another connection holds.
    void setBusyTimeout(std::chrono::milliseconds timeout);

    // Key of the row inserted last on this connection.
    std::int64_t lastInsertRowId() const;
    // Rows changed by the statement that ran last.
    int changes() const;

    // The raw handle, opened when needed; for the storage layer's own helpers
    // (backup) only.
    sqlite3* handle();

private:
    friend class SqliteStatement;
    friend class SqliteSavepoint;
    friend class SqliteWholeWork;
    void executeDirectly(std::string_view sql);
    std::shared_ptr<detail::SqliteCore> core_;
};

} // namespace rq
