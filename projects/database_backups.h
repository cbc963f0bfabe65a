#pragma once
// The automatic dated backups of the application database, made at exit and
// rotated to the number the options keep. A backup is made only of a database
// that passes SQLite's quick check, and the rotation never deletes the newest
// backup that passes it unless a newer one does: a damaged database, or an
// empty one made after damage, never costs the last good backup. The program
// knows its backups by its record of them (projects/backup_record.h), never by
// names, file times or the numbers a file system gives its files: a file is
// the program's backup when its name and its bytes are those recorded, and
// only such a file is counted, rotated or deleted. Any other file in the
// backup folder is the user's, whatever its name and times, and so are the
// backups earlier versions made, whose record this one does not read. An
// exit reads the new backup once, as it is recorded (again under its name
// only where that file is not the one read, or its time moved), counts
// another unread while its size and modification time are those it had when
// its bytes were found there, and reads each backup it deletes first. The
// record marks a backup as being deleted before its file goes and forgets it
// only once the file is gone, and it knows a backup before the backup takes
// its name.

#include "storage/day_number.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rq {

class SqliteConnection;
class TBackupRecord;
struct TProgramOptions;

enum class TBackupOutcome {
    NotApplication, // another database is connected: no backup, no rotation
    Paused,         // made empty after damage and not worked in yet
    NotDue,
    Made,
    Failed,     // the copy could not be written or recorded
    NotChecked, // the database failed its check: no backup of it
    NotClean,   // it still holds boards kept only for undoing, which a
                // backup would give back when restored: no backup of it
    NotRotated, // a backup due was made, but not every backup beyond those
                // kept could go (their record could not be written, or the
                // file could not be deleted)
};

class TDatabaseBackups {
public:
    // Reads AutomaticBackups, BackupFrequency and BackupRotate (raised to 1
    // when below) of `options`. The record of the backups lies in the data
    // folder `appFolder` (BackupRecordPath).
    TDatabaseBackups(TProgramOptions& options, std::filesystem::path appFolder,
                     std::filesystem::path databasesFolder, TTodayFunction today);

    // At exit, connected to a database in the application folder: a new
    // backup when one is due and the database passes its check, then the
    // rotation (also with automatic backups off). A backup that was due and
    // not made (Failed, NotChecked, NotClean) deletes none: `failure` (when
    // given) then holds the cause, for the user: a name taken while the
    // copy is made, or a record that cannot be read or written (a backup
    // that cannot be recorded never takes its name), which is a failure only
    // where a backup was due by what the record still gives (with automatic
    // backups off none is: nothing is made, deleted or written, and nothing
    // is told). Whatever has today's name before stays as it is, and the
    // backup takes the next name free. A
    // rotation that cannot write the record first deletes none; one whose
    // deletions fail keeps those backups recorded: either is NotRotated,
    // with the cause in `failure`. Deletions an exit cut off are done first.
    // Another database gets neither backup nor rotation, and so does one
    // made empty after damage until it holds work of the user's (a named
    // project or boards). `notes` (when given) tells, whatever the outcome,
    // of the files under backups' names found not holding their backups'
    // bytes (once: they are neither counted nor deleted, and the record
    // forgets them), and with automatic backups on, of the record's lines
    // that could not be read.
    TBackupOutcome BackupApplicationDBs(SqliteConnection& connected, std::string* failure = nullptr,
                                        std::string* notes = nullptr);

    // The automatic backups the program made in the databases folder and
    // that are there now, the oldest made first (the order of their making,
    // whatever their dates, their place in the record and the zone they
    // were made in). Empty when the record cannot be read.
    std::vector<std::filesystem::path> AutomaticBackupList();

    // Whether a new backup is due after the backup `fileName` (the file name
    // is read, never its folder). A name dated after today (made with a clock
    // set wrong, or in a zone already on the next day) dates nothing: a
    // backup is due.
    bool CheckBackupDate(const std::filesystem::path& fileName);

private:
    // Whether a backup is due after the backups `backups` (the oldest made
    // first): with automatic backups on, none dated today, and the newest
    // made dates none for today.
    bool due(const std::vector<std::filesystem::path>& backups);
    // BackupApplicationDBs once the record is read.
    TBackupOutcome backUp(SqliteConnection& connected, TBackupRecord& record, std::string* failure,
                          std::vector<std::filesystem::path>& notTheBackups);
    // The first of today's backup names (AutomaticBackupFileName with its
    // numbers) under which nothing stands.
    std::filesystem::path freeBackupName();
    // Deletes the oldest of the backups `list` (BackupsIn of `record`, the
    // oldest made first) beyond the number to keep, but never the newest
    // one that passes the check, and those an earlier deletion left, and
    // keeps the record up to date: it marks them as being deleted before
    // any goes and forgets each once its file is gone. Each is read first: a
    // file under such a name that does not hold the backup's bytes
    // (HoldsItsBytes) is kept and forgotten, and given in `notTheBackups`. `checked` is a
    // backup known to pass (the one just made). False, with the cause in
    // `failure`, when not every one could go.
    bool rotate(TBackupRecord& record, const std::vector<std::filesystem::path>& list,
                std::string* failure, std::vector<std::filesystem::path>& notTheBackups,
                const std::optional<std::filesystem::path>& checked = std::nullopt);

    TProgramOptions& options_;
    std::filesystem::path appFolder_;
    std::filesystem::path databasesFolder_;
    TTodayFunction today_;
    std::filesystem::path record_;
};

// For tests: called as the rotation deletes a backup's file, before
// (`removed` false) and after it (true), where a kill may come.
inline void (*AroundBackupRemoval)(const std::filesystem::path& backup, bool removed) = nullptr;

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
