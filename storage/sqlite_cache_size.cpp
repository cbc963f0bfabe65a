#include "storage/sqlite_cache_size.h"

#include "storage/sqlite_connection.h"

#include <sqlite3.h>

#include <string>

namespace rq {

namespace {

// A pragma statement run directly: a statement of the layer would begin a
// transaction.
bool runPragma(sqlite3* db, const std::string& sql, std::int64_t* value = nullptr) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && value != nullptr) *value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

} // namespace

SqliteCacheSize::SqliteCacheSize(SqliteConnection& connection, std::int64_t kibibytes)
    : connection_(connection) {
    sqlite3* db = connection.handle();
    // The cache is only a speed matter: a refusal leaves it as it was.
    changed_ = runPragma(db, "pragma cache_size", &previous_) &&
               runPragma(db, "pragma cache_size=" + std::to_string(-kibibytes));
}

SqliteCacheSize::~SqliteCacheSize() {
    if (changed_ && connection_.isOpen())
        runPragma(connection_.handle(), "pragma cache_size=" + std::to_string(previous_));
}

} // namespace rq
