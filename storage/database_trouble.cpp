/*
 * Turns a failed database or file operation into the one sentence the user sees, and gathers such
 * sentences over a sequence of steps. TroubleOf sorts an SqliteError into a kind, trying the
 * system's error number before SQLite's result code. troubleText words each kind, naming the
 * folder for a full or read-only disk and the file for the rest. DatabaseTroubleText,
 * WorkingFileTroubleText and FileTroubleText each take the kind and the path from a different
 * source. TDatabaseTroubleReport tells each kind once per sequence and holds the text until Flush
 * shows it.
 */
#include "storage/database_trouble.h"

#include "engine/atomic_file.h"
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

namespace {

// What a failed system call means to the user; Other for a reason that no
// sentence of ours tells better than the system's words.
TDatabaseTrouble troubleOfSystemError(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return TDatabaseTrouble::Full;
    case EROFS:
    case EACCES:
    // EACCES and EPERM count as read-only here; FileTroubleText checks the folder once more before
    // blaming it.
    case EPERM:
        return TDatabaseTrouble::ReadOnly;
    default:
        return TDatabaseTrouble::Other;
    }
}

} // namespace

TDatabaseTrouble TroubleOf(const SqliteError& error) {
    // The system's reason comes first: SQLite reports a read-only folder as
    // "unable to open", a full disk sometimes as an I/O error.
    const TDatabaseTrouble system = troubleOfSystemError(error.systemError());
    // Example: an error with ENOSPC and SQLITE_IOERR gives Full, where the code alone would give
    // Other.
    if (system != TDatabaseTrouble::Other) return system;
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

std::string troubleText(TDatabaseTrouble trouble, const std::filesystem::path& path,
                        int systemError) {
    const std::string file = path.string();
    const std::string folder = path.parent_path().string();
    // Full and ReadOnly name the folder, where the cure lies; Locked and Damaged name the file.
    switch (trouble) {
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
        if (systemError != 0)
            return FormatText(Tx(TextId::sb_filenotused),
                              {file, std::generic_category().message(systemError)});
        return FormatText(Tx(TextId::sb_dberror), {file});
    }
}

std::string sqliteTroubleText(const SqliteError& error) {
    return troubleText(TroubleOf(error), error.file(), error.systemError());
}

} // namespace

std::string DatabaseTroubleText(const std::exception& error) {
    if (const auto* sqlite = dynamic_cast<const SqliteError*>(&error)) {
        LogError(sqlite->file().string() + ": " + error.what());
        return sqliteTroubleText(*sqlite);
    }
    // Every branch logs the error's own text, so the log keeps it whatever sentence the user gets.
    LogError(error.what());
    if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return FormatText(Tx(TextId::sb_filenotused),
                          {file->path1().string(), file->code().message()});
    // A logic_error's text stays in the log; the user gets the program's general sentence. Any
    // other exception's text is shown as it is.
    if (dynamic_cast<const std::logic_error*>(&error)) return Tx(TextId::sb_internalerror);
    return error.what();
}

std::string WorkingFileTroubleText(const std::exception& error,
                                   const std::filesystem::path& folder) {
    const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
    // A non-SQLite error counts as Other and so goes whole to DatabaseTroubleText.
    const TDatabaseTrouble trouble = sqlite ? TroubleOf(*sqlite) : TDatabaseTrouble::Other;
    if (trouble != TDatabaseTrouble::Full && trouble != TDatabaseTrouble::ReadOnly)
        return DatabaseTroubleText(error);
    // The empty last part makes troubleText's parent the folder itself: "/data" / "" is "/data/",
    // whose parent_path is "/data".
    LogError(sqlite->file().string() + ": " + error.what());
    // troubleText names the folder a file is in.
    return troubleText(trouble, folder / "", sqlite->systemError());
}

std::string FileTroubleText(const std::filesystem::path& file, int errorNumber,
                            const std::string& refusal) {
    // With no error number there is nothing to sort, so refusal is returned even when empty.
    if (errorNumber == 0) return refusal;
    const TDatabaseTrouble trouble = troubleOfSystemError(errorNumber);
    // A folder that takes files is not read-only: the file itself may not be
    // written.
    if (trouble == TDatabaseTrouble::ReadOnly && errorNumber != EROFS &&
        WriteAccessError(file.has_parent_path() ? file.parent_path() : ".") == 0)
        return FormatText(Tx(TextId::sb_filenotused),
                          {file.string(), std::generic_category().message(errorNumber)});
    // The caller's own words beat a generic system sentence for a cause none of the kinds covers.
    if (trouble == TDatabaseTrouble::Other && !refusal.empty()) return refusal;
    return troubleText(trouble, file, errorNumber);
}

void TDatabaseTroubleReport::Report(const SqliteError& error) {
    Report(TroubleOf(error), DatabaseTroubleText(error));
}

void TDatabaseTroubleReport::Report(TDatabaseTrouble kind, const std::string& text) {
    // Count sizes the array, so each kind, Other included, has its own flag.
    bool& told = told_[static_cast<std::size_t>(kind)];
    // A later trouble of the same kind adds nothing; the first sentence stands for it.
    if (told) return;
    told = true;
    Note(text);
}

void TDatabaseTroubleReport::Note(const std::string& text) {
    // A blank line parts one failure from the next in the single message.
    if (!pending_.empty()) pending_ += "\n\n";
    pending_ += text;
}

void TDatabaseTroubleReport::Flush() {
    if (pending_.empty()) return;
    // Cleared after showing, so a later Flush shows only what came after this one.
    port_.ShowMessage(pending_);
    pending_.clear();
}

} // namespace rq
