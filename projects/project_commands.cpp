#include "projects/project_commands.h"

#include "engine/seat.h"
#include "engine/user_port.h"
#include "projects/name_from_mask.h"
#include "projects/project_list.h"
#include "projects/recent_projects.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/boards_at_stake.h"
#include "storage/database_trouble.h"
#include "storage/db_adjustments.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_whole_work.h"

#include <charconv>

namespace rq {

TSaveChoice CheckProject(TProjectIO& io, TDBProject& project, UserPort& port, bool Ask,
                         const std::function<bool()>& EnsureProjectName, bool Replaced,
                         bool MayCallOff) {
    TProjectState& state = io.State;
    state.SettingsChanged = state.SettingsChanged || IsProjectChanged(io, project);
    // Without an open project (none could be opened) nothing is saved.
    if (!Ask || state.Settings.CurrentProjectName.empty()) return TSaveChoice::DontSave;
    // The unnamed project is dropped when it is replaced: boards that Create
    // deals cannot make again are asked for even when nothing changed.
    const bool boardsAtStake = Replaced && state.Settings.CurrentProjectName == no_name &&
                               BoardsAtStake(state, io.ProjectBoards).AskFirst;
    if (!state.SettingsChanged && !boardsAtStake) return TSaveChoice::DontSave;
    const std::string question = Tx(TextId::sb_savethisproject);
    const std::optional<bool> save =
        MayCallOff ? port.AskYesNoCancel(question, TAnswerWords::SaveDontSaveCancel)
                   : std::optional<bool>(port.AskYesNoEscapeMeansYes(question));
    if (!save) return TSaveChoice::CallOff;
    if (!*save) {
        state.SettingsChanged = false;
        state.ProjectChanged = false;
        return TSaveChoice::DontSave;
    }
    if (!EnsureProjectName || !EnsureProjectName())
        return MayCallOff ? TSaveChoice::CallOff : TSaveChoice::DontSave;
    // The save stores the name given, changed or not.
    state.SettingsChanged = true;
    return TSaveChoice::Save;
}

StoreResult LoadTheProject(TProjectIO& io, TDBProject& project, std::string_view idText) {
    TProjectState& state = io.State;
    state.SettingsChanged = false;
    state.ProjectChanged = false;
    state.ReplacedProjectId = 0;
    TUpdatingGuard updating(state);
    if (idText.empty()) return {};
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    if (error != std::errc() || end != idText.data() + idText.size())
        return StoreResult::Refused(Tx(TextId::sb_projectdoesntexist));
    StoreResult loaded = LoadProjectSettings(io, id, project);
    if (!loaded) return loaded;
    io.ProjectBoards.LoadBoardList();
    BackupProjectBoards(io);
    return loaded;
}

TProjectCommands::TProjectCommands(TProjectIO io, TDBProject& project, TProgramOptions& options,
                                   UserPort& port, TProjectWindow& window,
                                   std::string programVersion)
    : io_(io), project_(project), options_(options), port_(port), window_(window),
      programVersion_(std::move(programVersion)) {}

void TProjectCommands::report(const StoreResult& result) {
    if (!result.message.empty()) port_.ShowMessage(result.message);
}

TSaveChoice TProjectCommands::CheckProject(bool Ask) {
    window_.StoreScreenSettings();
    return rq::CheckProject(io_, project_, port_, Ask, [this] { return EnsureProjectName(); });
}

bool TProjectCommands::EnsureProjectName() {
    std::string& name = io_.State.Settings.CurrentProjectName;
    if (name != no_name) return true;
    const std::optional<std::string> accepted = window_.AskProjectName(SuggestedProjectName);
    if (!accepted) return false;
    takeNameAtSave(*accepted);
    return true;
}

std::uint32_t TProjectCommands::takeNameAtSave(const std::string& name) {
    // A name the dialog accepts from another project is one the user agreed
    // to overwrite; that project goes only with the save (TouchProject).
    const std::uint32_t holder = project_.FindByName(name);
    io_.State.ReplacedProjectId = holder != project_.GetProjectId() ? holder : 0;
    io_.State.Settings.CurrentProjectName = name;
    return holder;
}

StoreResult TProjectCommands::OpenTheProject(std::string_view idText) {
    StoreResult loaded;
    {
        TUpdatingGuard updating(io_.State);
        loaded = LoadTheProject(io_, project_, idText);
        if (!loaded || idText.empty()) return loaded;
        window_.ShowProject();
    }
    window_.ShowProjectTab();
    return loaded;
}

void TProjectCommands::UpdateScreen(int mode) {
    TProjectState& state = io_.State;
    LoadRecentProjects(state.RecentProjects, project_);
    if (mode == 2) {
        const int mainMode = state.Settings.MainMode;
        TSeat& south = io_.DefinedSeats[South];
        const bool southPatterns = south.UsePatterns;
        DeleteNoNameProject();
        project_.Insert();
        report(OpenTheProject(std::to_string(project_.GetProjectId())));
        io_.ProjectBoards.DeleteAllBoards();
        state.ProjectChanged = false;
        south.UsePatterns = southPatterns;
        window_.ShowSouthSummary();
        state.Settings.TestMode = options_.TestModeDefault;
        state.Settings.MainMode = mainMode;
        window_.ShowMainMode();
        report(SaveProjectSettings(io_, project_));
    }
    window_.ShowProjectState();
    options_.NoNameChanged = false;
}

void TProjectCommands::DeleteNoNameProject() {
    project_.DeleteByName(no_name);
    project_.DeleteStagedProjects();
}

TAskedState TProjectCommands::askedState() {
    // Whether the project differs from its row counts, as a Don't Save
    // clears it.
    CheckProject(false);
    return TAskedState(io_.State);
}

TSaveChoice TProjectCommands::leaveProject() {
    TAskedState asked = askedState();
    const TSaveChoice choice = CheckProject(true);
    if (choice == TSaveChoice::CallOff || !settleLeftProject(choice, asked))
        return TSaveChoice::CallOff;
    return choice;
}

bool TProjectCommands::settleLeftProject(TSaveChoice choice, TAskedState& asked, TextId told) {
    try {
        if (choice == TSaveChoice::Save) {
            report(TouchProject(io_, project_, false));
        } else {
            report(TouchProject(io_, project_, true));
            RestoreProjectBoards(io_, project_.GetProjectId());
        }
    } catch (const std::exception& error) {
        // Each step is one commit: what failed changed nothing, and the
        // command must not go on to drop the project's changes.
        asked.Restore();
        port_.ShowMessage(Tx(told) + "\n\n" + DatabaseTroubleText(error));
        return false;
    }
    if (choice == TSaveChoice::Save) window_.ShowSaveLabel();
    return true;
}

void TProjectCommands::openOrStartFresh(std::string_view idText) {
    const StoreResult opened = OpenTheProject(idText);
    if (opened) {
        report(opened);
        UpdateScreen(1);
        return;
    }
    // There is always an open project: a vanished one gives way to a new one.
    report(opened);
    UpdateScreen(2);
}

bool TProjectCommands::NewProjectClick() {
    if (leaveProject() == TSaveChoice::CallOff) return false;
    ClearGeneratedBoards(io_);
    UpdateScreen(2);
    return true;
}

StoreResult TProjectCommands::storeProject() {
    // The save and its undo copy are one commit: saved boards are never
    // undone to an older copy.
    SqliteWholeWork whole(project_.Connection());
    StoreResult saved = TouchProject(io_, project_, false);
    BackupProjectBoards(io_);
    whole.Commit();
    io_.State.ProjectChanged = false;
    return saved;
}

std::optional<StoreResult>
TProjectCommands::storeOrTell(TAskedState& asked, const std::function<StoreResult()>& store) {
    const std::uint32_t openId = project_.GetProjectId();
    const std::string savedAdjustments = io_.CurrentAdjustments.LoadedFieldsText;
    try {
        return store();
    } catch (const std::exception& error) {
        // Nothing was stored: the project is left as it was, under the name
        // it had (none for the unnamed one), its changes still to be saved.
        asked.Restore();
        io_.CurrentAdjustments.LoadedFieldsText = savedAdjustments;
        project_.projectid = openId;
        // Read again as the database holds them: a copy may have gone on
        // to the new project's boards, or cleared the old one's in memory.
        io_.ProjectBoards.SetProject(openId);
        io_.ProjectBoards.LoadBoardList();
        port_.ShowMessage(Tx(TextId::sb_projectnotsaved) + "\n\n" + DatabaseTroubleText(error));
        window_.ShowProjectState();
        return std::nullopt;
    }
}

void TProjectCommands::showSaved(const StoreResult& saved, bool showSaving) {
    report(saved);
    if (showSaving) window_.ShowSaveLabel();
    UpdateScreen(1);
}

void TProjectCommands::SaveProjectClick() {
    TAskedState asked = askedState();
    if (!EnsureProjectName()) return;
    const std::optional<StoreResult> saved = storeOrTell(asked, [this] {
        CheckProject(false);
        return storeProject();
    });
    if (saved) showSaved(*saved, true);
}

void TProjectCommands::SaveProjectAsClick() {
    TProjectSettings& settings = io_.State.Settings;
    window_.StoreScreenSettings();
    SuggestedProjectName = NameFromMask(
        settings.CurrentProjectName, "db", "", options_.FileMask, false,
        ProgramNameMaskWorld(programVersion_, options_.SavedOutputFolder, project_, port_));
    const std::optional<std::string> name = window_.AskProjectName(SuggestedProjectName);
    if (!name) return;
    saveProjectAs(*name);
}

void TProjectCommands::saveProjectAs(const std::string& name) {
    TAskedState asked = askedState();
    const std::uint32_t oldId = project_.GetProjectId();
    bool copy = false;
    const std::optional<StoreResult> saved = storeOrTell(asked, [&] {
        // Its row tells whether the project is the unnamed one: one read
        // from a file shows the file's name before it is ever saved.
        const bool unnamed = oldId != 0 && project_.FindByName(no_name) == oldId;
        const std::uint32_t holder = takeNameAtSave(name);
        // The unnamed project, or the open project under its own name, simply
        // takes the name: a copy would be replaced by deleting the original.
        copy = !unnamed && holder != oldId;
        if (copy) return storeCopy(oldId);
        io_.State.SettingsChanged = true;
        return storeProject();
    });
    if (saved) showSaved(*saved, !copy);
}

StoreResult TProjectCommands::storeCopy(std::uint32_t oldId) {
    TProjectSettings& settings = io_.State.Settings;
    // All of it is one commit: a copy that fails (a full disk) leaves the
    // database, the old project and its boards as they were.
    SqliteWholeWork whole(project_.Connection());
    // Saving the copy overwrites the mode the old project's boards were saved
    // with; the old project is cleared by its own.
    const int oldBoardsMode = io_.State.SavedBoardsCreatedMode;
    const int newBoardsMode = settings.BoardsCreatedMode;
    const bool oldFresh = io_.State.SavedFreshSampleDeals;
    project_.Insert();
    const std::uint32_t newId = project_.GetProjectId();
    io_.State.SettingsChanged = true;
    StoreResult saved = TouchProject(io_, project_, false);
    const bool newFresh = io_.State.FreshSampleDeals;

    // Copy first: the old project's boards change only once the copy is in.
    SqliteConnection& connection = io_.ProjectBoards.Connection();
    TProjectBoards::DeleteProjectBoards(newId, connection);
    io_.ProjectBoards.CopyBoardsTo(newId, connection, TBoardPlace::Own);
    connection.commit();
    RestoreProjectBoards(io_, oldId);
    settings.BoardsCreatedMode = oldBoardsMode;
    io_.State.FreshSampleDeals = oldFresh;
    ClearGeneratedBoards(io_);
    settings.BoardsCreatedMode = newBoardsMode;
    io_.State.FreshSampleDeals = newFresh;

    io_.ProjectBoards.SetProject(newId);
    io_.ProjectBoards.LoadBoardList();
    BackupProjectBoards(io_);
    whole.Commit();
    io_.State.ProjectChanged = false;
    return saved;
}

void TProjectCommands::OpenProjectClick() {
    TAskedState asked = askedState();
    const TSaveChoice choice = CheckProject(true);
    if (choice == TSaveChoice::CallOff) return;

    // The project is saved or dropped only once there is one to open.
    const std::optional<std::string> picked = window_.PickProject(TProjectSearchMode::Open);
    if (!picked) {
        asked.Restore();
        return;
    }
    if (!settleLeftProject(choice, asked)) return;
    DeleteNoNameProject();
    ClearGeneratedBoards(io_);
    openOrStartFresh(std::to_string(project_.FindByName(*picked)));
}

void TProjectCommands::RecentFileClick(int index) {
    if (index < 0 || index >= RecentProjectCount) return;
    // Leaving reorders the list: the entry is read first.
    const std::string idText = io_.State.RecentProjects[static_cast<std::size_t>(index)].Id;
    if (idText.empty()) return;
    if (leaveProject() == TSaveChoice::CallOff) return;
    ClearGeneratedBoards(io_);
    DeleteNoNameProject();
    openOrStartFresh(idText);
}

void TProjectCommands::deleteProjectClick() {
    if (!port_.AskYesNo(DeleteProjectQuestion(io_.State.Settings.CurrentProjectName))) return;
    // Not deleted (a full disk): the project stays open as it was.
    if (!DeleteProjectOrTell(project_, TextId::mw_deleteproject, port_)) return;
    UpdateScreen(2);
}

void TProjectCommands::DeleteProjectsClick() {
    // A fresh unnamed project follows a deletion, so the open project is
    // asked for as New project asks; it is saved or dropped only once a
    // project was deleted (nothing deleted calls the command off).
    TAskedState asked = askedState();
    const TSaveChoice choice = CheckProject(true);
    if (choice == TSaveChoice::CallOff) return;

    SqliteConnection& connection = project_.Connection();
    const auto projectCount = [&connection] {
        return LoadProjectList(connection, TProjectSearchMode::Delete, "", 0).size();
    };
    const std::size_t before = projectCount();
    window_.PickProject(TProjectSearchMode::Delete);
    if (projectCount() == before) {
        asked.Restore();
        return;
    }
    // The open project may be among those deleted: then there is nothing to
    // save. Where saving or dropping it fails, the deletions stand and the
    // project stays open with its changes.
    if (project_.Load()) {
        if (!settleLeftProject(choice, asked, TextId::sb_deletedbutnotsaved)) return;
        ClearGeneratedBoards(io_);
    }
    UpdateScreen(2);
}

} // namespace rq
