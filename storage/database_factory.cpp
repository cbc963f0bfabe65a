#include "storage/database_factory.h"

#include "engine/atomic_file.h"
#include "engine/error_log.h"
#include "engine/file_copy.h"
#include "engine/temporary_files.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_backup.h"
#include "storage/sqlite_error.h"
#include "storage/staged_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <optional>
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

namespace fs = std::filesystem;

namespace {

// The message for the user about a failed copy; the error's own words go to
// the log. `damaged` tells whether SQLite refused the source as damaged.
bool copyFailed(std::string* failure, const std::exception& error, bool* damaged = nullptr) {
    const std::string text = DatabaseTroubleText(error);
    if (failure) *failure = text;
    if (damaged) {
        const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
        *damaged = sqlite && sqlite->isDamage();
    }
    return false;
}

SqliteError systemFailure(const fs::path& file, int errorNumber, const std::string& what) {
    return SqliteError(SQLITE_CANTOPEN, what + ": " + std::generic_category().message(errorNumber),
                       file, errorNumber);
}

// Why `folder` cannot take a file: 0 when it is a folder, else the
// system's reason (missing, a file in its place, not to be looked into).
int folderTrouble(const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

// Where a copy goes and what it is told when its name is taken.
struct TCopyPlace {
    TCopyOnto Onto = TCopyOnto::AnyFile;
    bool* NameTaken = nullptr;
    TBeforeNaming BeforeNaming = {};
};

bool nameTakenFailure(std::string* failure, const fs::path& file, const TCopyPlace& place) {
    if (place.NameTaken) *place.NameTaken = true;
    return copyFailed(failure, systemFailure(file, EEXIST, "the name of the copy is taken"));
}

// Builds `fileName`, a copy of the database file `source`, in a claimed
// temporary file beside the file it replaces, which `fill` writes (throwing
// SqliteError when it cannot), and renames it over that file, the way every
// file written in place is; under a free name only, where `place` asks for
// one. The copy is readable by no more people than `source` (TCopyOf).
bool writeThroughTemporary(const fs::path& source, const fs::path& fileName, std::string* failure,
                           const std::function<void(const fs::path&)>& fill,
                           const TCopyPlace& place, bool* damaged = nullptr) {
    std::error_code ec;
    const fs::path folder = fileName.has_parent_path() ? fileName.parent_path() : fs::path(".");
    if (const int trouble = folderTrouble(folder))
        return copyFailed(failure, systemFailure(folder, trouble, "no folder for the copy"));
    const bool freeName = place.Onto == TCopyOnto::FreeName;
    std::optional<fs::path> replaced;
    if (freeName) {
        // Neither followed nor replaced: a link or a folder is as taken as a file.
        if (fs::exists(fs::symlink_status(fileName, ec)))
            return nameTakenFailure(failure, fileName, place);
        replaced = InRealFolder(fileName);
    } else {
        std::string refusal;
        replaced = ReplacedFile(fileName, refusal);
        if (!replaced) {
            LogError(refusal);
            if (failure) *failure = refusal;
            return false;
        }
    }
    // Trouble is told with the file the copy replaces, behind any link: its
    // folder is where the copy is built.
    TFileClaim claim;
    fs::path temporary;
    const TCopyOf copyOf{source};
    if (!MakeFileBeside(*replaced, TFileBeside::Temporary, 0600, claim, temporary, copyOf))
        return copyFailed(failure, systemFailure(*replaced, errno, "no temporary file"));
    const auto discard = [&] {
        fs::remove(temporary, ec);
        fs::remove(JournalFileName(temporary), ec);
    };
    try {
        fill(temporary);
    } catch (const SqliteError& error) {
        discard();
        // The temporary file is ours; the user knows the file it stands for.
        if (error.file() != temporary) return copyFailed(failure, error, damaged);
        return copyFailed(failure,
                          SqliteError(error.code(), error.what(), *replaced, error.systemError()),
                          damaged);
    }
    if (std::string refused; place.BeforeNaming && !place.BeforeNaming(temporary, refused)) {
        discard();
        if (failure) *failure = refused;
        return false;
    }
    const bool put = freeName ? PutFileUnderFreeName(temporary, *replaced, ec, copyOf)
                              : PutFileInPlace(temporary, *replaced, ec, copyOf);
    if (!put) {
        const int number = ec.value();
        discard();
        if (freeName && number == EEXIST) return nameTakenFailure(failure, *replaced, place);
        return copyFailed(failure,
                          systemFailure(*replaced, number, "the copy was not put in place"));
    }
    return true;
}

bool backupThroughTemporary(SqliteConnection& connection, const fs::path& fileName,
                            std::string* failure, const TCopyPlace& place,
                            bool* damaged = nullptr) {
    // Copying a file onto itself would replace the live database.
    std::error_code ec;
    if (fs::exists(fileName, ec) && fs::equivalent(fileName, connection.DatabaseName(), ec))
        return copyFailed(failure, SqliteError(SQLITE_MISUSE, "a copy onto itself", fileName));
    return writeThroughTemporary(
        connection.DatabaseName(), fileName, failure,
        [&](const fs::path& temporary) { SqliteBackupInto(connection, temporary); }, place,
        damaged);
}

} // namespace

bool TDatabaseFactory::BackupDatabase(SqliteConnection& connection, const fs::path& fileName,
                                      std::string* failure, TCopyOnto onto, bool* nameTaken,
                                      const TBeforeNaming& beforeNaming) {
    return backupThroughTemporary(connection, fileName, failure, {onto, nameTaken, beforeNaming});
}

bool TDatabaseFactory::BackupDatabase(SqliteConnection& connection, TStagedFile& staged,
                                      std::string* failure) {
    // Told as what kept the file from being made (a read-only folder, a full
    // disk), not as SQLite's failure to find it.
    if (!staged.Made()) {
        LogError("no file for the copy: " + staged.path().string());
        if (failure) *failure = staged.NotMadeText();
        return false;
    }
    try {
        SqliteBackupInto(connection, staged.path());
        return true;
    } catch (const SqliteError& error) {
        return copyFailed(failure, error);
    }
}

bool TDatabaseFactory::CopyDatabaseFile(const fs::path& from, const fs::path& fileName,
                                        std::string* failure, TCopyOnto onto, bool* nameTaken) {
    const auto fill = [&](const fs::path& temporary) {
        // Written into the claimed file, which keeps its claim.
        const TFileCopyFailure copy = CopyFileBytes(from, temporary);
        if (copy.errorNumber != 0)
            throw SqliteError(SQLITE_IOERR,
                              "the copy failed: " +
                                  std::generic_category().message(copy.errorNumber),
                              copy.reading ? from : temporary, copy.errorNumber);
    };
    return writeThroughTemporary(from, fileName, failure, fill, {onto, nameTaken});
}

bool TDatabaseFactory::BackupDatabaseFile(const fs::path& from, const fs::path& fileName,
                                          std::string* failure, TCopyOnto onto, bool* nameTaken) {
    // Looked for first: SQLite's attempt may play a journal back or discard it.
    const std::optional<fs::path> journal = JournalBeside(from);
    std::string refused;
    bool damaged = false;
    {
        SqliteConnection source(from);
        if (backupThroughTemporary(source, fileName, &refused, {onto, nameTaken}, &damaged))
            return true;
    }
    // The bytes stand in only for a file SQLite refused as damaged. A busy or
    // locked database is being written: its bytes may be half a transaction.
    // So may those of a file with a journal beside it, which holds the rest.
    if (!damaged) {
        if (failure) *failure = refused;
        return false;
    }
    if (journal) {
        if (failure)
            *failure =
                FormatText(Tx(TextId::sb_dbjournalbeside), {from.string(), journal->string()});
        return false;
    }
    return CopyDatabaseFile(from, fileName, failure, onto, nameTaken);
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
