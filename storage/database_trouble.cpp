#include "storage/database_trouble.h"

#include "engine/error_log.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/sqlite_error.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace rq {

TDatabaseTrouble TroubleOf(const SqliteError& error) {
    // The system's reason comes first: SQLite reports a read-only folder as
    // "unable to open", a full disk sometimes as an I/O error.
    switch (error.systemError()) {
    case ENOSPC:
    case EDQUOT:
        return TDatabaseTrouble::Full;
    case EROFS:
    case EACCES:
    case EPERM:
        return TDatabaseTrouble::ReadOnly;
    default:
        break;
    }
    switch (error.code()) {
    case SQLITE_FULL:
        return TDatabaseTrouble::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return TDatabaseTrouble::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TDatabaseTrouble::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TDatabaseTrouble::Damaged;
    default:
        return TDatabaseTrouble::Other;
    }
}

namespace {

std::string sqliteTroubleText(const SqliteError& error) {
    const std::string file = error.file().string();
    const std::string folder = error.file().parent_path().string();
    switch (TroubleOf(error)) {
    case TDatabaseTrouble::Full:
        return FormatText(Tx(TextId::sb_dbdiskfull), {folder});
    case TDatabaseTrouble::ReadOnly:
        return FormatText(Tx(TextId::sb_dbreadonly), {folder});
    case TDatabaseTrouble::Locked:
        return FormatText(Tx(TextId::sb_dblocked), {file});
    case TDatabaseTrouble::Damaged:
        return FormatText(Tx(TextId::sb_dbdamaged), {file});
    default:
        // A failed system call is a cause the user can act on: a missing folder.
        if (error.systemError() != 0)
            return FormatText(Tx(TextId::sb_filenotused),
                              {file, std::generic_category().message(error.systemError())});
        return FormatText(Tx(TextId::sb_dberror), {file});
    }
}

} // namespace

std::string DatabaseTroubleText(const std::exception& error) {
    if (const auto* sqlite = dynamic_cast<const SqliteError*>(&error)) {
        LogError(sqlite->file().string() + ": " + error.what());
        return sqliteTroubleText(*sqlite);
    }
    LogError(error.what());
    if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return FormatText(Tx(TextId::sb_filenotused),
                          {file->path1().string(), file->code().message()});
    if (dynamic_cast<const std::logic_error*>(&error)) return Tx(TextId::sb_internalerror);
    return error.what();
}

void TDatabaseTroubleReport::Report(const SqliteError& error) {
    Report(TroubleOf(error), DatabaseTroubleText(error));
}

void TDatabaseTroubleReport::Report(TDatabaseTrouble kind, const std::string& text) {
    bool& told = told_[static_cast<std::size_t>(kind)];
    if (told) return;
    told = true;
    Note(text);
}

void TDatabaseTroubleReport::Note(const std::string& text) {
    if (!pending_.empty()) pending_ += "\n\n";
    pending_ += text;
}

void TDatabaseTroubleReport::Flush() {
    if (pending_.empty()) return;
    port_.ShowMessage(pending_);
    pending_.clear();
}

} // namespace rq
