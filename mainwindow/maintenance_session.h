#pragma once
// The main window's side of the Database menu: the open project is settled
// before the maintenance dialog, and after it the program works on the file
// the dialog left connected.

#include "mainwindow/project_session.h"

#include <filesystem>
#include <optional>

namespace rq {

class TAppContext;

// How the open project was settled before the maintenance dialog.
struct TMaintenanceSettlement {
    bool Saved = false;
    // The change flags it had: a project not saved gets them back when the
    // dialog is cancelled.
    bool SettingsChanged = false;
    bool ProjectChanged = false;
};

// Saves the open project when the user says so (else stamps its last use;
// the unnamed project is kept with its unsaved settings, as the exit keeps
// it). `replaced`: the command puts another database's project in its place.
// None, with nothing changed, when the user calls the command off at "Save
// this project?" or in the name dialog. Its sample deals that are not kept
// go only when the dialog's command starts (ClearSampleDealsForMaintenance),
// so that a cancelled dialog keeps them.
std::optional<TMaintenanceSettlement>
SettleProjectForMaintenance(TAppContext& context, const TEnsureProjectName& EnsureProjectName,
                            bool replaced);

// Deletes the open project's sample deals that are not kept with it
// (ClearGeneratedBoards), as the command leaves it.
void ClearSampleDealsForMaintenance(TAppContext& context);

// The dialog was cancelled: the project stays open as it was, its changes
// not saved counting as unsaved again.
void ResumeAfterCancelledMaintenance(TAppContext& context,
                                     const TMaintenanceSettlement& settlement);

// Rebuilds the database objects on `file`, gives a database without projects
// its unnamed project and opens the most recently used one (OpenLastUsedProject:
// the unnamed project kept before comes back as it was, unless `sameDatabase`
// is false because the command connected or restored another database).
// SaveSampleDeals is on meanwhile, so that opening it deletes no boards, and
// has its value back afterwards whatever happens. Refused, with the database
// connected before kept, when another copy of the program works on `file`
// (the dialog holds its lock while it lives, so this only happens without it).
StoreResult ConnectAfterMaintenance(TAppContext& context, const std::filesystem::path& file,
                                    bool sameDatabase);

} // namespace rq
