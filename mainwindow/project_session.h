#pragma once
// The main window's side of the open project that start and exit need: the
// question whether to save it, and loading a project into the context.

#include "projects/project_commands.h"
#include "storage/store_result.h"

#include <functional>
#include <string_view>

namespace rq {

class TAppContext;

// Makes sure the open project has a name, asking for one when it has none;
// true when it has one afterwards. The project-name dialog provides it.
using TEnsureProjectName = std::function<bool()>;

// Whether the open project is to be saved: CheckProject of
// projects/project_commands.h on the context's project.
TSaveChoice CheckProject(TAppContext& context, bool Ask,
                         const TEnsureProjectName& EnsureProjectName, bool Replaced = true,
                         bool MayCallOff = true);

// The data half of opening a project (the window fills its controls after):
// clears the change flags and Advanced Mode, loads the project's settings,
// seat definitions and adjustments, its board list and the undo copy of its
// boards; Updating keeps its value. An empty id text does nothing; an id that
// is not a number of 0 or more, or names no project, is refused.
StoreResult LoadTheProject(TAppContext& context, std::string_view projectIdText);

// The run state of a project just loaded: its board count, Advanced Mode off,
// Escape seen by the window, the tab to be filled afresh.
void NoteOpenedProject(TAppContext& context);

// Keeps the open unnamed project in its row, without a question, as the exit
// does: its settings (seat definitions, mode, number of deals and the rest)
// are saved and its last use stamped, and NoNameChanged notes whether it
// differed from the stored row, so that it counts as changed again when it is
// opened next (ResumeUnnamedProject).
StoreResult KeepUnnamedProject(TAppContext& context);

// The unnamed project just opened counts as changed when it was when it was
// kept (NoNameChanged); a named project is left alone.
void ResumeUnnamedProject(TAppContext& context);

// Nothing of the open project stays, neither its settings, seat definitions
// and total points nor the stores' hold on its rows: the state of a start
// whose database could not open a project (no project name, no board list),
// in which nothing is saved. What was not saved of the project is dropped.
void ForgetTheProject(TAppContext& context);

// Opens the most recently used project (at start-up and after a Database menu
// command). The unnamed project gets back the unsaved state it had when it
// was kept (ResumeUnnamedProject).
StoreResult OpenLastUsedProject(TAppContext& context);

} // namespace rq
