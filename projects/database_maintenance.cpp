// The dialog half of TDatabaseMaintenance: controls, checks and the dispatch
// of the OK button.
#include "projects/database_maintenance.h"

#include "engine/engine_state.h"
#include "engine/error_log.h"
#include "engine/file_utilities.h"
#include "engine/user_port.h"
#include "projects/database_verification.h"
#include "projects/name_from_mask.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/database_file_names.h"
#include "storage/database_lock.h"
#include "storage/database_trouble.h"
#include "storage/day_number.h"
#include "storage/db_library.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/sqlite_error.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_state.h"

#include <cctype>
#include <exception>
#include <system_error>
#include <utility>

namespace rq {

namespace fs = std::filesystem;

// Today falls back to LocalToday when the context gives none, because DefaultName calls c_.Today()
// without checking it.
TDatabaseMaintenance::TDatabaseMaintenance(TMaintenanceContext context) : c_(std::move(context)) {
    if (!c_.Today) c_.Today = LocalToday;
}

// The objects built over FileConnection are released in the order freeFileConnection keeps, before
// the connection they work on.
TDatabaseMaintenance::~TDatabaseMaintenance() {
    freeFileConnection();
}

// Expects the storage to hold a connection. DatabaseName checks for one, but this does not.
SqliteConnection& TDatabaseMaintenance::connected() {
    return *c_.Storage.DBConnection;
}

fs::path TDatabaseMaintenance::applicationDatabase() const {
    return ApplicationDatabasePath(c_.Engine.AppFolder);
}

// A name chosen by a reconnect or connect (set in runAction) comes before the connected database's
// name. Without a connection, and with no name chosen, the result is an empty path.
fs::path TDatabaseMaintenance::DatabaseName() const {
    if (!databaseName_.empty()) return databaseName_;
    return c_.Storage.DBConnection ? c_.Storage.DBConnection->DatabaseName() : fs::path();
}

// The library, boards and project objects refer to FileConnection, so they are reset before it.
// This is the reverse of the order in which pointFileConnection builds them.
void TDatabaseMaintenance::freeFileConnection() {
    FileLibrary.reset();
    FileBoards.reset();
    FileProject.reset();
    FileConnection.reset();
}

// The previous objects and connection go first, so nothing stays bound to an earlier file. Each
// check calls this again, so FileConnection is always on the file named last.
void TDatabaseMaintenance::pointFileConnection(const fs::path& FileName) {
    freeFileConnection();
    FileConnection = TDatabaseFactory::NewConnection(FileName);
    FileProject = std::make_unique<TDBProject>(*FileConnection);
    FileBoards = std::make_unique<TProjectBoards>(*FileConnection);
    FileLibrary = std::make_unique<TDBLibrary>(*FileConnection);
}

// ---- Events -----------------------------------------------------------------

void TDatabaseMaintenance::FormShow() {
    // A name chosen in an earlier showing must not count for this one. The file connection starts
    // on the connected database.
    databaseName_.clear();
    pointFileConnection(connected().DatabaseName());
    MainLibrary = std::make_unique<TDBLibrary>(connected());
    EnableUI();
}

void TDatabaseMaintenance::FormClose() {
    // Both connections commit before closing, so their pending work is kept and not rolled back on
    // close.
    if (c_.Storage.DBConnection) {
        connected().commit();
        connected().close();
    }
    if (FileConnection) {
        FileConnection->commit();
        FileConnection->close();
    }
    MainLibrary.reset();
    freeFileConnection();
}

void TDatabaseMaintenance::EnableUI() {
    // Every control is first reset to the common layout: the file edit holds the dialog folder,
    // search is on, options and check boxes are hidden, and boxes 0 to 2 are unchecked. The switch
    // then changes only what an action needs differently.
    TMaintenanceControls& ui = Controls;
    ui.Label1 = Tx(TextId::sb_dbm_connected);
    ui.Label2Visible = ui.Edit2Visible = true;
    ui.Edit2 = GetDialogFolder().string();
    ui.Edit2Enabled = true;
    ui.SearchBtnVisible = ui.SearchBtnEnabled = true;
    ui.ImportOptionsVisible = ui.ProjectTypesVisible = false;
    ui.CheckBoxVisible = {};
    ui.CheckBoxChecked[0] = ui.CheckBoxChecked[1] = ui.CheckBoxChecked[2] = false;
    ui.ErrorLabel.clear();
    ui.CurrentDBEdit = connected().DatabaseName().string();

    // Suggested names always go in the databases folder, whatever folder the dialog would open.
    // For a backup, that folder joined with DefaultName.
    const auto withDefaultName = [&] {
        return (c_.Engine.DatabasesFolder / DefaultName()).string();
    };
    const auto show = [&](TextId action, TextId label) {
        ui.ActionLabel = Tx(action);
        ui.Label2 = Tx(label);
    };
    switch (DatabaseAction) {
    // The target is always the application database, so editing it and searching are switched off.
    case daReconnect:
        show(TextId::sb_dbm_reconnect, TextId::sb_dbm_qn_db);
        ui.Edit2 = applicationDatabase().string();
        ui.Edit2Enabled = false;
        ui.SearchBtnEnabled = false;
        break;
    case daConnect:
        show(TextId::sb_dbm_connect, TextId::sb_dbm_connect_to);
        break;
    case daBackup:
        show(TextId::sb_dbm_backup_db, TextId::sb_dbm_backup_file);
        ui.Edit2 = withDefaultName();
        break;
    // The database shown as current is the application database, the one a restore replaces.
    // GeneralChecks' same-file test then compares the chosen file with it.
    case daRestore:
        show(TextId::sb_dbm_restore_db, TextId::sb_dbm_restore_file);
        ui.Label1 = Tx(TextId::sb_dbm_qn_db);
        ui.CurrentDBEdit = applicationDatabase().string();
        break;
    case daExportLibrary:
        show(TextId::sb_dbm_library_export, TextId::sb_dbm_library);
        ui.Edit2 = withDefaultName();
        break;
    case daImportLibrary:
        show(TextId::sb_dbm_library_import, TextId::sb_dbm_library);
        ui.ImportOptionsVisible = true;
        break;
    case daExportProjects:
        show(TextId::sb_dbm_project_export, TextId::sb_dbm_project_db);
        ui.Edit2 = withDefaultName();
        ui.ProjectTypesVisible = true;
        // Box 3 (one project) is shown for export and box 4 for import. Boxes 0 to 2 are shown for
        // both.
        ui.CheckBoxVisible = {true, true, true, true, false};
        break;
    case daImportProjects:
        show(TextId::sb_dbm_project_import, TextId::sb_dbm_project_db);
        ui.ProjectTypesVisible = ui.ImportOptionsVisible = true;
        ui.CheckBoxVisible = {true, true, true, false, true};
        break;
    case daCreateDatabase:
        show(TextId::sb_dbm_create_db, TextId::sb_dbm_create_file);
        break;
    // No file is chosen here. Edit2 gets the connected database's name so that GeneralChecks finds
    // a name in an existing folder.
    case daDeleteProjectDeals:
        show(TextId::sb_dbm_project_delete_deals, TextId::sb_dbm_project_db);
        ui.Label2Visible = ui.Edit2Visible = ui.SearchBtnVisible = false;
        ui.Edit2 = connected().DatabaseName().string();
        ui.ProjectTypesVisible = true;
        ui.CheckBoxVisible = {true, true, false, true, false};
        break;
    default:
        break;
    }
}

// Boxes 0 to 2 exclude boxes 3 and 4. Ticking any of them clears 3 and 4. When none of them is
// ticked, export falls back to box 3 and import to box 4, so one choice stays ticked.
void TDatabaseMaintenance::CheckBox3Change() {
    auto& checked = Controls.CheckBoxChecked;
    if (checked[0] || checked[1] || checked[2]) {
        checked[3] = checked[4] = false;
        return;
    }
    if (DatabaseAction == daExportProjects) checked[3] = true;
    if (DatabaseAction == daImportProjects) checked[4] = true;
}

// The other direction of the exclusion: a visible, ticked box 3 or 4 clears boxes 0 to 2.
void TDatabaseMaintenance::CheckBoxRadio() {
    auto& checked = Controls.CheckBoxChecked;
    const auto& visible = Controls.CheckBoxVisible;
    if ((visible[3] && checked[3]) || (visible[4] && checked[4]))
        checked[0] = checked[1] = checked[2] = false;
}

TSearchRequest TDatabaseMaintenance::SearchRequest() {
    Controls.ErrorLabel.clear();
    TSearchRequest request;
    // Actions that write a file get a save dialog; the others get an open dialog.
    request.Save = DatabaseAction == daBackup || DatabaseAction == daExportLibrary ||
                   DatabaseAction == daExportProjects || DatabaseAction == daCreateDatabase;
    // Only the last part of what was typed is offered as the name; the folder comes from the saved
    // folder for this action's kind.
    request.FileName = fs::path(Controls.Edit2).filename().string();
    request.Folder = GetDialogFolder();
    return request;
}

void TDatabaseMaintenance::SearchChosen(const std::string& fileName) {
    Controls.Edit2 = fileName;
}

// ---- Folders and names ------------------------------------------------------

TFolderKind TDatabaseMaintenance::folderKind() const {
    // Connect, backup, restore and create share one remembered folder, and the imports share
    // another. Every other action, including reconnect and delete, falls to the output folder.
    switch (DatabaseAction) {
    case daConnect:
    case daBackup:
    case daRestore:
    case daCreateDatabase:
        return TFolderKind::Backup;
    case daImportLibrary:
    case daImportProjects:
        return TFolderKind::Input;
    default:
        return TFolderKind::Output;
    }
}

// The saved folder is used, or the databases folder when none is saved.
fs::path TDatabaseMaintenance::GetDialogFolder() const {
    const std::string& folder = SavedFolder(c_.Options, folderKind());
    // For example, a saved "C:/db" becomes "C:/db/". An empty path stays empty, because appending
    // would turn it into a separator alone.
    fs::path path = folder.empty() ? c_.Engine.DatabasesFolder : fs::path(folder);
    // With the separator the user only adds a name, and OK without one asks
    // for it.
    return path.empty() ? path : path / "";
}

void TDatabaseMaintenance::RememberDBFolder(const fs::path& FileName) {
    // These two actions never choose a file, so they leave the remembered folder alone.
    if (DatabaseAction == daReconnect || DatabaseAction == daDeleteProjectDeals) return;
    RememberFolder(c_.Options, FileName, folderKind());
}

std::string TDatabaseMaintenance::DefaultName() const {
    // Dereferences the connection, so it needs a connected database. Actions without a suggested
    // name get an empty string.
    const std::string base = DatabaseBaseName(c_.Storage.DBConnection->DatabaseName());
    std::string project;
    std::string mask;
    switch (DatabaseAction) {
    case daBackup:
        project = base;
        mask = "O{;;;;" + Tx(TextId::sb_backup) + ";},P,D";
        break;
    case daExportLibrary:
        project = Tx(TextId::sb_dbm_library) + " " + base;
        mask = "O{;;;;;},P,D";
        break;
    case daExportProjects: {
        project = c_.Project.Settings.CurrentProjectName;
        std::string word = Tx(TextId::sb_proj);
        // Each byte is lowered through unsigned char, because std::tolower is undefined for
        // negative values other than EOF.
        for (char& ch : word)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        mask = "O{;;;;" + word + ";},P";
        break;
    }
    default:
        return {};
    }
    // A file mask set in the options replaces whichever mask the action built.
    if (!c_.Options.FileMask.empty()) mask = c_.Options.FileMask;
    TNameMaskWorld world = ProgramNameMaskWorld(c_.ProgramVersion, c_.Options.SavedOutputFolder,
                                                *c_.Storage.DBProject, c_.Port);
    // The date in the name follows the context's Today function, not the clock directly.
    world.Today = MaskDateText(c_.Today());
    // The name goes after a folder: it must not lead anywhere else.
    return CleanDefaultFileName(NameFromMask(project, "db", ".db3", mask, false, world));
}

// ---- Checks -----------------------------------------------------------------

bool TDatabaseMaintenance::refuse(std::string text) {
    // Sets the message shown under the controls and returns false, so that checks can end with one
    // statement.
    Controls.ErrorLabel = std::move(text);
    return false;
}

// The checks run in this order: a name is given, its folder exists, the extension is added, the
// file is not the current database, the target is locked, then the existence and contents of the
// file are checked by action.
bool TDatabaseMaintenance::GeneralChecks() {
    if (Controls.Edit2.empty()) return refuse(Tx(TextId::sb_empty));
    std::error_code ec;
    fs::path name(Controls.Edit2);
    // A bare name such as "x.db3" has no parent path and is refused, because the folder must be
    // given. With an error code, a failed folder lookup counts as no folder instead of throwing.
    if (!name.has_filename() || name.parent_path().empty() ||
        !fs::is_directory(name.parent_path(), ec))
        return refuse(Tx(TextId::sb_dbm_folder_needed));
    // Edit2 is rewritten with the extension, so OKBtnClick reads the same name the checks used.
    Controls.Edit2 = WithDatabaseExtension(Controls.Edit2);
    name = Controls.Edit2;

    const int code = DatabaseAction;
    // Reconnect and delete name the current database themselves, so the same-file test would
    // always refuse them.
    if (code != daReconnect && code != daDeleteProjectDeals &&
        SameDatabaseFile(name, Controls.CurrentDBEdit))
        return refuse(Tx(TextId::sb_dbm_names_equal));

    // Before the checks below: they open the file, and a connect writes it.
    if (!lockTarget(name)) return false;

    // Writing actions accept a missing file. For an existing one, the user's answer to the
    // overwrite question is the whole result. Reconnect and delete are neither kind and pass.
    const bool writes = code == daBackup || code == daExportLibrary || code == daExportProjects ||
                        code == daCreateDatabase;
    const bool reads = code == daConnect || code == daRestore || code == daImportLibrary ||
                       code == daImportProjects;
    if (fs::exists(name, ec)) {
        if (writes) return c_.Port.AskYesNo(Tx(TextId::sb_dbm_overwrite_file));
        if (reads) {
            if (!CheckValidDB(name)) return refuse(Tx(TextId::sb_dbm_invalid_database));
            // The program would work on this file: a damaged one gets nothing
            // written, not even the write test.
            if (code == daConnect && !CheckNotDamaged(name))
                return refuse(DamagedDatabaseNotConnected(name, Controls.CurrentDBEdit));
            if (!CheckReadWrite(name, code == daConnect)) return false;
            // A restore or project import needs at least one project row; a library import needs
            // at least one library row.
            if ((code == daRestore || code == daImportProjects) && !CheckNotEmptyDB(name))
                return refuse(Tx(TextId::sb_dbm_empty_projectdb));
            if (code == daImportLibrary && !CheckNotEmptyDB(name))
                return refuse(Tx(TextId::sb_dbm_empty_librarydb));
        }
    } else if (reads) {
        // The name looked for: ".db3" may have been added to what was typed.
        return refuse(Tx(TextId::sb_dbm_file_not_exist) + ": " + name.string());
    }
    return true;
}

bool TDatabaseMaintenance::lockTarget(const fs::path& name) {
    // Any lock from an earlier OK is dropped first. The new one stays in the member after return
    // and is held through the action.
    targetLock_.reset();
    fs::path target = name;
    std::string refusal;
    switch (DatabaseAction) {
    case daReconnect:
    case daRestore:
        // Whatever was typed, reconnect and restore act on the application database, so that is
        // what gets locked.
        target = applicationDatabase();
        [[fallthrough]];
    case daConnect:
        // The program works on this file after OK.
        targetLock_ = c_.Storage.LockDatabase(target, &refusal);
        if (targetLock_) return true;
        break;
    case daBackup:
    case daExportLibrary:
    case daExportProjects:
    case daCreateDatabase:
        // Replaced as a whole; nobody works on it afterwards, so no lock
        // file is left beside it.
        if (!c_.Storage.Locks.HeldElsewhere(target, &refusal)) return true;
        break;
    default:
        return true;
    }
    // The lock's own refusal text is preferred. Without one, the generic in-use text is shown,
    // naming the target path.
    return refuse(refusal.empty() ? FormatText(Tx(TextId::sb_dbinuse), {target.string()})
                                  : refusal);
}

bool TDatabaseMaintenance::CheckValidDB(const fs::path& FileName) {
    pointFileConnection(FileName);
    // A factory of its own: the shared one stays bound to its connection.
    TDatabaseFactory factory;
    // A file counts as one of the program's databases only when both of these tables exist.
    return factory.TableExistsIn(*FileConnection, "deltaDB") &&
           factory.TableExistsIn(*FileConnection, "patternset");
}

bool TDatabaseMaintenance::CheckNotDamaged(const fs::path& FileName) {
    pointFileConnection(FileName);
    return QuickCheckPasses(*FileConnection);
}

// Reads the version and commits. The write test writes the same value back, so a write must
// succeed while the stored version does not change. Any exception is rolled back, shown and gives
// false.
bool TDatabaseMaintenance::CheckReadWrite(const fs::path& FileName, bool WriteTest) {
    pointFileConnection(FileName);
    try {
        std::int64_t version = 0;
        {
            SqliteStatement select(*FileConnection, "select deltaversion from deltadb");
            // With no row, the version stays 0.
            if (select.step()) version = select.columnInt64(0);
        }
        FileConnection->commit();
        if (WriteTest) {
            SqliteStatement update(*FileConnection, "update deltadb set deltaversion = ?1");
            update.bindInt(1, version);
            update.run();
            FileConnection->commit();
        }
        return true;
    } catch (const std::exception& error) {
        FileConnection->rollbackQuietly();
        c_.Port.ShowMessage(DatabaseTroubleText(error));
        return false;
    }
}

// The action picks the table. Only a first id above zero counts as not empty: no row, an id of
// zero or below, or any error all read as empty.
bool TDatabaseMaintenance::CheckNotEmptyDB(const fs::path& FileName) {
    pointFileConnection(FileName);
    try {
        std::int64_t first = 0;
        {
            SqliteStatement select(
                *FileConnection, DatabaseAction == daImportLibrary
                                     ? "select libraryid from library order by libraryid limit 1"
                                     : "select projectid from project order by projectid limit 1");
            if (select.step()) first = select.columnInt64(0);
        }
        FileConnection->commit();
        return first > 0;
    } catch (const std::exception&) {
        FileConnection->rollbackQuietly();
        return false;
    }
}

bool TDatabaseMaintenance::UpgradeDB(const fs::path& FileName) {
    // A factory of its own: the run binds it to a connection it then frees.
    TDatabaseFactory factory;
    // The deltas run on the file given as its folder and its bare file name.
    return c_.Storage.DeltaWorker.RunDeltas(factory, FileName.parent_path(),
                                            FileName.filename().string(),
                                            TQnDeltaWorker::kDatabaseKind);
}

// A missing file counts as removed. The error code keeps failures from throwing; a failure shows a
// message naming the file and gives false.
bool TDatabaseMaintenance::RemoveExistingFile(const fs::path& FileName) {
    std::error_code ec;
    if (!fs::exists(FileName, ec)) return true;
    if (fs::remove(FileName, ec) && !ec) return true;
    c_.Port.ShowMessage(FormatText(Tx(TextId::sb_dbm_delete_error), {FileName.string()}));
    return false;
}

// ---- OK ---------------------------------------------------------------------

void TDatabaseMaintenance::notCarriedOut() {
    // The callback is optional. Its exceptions are shown and stopped here, because it is called
    // from error paths that must still return.
    if (!ActionNotCarriedOut) return;
    try {
        ActionNotCarriedOut();
    } catch (const std::exception& error) {
        c_.Port.ShowMessage(DatabaseTroubleText(error));
    }
}

void TDatabaseMaintenance::keepPendingWork() {
    // Closing rolls back: work pending on the connection is committed first,
    // or the command is called off. A damaged database must not keep the
    // user from restoring a backup: what it held pending is lost with it.
    try {
        connected().commit();
    } catch (const SqliteError& error) {
        // Errors that are not damage propagate before anything is closed. OKBtnClick then reports
        // the command as not carried out, since begun is still false.
        if (!error.isDamage()) throw;
        LogError(std::string("pending work of a damaged database dropped: ") + error.what());
    }
}

TDialogResult TDatabaseMaintenance::OKBtnClick() {
    // A failed check leaves the dialog open, with the reason in ErrorLabel.
    if (!GeneralChecks()) return TDialogResult::None;
    const fs::path name = Controls.Edit2;
    Outcome outcome = Outcome::Stay;
    bool begun = false;
    try {
        if (BeforeAction) BeforeAction();
        keepPendingWork();
        // The main connection is closed only after its pending work is kept. The file connection
        // is then pointed at the target for the action.
        connected().close();
        pointFileConnection(name);
        // Separates a failure before the action, reported as not carried out, from one during it,
        // reported as stopped.
        begun = true;
        outcome = runAction(name);
    } catch (const std::exception& error) {
        // Say which command failed, that the database is as before, and why;
        // the dialog stays.
        if (FileConnection) FileConnection->rollbackQuietly();
        connected().rollbackQuietly();
        const TextId what = begun ? TextId::sb_dbm_stopped : TextId::sb_dbm_notcarriedout;
        c_.Port.ShowMessage(FormatText(Tx(what), {Controls.ActionLabel}) + "\n\n" +
                            DatabaseTroubleText(error));
        notCarriedOut();
        return TDialogResult::None;
    }
    // Stay and Cancel both call the callback. Only Done remembers the folder and tells the user it
    // is done.
    if (outcome != Outcome::Done) notCarriedOut();
    if (outcome == Outcome::Cancel) return TDialogResult::Cancel;
    if (outcome == Outcome::Stay) return TDialogResult::None;
    RememberDBFolder(name);
    c_.Port.ShowMessage(Tx(TextId::sb_dbm_done));
    return TDialogResult::OK;
}

TDatabaseMaintenance::Outcome TDatabaseMaintenance::runAction(const fs::path& name) {
    // Maps an action's bool onto the outcomes: true closes the dialog, false keeps it open.
    const auto done = [](bool ok) { return ok ? Outcome::Done : Outcome::Stay; };
    switch (DatabaseAction) {
    case daReconnect:
        // Reconnect and connect only record the name, which DatabaseName then reports. Connecting
        // first needs the upgrade to pass.
        databaseName_ = applicationDatabase();
        return Outcome::Done;
    case daConnect:
        if (!UpgradeDB(name)) {
            c_.Port.ShowMessage(Tx(TextId::sb_dbm_upgrade_failed));
            return Outcome::Stay;
        }
        databaseName_ = name;
        return Outcome::Done;
    case daBackup:
        return backupAction(name);
    case daRestore:
        return restoreAction();
    case daExportLibrary:
        return done(Export_Library(name));
    case daImportLibrary:
        return importFromCopy(name, &TDatabaseMaintenance::Import_Library);
    case daExportProjects:
        // A ticked box 3 exports the current project alone; otherwise the projects are exported.
        return done(Controls.CheckBoxChecked[3] ? Export_Current_Project(name)
                                                : Export_Projects(name));
    case daImportProjects:
        return importFromCopy(name, &TDatabaseMaintenance::Import_Projects);
    case daCreateDatabase:
        return createAction(name);
    case daDeleteProjectDeals:
        // The boxes shown here are 0, 1 and 3. Box 3 deletes all boards, and box 0 or 1 deletes
        // the project deals. Only SqliteError is caught here; any other exception reaches
        // OKBtnClick's handler.
        try {
            if (Controls.CheckBoxChecked[3])
                c_.Storage.ProjectBoards->DeleteAllBoards();
            else if (Controls.CheckBoxChecked[0] || Controls.CheckBoxChecked[1])
                Delete_Project_Deals();
        } catch (const SqliteError& error) {
            // The deletion is one commit: nothing of it stays.
            connected().rollbackQuietly();
            c_.Port.ShowMessage(Tx(TextId::sb_dbm_deals_notdeleted) + "\n\n" +
                                DatabaseTroubleText(error));
            return Outcome::Stay;
        }
        return Outcome::Done;
    default:
        return Outcome::Stay;
    }
}

} // namespace rq
