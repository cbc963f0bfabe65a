#pragma once

#include "storage/sqlite_connection.h"

#include <utility>

namespace rq {

// Runs the work of an operation that ends by committing the connection's
// transaction. When the work (or the commit) fails, the whole transaction is
// rolled back before the error goes on: it holds only what this commit would
// have made permanent, and nothing of it may wait for somebody else's commit.
template <typename Work> void CommitWork(SqliteConnection& connection, Work&& work) {
    try {
        std::forward<Work>(work)();
        connection.commit();
    } catch (...) {
        connection.rollbackQuietly();
        throw;
    }
}

// Runs a read that joins a run's open transaction, or, when none is open,
// ends the transaction its read began (rolled back when the read fails).
template <typename Work> void ReadJoiningRun(SqliteConnection& connection, Work&& work) {
    if (connection.inTransaction()) {
        std::forward<Work>(work)();
        return;
    }
    CommitWork(connection, std::forward<Work>(work));
}

} // namespace rq
