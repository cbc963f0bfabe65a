// The backup half of TDatabaseMaintenance: the user's backup, the restore of
// the application database, the automatic backup at exit and verification.
#include "engine/engine_state.h"
#include "engine/error_log.h"
#include "engine/user_port.h"
#include "projects/database_maintenance.h"
#include "projects/database_verification.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_factory.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"
#include "storage/day_number.h"
#include "storage/project_boards.h"
#include "storage/sqlite_error.h"
#include "storage/staged_file.h"
#include "storage/storage_state.h"

#include <exception>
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

// A copy a command makes holds every project as the command leaves it: its
// own boards, none of the rows kept for undoing (parked copies, boards set
// aside), so that it reads the same however it is opened.
void keepOnlyProjectsBoards(const fs::path& copy) {
    SqliteConnection connection(copy);
    TProjectBoards::DeleteTemporaryBoards(connection);
}

} // namespace

bool TDatabaseMaintenance::MakeBackup(SqliteConnection& connection, const fs::path& FileName) {
    std::string failure;
    if (TDatabaseFactory::BackupDatabase(connection, FileName, &failure)) return true;
    c_.Port.ShowMessage(FormatText(Tx(TextId::sb_dbm_copy_failed),
                                   {Controls.ActionLabel, FileName.string(), failure}));
    return false;
}

bool TDatabaseMaintenance::MakeBackup(SqliteConnection& connection, TStagedFile& staged) {
    std::string failure;
    if (TDatabaseFactory::BackupDatabase(connection, staged, &failure)) return true;
    c_.Port.ShowMessage(FormatText(Tx(TextId::sb_dbm_copy_failed),
                                   {Controls.ActionLabel, staged.target().string(), failure}));
    return false;
}

TDatabaseMaintenance::Outcome TDatabaseMaintenance::backupAction(const fs::path& target) {
    // The copy replaces the target only when it is complete.
    TStagedFile staged(target, TCopyOf{connected().DatabaseName()});
    if (!staged.Refusal().empty()) {
        c_.Port.ShowMessage(FormatText(Tx(TextId::sb_dbm_copy_failed),
                                       {Controls.ActionLabel, target.string(), staged.Refusal()}));
        return Outcome::Stay;
    }
    if (!MakeBackup(connected(), staged)) return Outcome::Stay;
    keepOnlyProjectsBoards(staged.path());
    return putInPlace(staged) ? Outcome::Done : Outcome::Stay;
}

TDatabaseMaintenance::Outcome TDatabaseMaintenance::restoreAction() {
    if (!c_.Port.AskYesNo(Tx(TextId::sb_dbm_restore_question))) return Outcome::Cancel;
    const fs::path application = applicationDatabase();
    const fs::path source = FileConnection->DatabaseName();

    // No restore without a safety copy of what it replaces, under a name of
    // its own: restoring a safety copy, or restoring twice, keeps every copy
    // made before. The program never deletes one.
    std::error_code ec;
    std::optional<fs::path> madeSafetyCopy;
    if (fs::exists(application, ec)) {
        const fs::path safety = newSafetyCopyName(c_.Engine.DatabasesFolder);
        std::string failure;
        // A damaged database may refuse SQLite's copy: its bytes are kept then.
        // Nor does it replace a file that takes its name while it is made.
        if (!TDatabaseFactory::BackupDatabaseFile(application, safety, &failure,
                                                  TCopyOnto::FreeName)) {
            c_.Port.ShowMessage(
                FormatText(Tx(TextId::sb_dbm_safety_failed), {safety.string(), failure}));
            return Outcome::Stay;
        }
        madeSafetyCopy = safety;
        try {
            keepOnlyProjectsBoards(safety);
        } catch (const SqliteError& error) {
            // A damaged file is kept as its bytes were: the copy is whole all
            // the same, and opening it settles what it holds of a command.
            LogError(std::string("the safety copy keeps the rows kept for undoing: ") +
                     error.what());
        }
    }
    afterRestoreStep(TRestoreStep::SafetyCopyMade, {});
    // One message at the end: why the restore stopped, if it did, and where
    // the safety copy is.
    const auto told = [&](std::string text) {
        if (madeSafetyCopy) {
            if (!text.empty()) text += "\n\n";
            text += Tx(TextId::sb_dbm_restore_answer) + ": " + madeSafetyCopy->string();
        }
        if (!text.empty()) c_.Port.ShowMessage(text);
    };
    // Whatever stops it from here on, the user learns where the safety
    // copy is.
    try {
        connected().close();

        // The restored file is built beside the application database, brought up
        // to date and checked; only then does it take the old file's place.
        TStagedFile staged(application, TCopyOf{source});
        std::string failure;
        if (!TDatabaseFactory::BackupDatabase(*FileConnection, staged, &failure)) {
            told(FormatText(Tx(TextId::sb_dbm_restore_notcopied),
                            {source.string(), application.string(), failure}));
            return Outcome::Stay;
        }
        FileConnection->close();
        afterRestoreStep(TRestoreStep::Copied, staged.path());
        bool sound = UpgradeDB(staged.path());
        if (sound) {
            SqliteConnection restored(staged.path());
            sound = IntegrityCheckPasses(restored);
        }
        if (!sound) {
            told(Tx(TextId::sb_dbm_restore_stopped));
            return Outcome::Stay;
        }
        afterRestoreStep(TRestoreStep::Checked, staged.path());
        if (!staged.Commit()) {
            told(FormatText(Tx(TextId::sb_dbm_delete_error), {application.string()}));
            return Outcome::Stay;
        }
        databaseName_ = application;
        told({});
        return Outcome::Done;
    } catch (const std::exception& error) {
        told(FormatText(Tx(TextId::sb_dbm_stopped), {Controls.ActionLabel}) + "\n\n" +
             DatabaseTroubleText(error));
        return Outcome::Stay;
    }
}

void TDatabaseMaintenance::afterRestoreStep(TRestoreStep step, const fs::path& staged) {
    if (AfterRestoreStep) AfterRestoreStep(step, staged);
}

TDatabaseBackups TDatabaseMaintenance::backups() {
    return TDatabaseBackups(c_.Options, c_.Engine.AppFolder, c_.Engine.DatabasesFolder, c_.Today);
}

void TDatabaseMaintenance::BackupApplicationDBs() {
    if (c_.Storage.DBConnection) backups().BackupApplicationDBs(connected());
}

std::vector<std::string> TDatabaseMaintenance::VerfiyDatabase(SqliteConnection& connection) {
    return rq::VerfiyDatabase(connection);
}

} // namespace rq
