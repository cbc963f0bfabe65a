#pragma once
// A prepared statement on a SqliteConnection (see sqlite_connection.h for the
// transaction model).
//
// Typical use:
//   SqliteStatement insert(connection, "insert into library (itemname) values (?1)");
//   insert.bindText(1, name);
//   insert.run();
//
//   SqliteStatement select(connection, "select libraryid from library where itemname = :name");
//   select.bindText(":name", name);
//   while (select.step()) ids.push_back(select.columnInt64(0));
//
// Binding a value ends a run in progress. step() begins the run (and the
// transaction when none is active) and gives true for each row. A finished run
// keeps answering false until reset() or a new binding. The SQL is prepared
// once and reused for every run.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace rq {

class SqliteConnection;
namespace detail {
struct SqliteCore;
}

class SqliteStatement {
public:
    // A statement without SQL yet; setSql() gives it one.
    explicit SqliteStatement(SqliteConnection& connection);
    SqliteStatement(SqliteConnection& connection, std::string sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Replaces the SQL (ends a run in progress, drops the bindings).
    void setSql(std::string sql);
    const std::string& sql() const { return sql_; }

    // Parameters are numbered from 1 (?1, ?2 ... or by order of appearance) or
    // named as written in the SQL (":name"). An unknown name throws.
    void bindText(int index, std::string_view value);
    // Binds a text without copying it (for statements run many times with
    // many texts): the next run reads `value` where it lies, so the caller
    // keeps it alive and unchanged until that run has ended. When the run ends
    // (or the statement is reset), the statement drops all its bindings, so
    // none outlives its text.
    void bindBorrowedText(int index, std::string_view value);
    void bindInt(int index, std::int64_t value);
    void bindDouble(int index, double value);
    // Stored as 1 or 0, the form of the schema's boolean columns.
    void bindBool(int index, bool value);
    void bindNull(int index);
    // Binds column `column` of `source`'s current row with its own type.
    void bindColumn(int index, const SqliteStatement& source, int column);
    void bindText(std::string_view name, std::string_view value);
    void bindInt(std::string_view name, std::int64_t value);
    void bindDouble(std::string_view name, double value);
    void bindBool(std::string_view name, bool value);
    void bindNull(std::string_view name);
    int parameterIndex(std::string_view name);
    bool hasParameter(std::string_view name);
    void clearBindings();

    // Next row of the run; false at the end.
    bool step();
    // Runs the statement from its start to its end, ignoring any rows.
    void run();
    // Runs an insert of one row and returns the row's rowid. Cheaper than a
    // "returning" clause, which builds a temporary table for every run.
    std::int64_t runInsert();
    // Ends the run; bindings stay (but see bindBorrowedText).
    void reset();
    // True while a run has rows left to read.
    bool isOpen() const { return state_ == State::Running; }

    // Columns of the current row, numbered from 0. Names compare without regard
    // to case; an unknown name throws.
    int columnCount();
    std::string columnName(int column);
    int columnIndex(std::string_view name) const;
    bool columnIsNull(int column) const;
    std::string columnText(int column) const;
    std::int64_t columnInt64(int column) const;
    int columnInt(int column) const;
    double columnDouble(int column) const;
    // Any non-zero value is true.
    bool columnBool(int column) const;
    bool columnIsNull(std::string_view name) const { return columnIsNull(columnIndex(name)); }
    std::string columnText(std::string_view name) const { return columnText(columnIndex(name)); }
    std::int64_t columnInt64(std::string_view name) const { return columnInt64(columnIndex(name)); }
    int columnInt(std::string_view name) const { return columnInt(columnIndex(name)); }
    double columnDouble(std::string_view name) const { return columnDouble(columnIndex(name)); }
    bool columnBool(std::string_view name) const { return columnBool(columnIndex(name)); }

private:
    friend struct detail::SqliteCore;
    enum class State { Ready, Running, Done, Interrupted };

    sqlite3_stmt* prepared();
    void readyForBinding();
    void checkBind(int rc, int index);
    void requireRow() const;
    void dropBorrowedTexts();
    void releaseHandle();
    // Called by the connection when its transaction ends or it closes.
    void interrupt();
    void detachHandle();

    std::shared_ptr<detail::SqliteCore> core_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
    State state_ = State::Ready;
    bool borrowed_ = false; // some binding points into the caller's text
};

} // namespace rq
