#include "mainwindow/maintenance_session.h"

#include "engine/error_log.h"
#include "engine/user_port.h"
#include "mainwindow/app_context.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_whole_work.h"

#include <string>

namespace rq {
namespace {

// Gives a flag its value back when the scope ends.
class TRestoredFlag {
public:
    TRestoredFlag(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~TRestoredFlag() { flag_ = saved_; }
    TRestoredFlag(const TRestoredFlag&) = delete;
    TRestoredFlag& operator=(const TRestoredFlag&) = delete;

private:
    bool& flag_;
    bool saved_;
};

} // namespace

std::optional<TMaintenanceSettlement>
SettleProjectForMaintenance(TAppContext& context, const TEnsureProjectName& EnsureProjectName,
                            bool replaced) {
    TProjectIO io = context.ProjectIO();
    TProjectState& state = context.Project;
    // Whether it differs from its row, before a No to the question forgets it.
    CheckProject(context, false, EnsureProjectName);
    TMaintenanceSettlement settlement{false, false, state.SettingsChanged, state.ProjectChanged};
    TAskedState asked(state);
    const bool noNameChanged = context.Options.NoNameChanged;
    const TSaveChoice choice = CheckProject(context, true, EnsureProjectName, replaced);
    if (choice == TSaveChoice::CallOff) return std::nullopt;
    settlement.Saved = choice == TSaveChoice::Save;
    StoreResult settled;
    try {
        // The save and the undo copy of the boards it keeps are one commit.
        SqliteWholeWork whole(*context.Storage.DBConnection);
        context.Options.NoNameChanged = false;
        const bool keptUnnamed = !settlement.Saved && state.Settings.CurrentProjectName == no_name;
        if (keptUnnamed) {
            // Not saved under a name: the unnamed project is kept as the exit
            // keeps it, to come back as it is after the command.
            state.SettingsChanged = settlement.SettingsChanged;
            settled = KeepUnnamedProject(context);
        } else {
            settled = TouchProject(io, *context.Storage.DBProject, !settlement.Saved);
            settlement.DiscardChanges = !settlement.Saved;
        }
        // A project saved or kept here and left open (the command not carried
        // out) must not go back to the boards it had before when it is left
        // unsaved or cut off by the program's end: the save dropped the copy.
        if (settlement.Saved || keptUnnamed) BackupProjectBoards(io);
        whole.Commit();
    } catch (const std::exception& error) {
        asked.Restore();
        context.Options.NoNameChanged = noNameChanged;
        // A damaged database must not keep the user from restoring a backup:
        // where no save was asked for, the command goes on.
        const auto* sqlite = dynamic_cast<const SqliteError*>(&error);
        if (!settlement.Saved && sqlite && sqlite->isDamage()) throw;
        // Nothing was stored: the command must not go on to drop the changes.
        context.Port.ShowMessage(Tx(TextId::sb_commandcalledoff) + "\n\n" +
                                 DatabaseTroubleText(error));
        return std::nullopt;
    }
    if (!settled) context.Port.ShowMessage(settled.message);
    return settlement;
}

TLeavingBoards LeavingBoardsForMaintenance(TAppContext& context,
                                           const TMaintenanceSettlement& settlement) {
    return TLeavingBoards(context.ProjectIO(), settlement.DiscardChanges);
}

void ResumeAfterCancelledMaintenance(TAppContext& context,
                                     const TMaintenanceSettlement& settlement) {
    if (settlement.Saved) return;
    context.Project.SettingsChanged = settlement.SettingsChanged;
    context.Project.ProjectChanged = settlement.ProjectChanged;
}

StoreResult ConnectAfterMaintenance(TAppContext& context, const std::filesystem::path& file,
                                    bool sameDatabase, TLeavingBoards& left) {
    // The database the command worked on keeps nothing of what leaving the
    // project moved away, before any database is opened (opening one gives
    // boards set aside back). Restore put another in its place: the file
    // connected now holds none of it.
    const bool replaced = !sameDatabase && SameDatabaseFile(file, context.ConnectedFile());
    if (!replaced) {
        try {
            left.Forget();
        } catch (const SqliteError& error) {
            // Left as a command cut off by the program's end leaves them: the
            // next opening of that database gives boards set aside back to
            // their project, and the parked copies go as a project of it opens.
            LogError(std::string("boards moved away from the project not removed: ") +
                     error.what());
        }
    }
    if (std::string refusal; !context.Storage.OpenDatabase(file, &refusal))
        return StoreResult::Refused(
            refusal.empty() ? FormatText(Tx(TextId::sb_dbinuse), {file.string()}) : refusal);
    TDBProject& project = *context.Storage.DBProject;
    if (project.LastUsedId() == 0) project.Insert();
    // The unnamed project of another database was not the one kept.
    if (!sameDatabase) context.Options.NoNameChanged = false;
    TRestoredFlag keepBoards(context.Options.SaveSampleDeals, true);
    return OpenLastUsedProject(context);
}

StoreResult OpenAfterMaintenance(TAppContext& context, const std::filesystem::path& file,
                                 bool sameDatabase, TLeavingBoards& left) {
    StoreResult opened;
    try {
        opened = ConnectAfterMaintenance(context, file, sameDatabase, left);
    } catch (const std::exception& error) {
        opened = StoreResult::Refused(DatabaseTroubleText(error));
    }
    if (opened) return opened;
    // Also what a project half read holds goes.
    ForgetTheProject(context);
    return StoreResult::Refused(opened.message + "\n\n" + Tx(TextId::sb_noprojectopen));
}

} // namespace rq
