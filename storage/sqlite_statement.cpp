/*
 * Wraps one sqlite3_stmt, which is prepared from its SQL on first need and registered in the
 * shared core so the core can reset or detach every statement. A run moves through State: Ready
 * after a reset or new SQL, Running while step() gives rows, Done after SQLITE_DONE, and
 * Interrupted when the core reset it part-way. Each bind goes through readyForBinding(), which
 * resets an unfinished run first. step() begins the core's transaction only when it starts from
 * Ready. Borrowed texts are cleared whenever a run ends or resets, so no binding outlives the
 * caller's buffer.
 */
#include "storage/sqlite_statement.h"

#include "storage/sqlite_connection.h"
#include "storage/sqlite_core.h"
#include "storage/sqlite_error.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <strings.h>

namespace rq {

// The core's list holds raw pointers, so the destructor and both moves must keep it pointing at
// the live object.
SqliteStatement::SqliteStatement(SqliteConnection& connection) : core_(connection.core_) {
    core_->requireAlive();
    core_->statements.push_back(this);
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::string sql)
    : SqliteStatement(connection) {
    sql_ = std::move(sql);
}

// A moved-from statement has a null core_ and no list entry, so there is nothing to release.
SqliteStatement::~SqliteStatement() {
    if (!core_) return;
    releaseHandle();
    auto& list = core_->statements;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Swaps the registered pointer from other to this, so the core keeps one entry for the handle;
// other is left with no core and no handle.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : core_(std::move(other.core_)), sql_(std::move(other.sql_)), stmt_(other.stmt_),
      state_(other.state_), borrowed_(other.borrowed_) {
    other.stmt_ = nullptr;
    other.borrowed_ = false;
    if (core_) std::replace(core_->statements.begin(), core_->statements.end(), &other, this);
}

// Drops this object's own handle and list entry first, then takes over other's as the move
// constructor does.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this == &other) return *this;
    if (core_) {
        releaseHandle();
        auto& list = core_->statements;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    core_ = std::move(other.core_);
    sql_ = std::move(other.sql_);
    stmt_ = other.stmt_;
    state_ = other.state_;
    borrowed_ = other.borrowed_;
    other.stmt_ = nullptr;
    other.borrowed_ = false;
    if (core_) std::replace(core_->statements.begin(), core_->statements.end(), &other, this);
    return *this;
}

void SqliteStatement::setSql(std::string sql) {
    releaseHandle();
    sql_ = std::move(sql);
    state_ = State::Ready;
}

// Caches the handle. On failure it finalizes what SQLite returned and throws through fail(),
// leaving stmt_ null so the next call tries again.
sqlite3_stmt* SqliteStatement::prepared() {
    core_->requireAlive();
    if (stmt_) return stmt_;
    if (sql_.empty()) throw std::logic_error("SQLite statement has no SQL");
    sqlite3* db = core_->open();
    const int rc =
        sqlite3_prepare_v2(db, sql_.c_str(), static_cast<int>(sql_.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        core_->fail(rc, sql_);
    }
    return stmt_;
}

// A Ready statement is not reset again, so bindings made since its last reset, borrowed ones
// included, stay in place.
void SqliteStatement::readyForBinding() {
    prepared();
    if (state_ != State::Ready) reset();
}

// SQLITE_RANGE means the index names no parameter of this SQL, which is a caller mistake, so it
// becomes a logic_error.
void SqliteStatement::checkBind(int rc, int index) {
    if (rc == SQLITE_OK) return;
    if (rc == SQLITE_RANGE)
        throw std::logic_error("no parameter " + std::to_string(index) + " in [" + sql_ + "]");
    core_->fail(rc, sql_);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so `value` may go away once this returns.
void SqliteStatement::bindText(int index, std::string_view value) {
    readyForBinding();
    checkBind(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8),
              index);
}

void SqliteStatement::bindBorrowedText(int index, std::string_view value) {
    readyForBinding();
    checkBind(
        sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8),
        index);
    borrowed_ = true;
}

// sqlite3_clear_bindings sets every parameter to NULL, not only the borrowed ones, so numbers
// bound beside a borrowed text must be bound again for the next run.
void SqliteStatement::dropBorrowedTexts() {
    if (!borrowed_) return;
    borrowed_ = false;
    if (stmt_) sqlite3_clear_bindings(stmt_);
}

void SqliteStatement::bindInt(int index, std::int64_t value) {
    readyForBinding();
    checkBind(sqlite3_bind_int64(stmt_, index, value), index);
}

void SqliteStatement::bindDouble(int index, double value) {
    readyForBinding();
    checkBind(sqlite3_bind_double(stmt_, index, value), index);
}

void SqliteStatement::bindBool(int index, bool value) {
    bindInt(index, value ? 1 : 0);
}

void SqliteStatement::bindNull(int index) {
    readyForBinding();
    checkBind(sqlite3_bind_null(stmt_, index), index);
}

// sqlite3_bind_value binds a copy carrying the value's own type, so `source` may step on
// afterwards.
void SqliteStatement::bindColumn(int index, const SqliteStatement& source, int column) {
    source.requireRow();
    readyForBinding();
    checkBind(sqlite3_bind_value(stmt_, index, sqlite3_column_value(source.stmt_, column)), index);
}

// SQLite answers 0 for an unknown name; the name includes its prefix as written in the SQL, e.g.
// ":name".
int SqliteStatement::parameterIndex(std::string_view name) {
    const std::string text(name);
    const int index = sqlite3_bind_parameter_index(prepared(), text.c_str());
    if (index == 0) throw std::logic_error("no parameter " + text + " in [" + sql_ + "]");
    return index;
}

bool SqliteStatement::hasParameter(std::string_view name) {
    const std::string text(name);
    return sqlite3_bind_parameter_index(prepared(), text.c_str()) != 0;
}

void SqliteStatement::bindText(std::string_view name, std::string_view value) {
    bindText(parameterIndex(name), value);
}
void SqliteStatement::bindInt(std::string_view name, std::int64_t value) {
    bindInt(parameterIndex(name), value);
}
void SqliteStatement::bindDouble(std::string_view name, double value) {
    bindDouble(parameterIndex(name), value);
}
void SqliteStatement::bindBool(std::string_view name, bool value) {
    bindBool(parameterIndex(name), value);
}
void SqliteStatement::bindNull(std::string_view name) {
    bindNull(parameterIndex(name));
}

void SqliteStatement::clearBindings() {
    readyForBinding();
    sqlite3_clear_bindings(stmt_);
}

// Done keeps answering false without touching SQLite. Interrupted throws because the core reset
// the cursor, so its remaining rows are gone. Only a run starting from Ready begins a transaction.
bool SqliteStatement::step() {
    prepared();
    switch (state_) {
    case State::Done:
        return false;
    case State::Interrupted:
        throw std::logic_error("SQLite query read after its transaction ended [" + sql_ + "]");
    case State::Ready:
        core_->beginIfNone();
        break;
    case State::Running:
        break;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        state_ = State::Running;
        return true;
    }
    if (rc == SQLITE_DONE) {
        state_ = State::Done;
        dropBorrowedTexts();
        return false;
    }
    // The message and errno are read before sqlite3_reset so the reset cannot change them. rc &
    // 0xff keeps the primary code, e.g. 2067 (SQLITE_CONSTRAINT_UNIQUE) gives 19
    // (SQLITE_CONSTRAINT).
    state_ = State::Ready;
    const std::string message = sqlite3_errmsg(core_->db);
    const int systemError = sqlite3_system_errno(core_->db);
    sqlite3_reset(stmt_);
    dropBorrowedTexts();
    throw SqliteError(rc & 0xff, message + " [" + sql_ + "]", core_->path, systemError);
}

void SqliteStatement::run() {
    // A ready statement is reset already; resetting it again would drop
    // borrowed texts bound for this run.
    if (state_ != State::Ready) reset();
    while (step()) {
    }
}

// This is the connection's most recent insert rowid, so it belongs to this statement only when its
// run inserted a row.
std::int64_t SqliteStatement::runInsert() {
    run();
    return sqlite3_last_insert_rowid(core_->db);
}

void SqliteStatement::reset() {
    core_->requireAlive();
    if (stmt_) sqlite3_reset(stmt_);
    dropBorrowedTexts();
    state_ = State::Ready;
}

int SqliteStatement::columnCount() {
    return sqlite3_column_count(prepared());
}

std::string SqliteStatement::columnName(int column) {
    const char* name = sqlite3_column_name(prepared(), column);
    return name ? name : "";
}

// Because it is const it cannot prepare, so it throws on an unprepared statement. Comparing
// lengths first keeps "id" from matching "idx".
int SqliteStatement::columnIndex(std::string_view name) const {
    core_->requireAlive();
    if (!stmt_) throw std::logic_error("SQLite query not prepared [" + sql_ + "]");
    const int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) {
        const char* columnName = sqlite3_column_name(stmt_, i);
        if (columnName && name.size() == std::char_traits<char>::length(columnName) &&
            strncasecmp(columnName, name.data(), name.size()) == 0)
            return i;
    }
    throw std::logic_error("no column " + std::string(name) + " in [" + sql_ + "]");
}

// Done, Interrupted or a finalized handle all throw here.
void SqliteStatement::requireRow() const {
    core_->requireAlive();
    if (state_ != State::Running || !stmt_)
        throw std::logic_error("SQLite query has no current row [" + sql_ + "]");
}

bool SqliteStatement::columnIsNull(int column) const {
    requireRow();
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// The copy is taken by byte count, so zero bytes inside the text survive. NULL gives "", the same
// as an empty text; columnIsNull tells them apart.
std::string SqliteStatement::columnText(int column) const {
    requireRow();
    const auto* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::int64_t SqliteStatement::columnInt64(int column) const {
    requireRow();
    return sqlite3_column_int64(stmt_, column);
}

int SqliteStatement::columnInt(int column) const {
    requireRow();
    return sqlite3_column_int(stmt_, column);
}

double SqliteStatement::columnDouble(int column) const {
    requireRow();
    return sqlite3_column_double(stmt_, column);
}

// Reading as a double makes 0.5 true, where sqlite3_column_int would truncate it to 0.
bool SqliteStatement::columnBool(int column) const {
    requireRow();
    // A text such as '-1' counts by its number, as the schema's readers expect.
    return sqlite3_column_double(stmt_, column) != 0.0;
}

// The SQL stays, so a later use prepares the statement again.
void SqliteStatement::releaseHandle() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    borrowed_ = false;
}

// The handle is kept for reuse. Only a run with rows left turns Interrupted; Ready and Done stay
// as they are.
void SqliteStatement::interrupt() {
    if (stmt_) sqlite3_reset(stmt_);
    if (state_ == State::Running) state_ = State::Interrupted;
}

// Unlike interrupt(), this finalizes the handle, so a later use prepares anew through
// core_->open().
void SqliteStatement::detachHandle() {
    releaseHandle();
    if (state_ == State::Running) state_ = State::Interrupted;
}

} // namespace rq
