#pragma once
// The main window's side of the open project that start and exit need: the
// question whether to save it, and loading a project into the context.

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
bool CheckProject(TAppContext& context, bool Ask, const TEnsureProjectName& EnsureProjectName,
                  bool Replaced = true);

// The data half of opening a project (the window fills its controls after):
// clears the change flags and Advanced Mode, loads the project's settings,
// seat definitions and adjustments, its board list and the undo copy of its
// boards; Updating keeps its value. An empty id text does nothing; an id that
// is not a number of 0 or more, or names no project, is refused.
StoreResult LoadTheProject(TAppContext& context, std::string_view projectIdText);

// The run state of a project just loaded: its board count, Advanced Mode off,
// Escape seen by the window, the tab to be filled afresh.
void NoteOpenedProject(TAppContext& context);

// Start-up: opens the most recently used project. The unnamed project gets
// back the unsaved state it had when the program last ended (NoNameChanged).
StoreResult OpenLastUsedProject(TAppContext& context);

} // namespace rq
