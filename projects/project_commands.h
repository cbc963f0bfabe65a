#pragma once
// The project commands of the File and Database menus: new, save, save as,
// open, open recent, delete and delete projects, with the question whether to
// save a changed project and the undo copy of its boards. The main window
// calls them after its own guards (a run in progress, the pattern screen
// open) and shows the dialogs and the screen through TProjectWindow.

#include "projects/project_io.h"
#include "projects/project_list.h"
#include "resources/texts.h"
#include "storage/project_state.h"
#include "storage/store_result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

class TContractBoxes;
class TDBProject;
class UserPort;
struct TProgramOptions;

// What becomes of the open project when it is left.
enum class TSaveChoice {
    // Nothing to save, or the user said Don't Save.
    DontSave,
    Save,
    // Cancel, Escape or the question's close box, or no name given after
    // Save: the command is called off and the project stays as it was.
    CallOff,
};

// Whether the open project is to be saved. Any difference to the stored
// project sets SettingsChanged; with Ask and a change "Save this project?"
// decides: Save gives Save once the project has a name (EnsureProjectName; a
// name given counts as a change to save), Don't Save forgets the changes (the
// flags are cleared), Cancel, Escape and a name not given call the command
// off and change nothing. An exit that cannot be called off (!MayCallOff)
// asks Yes/No, where Escape and the close box mean Yes (the work is kept),
// and a name not given there means Don't Save. When the command
// replaces the open project (Replaced), the unnamed one is asked for also
// unchanged while it holds boards that Create deals cannot make again.
// Otherwise, or without Ask, DontSave; DontSave too without an open project
// (no project name: none could be opened). The screen's own values must be
// in the settings already.
TSaveChoice CheckProject(TProjectIO& io, TDBProject& project, UserPort& port, bool Ask,
                         const std::function<bool()>& EnsureProjectName, bool Replaced = true,
                         bool MayCallOff = true);

// The open project's state as "Save this project?" found it, so that a
// command called off after the question (Cancel in the name dialog or a
// picker, a save that fails) leaves the project as it was: its name, its
// change flags, what a save would have marked as saved.
class TAskedState {
public:
    explicit TAskedState(TProjectState& state) : state_(state), before_(state) {}
    // The state as it was; Updating keeps its value.
    void Restore() {
        const bool updating = state_.Updating;
        state_ = before_;
        state_.Updating = updating;
    }

private:
    TProjectState& state_;
    TProjectState before_;
};

// The data half of opening a project: clears the change flags, loads the
// project's settings, seat definitions and adjustments, its board list and a
// fresh undo copy of its boards; Updating is set meanwhile. An empty id text
// does nothing; a text that is no id of a project is refused and changes
// nothing.
StoreResult LoadTheProject(TProjectIO& io, TDBProject& project, std::string_view idText);

// What the commands need of the window.
class TProjectWindow {
public:
    virtual ~TProjectWindow() = default;

    // The project-name dialog with `suggested` in its edit (nothing for
    // "no_name"); it accepts a name only through AcceptProjectName. The
    // accepted name, or none when cancelled.
    virtual std::optional<std::string> AskProjectName(const std::string& suggested) = 0;
    // The project picker; the picked project's stored name, or none when
    // cancelled. In the Delete mode it deletes projects itself and the result
    // does not count.
    virtual std::optional<std::string> PickProject(TProjectSearchMode mode) = 0;

    // Copies what only the screen holds (the contract selectors) into the
    // project settings, before they are compared or saved.
    virtual void StoreScreenSettings() {}
    // Fills the controls from the project just loaded, Updating set: Advanced
    // Mode off, summaries, mode and decision controls, board count.
    virtual void ShowProject() {}
    // After Updating is back: the tab of the project's mode is filled.
    virtual void ShowProjectTab() {}
    // The mode tab follows Settings.MainMode (a new project keeps the mode).
    virtual void ShowMainMode() {}
    // South's summary after its cards-or-patterns choice was put back.
    virtual void ShowSouthSummary() {}
    // "Saving . . ." for a moment.
    virtual void ShowSaveLabel() {}
    // Caption and recent-project menu after the project or the list changed.
    virtual void ShowProjectState() {}
};

class TProjectCommands {
public:
    TProjectCommands(TProjectIO io, TDBProject& project, TProgramOptions& options, UserPort& port,
                     TProjectWindow& window, std::string programVersion);

    // What "Save project as" proposes; the name dialog shows it.
    std::string SuggestedProjectName = "no_name";

    // CheckProject above, with the screen's values stored first.
    TSaveChoice CheckProject(bool Ask);
    // True for a named project; the unnamed one asks for a name first.
    bool EnsureProjectName();
    // LoadTheProject, then the window shows the project.
    StoreResult OpenTheProject(std::string_view idText);
    // Reloads the recent list; mode 2 first replaces the open project by a
    // fresh unnamed one that keeps the mode and South's cards-or-patterns
    // choice.
    void UpdateScreen(int mode);
    // Deletes the unnamed project and every one with an empty name (an
    // import's copy cut off), each whole.
    void DeleteNoNameProject();

    // New, Open, Open recent and Delete projects first ask whether to save
    // the project they leave; Cancel there, or in the name dialog or the
    // picker that follows, leaves everything as it was, and so does a save
    // that fails (told). Open saves or drops the project only once a project
    // is picked, Delete projects only once a project was deleted (a save
    // that fails then keeps the project open with its changes). False when
    // called off.
    bool NewProjectClick();
    void SaveProjectClick();
    void SaveProjectAsClick();
    void OpenProjectClick();
    // Index 0..9 of the recent list; an empty entry does nothing.
    void RecentFileClick(int index);
    void deleteProjectClick();
    void DeleteProjectsClick();

    // The project file of earlier versions (Testing menu, old_project_commands.cpp).
    // Open leaves the open project as Open project does and reads the file
    // into the project named after it; the window then shows that project.
    // A file that cannot be opened (missing, unreadable, no project file) is
    // told before anything is asked, and the project stays as it is with its
    // changes; should the import still refuse it, the project that was open
    // is opened again. False then, and false with nothing changed when the
    // user calls it off at "Save this project?".
    bool OpenOldProjectFile(const std::filesystem::path& file, TContractBoxes& boxes,
                            char listSeparator);
    // Writes the open project into the file; then the project is saved under
    // the file's name as "Save project as" saves it (another project of that
    // name is replaced only after a Yes). False, after a message, when the
    // file could not be written.
    bool SaveOldProjectFile(const std::filesystem::path& file, TContractBoxes& boxes,
                            char listSeparator);

private:
    // "Save project as" once the name is known. A save that fails (a full
    // disk) leaves the project as it was, under its old name, and says so.
    void saveProjectAs(const std::string& name);
    // The open project takes the name the name dialog accepted; another
    // project of that name, which the user agreed to overwrite, is deleted
    // when the project is saved under it. The project that held the name
    // (the open one, another or 0).
    std::uint32_t takeNameAtSave(const std::string& name);
    // The state "Save this project?" is about to find.
    TAskedState askedState();
    // Asks whether to save the project and, unless the user calls the command
    // off, saves it (Save) or stamps it and puts its saved boards back;
    // CallOff too when that fails.
    TSaveChoice leaveProject();
    // Saves the open project or stamps it and puts its saved boards back, as
    // `choice` says. False when that fails: the project stays as `asked`
    // kept it, the command goes no further, and `told` says so with the
    // cause.
    bool settleLeftProject(TSaveChoice choice, TAskedState& asked,
                           TextId told = TextId::sb_commandcalledoff);
    // Opens the project, or a fresh unnamed one when it is gone.
    void openOrStartFresh(std::string_view idText);
    // Stores the open project and keeps its boards as saved, in one commit.
    // A failure goes on to the caller with nothing stored.
    StoreResult storeProject();
    // Stores the open project as a new project, in one commit: the old one
    // gets its saved boards back, and the board list shows the new one.
    StoreResult storeCopy(std::uint32_t oldId);
    // Runs the save `store`; when it fails, the project, its name, change
    // flags and board list are as `asked` found them (nothing was stored),
    // and the message says that the save failed and why.
    std::optional<StoreResult> storeOrTell(TAskedState& asked,
                                           const std::function<StoreResult()>& store);
    // The screen shows the project saved.
    void showSaved(const StoreResult& saved, bool showSaving);
    void report(const StoreResult& result);

    TProjectIO io_;
    TDBProject& project_;
    TProgramOptions& options_;
    UserPort& port_;
    TProjectWindow& window_;
    std::string programVersion_;
};

} // namespace rq
