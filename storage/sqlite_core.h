#pragma once
// Internal to the SQLite layer: the state a connection shares with the
// statements made on it. Nothing outside sqlite_*.cpp includes this.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rq {

class SqliteStatement;

// How long a connection waits for a file that another connection holds.
inline constexpr std::chrono::milliseconds kBusyTimeout{5000};

namespace detail {

enum class Control { Begin, Commit, Rollback, Savepoint, RollbackTo, Release, Count };

struct SqliteCore {
    std::filesystem::path path;
    sqlite3* db = nullptr;
    std::chrono::milliseconds busyTimeout = kBusyTimeout;
    // False once the SqliteConnection is destroyed; statements outlive it only
    // as dead objects.
    bool alive = true;
    // Counts transactions that ended through commit(), rollback() or close();
    // a savepoint made before the count changed no longer exists.
    std::uint64_t transactionEnds = 0;
    // While SqliteWholeWork holds the transaction, commit() keeps it open;
    // lost is set when it ended all the same (rolled back, closed, or ended
    // by SQLite itself after an error).
    int commitsHeld = 0;
    bool heldTransactionLost = false;
    std::vector<SqliteStatement*> statements;
    std::array<sqlite3_stmt*, static_cast<std::size_t>(Control::Count)> control{};

    ~SqliteCore();

    void requireAlive() const;
    sqlite3* open();
    void close();
    bool inTransaction() const;
    // The open transaction has written something (not only read).
    bool writtenInTransaction() const;
    // The transaction open when transactionEnds was `ends` is open still.
    bool transactionOpenSince(std::uint64_t ends) const {
        return alive && transactionEnds == ends && inTransaction();
    }
    void beginIfNone();
    void run(Control which);
    void commit();
    void rollback();
    // Resets every statement of the connection; those part-way through their
    // rows become unreadable.
    void interruptStatements();
    [[noreturn]] void fail(int rc, std::string_view sql) const;
};

} // namespace detail
} // namespace rq
