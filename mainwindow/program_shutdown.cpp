#include "mainwindow/program_shutdown.h"

#include "engine/error_output_port.h"
#include "mainwindow/app_context.h"
#include "projects/database_backups.h"
#include "projects/project_io.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/options_file.h"
#include "storage/database_trouble.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_error.h"

#include <exception>
#include <string>

namespace rq {
namespace {

// Runs one step; a failure is noted and the shutdown goes on. What failed is
// told in one message at the end: a database that fails at every step (a full
// disk, a damaged file) once. False when the step failed.
template <typename Step> bool runStep(TDatabaseTroubleReport& trouble, Step&& step) {
    try {
        step();
        return true;
    } catch (const SqliteError& error) {
        trouble.Report(error);
    } catch (const std::exception& error) {
        trouble.Note(Tx(TextId::sb_exitstepfailed) + "\n" + DatabaseTroubleText(error));
    }
    return false;
}

void report(UserPort& port, const StoreResult& result) {
    if (!result) port.ShowMessage(result.message);
}

// Whether the named project is saved. Unattended, nobody could answer "Save
// this project?": a changed project is saved, as Yes would.
TSaveChoice saveChoice(TAppContext& context, const TShutdownRequest& request) {
    if (!request.Unattended)
        return CheckProject(context, true, request.EnsureProjectName, true, request.MayCallOff);
    CheckProject(context, false, {});
    return context.Project.SettingsChanged ? TSaveChoice::Save : TSaveChoice::DontSave;
}

// False when the user called the exit off. `workAtStake`: the save holds
// changes no save kept before (the unnamed project's, or those the user
// chose to save), which a failed save would lose with the window.
bool settleProject(TAppContext& context, const TShutdownRequest& request, UserPort& port,
                   bool& workAtStake) {
    TProjectState& state = context.Project;
    TDBProject& project = *context.Storage.DBProject;
    TProjectIO io = context.ProjectIO();
    std::string& name = state.Settings.CurrentProjectName;
    if (name == no_name) {
        CheckProject(context, false, {});
        workAtStake = state.SettingsChanged;
        // Its unsaved state comes back at the next start.
        report(port, KeepUnnamedProject(context));
        return true;
    }
    const TSaveChoice choice = saveChoice(context, request);
    if (choice == TSaveChoice::CallOff) return false;
    const bool save = choice == TSaveChoice::Save;
    workAtStake = save;
    if (project.FindByName(name) == 0) {
        if (!save) name = std::string(no_name);
        report(port, TouchProject(io, project, false));
    } else {
        // Left unsaved, as New project leaves it: its boards go back to the
        // undo copy before the exit removes that copy.
        report(port, TouchProject(io, project, !save));
        if (!save) RestoreProjectBoards(io, project.GetProjectId());
    }
    return true;
}

bool settleAtExit(TAppContext& context, const TShutdownRequest& request, UserPort& port,
                  TDatabaseTroubleReport& trouble) {
    TStorageState& storage = context.Storage;
    const bool databaseOpen = storage.DBConnection != nullptr;
    if (databaseOpen) runStep(trouble, [&] { storage.DBConnection->commit(); });
    context.Options.NoNameChanged = false;
    // Nothing of the project on the screen goes into a database that a
    // Database command replaced or changed under it.
    if (!databaseOpen || storage.DBProject->GetProjectId() == 0 ||
        context.DatabaseChangedUnderProject)
        return true;
    bool settled = true;
    bool workAtStake = false;
    if (runStep(trouble, [&] { settled = settleProject(context, request, port, workAtStake); }))
        return settled;
    storage.DBConnection->rollbackQuietly();
    // A save that failed (a full disk) would lose the work with the window:
    // the user's own exit is called off, the project stays open with its
    // changes unsaved, and the message says so. The system's exit cannot wait.
    if (!workAtStake || !request.MayCallOff) return true;
    trouble.Note(Tx(TextId::sb_exitcalledoff));
    return false;
}

} // namespace

bool SettleProjectAtExit(TAppContext& context, const TShutdownRequest& request) {
    TErrorOutputPort errorOutput;
    UserPort& port = request.ShowsMessages ? context.Port : errorOutput;
    TDatabaseTroubleReport trouble(port);
    const bool settled = settleAtExit(context, request, port, trouble);
    trouble.Flush();
    context.ExitTroubleTold = trouble.Told();
    return settled;
}

std::string MakeAutomaticBackup(TAppContext& context) {
    if (!context.Storage.DBConnection) return {};
    TDatabaseBackups backups(context.Options, context.Engine.AppFolder,
                             context.Engine.DatabasesFolder, context.Today);
    std::string failure;
    std::string notes;
    std::string told;
    switch (backups.BackupApplicationDBs(*context.Storage.DBConnection, &failure, &notes)) {
    case TBackupOutcome::NotClean:
        told = Tx(TextId::sb_autobackupnotclean);
        break;
    case TBackupOutcome::NotChecked:
        told = FormatText(Tx(TextId::sb_backupnotchecked), {context.ConnectedFile().string()});
        break;
    case TBackupOutcome::Failed:
        told = FormatText(Tx(TextId::sb_autobackupfailed),
                          {context.Engine.DatabasesFolder.string(), failure});
        break;
    case TBackupOutcome::NotRotated:
        told = FormatText(Tx(TextId::sb_backupsnotrotated),
                          {context.Engine.DatabasesFolder.string(), failure});
        break;
    default:
        break;
    }
    if (!notes.empty()) told += (told.empty() ? "" : "\n") + notes;
    return told;
}

void ShutDown(TAppContext& context, const TShutdownRequest& request) {
    TStorageState& storage = context.Storage;
    const bool databaseOpen = storage.DBConnection != nullptr;
    TErrorOutputPort errorOutput;
    UserPort& port = request.ShowsMessages ? context.Port : errorOutput;
    // A full disk the settling of the project told fails these steps too:
    // it is told once.
    TDatabaseTroubleReport trouble(port, request.ProjectSettled
                                             ? context.ExitTroubleTold
                                             : TDatabaseTroubleReport::TToldKinds{});

    if (!request.ProjectSettled) settleAtExit(context, request, port, trouble);

    context.Options.MainScreen = request.MainScreen;
    if (databaseOpen && !context.KeepLastDatabase)
        context.Options.LastDatabase = context.ConnectedFile().string();
    // Options that were never read must not replace the user's file.
    if (context.OptionsRead) {
        std::string error;
        if (!WriteOptions(context.Options, context.Engine, error))
            trouble.Note(Tx(TextId::sb_cannotsaveoptions) + "\n" + error);
    }

    if (databaseOpen) {
        runStep(trouble, [&] {
            storage.DBConnection->commit();
            storage.ProjectBoards->SetConnection(*storage.DBConnection);
            storage.ProjectBoards->DeleteOrphanBoards();
            TProjectBoards::DeleteTemporaryBoards(*storage.DBConnection);
        });
        runStep(trouble, [&] { TDatabaseFactory::Vacuum(*storage.DBConnection); });
        // A database already found damaged is not backed up; the message said
        // what to do.
        if (request.BackupApplicationDBs && !trouble.Reported(TDatabaseTrouble::Damaged))
            runStep(trouble, [&] {
                // The user does not watch the backup: its failure is told.
                const std::string told = request.BackupApplicationDBs(context);
                if (!told.empty()) trouble.Note(told);
            });
        storage.CloseDatabase();
    }
    context.GameStore.reset();
    trouble.Flush();
}

} // namespace rq
