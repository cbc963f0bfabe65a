// The backup half of TDatabaseMaintenance: the user's backup, the restore of
// the application database, the automatic backup at exit and verification.
#include "engine/engine_state.h"
#include "engine/user_port.h"
#include "projects/database_maintenance.h"
#include "projects/database_verification.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/day_number.h"
#include "storage/staged_file.h"
#include "storage/storage_state.h"

#include <optional>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

namespace {

// A name no file has yet: a safety copy never replaces an older one, whose
// work may exist nowhere else.
fs::path newSafetyCopyName(const fs::path& folder) {
    const std::string stamp = LocalTimeStamp();
    fs::path name = folder / SafetyCopyFileName(stamp);
    std::error_code ec;
    for (int number = 2; fs::exists(name, ec) || fs::is_symlink(name, ec); ++number)
        name = folder / SafetyCopyFileName(stamp, number);
    return name;
}

// A plain copy through a staged file: the target is the old file or the whole
// new one.
bool copyFileBytes(const fs::path& from, const fs::path& to) {
    TStagedFile staged(to);
    std::error_code ec;
    return fs::copy_file(from, staged.path(), ec) && !ec && staged.Commit();
}

} // namespace

bool TDatabaseMaintenance::MakeBackup(SqliteConnection& connection, const fs::path& FileName) {
    if (TDatabaseFactory::BackupDatabase(connection, FileName)) return true;
    c_.Port.ShowMessage(Tx(TextId::sb_dbm_backup_failed));
    return false;
}

TDatabaseMaintenance::Outcome TDatabaseMaintenance::backupAction(const fs::path& target) {
    if (!RemoveExistingFile(DealsTwinName(target))) return Outcome::Stay;
    // The copy replaces the target only when it is complete.
    return MakeBackup(connected(), target) ? Outcome::Done : Outcome::Stay;
}

TDatabaseMaintenance::Outcome TDatabaseMaintenance::restoreAction() {
    if (!c_.Port.AskYesNo(Tx(TextId::sb_dbm_restore_question))) return Outcome::Cancel;
    const fs::path application = applicationDatabase();

    // No restore without a safety copy of what it replaces, under a name of
    // its own: restoring a safety copy, or restoring twice, keeps every copy
    // made before.
    std::error_code ec;
    std::optional<fs::path> madeSafetyCopy;
    if (fs::exists(application, ec)) {
        const fs::path safety = newSafetyCopyName(c_.Engine.DatabasesFolder);
        SqliteConnection current(application);
        // A damaged database may refuse SQLite's copy: its bytes are kept then.
        if (!TDatabaseFactory::BackupDatabase(current, safety) &&
            !copyFileBytes(application, safety)) {
            c_.Port.ShowMessage(Tx(TextId::sb_dbm_backup_failed));
            return Outcome::Stay;
        }
        c_.Port.ShowMessage(Tx(TextId::sb_dbm_restore_answer) + ": " + safety.string());
        madeSafetyCopy = safety;
    }
    connected().close();

    // The restored file is built beside the application database, brought up
    // to date and checked; only then does it take the old file's place.
    TStagedFile staged(application);
    if (!MakeBackup(*FileConnection, staged.path())) return Outcome::Stay;
    FileConnection->close();
    bool sound = UpgradeDB(staged.path());
    if (sound) {
        SqliteConnection restored(staged.path());
        sound = IntegrityCheckPasses(restored);
    }
    if (!sound) {
        c_.Port.ShowMessage(Tx(TextId::sb_dbm_restore_stopped));
        return Outcome::Stay;
    }
    if (!staged.Commit()) {
        c_.Port.ShowMessage(FormatText(Tx(TextId::sb_dbm_delete_error), {application.string()}));
        return Outcome::Stay;
    }
    databaseName_ = application;
    if (madeSafetyCopy) backups().CleanSafetyCopies(*madeSafetyCopy);
    return Outcome::Done;
}

TDatabaseBackups TDatabaseMaintenance::backups() {
    return TDatabaseBackups(c_.Port, c_.Options, c_.Engine.AppFolder, c_.Engine.DatabasesFolder,
                            c_.Today);
}

void TDatabaseMaintenance::BackupApplicationDBs() {
    if (c_.Storage.DBConnection) backups().BackupApplicationDBs(connected());
}

std::vector<std::string> TDatabaseMaintenance::VerfiyDatabase(SqliteConnection& connection) {
    return rq::VerfiyDatabase(connection);
}

} // namespace rq
