#pragma once
// The main window's side of the Database menu: the open project is settled
// before the maintenance dialog, and after it the program works on the file
// the dialog left connected.

#include "mainwindow/project_session.h"
#include "projects/leaving_boards.h"

#include <filesystem>
#include <optional>

namespace rq {

class TAppContext;

// How the open project was settled before the maintenance dialog.
struct TMaintenanceSettlement {
    bool Saved = false;
    // A named project left unsaved: its changes since the save go, its boards
    // back to the last save, once the command is carried out.
    bool DiscardChanges = false;
    // The change flags it had: a project not saved gets them back when the
    // command is not carried out.
    bool SettingsChanged = false;
    bool ProjectChanged = false;
};

// Saves the open project when the user says so (else stamps its last use;
// the unnamed project is kept with its unsaved settings, as the exit keeps
// it). `replaced`: the command puts another database's project in its place.
// None, with nothing changed, when the user calls the command off at "Save
// this project?" or in the name dialog, and when the save fails (told): the
// command is called off then too. Where no save was asked for, damage that
// keeps the project from being stamped or kept goes on to the caller, which
// goes on with the command, so that a backup can still be restored. What
// leaving does to its boards
// (LeavingBoardsForMaintenance) waits for the dialog's command, so that a
// command not carried out keeps them.
std::optional<TMaintenanceSettlement>
SettleProjectForMaintenance(TAppContext& context, const TEnsureProjectName& EnsureProjectName,
                            bool replaced);

// The open project's boards as the settled project leaves them: left when
// the dialog's command starts, taken back when it is not carried out.
TLeavingBoards LeavingBoardsForMaintenance(TAppContext& context,
                                           const TMaintenanceSettlement& settlement);

// The command was not carried out: the project stays open as it was, its
// changes not saved counting as unsaved again.
void ResumeAfterCancelledMaintenance(TAppContext& context,
                                     const TMaintenanceSettlement& settlement);

// Rebuilds the database objects on `file`, gives a database without projects
// its unnamed project and opens the most recently used one (OpenLastUsedProject:
// the unnamed project kept before comes back as it was, unless `sameDatabase`
// is false because the command connected or restored another database).
// SaveSampleDeals is on meanwhile, so that opening it deletes no boards, and
// has its value back afterwards whatever happens. The database the command
// worked on (left behind for `file`, or `file` itself) keeps nothing of the
// boards `left` moved away in it. Refused, with
// the database connected before kept, when another copy of the program works
// on `file` (the dialog holds its lock while it lives, so this only happens
// without it).
StoreResult ConnectAfterMaintenance(TAppContext& context, const std::filesystem::path& file,
                                    bool sameDatabase, TLeavingBoards& left);

// The one way the window takes the database back from a Database command
// that was carried out: ConnectAfterMaintenance. When no project of that
// database can be opened (the connection refused, or a failure such as a
// full disk), nothing of the project the screen showed before stays
// (ForgetTheProject), so that nothing of it can go into the database the
// command replaced or changed; the result then says why, and that no project
// is open.
StoreResult OpenAfterMaintenance(TAppContext& context, const std::filesystem::path& file,
                                 bool sameDatabase, TLeavingBoards& left);

} // namespace rq
