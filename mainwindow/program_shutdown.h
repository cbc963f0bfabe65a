#pragma once
// The program's last steps, in this order: settle the open project (the
// unnamed one is saved without a question, a named one after "Save this
// project?"), store the window bounds and the connected database in the
// options and write the options file, remove the boards of deleted projects
// and the boards' undo copies, compact the database, make the automatic
// backup, close the database and free the game store. A step that fails is
// reported and the later steps still run.
//
// The window copies its screen into the project settings (contract
// selectors) before, so that the change test sees what the user sees.

#include "engine/form_bounds.h"
#include "mainwindow/project_session.h"

#include <functional>

namespace rq {

class TAppContext;

struct TShutdownRequest {
    // The main window's bounds (its normal, not minimised or maximised, ones).
    TRect MainScreen;
    // Asked when the user wants to save a project that has no name yet.
    TEnsureProjectName EnsureProjectName;
    // The automatic backup by the backup options, made after compacting.
    std::function<void(TAppContext&)> BackupApplicationDBs;
};

void ShutDown(TAppContext& context, const TShutdownRequest& request);

} // namespace rq
