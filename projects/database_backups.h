#pragma once
// The automatic dated backups of the application database, made at exit and
// rotated to the number the options keep. A backup is made only of a database
// that passes SQLite's quick check, and the rotation never deletes the newest
// backup that passes it unless a newer one does: a damaged database, or an
// empty one made after damage, never costs the last good backup. Only plain
// files named in the program's form, whose day number is their date, whose
// date is not after today and which were made on that date or later
// (AutomaticBackupDayOfFile) are automatic backups: any other file is never
// read for a date, rotated, moved or deleted.

#include "storage/day_number.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class SqliteConnection;
struct TProgramOptions;

enum class TBackupOutcome {
    NotApplication, // another database is connected: no backup, no rotation
    Paused,         // made empty after damage and not worked in yet
    NotDue,
    Made,
    Failed,     // the copy could not be written
    NotChecked, // the database failed its check: no backup of it
};

class TDatabaseBackups {
public:
    // Reads AutomaticBackups, BackupFrequency and BackupRotate (raised to 1
    // when below) of `options`.
    TDatabaseBackups(TProgramOptions& options, std::filesystem::path appFolder,
                     std::filesystem::path databasesFolder, TTodayFunction today);

    // At exit, connected to a database in the application folder: a new
    // backup when one is due and the database passes its check, then the
    // rotation (also with automatic backups off). A backup that was due and
    // not made (Failed, NotChecked) deletes none: `failure` (when given) then
    // holds the cause of a failed copy, for the user; a file of the user's
    // under today's name (made before today, a link, a folder or a pipe)
    // is such a cause, and stays as it is. Another database gets
    // neither, and so does one made empty after damage until it holds work of
    // the user's (a named project or boards).
    TBackupOutcome BackupApplicationDBs(SqliteConnection& connected,
                                        std::string* failure = nullptr);

    // The plain files directly in the databases folder whose names match
    // `mask`, as full paths sorted by name without regard to case. The deals
    // twins older versions left beside automatic backups
    // (IsAutomaticBackupTwinFile) are moved aside with a time stamp instead; a
    // file of that name dated after today, or made before its date, is no
    // backup's and is left where it is.
    std::vector<std::filesystem::path> GetDatabaseList(std::string_view mask);

    // The automatic backups, oldest first: only plain files (no link, folder
    // or pipe) whose whole name is of the form the program writes them in,
    // dated no later than today and made on that date or later
    // (AutomaticBackupDayOfFile). A file of the user's, however alike its
    // name, one dated after today, or one made before the date it names,
    // is neither dated nor rotated.
    std::vector<std::filesystem::path> AutomaticBackupList();

    // Deletes the oldest automatic backups beyond the number to keep, but
    // never the newest one that passes the check.
    // `checked` is a backup known to pass (the one just made).
    void CleanBackups(const std::optional<std::filesystem::path>& checked = std::nullopt);

    // Whether a new backup is due after the backup `fileName` (the file name
    // is read, never its folder). A file of another name, or dated after
    // today, is no automatic backup and dates nothing: a backup is due.
    bool CheckBackupDate(const std::filesystem::path& fileName);

private:
    TProgramOptions& options_;
    std::filesystem::path appFolder_;
    std::filesystem::path databasesFolder_;
    TTodayFunction today_;
};

// Marks the application database as made empty after the damaged one was
// moved to `keptAs`: no automatic backup replaces the good ones until the
// user works in it or restores a backup.
void MarkMadeAfterDamage(SqliteConnection& connection, const std::filesystem::path& keptAs);

// Removes what cut-off copies of the program's databases left (a backup or
// safety copy in the databases folder, a restore beside the application
// database in `appFolder`, an import's working copy): their temporary files
// that no program is writing now, and those files' journals. Nothing else,
// however like them its name.
void RemoveCutOffCopies(const std::filesystem::path& appFolder,
                        const std::filesystem::path& databasesFolder);

} // namespace rq
