#include "mainwindow/project_session.h"

#include "engine/numbers.h"
#include "engine/user_port.h"
#include "mainwindow/app_context.h"
#include "resources/texts.h"
#include "storage/scratch_name.h"

#include <string>

namespace rq {

bool CheckProject(TAppContext& context, bool Ask, const TEnsureProjectName& EnsureProjectName) {
    TProjectState& state = context.Project;
    TProjectIO io = context.ProjectIO();
    state.SettingsChanged =
        state.SettingsChanged || IsProjectChanged(io, *context.Storage.DBProject);
    if (!state.SettingsChanged || !Ask) return false;
    if (context.Port.AskYesNo(Tx(TextId::sb_savethisproject)))
        return EnsureProjectName ? EnsureProjectName() : false;
    state.SettingsChanged = false;
    state.ProjectChanged = false;
    return false;
}

StoreResult LoadTheProject(TAppContext& context, std::string_view projectIdText) {
    TProjectState& state = context.Project;
    TRunState& run = context.Run;
    state.SettingsChanged = false;
    state.ProjectChanged = false;
    run.AdvancedMode = false;
    TUpdatingGuard updating(state);
    if (projectIdText.empty()) return {};

    int id = -1;
    if (!TryTextToInt(projectIdText, id) || id < 0)
        return StoreResult::Refused(Tx(TextId::sb_projectdoesntexist));
    TProjectIO io = context.ProjectIO();
    if (StoreResult loaded =
            LoadProjectSettings(io, static_cast<std::uint32_t>(id), *context.Storage.DBProject);
        !loaded)
        return loaded;

    TProjectBoards& boards = *context.Storage.ProjectBoards;
    boards.LoadBoardList();
    run.BoardCount = boards.GetCount();
    BackupProjectBoards(io);
    run.DealsAvailable = run.BoardCount > 0;
    run.KeyPreview = true;
    run.LastShownTab = -1;
    return {};
}

StoreResult OpenLastUsedProject(TAppContext& context) {
    StoreResult opened =
        LoadTheProject(context, std::to_string(context.Storage.DBProject->LastUsedId()));
    if (opened && context.Project.Settings.CurrentProjectName == no_name)
        context.Project.SettingsChanged = context.Options.NoNameChanged;
    return opened;
}

} // namespace rq
