#pragma once

#include <cstdint>
#include <memory>

namespace rq {

class SqliteConnection;
namespace detail {
struct SqliteCore;
}

// Makes one operation all-or-nothing inside the connection's transaction.
// The constructor begins the transaction when none is active and sets a
// savepoint; release() keeps the operation's work (still uncommitted). Without
// release() the destructor undoes the work: back to the savepoint, or the
// whole transaction when the savepoint began it. Savepoints nest.
//
//   SqliteSavepoint savepoint(connection);
//   ... statements that may throw ...
//   savepoint.release();
class SqliteSavepoint {
public:
    explicit SqliteSavepoint(SqliteConnection& connection);
    ~SqliteSavepoint();
    SqliteSavepoint(const SqliteSavepoint&) = delete;
    SqliteSavepoint& operator=(const SqliteSavepoint&) = delete;

    void release();
    // True when no transaction was active before the savepoint.
    bool beganTransaction() const { return beganTransaction_; }

private:
    bool stillExists() const;

    std::shared_ptr<detail::SqliteCore> core_;
    std::uint64_t transactionEnds_ = 0;
    bool beganTransaction_ = false;
    bool done_ = false;
};

} // namespace rq
