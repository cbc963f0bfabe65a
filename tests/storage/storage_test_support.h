#pragma once

#include "storage/schema_steps.h"
#include "storage/sqlite_connection.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rq::test {

// Column names of `table` in their physical order.
std::vector<std::string> ColumnNames(SqliteConnection& connection, const std::string& table);
// Every table's columns (name, type, default) and every index (unique flag,
// columns), one line each, sorted: two files with equal dumps have equal schemas.
std::vector<std::string> SchemaDump(SqliteConnection& connection);
// A count from a query that returns one number.
long long CountOf(SqliteConnection& connection, const std::string& sql);
// CountOf, then the read's transaction ends.
long long CountCommitted(SqliteConnection& connection, const std::string& sql);
// The text of the first column of the first row of `sql`, `none` when it
// returns no row; then the read's transaction ends.
std::string TextCommitted(SqliteConnection& connection, const std::string& sql,
                          const std::string& none);

// Every board row (tables boardplayed, board, biddingdecision) as "table
// rowid projectid sequenceid", then the read's transaction ends: equal lists
// hold the very rows under the same projects.
std::vector<std::string> BoardRows(SqliteConnection& connection);

// A database file at schema `version`, made by the program's own first steps.
void MakeDatabaseAtVersion(const std::filesystem::path& file, int version);

// A worker whose step list can be cut short or changed, and that counts how
// often it was asked for it.
class ScriptedDeltaWorker : public TQnDeltaWorker {
public:
    using TQnDeltaWorker::TQnDeltaWorker;
    int target = kSchemaVersion;
    int definitionCalls = 0;
    std::vector<std::string> replaced; // used instead of the real list when not empty

    std::vector<std::string> GetDefinitions(int index) override;

protected:
    void DefineDatabases() override;
};

} // namespace rq::test

#include "storage/board_data.h"
#include "storage/db_project.h"

namespace rq::test {

// A brand-new database at the current schema.
std::unique_ptr<SqliteConnection> NewDatabase(const std::filesystem::path& file);

// Spoils the root page of `table` in the closed database `file`: the file
// still opens and its other tables read as before, but SQLite's checks and
// every read of that table report damage.
void DamageTable(const std::filesystem::path& file, const std::string& table);

// A board with every field filled (values vary with `n`), keys left 0.
TBoardData SampleBoard(int n);

// Inserts `count` sample boards with sequence 1..count into `projectId`,
// committed.
void InsertBoards(SqliteConnection& connection, std::uint32_t projectId, int count);

// A new project inserted through `projects` (which then holds it), named
// `name`, last used at `lastUsed` (as inserted when empty), with `boards`
// sample boards; committed.
std::uint32_t NamedProject(TDBProject& projects, const std::string& name,
                           const std::string& lastUsed = "", int boards = 0);

} // namespace rq::test
