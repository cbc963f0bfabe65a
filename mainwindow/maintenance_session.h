#pragma once
// The main window's side of the Database menu: the open project is settled
// before the maintenance dialog, and after it the program works on the file
// the dialog left connected.

#include "mainwindow/project_session.h"

#include <filesystem>

namespace rq {

class TAppContext;

// Saves the open project when the user says so (else stamps its last use;
// the unnamed project is kept with its unsaved settings, as the exit keeps
// it), then deletes its sample deals that are not kept (ClearGeneratedBoards).
// `replaced`: the command puts another database's project in its place.
// False, with nothing changed, when the user calls the command off at "Save
// this project?" or in the name dialog.
bool SettleProjectForMaintenance(TAppContext& context, const TEnsureProjectName& EnsureProjectName,
                                 bool replaced);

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
