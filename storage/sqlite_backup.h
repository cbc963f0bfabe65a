#pragma once

#include <filesystem>

namespace rq {

class SqliteConnection;

// Copies the database "main" of `source` (opened when closed) into `file` with
// SQLite's online backup, all pages in one step. Whatever `file` held is
// written over in place; callers that must not lose it on failure copy into a
// temporary file first. Throws SqliteError unless SQLite reports a complete
// copy: on the source when it is damaged or another connection holds it
// (busy, locked), otherwise on `file`, with the
// system's errno where one failed beneath (a full disk, a read-only folder).
void SqliteBackupInto(SqliteConnection& source, const std::filesystem::path& file);

} // namespace rq
