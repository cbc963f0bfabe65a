/*
 * Copies the main database of a connection into a file with SQLite's online backup in a single
 * step. The target handle is always closed, and any failure is turned into a SqliteError naming
 * whichever file it is blamed on.
 */
#include "storage/sqlite_backup.h"

#include "storage/sqlite_connection.h"
#include "storage/sqlite_core.h"
#include "storage/sqlite_error.h"

#include <sqlite3.h>

#include <string>

namespace rq {

void SqliteBackupInto(SqliteConnection& source, const std::filesystem::path& file) {
    sqlite3* from = source.handle();
    sqlite3* to = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(to, static_cast<int>(kBusyTimeout.count()));
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        if (backup) {
            const int step = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            // With -1 every page goes in one step; anything but DONE is a failure.
            rc = step == SQLITE_DONE ? finish : (step == SQLITE_OK ? SQLITE_ERROR : step);
        } else {
            // No backup object: the reason is on the target handle.
            rc = sqlite3_errcode(to);
        }
    }
    std::string message;
    int systemError = 0;
    if (rc != SQLITE_OK) {
        // The message comes from the target handle whenever one exists; sqlite3_open_v2 can hand
        // back a handle even when it fails.
        message = to ? sqlite3_errmsg(to) : sqlite3_errstr(rc);
        if (message.empty()) message = sqlite3_errstr(rc);
        systemError = to ? sqlite3_system_errno(to) : 0;
    }
    // This runs on every path, because a failed open may still leave a handle; closing a null
    // handle does nothing.
    const int closed = sqlite3_close(to);
    // A failed close only counts when the copy itself succeeded, so the first error is the one
    // reported.
    if (rc == SQLITE_OK && closed != SQLITE_OK) {
        rc = closed;
        message = sqlite3_errstr(closed);
    }
    if (rc == SQLITE_OK) return;
    // The low byte turns an extended result code into its primary code; for example,
    // SQLITE_BUSY_SNAPSHOT becomes SQLITE_BUSY.
    const int code = rc & 0xff;
    // The copy is a new file: damage is the source's, and so is a lock that
    // another connection holds.
    const bool sources = code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_BUSY ||
                         code == SQLITE_LOCKED;
    const std::filesystem::path concerned = sources ? source.DatabaseName() : file;
    throw SqliteError(code, message + ": " + concerned.string(), concerned, systemError);
}

} // namespace rq
