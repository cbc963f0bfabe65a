#include "projects/database_backups.h"

#include "engine/atomic_file.h"
#include "engine/temporary_files.h"
#include "projects/backup_schedule.h"
#include "projects/database_verification.h"
#include "projects/import_copy.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/damaged_file.h"
#include "storage/database_factory.h"
#include "storage/database_file_names.h"
#include "storage/db_project.h"
#include "storage/scratch_name.h"

#include <algorithm>
#include <cctype>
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
                              "projectid > 0 and projectid not in (select projectid from project "
                              "where projectname = ''))");
        query.bindText(1, no_name);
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
      databasesFolder_(std::move(databasesFolder)), today_(std::move(today)) {}

TBackupOutcome TDatabaseBackups::BackupApplicationDBs(SqliteConnection& connected,
                                                      std::string* failure) {
    if (!IsInFolder(connected.DatabaseName(), appFolder_)) return TBackupOutcome::NotApplication;
    if (pausedAfterDamage(connected)) return TBackupOutcome::Paused;

    const std::vector<fs::path> list = AutomaticBackupList();
    bool due = options_.AutomaticBackups;
    if (due && !list.empty()) due = CheckBackupDate(list.back().filename());
    if (!due) {
        CleanBackups();
        return TBackupOutcome::NotDue;
    }
    // A backup that was due and not made leaves every older one: the rotation
    // would otherwise shrink the backups with nothing new in their place.
    if (!QuickCheckPasses(connected)) return TBackupOutcome::NotChecked;
    // The copy goes through a temporary file: a failed one leaves no file
    // that the rotation could count in place of an older good backup.
    const fs::path target = databasesFolder_ / AutomaticBackupFileName(today_());
    // A backup of today would have made none due: whatever has today's name
    // is the user's (a copy made before today, a link, a folder or a pipe)
    // and is neither followed nor replaced.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
        if (failure) *failure = FormatText(Tx(TextId::sb_backupnametaken), {target.string()});
        return TBackupOutcome::Failed;
    }
    if (!TDatabaseFactory::BackupDatabase(connected, target, failure))
        return TBackupOutcome::Failed;
    CleanBackups(target);
    return TBackupOutcome::Made;
}

std::vector<fs::path> TDatabaseBackups::GetDatabaseList(std::string_view mask) {
    const std::chrono::sys_days today = today_();
    std::vector<fs::path> list;
    std::vector<fs::path> twins;
    std::error_code ec;
    for (fs::directory_iterator entry(databasesFolder_, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        // A link, a folder or a pipe is never one of the program's files.
        std::error_code typeError;
        if (!fs::is_regular_file(entry->symlink_status(typeError))) continue;
        const std::string name = entry->path().filename().string();
        if (!MatchesFileMask(name, mask)) continue;
        if (IsAutomaticBackupTwinFile(entry->path(), today))
            twins.push_back(entry->path());
        else
            list.push_back(entry->path());
    }
    // Left by older versions; they may hold boards, so they are kept aside
    // under a name no listing takes.
    for (const fs::path& twin : twins)
        MoveLeftoverAside(twin, databasesFolder_);
    const auto lower = [](const fs::path& path) {
        std::string text = path.filename().string();
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::sort(list.begin(), list.end(),
              [&](const fs::path& a, const fs::path& b) { return lower(a) < lower(b); });
    return list;
}

std::vector<fs::path> TDatabaseBackups::AutomaticBackupList() {
    const std::chrono::sys_days today = today_();
    std::vector<std::pair<int32_t, fs::path>> dated;
    for (fs::path& file : GetDatabaseList(AutomaticBackupMask))
        if (const std::optional<int32_t> day = AutomaticBackupDayOfFile(file, today))
            dated.emplace_back(*day, std::move(file));
    // The name sorts by date only while day numbers have five digits.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<fs::path> list;
    for (auto& [day, file] : dated)
        list.push_back(std::move(file));
    return list;
}

void TDatabaseBackups::CleanBackups(const std::optional<fs::path>& checked) {
    const std::vector<fs::path> list = AutomaticBackupList();
    if (options_.BackupRotate < 1) options_.BackupRotate = 1;
    const auto keep = static_cast<std::size_t>(options_.BackupRotate);
    if (list.size() <= keep) return;
    const std::size_t doomed = list.size() - keep;

    // The newest backup that passes the check stays, however old.
    std::size_t kept = list.size();
    for (std::size_t i = list.size(); i-- > 0;) {
        if ((checked && SameDatabaseFile(list[i], *checked)) || backupPassesCheck(list[i])) {
            kept = i;
            break;
        }
    }
    for (std::size_t i = 0; i < doomed; ++i) {
        if (i == kept) continue;
        // Its deals twin, a plain file, was moved aside by the listing; what
        // else stands under that name is the user's.
        std::error_code ec;
        fs::remove(list[i], ec);
    }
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
