/*
 * Implements the connection over a shared core that holds the path, the handle, the cached
 * transaction-control statements and the list of statements. The connection and its statements
 * share the core, and the destructor of the connection marks the core dead, so later use through a
 * statement throws. The handle opens lazily on first need. A transaction begins only through
 * beginIfNone and ends through commit, rollback or close, and each of these ends adds to
 * transactionEnds.
 */
#include "storage/sqlite_connection.h"

#include "storage/sqlite_core.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace rq {
namespace detail {

namespace {

// Indexed by Control, so the order has to match the enumerators. Each statement is prepared on its
// first use after an open and then cached in control.
constexpr std::array<std::string_view, static_cast<std::size_t>(Control::Count)> kControlSql = {
    "BEGIN",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT rq_operation",
    "ROLLBACK TO rq_operation",
    "RELEASE rq_operation"};

} // namespace

SqliteCore::~SqliteCore() {
    close();
}

void SqliteCore::requireAlive() const {
    if (!alive) throw std::logic_error("SQLite statement used after its connection was freed");
}

// Once the connection is destroyed, even an open that is already done throws, because requireAlive
// comes first.
sqlite3* SqliteCore::open() {
    requireAlive();
    if (db) return db;
    sqlite3* handle = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The message and errno are read before the partly opened handle is closed.
        const std::string message =
            handle ? sqlite3_errmsg(handle) : std::string(sqlite3_errstr(rc));
        const int systemError = handle ? sqlite3_system_errno(handle) : 0;
        sqlite3_close(handle);
        throw SqliteError(rc & 0xff, message + ": " + path.string(), path, systemError);
    }
    db = handle;
    // A file another program holds for a moment is waited for, not reported.
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
    // These turn off double-quoted string literals, in both data statements and schema statements.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Whatever the library's build default: the declared cascades must not run.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 0, nullptr);
    return db;
}

void SqliteCore::close() {
    if (!db) return;
    // The rollback goes through sqlite3_exec rather than run, so it can neither throw nor prepare
    // a statement during the close; it still counts as an end.
    if (inTransaction()) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        ++transactionEnds;
    }
    // The listed statements drop their handles first. The cached control statements are finalized
    // and set back to null, so the next open prepares them again.
    for (SqliteStatement* statement : statements)
        statement->detachHandle();
    for (sqlite3_stmt*& stmt : control) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
}

bool SqliteCore::inTransaction() const {
    // When autocommit is off, a transaction is open; one that SQLite ended by itself reads as
    // closed.
    return db && !sqlite3_get_autocommit(db);
}

bool SqliteCore::writtenInTransaction() const {
    // True only once the transaction has written. A deferred BEGIN that has only read does not
    // count.
    return db && sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE;
}

void SqliteCore::beginIfNone() {
    open();
    if (inTransaction()) return;
    // A transaction that is held cannot begin again: the one held ended.
    if (commitsHeld > 0) heldTransactionLost = true;
    run(Control::Begin);
}

void SqliteCore::run(Control which) {
    open();
    auto& stmt = control[static_cast<std::size_t>(which)];
    const std::string_view sql = kControlSql[static_cast<std::size_t>(which)];
    if (!stmt) {
        const int rc =
            sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
        if (rc != SQLITE_OK) fail(rc, sql);
    }
    const int rc = sqlite3_step(stmt);
    // The reset lets the cached statement run again later; it happens before the result is
    // checked.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) fail(rc, sql);
}

void SqliteCore::commit() {
    // While commits are held, commit does nothing and the transaction stays open.
    if (commitsHeld > 0 || !inTransaction()) return;
    // Statements that are part-way through their rows are interrupted before the transaction ends.
    interruptStatements();
    try {
        run(Control::Commit);
    } catch (const SqliteError&) {
        // Never leave the failed work waiting for a later commit.
        if (inTransaction()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        ++transactionEnds;
        throw;
    }
    ++transactionEnds;
}

void SqliteCore::rollback() {
    if (!inTransaction()) return;
    interruptStatements();
    // This is counted before ROLLBACK runs, so a rollback that throws still counts as an end.
    ++transactionEnds;
    run(Control::Rollback);
}

void SqliteCore::interruptStatements() {
    for (SqliteStatement* statement : statements)
        statement->interrupt();
}

void SqliteCore::fail(int rc, std::string_view sql) const {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (!sql.empty()) message += " [" + std::string(sql) + "]";
    // The primary code is in the low byte; the SQL, when one is given, goes in brackets after the
    // message.
    throw SqliteError(rc & 0xff, message, path, db ? sqlite3_system_errno(db) : 0);
}

} // namespace detail

SqliteConnection::SqliteConnection(std::filesystem::path path)
    : core_(std::make_shared<detail::SqliteCore>()) {
    core_->path = std::move(path);
}

SqliteConnection::~SqliteConnection() {
    core_->close();
    // Cleared after the close, so any statement that still shares the core throws on its next use.
    core_->alive = false;
}

const std::filesystem::path& SqliteConnection::DatabaseName() const {
    return core_->path;
}

void SqliteConnection::open() {
    core_->open();
}

void SqliteConnection::close() {
    core_->close();
}

bool SqliteConnection::isOpen() const {
    return core_->db != nullptr;
}

void SqliteConnection::execute(std::string_view sql) {
    core_->beginIfNone();
    executeDirectly(sql);
}

void SqliteConnection::executeWithoutTransaction(std::string_view sql) {
    core_->open();
    // This refuses the call rather than commit work that somebody else started.
    if (core_->inTransaction())
        throw std::logic_error("statement needs autocommit mode: " + std::string(sql));
    executeDirectly(sql);
}

void SqliteConnection::executeDirectly(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    // sqlite3_exec runs every statement in the text, and the error text it allocates is freed once
    // it has been copied.
    const int rc = sqlite3_exec(core_->db, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteError(rc & 0xff, message + " [" + text + "]", core_->path,
                          sqlite3_system_errno(core_->db));
    }
}

bool SqliteConnection::inTransaction() const {
    return core_->inTransaction();
}

void SqliteConnection::startTransaction() {
    core_->beginIfNone();
}

void SqliteConnection::commit() {
    core_->commit();
}

void SqliteConnection::rollback() {
    core_->rollback();
}

void SqliteConnection::rollbackQuietly() noexcept {
    try {
        core_->rollback();
    } catch (...) {
    }
}

std::int64_t SqliteConnection::lastInsertRowId() const {
    // Gives 0 while the file is closed, as changes() does.
    return core_->db ? sqlite3_last_insert_rowid(core_->db) : 0;
}

int SqliteConnection::changes() const {
    return core_->db ? sqlite3_changes(core_->db) : 0;
}

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds timeout) {
    // The value is kept for every later open and applied at once when the file is already open.
    core_->busyTimeout = timeout;
    if (core_->db) sqlite3_busy_timeout(core_->db, static_cast<int>(timeout.count()));
}

sqlite3* SqliteConnection::handle() {
    // Unlike isOpen, this opens the file.
    return core_->open();
}

} // namespace rq
