#pragma once
// The program-wide state of the open project: its settings while it is open,
// the change flags, the recent-project list and the Updating flag. The main
// window's context owns one; tests make their own.

#include "storage/project_settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace rq {

struct TRecentProject {
    std::string Name;
    std::string Id; // the project id as decimal text
    bool operator==(const TRecentProject&) const = default;
};
inline constexpr int RecentProjectCount = 10;
// Most recently used first; unused entries hold two empty texts.
using TRecentProjects = std::array<TRecentProject, RecentProjectCount>;

struct TProjectState {
    TProjectSettings Settings;
    // BoardsCreatedMode as last loaded or saved; a restore of the boards
    // brings it back.
    int SavedBoardsCreatedMode = 0;
    // The project's sample deals are not kept with it: Create deals made them
    // and no save since had "Save sample deals" on. Leaving the project
    // deletes them while the option is off; deals a save kept stay.
    bool FreshSampleDeals = false;
    // FreshSampleDeals as last loaded or saved; a restore of the boards
    // brings it back.
    bool SavedFreshSampleDeals = false;
    // Set by the runs and edits of the main window.
    bool ProjectChanged = false;
    // The settings or hand definitions differ from the stored project.
    bool SettingsChanged = false;
    // Another project whose name the open project was given, the user having
    // agreed to overwrite it: it is deleted when the open project is saved
    // under that name, and stays when the command is called off first.
    std::uint32_t ReplacedProjectId = 0;
    TRecentProjects RecentProjects;
    // The window is being filled from data; its change handlers ignore events.
    bool Updating = true;
};

// Sets Updating for its lifetime and gives it its former value back, also
// when the work in between throws.
class TUpdatingGuard {
public:
    explicit TUpdatingGuard(TProjectState& state) : state_(state), saved_(state.Updating) {
        state_.Updating = true;
    }
    ~TUpdatingGuard() { state_.Updating = saved_; }
    TUpdatingGuard(const TUpdatingGuard&) = delete;
    TUpdatingGuard& operator=(const TUpdatingGuard&) = delete;

private:
    TProjectState& state_;
    bool saved_;
};

} // namespace rq
