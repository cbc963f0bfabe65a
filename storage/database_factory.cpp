#include "storage/database_factory.h"

#include "engine/atomic_file.h"
#include "storage/database_file_names.h"
#include "storage/sqlite_backup.h"
#include "storage/sqlite_error.h"

#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>

namespace rq {

std::unique_ptr<SqliteConnection>
TDatabaseFactory::NewConnection(const std::filesystem::path& path) {
    return std::make_unique<SqliteConnection>(path);
}

SqliteStatement TDatabaseFactory::NewQuery(SqliteConnection& connection) {
    return SqliteStatement(connection);
}

bool TDatabaseFactory::CreateDatabase(const std::filesystem::path& path) {
    try {
        SqliteConnection connection(path);
        connection.open();
    } catch (const SqliteError&) {
    }
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

void TDatabaseFactory::SetConnection(SqliteConnection& connection) {
    connection_ = &connection;
}

SqliteConnection& TDatabaseFactory::bound() {
    if (!connection_) throw std::logic_error("database factory is bound to no connection");
    return *connection_;
}

bool TDatabaseFactory::TableExists(std::string_view tableName) {
    SqliteConnection& connection = bound();
    const bool wasActive = connection.inTransaction();
    bool found = false;
    try {
        SqliteStatement query(connection,
                              "SELECT name FROM sqlite_master WHERE type='table' AND name=?1");
        query.bindText(1, tableName);
        found = query.step();
    } catch (const SqliteError& error) {
        // A file held by someone else is not a file without the table: taken
        // for one, a good database would get its tables made again.
        if (error.isBusy()) {
            if (!wasActive) connection.rollbackQuietly();
            throw;
        }
        found = false;
    }
    if (!wasActive && connection.inTransaction()) connection.rollback();
    return found;
}

bool TDatabaseFactory::HoldsAnything(SqliteConnection& connection) {
    bool any = false;
    {
        SqliteStatement query(connection, "SELECT 1 FROM sqlite_master LIMIT 1");
        any = query.step();
    }
    connection.commit();
    return any;
}

bool TDatabaseFactory::TableExistsIn(SqliteConnection& connection, std::string_view tableName) {
    SetConnection(connection);
    return TableExists(tableName);
}

void TDatabaseFactory::Vacuum(SqliteConnection& connection) {
    connection.close();
    SqliteConnection shortLived(connection.DatabaseName());
    shortLived.executeWithoutTransaction("VACUUM;");
}

bool TDatabaseFactory::BackupDatabase(SqliteConnection& connection,
                                      const std::filesystem::path& fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fileName.has_parent_path() ? fileName.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return false;
    // Copying a file onto itself would replace the live database.
    if (fs::exists(fileName, ec) && fs::equivalent(fileName, connection.DatabaseName(), ec))
        return false;

    // Built beside the file it replaces, the way every file written in place is.
    std::string refusal;
    const std::optional<fs::path> replaced = ReplacedFile(fileName, refusal);
    if (!replaced) return false;
    std::random_device random;
    const fs::path temporary = BackupTemporaryName(*replaced, random());
    bool ok = false;
    try {
        ok = SqliteBackupInto(connection, temporary);
    } catch (const SqliteError&) {
        ok = false; // the source could not be opened
    }
    if (ok) ok = PutFileInPlace(temporary, *replaced, ec);
    if (!ok) fs::remove(temporary, ec);
    return ok;
}

int TDatabaseFactory::GetDeltaVersion(SqliteConnection& connection) {
    SetConnection(connection);
    return ReadDeltaVersion();
}

int TDatabaseFactory::ReadDeltaVersion() {
    if (!TableExists("deltaDB")) {
        // Somebody else's database is never written.
        if (HoldsAnything(bound())) return kForeignDatabase;
        CreateDeltaTable();
        return 0;
    }
    SqliteConnection& connection = bound();
    std::int64_t version = 0;
    {
        SqliteStatement query(connection, "SELECT deltaVersion FROM deltaDB");
        if (query.step() && !query.columnIsNull(0)) version = query.columnInt64(0);
    }
    connection.commit();
    if (version < std::numeric_limits<int>::min() || version > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(version);
}

void TDatabaseFactory::CreateDeltaTable() {
    SqliteConnection& connection = bound();
    try {
        connection.startTransaction();
        connection.execute("CREATE TABLE \"deltaDB\" (\"deltaVersion\" INTEGER)");
        connection.execute("INSERT INTO \"deltaDB\" VALUES(0)");
        connection.commit();
    } catch (...) {
        connection.rollbackQuietly();
        throw;
    }
}

} // namespace rq
