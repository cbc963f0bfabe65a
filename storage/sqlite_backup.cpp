#include "storage/sqlite_backup.h"

#include "storage/sqlite_connection.h"
#include "storage/sqlite_core.h"

#include <sqlite3.h>

namespace rq {

bool SqliteBackupInto(SqliteConnection& source, const std::filesystem::path& file,
                      std::string* error) {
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
            rc = sqlite3_errcode(to);
        }
    }
    if (rc != SQLITE_OK && error) *error = to ? sqlite3_errmsg(to) : sqlite3_errstr(rc);
    if (rc != SQLITE_OK && error && error->empty()) *error = sqlite3_errstr(rc);
    const int closed = sqlite3_close(to);
    return rc == SQLITE_OK && closed == SQLITE_OK;
}

} // namespace rq
