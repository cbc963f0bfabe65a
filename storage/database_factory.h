#pragma once

#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rq {

class TStagedFile;

// Where a copy may go: over the file that has its name (through its links,
// keeping its permissions), or only under a name nothing has. A copy under a
// name the program chose (an automatic backup, a safety copy) never replaces
// anything: what has the name, or takes it while the copy is made, is the
// user's.
enum class TCopyOnto { AnyFile, FreeName };

// Called with the complete copy under its temporary name, before it takes
// its own: false (with the message for the user in `failure`) keeps it from
// taking the name, and the copy goes.
using TBeforeNaming = std::function<bool(const std::filesystem::path& built, std::string& failure)>;

// Makes connections and queries, and the whole-database operations that belong
// to no table store: table test, compaction, backup and the schema version in
// table deltaDB. A connection's transaction is part of the connection itself
// (SqliteConnection::startTransaction/commit/rollback).
class TDatabaseFactory {
public:
    TDatabaseFactory() = default;
    virtual ~TDatabaseFactory() = default;
    TDatabaseFactory(const TDatabaseFactory&) = delete;
    TDatabaseFactory& operator=(const TDatabaseFactory&) = delete;

    // A connection to the file at `path`, not opened yet.
    static std::unique_ptr<SqliteConnection> NewConnection(const std::filesystem::path& path);
    // A query on `connection`, without SQL.
    static SqliteStatement NewQuery(SqliteConnection& connection);
    // Creates an empty database file; true when a file exists at `path` afterwards.
    static bool CreateDatabase(const std::filesystem::path& path);

    // Binds the factory to `connection` (not owned) for the operations below
    // that take none.
    void SetConnection(SqliteConnection& connection);
    // True when the bound database has a table of exactly that name. A file
    // that cannot be read gives false; a file that another connection holds
    // throws SQLITE_BUSY. A transaction begun here is ended again.
    bool TableExists(std::string_view tableName);
    bool TableExistsIn(SqliteConnection& connection, std::string_view tableName);

    // Compacts the file of `connection` through a separate short-lived handle.
    // The connection is closed first (an open transaction rolls back) and
    // reopens on its next use.
    static void Vacuum(SqliteConnection& connection);
    // Copies the database of `connection` into `fileName` through a temporary
    // file beside it that replaces the target only when SQLite reported a
    // complete copy (through its links, keeping its permissions; refused
    // when no regular file stands there). False on any failure; the target
    // is then untouched and `failure` (when given) holds the message for the
    // user: the file and the cause (a full disk, a read-only folder ...).
    // With TCopyOnto::FreeName a name found taken, before or after the copy,
    // gives false and sets `nameTaken` (when given) to true; the copy is then
    // gone.
    static bool BackupDatabase(SqliteConnection& connection, const std::filesystem::path& fileName,
                               std::string* failure = nullptr, TCopyOnto onto = TCopyOnto::AnyFile,
                               bool* nameTaken = nullptr, const TBeforeNaming& beforeNaming = {});
    // The same into a staged file (built in place, the staged file puts it
    // where it belongs).
    static bool BackupDatabase(SqliteConnection& connection, TStagedFile& staged,
                               std::string* failure = nullptr);
    // The bytes of the file `from` into `fileName`, written as a backup is:
    // what is kept of a database SQLite refuses to copy (a damaged one). A
    // failure names the system's own cause (a full disk, a read-only folder).
    static bool CopyDatabaseFile(const std::filesystem::path& from,
                                 const std::filesystem::path& fileName,
                                 std::string* failure = nullptr,
                                 TCopyOnto onto = TCopyOnto::AnyFile, bool* nameTaken = nullptr);
    // The database in the file `from` into `fileName`: SQLite's copy, or
    // where SQLite refused the file as damaged and no journal lies beside it,
    // the file's bytes (CopyDatabaseFile). A busy or locked database, or any
    // other failure of SQLite's copy, gives no copy: `failure` then tells
    // what stopped SQLite's copy, the journal beside a damaged file, or what
    // stopped the copy of the bytes.
    static bool BackupDatabaseFile(const std::filesystem::path& from,
                                   const std::filesystem::path& fileName,
                                   std::string* failure = nullptr,
                                   TCopyOnto onto = TCopyOnto::AnyFile, bool* nameTaken = nullptr);

    // The schema version of `connection`'s file (binds the factory to it).
    int GetDeltaVersion(SqliteConnection& connection);
    // The schema version of the bound file, creating deltaDB with version 0
    // when it is missing from an empty file. A file without deltaDB that holds
    // tables of its own is another program's: kForeignDatabase, nothing
    // written. A missing row or NULL reads as 0; a value outside the 32-bit
    // range as -1 (damaged).
    virtual int ReadDeltaVersion();
    static constexpr int kForeignDatabase = -2;
    // True when the file of `connection` holds any table, index or view.
    static bool HoldsAnything(SqliteConnection& connection);
    // Creates deltaDB holding version 0, in one transaction.
    void CreateDeltaTable();

private:
    SqliteConnection& bound();

    SqliteConnection* connection_ = nullptr;
};

} // namespace rq
