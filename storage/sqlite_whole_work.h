#pragma once

#include <cstdint>
#include <memory>

namespace rq {

class SqliteConnection;
namespace detail {
struct SqliteCore;
}

// Makes the work of several operations, each of which commits on its own,
// one transaction: while a SqliteWholeWork lives, a commit on its connection
// keeps the work open, and only Commit() makes all of it permanent. Without
// Commit() (a failure on the way) all of it is rolled back. An operation
// that fails rolls the whole transaction back, as it does without one:
// Commit() then refuses the work done since (std::logic_error), so that half
// a command never becomes permanent. Nests: the outermost one commits. Work
// pending on the connection when the outermost one begins is committed
// first (a failing commit throws): nothing of the whole takes it back. A
// read that is open when it begins is joined, and left open when the whole
// wrote nothing; a transaction the whole began always ends with it.
//
//   SqliteWholeWork whole(connection);
//   ... operations that commit, and may throw ...
//   whole.Commit();
class SqliteWholeWork {
public:
    explicit SqliteWholeWork(SqliteConnection& connection);
    ~SqliteWholeWork();
    SqliteWholeWork(const SqliteWholeWork&) = delete;
    SqliteWholeWork& operator=(const SqliteWholeWork&) = delete;

    void Commit();

private:
    bool lost() const;
    void release();

    std::shared_ptr<detail::SqliteCore> core_;
    std::uint64_t transactionEnds_ = 0;
    bool outermost_ = false;
    // The transaction was begun by this work, not joined.
    bool began_ = false;
    bool done_ = false;
};

} // namespace rq
