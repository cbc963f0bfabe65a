#include "storage/sqlite_savepoint.h"

#include "storage/sqlite_connection.h"
#include "storage/sqlite_core.h"

namespace rq {

SqliteSavepoint::SqliteSavepoint(SqliteConnection& connection) : core_(connection.core_) {
    core_->requireAlive();
    core_->open();
    beganTransaction_ = !core_->inTransaction();
    // A savepoint that begins the transaction needs no SAVEPOINT: undoing it
    // is a plain rollback. That also spares every write the copy of its pages
    // into the savepoint's journal.
    if (beganTransaction_)
        core_->beginIfNone();
    else
        core_->run(detail::Control::Savepoint);
    transactionEnds_ = core_->transactionEnds;
}

bool SqliteSavepoint::stillExists() const {
    // A commit or rollback in between has already ended the savepoint.
    return core_->transactionOpenSince(transactionEnds_);
}

void SqliteSavepoint::release() {
    if (done_) return;
    done_ = true;
    if (!beganTransaction_ && stillExists()) core_->run(detail::Control::Release);
}

SqliteSavepoint::~SqliteSavepoint() {
    if (done_ || !stillExists()) return;
    try {
        if (beganTransaction_) {
            core_->rollback();
        } else {
            core_->run(detail::Control::RollbackTo);
            core_->run(detail::Control::Release);
        }
    } catch (...) {
        // Nothing sensible is left to do in a destructor; SQLite has already
        // given up the savepoint.
    }
}

} // namespace rq
