#include "projects/database_backups.h"

#include "engine/atomic_file.h"
#include "engine/temporary_files.h"
#include "projects/backup_record.h"
#include "projects/backup_schedule.h"
#include "projects/database_verification.h"
#include "projects/import_copy.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/board_places.h"
#include "storage/database_factory.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/scratch_name.h"

#include <algorithm>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

namespace {

// The genericData setting that marks a database made empty after damage.
constexpr std::string_view kMarkName = "database";
constexpr std::string_view kMarkKey = "madeafterdamage";

// A named project or a board: what the user made in the database. A copy
// that an import left without a name (cut off) is none, nor are its boards.
bool holdsUserWork(SqliteConnection& connection) {
    bool work = false;
    {
        SqliteStatement query(connection,
                              "select exists (select 1 from project where projectname <> ?1 and "
                              "projectname <> '') or exists (select 1 from boardplayed where "
                              "projectid between ?2 and ?3 and projectid not in (select "
                              "projectid from project where projectname = ''))");
        query.bindText(1, no_name);
        // Only a project's own boards are work: rows set aside or parked are undo work.
        const TBoardRowsRange own = BoardRowsRange(TBoardPlace::Own);
        query.bindInt(2, own.Lowest);
        query.bindInt(3, own.Highest);
        work = query.step() && query.columnInt64(0) != 0;
    }
    connection.commit();
    return work;
}

// True while the database is the empty one made after damage and holds
// nothing of the user's; the mark goes with the first work in it.
bool pausedAfterDamage(SqliteConnection& connection) {
    TDBProject project(connection);
    if (project.GetSetting(kMarkName, kMarkKey, "").empty()) return false;
    if (!holdsUserWork(connection)) return true;
    project.DeleteSetting(kMarkName, kMarkKey);
    return false;
}

bool backupPassesCheck(const fs::path& file) {
    try {
        SqliteConnection backup(file);
        return QuickCheckPasses(backup);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TDatabaseBackups::TDatabaseBackups(TProgramOptions& options, fs::path appFolder,
                                   fs::path databasesFolder, TTodayFunction today)
    : options_(options), appFolder_(std::move(appFolder)),
      databasesFolder_(std::move(databasesFolder)), today_(std::move(today)),
      record_(BackupRecordPath(appFolder_)) {}

TBackupOutcome TDatabaseBackups::BackupApplicationDBs(SqliteConnection& connected,
                                                      std::string* failure, std::string* notes) {
    if (!IsInFolder(connected.DatabaseName(), appFolder_)) return TBackupOutcome::NotApplication;
    if (pausedAfterDamage(connected)) return TBackupOutcome::Paused;

    // Without the record no file is known to be a backup of the program's:
    // none is made that could not be recorded, and none is deleted. What it
    // still gives tells whether a backup was due, and so whether one was
    // kept from being made.
    TBackupRecord record(record_);
    std::string trouble;
    if (!record.Load(trouble)) {
        if (!due(record.BackupsIn(databasesFolder_))) return TBackupOutcome::NotDue;
        if (failure) *failure = trouble;
        return TBackupOutcome::Failed;
    }
    std::vector<fs::path> notTheBackups;
    const TBackupOutcome outcome = backUp(connected, record, failure, notTheBackups);
    // What the looks at the backups learnt (the modification times of the
    // files read, the files that are not the backups) is kept whatever the
    // outcome, so that no file is read or told again for it.
    if (record.Changed()) record.Save(trouble);
    if (notes) {
        notes->clear();
        const auto note = [&](const std::string& text) {
            if (text.empty()) return;
            if (!notes->empty()) *notes += "\n";
            *notes += text;
        };
        // Where they stand once the record is written.
        if (options_.AutomaticBackups) note(record.UnreadLines());
        for (const fs::path& file : record.NotTheBackups())
            note(FormatText(Tx(TextId::sb_backupbyteschanged), {file.string()}));
        for (const fs::path& file : notTheBackups)
            note(FormatText(Tx(TextId::sb_backupbyteschanged), {file.string()}));
    }
    return outcome;
}

bool TDatabaseBackups::due(const std::vector<fs::path>& backups) {
    if (!options_.AutomaticBackups) return false;
    // A backup dated today is today's, whatever zone it was made in.
    const std::chrono::sys_days today = today_();
    if (std::any_of(backups.begin(), backups.end(), [&](const fs::path& backup) {
            return AutomaticBackupDay(backup.filename().string(), today) == DayNumber(today);
        }))
        return false;
    return backups.empty() || CheckBackupDate(backups.back().filename());
}

TBackupOutcome TDatabaseBackups::backUp(SqliteConnection& connected, TBackupRecord& record,
                                        std::string* failure,
                                        std::vector<fs::path>& notTheBackups) {
    std::string trouble;
    std::vector<fs::path> list = record.BackupsIn(databasesFolder_);
    if (!due(list))
        return rotate(record, list, failure, notTheBackups) ? TBackupOutcome::NotDue
                                                            : TBackupOutcome::NotRotated;
    // A backup that was due and not made leaves every older one: the rotation
    // would otherwise shrink the backups with nothing new in their place.
    // Restored, a backup holding boards kept only for undoing (their removal
    // at exit failed) would give them back to their projects.
    if (TProjectBoards::HoldsTemporaryBoards(connected)) return TBackupOutcome::NotClean;
    if (!QuickCheckPasses(connected)) return TBackupOutcome::NotChecked;
    // Whatever has today's name is left as it is (a file of the user's, a
    // link, a folder, or a backup of the program's that the record no longer
    // holds, which cannot be told from the user's): the backup takes the
    // next name free.
    const fs::path target = freeBackupName();
    const auto nameTaken = [&] {
        if (failure) *failure = FormatText(Tx(TextId::sb_backupnametaken), {target.string()});
        return TBackupOutcome::Failed;
    };
    // The record knows the copy before it takes its name, so a program
    // killed the moment the name appears leaves a backup the next exit
    // finds recorded, never one it takes for the user's.
    const TBeforeNaming recordFirst = [&](const fs::path& built, std::string& refused) {
        if (record.AddIntended(target, built) && record.Save(refused)) return true;
        if (refused.empty()) refused = Tx(TextId::sb_internalerror);
        return false;
    };
    // The copy goes through a temporary file: a failed one leaves no file
    // that the rotation could count in place of an older good backup.
    bool taken = false;
    if (!TDatabaseFactory::BackupDatabase(connected, target, failure, TCopyOnto::FreeName, &taken,
                                          recordFirst)) {
        // The copy is gone: nothing under its name is the program's.
        record.Forget(target);
        if (!taken) return TBackupOutcome::Failed;
        // What took the name while the copy was made is left as it is.
        return nameTaken();
    }
    // Nor is a file put under the name in the moment since.
    if (!record.Confirm(target)) return nameTaken();
    // Where the record cannot be written now, it holds the backup as about
    // to take its name, and the next exit finds it under that name.
    list.push_back(target);
    return rotate(record, list, failure, notTheBackups, target) ? TBackupOutcome::Made
                                                                : TBackupOutcome::NotRotated;
}

fs::path TDatabaseBackups::freeBackupName() {
    const std::chrono::sys_days today = today_();
    std::error_code ec;
    for (int number = 1;; ++number) {
        fs::path name = databasesFolder_ / AutomaticBackupFileName(today, number);
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
}

std::vector<fs::path> TDatabaseBackups::AutomaticBackupList() {
    TBackupRecord record(record_);
    std::string trouble;
    if (!record.Load(trouble)) return {};
    return record.BackupsIn(databasesFolder_);
}

bool TDatabaseBackups::rotate(TBackupRecord& record, const std::vector<fs::path>& list,
                              std::string* failure, std::vector<fs::path>& notTheBackups,
                              const std::optional<fs::path>& checked) {
    if (options_.BackupRotate < 1) options_.BackupRotate = 1;
    const auto keep = static_cast<std::size_t>(options_.BackupRotate);
    const std::size_t doomed = list.size() > keep ? list.size() - keep : 0;

    // The newest backup that passes the check stays, however old.
    std::size_t kept = list.size();
    for (std::size_t i = list.size(); doomed > 0 && i-- > 0;) {
        if ((checked && SameDatabaseFile(list[i], *checked)) || backupPassesCheck(list[i])) {
            kept = i;
            break;
        }
    }
    // The deletions an exit cut off go first. A backup goes only where its
    // file holds its bytes, read now: any other file under its name is the
    // user's, neither deleted nor counted again.
    TBackupRecord marked = record;
    std::vector<fs::path> candidates = record.DeletingIn(databasesFolder_);
    for (std::size_t i = 0; i < doomed; ++i)
        if (i != kept) candidates.push_back(list[i]);
    std::vector<fs::path> going;
    std::vector<fs::path> others;
    for (const fs::path& name : candidates) {
        if (std::find(going.begin(), going.end(), name) != going.end() ||
            std::find(others.begin(), others.end(), name) != others.end())
            continue;
        if (marked.HoldsItsBytes(name)) {
            marked.MarkDeleting(name);
            going.push_back(name);
        } else {
            marked.Forget(name);
            others.push_back(name);
        }
    }
    // A record that cannot be written keeps what it held and deletes
    // nothing: a file deleted while the record still lists it as a backup
    // would be looked for, and one the record had stopped listing would be
    // the user's.
    if (going.empty() && others.empty()) return true;
    std::string trouble;
    if (marked.Changed() && !marked.Save(trouble)) {
        if (failure) *failure = trouble;
        return false;
    }
    record = std::move(marked);
    notTheBackups = std::move(others);
    std::string notDeleted;
    for (const fs::path& name : going) {
        if (AroundBackupRemoval) AroundBackupRemoval(name, false);
        std::error_code ec;
        const bool removed = fs::remove(name, ec) || !ec;
        if (AroundBackupRemoval) AroundBackupRemoval(name, true);
        if (removed) {
            record.Forget(name);
            continue;
        }
        record.MarkDeleting(name, false);
        if (notDeleted.empty()) notDeleted = FileTroubleText(name, ec.value());
    }
    // What stays stays the program's, in its place among the others. Where
    // this write fails, the next exit finds the files gone and forgets them.
    record.Save(trouble);
    if (notDeleted.empty()) return true;
    if (failure) *failure = notDeleted;
    return false;
}

bool TDatabaseBackups::CheckBackupDate(const fs::path& fileName) {
    const std::chrono::sys_days today = today_();
    const std::optional<int32_t> day = AutomaticBackupDay(fileName.filename().string(), today);
    return !day || BackupDueAfter(*day, today, options_.BackupFrequency);
}

void MarkMadeAfterDamage(SqliteConnection& connection, const fs::path& keptAs) {
    TDBProject(connection).SetSetting(kMarkName, kMarkKey, keptAs.string());
}

void RemoveCutOffCopies(const fs::path& appFolder, const fs::path& databasesFolder) {
    RemoveCutOffWrites(databasesFolder, IsBackupOrSafetyCopyName);
    // A restore builds its copy beside the file a linked name leads to.
    RemoveCutOffWritesOf(ApplicationDatabasePath(appFolder));
    RemoveCutOffImportCopies(appFolder);
}

} // namespace rq
