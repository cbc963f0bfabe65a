#include "storage/sqlite_whole_work.h"

#include "storage/sqlite_connection.h"
#include "storage/sqlite_core.h"

#include <stdexcept>

namespace rq {

SqliteWholeWork::SqliteWholeWork(SqliteConnection& connection) : core_(connection.core_) {
    core_->requireAlive();
    outermost_ = core_->commitsHeld == 0;
    // Work pending before is made permanent first, on its own: a failure of
    // this work must not take it back (a save the user asked for before a
    // command that then fails).
    if (outermost_ && core_->writtenInTransaction()) core_->commit();
    began_ = !core_->inTransaction();
    core_->beginIfNone();
    if (outermost_) core_->heldTransactionLost = false;
    transactionEnds_ = core_->transactionEnds;
    ++core_->commitsHeld;
}

bool SqliteWholeWork::lost() const {
    return core_->heldTransactionLost || !core_->transactionOpenSince(transactionEnds_);
}

void SqliteWholeWork::release() {
    done_ = true;
    --core_->commitsHeld;
}

void SqliteWholeWork::Commit() {
    if (done_) return;
    const bool cutShort = lost();
    release();
    if (cutShort) {
        core_->rollback();
        throw std::logic_error("work of one transaction went on after it was rolled back");
    }
    // A transaction it began ends with it, also when it only read (a read
    // left open holds the file against other connections' writes); one it
    // joined is left to its reader unless the work wrote into it.
    if (outermost_ && (began_ || core_->writtenInTransaction())) core_->commit();
}

SqliteWholeWork::~SqliteWholeWork() {
    if (done_ || !core_->alive) return;
    release();
    // Part of the work failed: none of it stays, as after any failed operation.
    try {
        core_->rollback();
    } catch (...) {
        // SQLite has given the transaction up already.
    }
}

} // namespace rq
