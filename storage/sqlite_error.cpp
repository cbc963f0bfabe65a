/*
 * Sorts a primary SQLite result code into the damaged-file group and the busy-file group.
 */
#include "storage/sqlite_error.h"

#include <sqlite3.h>

namespace rq {

bool SqliteError::isDamage() const {
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

bool SqliteError::isBusy() const {
    return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED;
}

} // namespace rq
