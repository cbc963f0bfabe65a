/*
 * Binds the project commands to the application context. Each function builds a TProjectIO from
 * the context and works on its DBProject, then updates the run state. LoadTheProject and
 * NoteOpenedProject reset the run state after a load. KeepUnnamedProject and ResumeUnnamedProject
 * carry the unnamed project's change flag across a restart through Options.NoNameChanged.
 * ForgetTheProject resets to an empty project, and OpenLastUsedProject combines a load with the
 * note about projects given back.
 */
#include "mainwindow/project_session.h"

#include "mainwindow/app_context.h"
#include "projects/project_commands.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/scratch_name.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rq {

TSaveChoice CheckProject(TAppContext& context, bool Ask,
                         const TEnsureProjectName& EnsureProjectName, bool Replaced,
                         bool MayCallOff) {
    // The IO object is built afresh on each call from the context's current stores.
    TProjectIO io = context.ProjectIO();
    return CheckProject(io, *context.Storage.DBProject, context.Port, Ask, EnsureProjectName,
                        Replaced, MayCallOff);
}

StoreResult LoadTheProject(TAppContext& context, std::string_view projectIdText) {
    // Cleared before the load, so even a refused load leaves Advanced Mode off.
    context.Run.AdvancedMode = false;
    TProjectIO io = context.ProjectIO();
    StoreResult loaded = LoadTheProject(io, *context.Storage.DBProject, projectIdText);
    // The run state is refreshed only when an actual id was loaded; an empty id text returns
    // without it.
    if (loaded && !projectIdText.empty()) NoteOpenedProject(context);
    return loaded;
}

void NoteOpenedProject(TAppContext& context) {
    TRunState& run = context.Run;
    run.AdvancedMode = false;
    // The count comes from the board store just loaded; DealsAvailable is true for one board or
    // more.
    run.BoardCount = context.Storage.ProjectBoards->GetCount();
    run.DealsAvailable = run.BoardCount > 0;
    run.KeyPreview = true;
    // -1 matches no tab, so the next tab shown is filled afresh.
    run.LastShownTab = -1;
}

StoreResult KeepUnnamedProject(TAppContext& context) {
    TProjectState& state = context.Project;
    // A silent CheckProject brings SettingsChanged up to date against the stored row.
    CheckProject(context, false, {});
    // This must be read before the next line forces the flag to true.
    context.Options.NoNameChanged = state.SettingsChanged;
    // Saved whether or not it changed: the row is what brings it back.
    state.SettingsChanged = true;
    TProjectIO io = context.ProjectIO();
    return TouchProject(io, *context.Storage.DBProject, false);
}

void ResumeUnnamedProject(TAppContext& context) {
    // A named project's change flag is left as it is.
    if (context.Project.Settings.CurrentProjectName == no_name)
        context.Project.SettingsChanged = context.Options.NoNameChanged;
}

void ForgetTheProject(TAppContext& context) {
    TProjectState& state = context.Project;
    TProjectState none;
    // Only the recent-projects list and Updating survive the reset; everything else takes
    // TProjectState's defaults.
    none.RecentProjects = state.RecentProjects;
    none.Updating = state.Updating;
    state = none;
    context.Engine.DefinedSeats = MakeSeatArray();
    // The stores are remade after the state is reset, so NoteOpenedProject then counts the boards
    // of the new, empty stores.
    context.Storage.MakeStores();
    NoteOpenedProject(context);
    context.Run.BoardsUseCards = false;
}

StoreResult OpenLastUsedProject(TAppContext& context) {
    StoreResult opened =
        LoadTheProject(context, std::to_string(context.Storage.DBProject->LastUsedId()));
    // The unnamed project's change flag is restored only after a successful open.
    if (opened) ResumeUnnamedProject(context);
    // The user learns why the work of the session cut off is not there.
    std::vector<std::uint32_t>& givenBack = context.Storage.ProjectsGivenBack;
    // The note goes before any message the load returned: with message "X", the result is the
    // note, a blank line, then "X".
    if (!givenBack.empty()) {
        const std::string note =
            FormatText(Tx(TextId::sb_givenbackaslastsaved), {context.ConnectedFile().string()});
        opened.message = opened.message.empty() ? note : note + "\n\n" + opened.message;
        // Cleared so the note is told only once.
        givenBack.clear();
    }
    return opened;
}

} // namespace rq
