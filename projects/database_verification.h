#pragma once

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

} // namespace rq
