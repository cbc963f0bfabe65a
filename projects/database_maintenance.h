#pragma once
// The logic of the "Database maintenance" dialog: the action chosen by
// DatabaseAction, the checks before it, the actions themselves and the state
// of the dialog's controls. The Qt dialog (storage/ui/database_form.h) shows
// Controls and forwards its events here; everything runs headless.
//
// Use: set DatabaseAction, FormShow, let the user edit Controls, OKBtnClick
// (again after a refusal), FormClose. After OK the caller connects to
// DatabaseName() (codes 0, 1 and 3 change it) and reopens its stores.

#include "projects/database_backups.h"
#include "settings/program_options.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class SqliteConnection;
class TDatabaseLock;
class TDBLibrary;
class TDBProject;
class TProjectBoards;
class TStagedFile;
class UserPort;
struct TEngineState;
struct TProgramOptions;
struct TProjectState;
struct TStorageState;

// The action codes: the Tag of the Database menu's items.
enum TDatabaseAction : int {
    daReconnect = 0,
    daConnect = 1,
    daBackup = 2,
    daRestore = 3,
    daExportLibrary = 4,
    daImportLibrary = 5,
    daExportProjects = 7,
    daImportProjects = 8,
    daCreateDatabase = 10,
    daDeleteProjectDeals = 11,
};

// What an import does with an item whose name the connected database has.
enum class TClashMode { Skip = 1, Overwrite = 2, Rename = 3 };

// The dialog's controls by their names in the form. CheckBox1..5 are the
// indexes 0..4: "Leads", "Bidding decisions", "Practice", "Only this
// project", "All projects".
struct TMaintenanceControls {
    std::string Label1;
    std::string CurrentDBEdit;
    std::string Label2;
    std::string Edit2; // the file the action works on
    std::string ErrorLabel;
    std::string ActionLabel;
    bool Label2Visible = true;
    bool Edit2Visible = true;
    bool Edit2Enabled = true; // and writable
    bool SearchBtnVisible = true;
    bool SearchBtnEnabled = true;
    bool ImportOptionsVisible = false; // Label3 and the three radio buttons
    bool ProjectTypesVisible = false;  // Label4
    std::array<bool, 5> CheckBoxVisible{};
    std::array<bool, 5> CheckBoxChecked{false, false, false, true, true};
    TClashMode ClashMode = TClashMode::Skip;
};

enum class TDialogResult { None, OK, Cancel };

// The steps of a restore after which a test may stop it: the safety copy is
// made, the backup is copied into the staged file beside the application
// database, the staged file is brought up to date and checked.
enum class TRestoreStep { SafetyCopyMade, Copied, Checked };

// How the search button asks for a file.
struct TSearchRequest {
    bool Save = false; // a save dialog (with overwrite question) rather than an open one
    std::string FileName;
    std::filesystem::path Folder;
};

struct TMaintenanceContext {
    UserPort& Port;
    TStorageState& Storage;
    TEngineState& Engine; // AppFolder, DatabasesFolder, DefinedSeats
    TProgramOptions& Options;
    TProjectState& Project;     // the open project's settings
    TTodayFunction Today;       // local date; LocalToday when empty
    std::string ProgramVersion; // the version item of the file-name mask
};

class TDatabaseMaintenance {
public:
    explicit TDatabaseMaintenance(TMaintenanceContext context);
    ~TDatabaseMaintenance();
    TDatabaseMaintenance(const TDatabaseMaintenance&) = delete;
    TDatabaseMaintenance& operator=(const TDatabaseMaintenance&) = delete;

    int DatabaseAction = daReconnect;
    TMaintenanceControls Controls;
    // Runs each time OK has passed the checks and the command starts (the
    // main window leaves the open project: its sample deals not kept go, and
    // after Don't Save its boards go back to the last save).
    std::function<void()> BeforeAction;
    // Runs when a command BeforeAction began ends without being carried out:
    // declined by a later question, failed, or cut off by an error (the main
    // window gives the open project back what BeforeAction took).
    std::function<void()> ActionNotCarriedOut;
    const TProgramOptions& Options() const { return c_.Options; }

    // ---- The dialog's events ----
    // Opens the dialog's own connection on the connected file and sets the
    // controls for DatabaseAction.
    void FormShow();
    // Commits and closes both connections and frees the dialog's stores.
    void FormClose();
    void EnableUI();
    // After a click on one of the project types.
    void CheckBox3Change();
    // After a click on "Only this project" or "All projects".
    void CheckBoxRadio();
    TSearchRequest SearchRequest();
    void SearchChosen(const std::string& fileName);
    // Checks, then runs the action. None leaves the dialog open (the reason is
    // in ErrorLabel or was shown), OK closes it after "Done.", Cancel after the
    // user declined a restore. Only OK carries the command out.
    TDialogResult OKBtnClick();

    // The file the program should be connected to after the dialog. Its
    // lock is held until the dialog is freed, so that the caller connects it
    // without another copy taking it in between.
    std::filesystem::path DatabaseName() const;

    // ---- Checks (each shows or labels its own refusal) ----
    bool GeneralChecks();
    bool CheckValidDB(const std::filesystem::path& FileName);
    // SQLite's quick check of the file; throws when another program holds it.
    bool CheckNotDamaged(const std::filesystem::path& FileName);
    bool CheckReadWrite(const std::filesystem::path& FileName, bool WriteTest);
    bool CheckNotEmptyDB(const std::filesystem::path& FileName);
    // Brings the file to the current schema; false when it could not be.
    bool UpgradeDB(const std::filesystem::path& FileName);
    // False, after telling the user, when the file exists and cannot go.
    bool RemoveExistingFile(const std::filesystem::path& FileName);

    std::filesystem::path GetDialogFolder() const;
    void RememberDBFolder(const std::filesystem::path& FileName);
    // The proposed file name of codes 2, 4 and 7.
    std::string DefaultName() const;

    // ---- Actions ----
    // A copy of the database of `connection`; a warning naming the file and
    // the cause when it failed.
    bool MakeBackup(SqliteConnection& connection, const std::filesystem::path& FileName);
    // The same into a staged file; the warning names its target.
    bool MakeBackup(SqliteConnection& connection, TStagedFile& staged);
    bool Delete_Project_Deals();
    bool Export_Library(const std::filesystem::path& target);
    bool Export_Projects(const std::filesystem::path& target);
    bool Export_Current_Project(const std::filesystem::path& target);
    // From the file of the dialog's connection into the connected database,
    // as one transaction the caller commits. What is to be told about items
    // (fixed cards that could not be stored), told once the import is kept:
    // nothing waits for a click while the work is open.
    std::vector<std::string> Import_Library();
    std::vector<std::string> Import_Projects();
    // A new database at the current schema in `FileName`; what keeps it from
    // being made is told with the command and `shownName`, the user's file.
    bool CreateDB(const std::filesystem::path& FileName, const std::filesystem::path& shownName);
    // The same in a staged file, told with its target.
    bool CreateStagedDB(const TStagedFile& staged);

    // ---- Used without showing the dialog ----
    // At exit: the automatic backup and its rotation.
    void BackupApplicationDBs();
    static std::vector<std::string> VerfiyDatabase(SqliteConnection& connection);

    // A test's hook, called after each step of a restore with the staged
    // file (empty before there is one).
    std::function<void(TRestoreStep, const std::filesystem::path& staged)> AfterRestoreStep;

private:
    enum class Outcome { Done, Stay, Cancel };

    Outcome runAction(const std::filesystem::path& name);
    // ActionNotCarriedOut, its own failure told.
    void notCarriedOut();
    // Commits what waits on the connected database before the command
    // closes it; throws when that fails, but for a damaged database.
    void keepPendingWork();
    Outcome backupAction(const std::filesystem::path& target);
    // From the file of the dialog's connection.
    Outcome restoreAction();
    void afterRestoreStep(TRestoreStep step, const std::filesystem::path& staged);
    Outcome createAction(const std::filesystem::path& target);
    Outcome importFromCopy(const std::filesystem::path& source,
                           std::vector<std::string> (TDatabaseMaintenance::*import)());
    // The import through its working copy: its notes, or why nothing was
    // imported.
    std::optional<std::string>
    importThroughCopy(const std::filesystem::path& source,
                      std::vector<std::string> (TDatabaseMaintenance::*import)(),
                      std::vector<std::string>& notes);
    bool putInPlace(TStagedFile& staged);
    bool refuse(std::string text);
    // False when another copy of the program works on the file the action
    // connects or replaces; that lock is held from here on.
    bool lockTarget(const std::filesystem::path& name);
    void pointFileConnection(const std::filesystem::path& FileName);
    void freeFileConnection();
    SqliteConnection& connected();
    std::filesystem::path applicationDatabase() const;
    TFolderKind folderKind() const;
    TDatabaseBackups backups();

    TMaintenanceContext c_;
    std::filesystem::path databaseName_;
    std::shared_ptr<TDatabaseLock> targetLock_;
    std::unique_ptr<SqliteConnection> FileConnection;
    std::unique_ptr<TDBProject> FileProject;
    std::unique_ptr<TProjectBoards> FileBoards;
    std::unique_ptr<TDBLibrary> MainLibrary;
    std::unique_ptr<TDBLibrary> FileLibrary;
};

} // namespace rq
