#pragma once

#include <filesystem>
#include <string>

namespace rq {

class SqliteConnection;

// Copies the database "main" of `source` (opened when closed) into `file` with
// SQLite's online backup, all pages in one step. Whatever `file` held is
// replaced in place; callers that must not lose it on failure copy into a
// temporary file first. True only when SQLite reports a complete copy;
// otherwise `error` (when given) receives SQLite's message.
bool SqliteBackupInto(SqliteConnection& source, const std::filesystem::path& file,
                      std::string* error = nullptr);

} // namespace rq
