#pragma once
// The program's last steps, in this order: settle the open project (the
// unnamed one is saved without a question, a named one after "Save this
// project?"; one not saved gets its boards back from their undo copy), store
// the window bounds and the connected database in the options and write the
// options file, remove the boards of deleted projects and the boards' undo
// copies, compact the database, make the automatic backup, close the
// database and free the game store. A step that fails is
// reported and the later steps still run: what failed, the automatic backup
// too, is told in one message at the end, each failure once (trouble that
// SettleProjectAtExit told already is not told again).
//
// The window copies its screen into the project settings (contract
// selectors) before, so that the change test sees what the user sees. The
// project is settled while the window still shows (SettleProjectAtExit from
// its close), so that the question has the window behind it.

#include "engine/form_bounds.h"
#include "mainwindow/project_session.h"

#include <functional>
#include <string>

namespace rq {

class TAppContext;

// The automatic backup of the application database by the backup options
// (nothing for another database). What the user is to be told: a backup that
// was due and was not made, with the folder and the cause, files under
// backups' names that no longer hold the backups' bytes, and lines of the
// record of the backups that could not be read; empty otherwise.
std::string MakeAutomaticBackup(TAppContext& context);

struct TShutdownRequest {
    // The main window's bounds (its normal, not minimised or maximised, ones).
    TRect MainScreen;
    // Asked when the user wants to save a project that has no name yet.
    TEnsureProjectName EnsureProjectName;
    // The automatic backup, made after compacting; it returns what to tell.
    std::function<std::string(TAppContext&)> BackupApplicationDBs = MakeAutomaticBackup;
    // False where no box would be answered (no display, or the system ends
    // the program): the exit's messages then go to the error output instead
    // of a box nobody could close.
    bool ShowsMessages = true;
    // The system ends the program (a quit signal, the end of the session):
    // nobody may be there to answer "Save this project?", and the system
    // stops a program that waits. A changed project is saved without the
    // question, as Yes would.
    bool Unattended = false;
    // SettleProjectAtExit has run: ShutDown does not settle the project again.
    bool ProjectSettled = false;
    // The user's own exit (the menu, the close box): "Save this project?"
    // offers Cancel, which calls the exit off, and a save of changes that
    // fails (a full disk) calls it off too. Otherwise the question is Yes/No,
    // where Escape and the close box keep the work (Yes).
    bool MayCallOff = false;
};

// The first exit steps: the open transaction is committed and the open
// project settled (the question, the save or the stamp of its last use);
// nothing of it goes into a database that a Database command replaced or
// changed under it (TAppContext::DatabaseChangedUnderProject). Failures are
// reported at once. False when the exit is called off (only where
// `MayCallOff`): by the user, or by a save of changes that failed, whose
// message says that the program stays open; the project is then as it was,
// its changes unsaved.
bool SettleProjectAtExit(TAppContext& context, const TShutdownRequest& request);

void ShutDown(TAppContext& context, const TShutdownRequest& request);

} // namespace rq
