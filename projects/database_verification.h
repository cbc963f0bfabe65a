#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rq {

class SqliteConnection;

// Checks the database of `connection`: integrity, foreign keys (the first
// error found is named) and whether a table can be made and dropped. One line
// per finding; an engine error ends the report with its text. A pending
// transaction is committed first.
std::vector<std::string> VerfiyDatabase(SqliteConnection& connection);

// True when SQLite's integrity check answers exactly "ok". Throws what the
// engine throws.
bool IntegrityCheckPasses(SqliteConnection& connection);

// SQLite's quick check (the pages and their structure, not the indexes'
// contents): true when it answers exactly "ok". A file that is no database,
// or whose damage stops the check, gives false; a file that another program
// holds throws. The read's transaction is ended.
bool QuickCheckPasses(SqliteConnection& connection);

// What the user is told when a database that fails the quick check is not
// connected: the database `connected` stays, and nothing is written to `file`.
std::string DamagedDatabaseNotConnected(const std::filesystem::path& file,
                                        const std::filesystem::path& connected);

} // namespace rq
