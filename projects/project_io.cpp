#include "projects/project_io.h"

#include "engine/comma_text.h"
#include "projects/recent_projects.h"
#include "projects/seat_pattern_set.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "storage/committed_work.h"
#include "storage/db_adjustments.h"
#include "storage/db_pattern.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/scratch_name.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_whole_work.h"

#include <utility>

namespace rq {
namespace {

// The genericData setting, keyed by the project id, that marks the project's
// sample deals as not kept with it. Deals stored without it (by any earlier
// version too) are the project's own.
constexpr std::string_view kSampleDealsSetting = "sampledeals";
constexpr std::string_view kFreshValue = "fresh";

void storeFreshSampleDeals(TDBProject& Project, bool fresh) {
    const std::string key = std::to_string(Project.GetProjectId());
    if (fresh)
        Project.SetSetting(kSampleDealsSetting, key, kFreshValue);
    else
        Project.DeleteSetting(kSampleDealsSetting, key);
}

} // namespace

bool IsProjectChanged(TProjectIO& io, TDBProject& Project) {
    if (io.State.ProjectChanged) return true;
    bool changed = false;
    if (Project.Load())
        changed = ComparedSettingsDiffer(ReadProjectSettings(Project.Row), io.State.Settings);
    if (io.State.Settings.CurrentProjectName != no_name && io.CurrentAdjustments.IsModified())
        changed = true;
    Project.Connection().commit();
    return changed;
}

StoreResult TouchProject(TProjectIO& io, TDBProject& Project, bool DiscardChanges) {
    TProjectState& state = io.State;
    if (state.Settings.CurrentProjectName.empty()) return {};
    AddRecentProject(state.RecentProjects, state.Settings.CurrentProjectName,
                     std::to_string(Project.GetProjectId()));
    // One commit: a save that fails (a full disk) leaves the database, and the
    // project's state, as they were.
    SqliteWholeWork whole(Project.Connection());
    if (Project.Load()) {
        Project.Row.SetText("lastused", LastUsedStamp());
        Project.Save();
    }
    if (DiscardChanges || !state.SettingsChanged) {
        whole.Commit();
        return {};
    }

    // The project the user agreed to overwrite goes as this one takes its
    // name: the name never lacks a whole project.
    const std::uint32_t replaced = state.ReplacedProjectId;
    if (replaced != 0 && Project.FindByName(state.Settings.CurrentProjectName) == replaced)
        Project.TakeName(state.Settings.CurrentProjectName, replaced, LastUsedStamp());
    StoreResult result = SaveProjectSettings(io, Project);
    // What the program's end cuts off from now on comes back as saved here.
    TProjectBoards::DropParkedBoards(Project.GetProjectId(), Project.Connection());
    // The option decides what a save keeps of the sample deals made since
    // the last one; deals kept before stay kept.
    const bool fresh = state.FreshSampleDeals && !io.Options.SaveSampleDeals;
    storeFreshSampleDeals(Project, fresh);
    whole.Commit();
    state.ReplacedProjectId = 0;
    state.FreshSampleDeals = fresh;
    state.SavedFreshSampleDeals = fresh;
    state.SettingsChanged = false;
    state.ProjectChanged = false;
    state.SavedBoardsCreatedMode = state.Settings.BoardsCreatedMode;
    io.CurrentAdjustments.LoadedFieldsText = io.CurrentAdjustments.FieldsText;
    return result;
}

StoreResult SaveProjectSettings(TProjectIO& io, TDBProject& Project) {
    StoreResult report;
    CommitWork(Project.Connection(), [&] {
        Project.Load();
        WriteProjectSettings(io.State.Settings, Project.Row);
        Project.Row.SetText(AdjustmentFieldsColumn, io.CurrentAdjustments.GetFields(true));
        for (std::size_t seat = 0; seat < Project.Players.size(); ++seat) {
            StoreResult stored =
                SeatToPatternSet(io.DefinedSeats[seat], Project.Players[seat]->PatternSet);
            if (stored) continue;
            report.ok = false;
            report.message += (report.message.empty() ? "" : "\n") + stored.message;
        }
        Project.Save();
    });
    return report;
}

namespace {

// Where a loaded text holds a byte that no reader can take, for the user; empty
// when every text is sound. The pattern lines are looked at as stored, before
// their conversion to the current layout.
std::string unreadableTextNote(const TProjectIO& io, const TDBProject& Project) {
    const auto note = [&](const std::string& where, std::size_t at) {
        return FormatText(Tx(TextId::sb_unreadabletext),
                          {io.State.Settings.CurrentProjectName, where, std::to_string(at + 1)});
    };
    if (const std::size_t at = FindUnreadableByte(io.CurrentAdjustments.FieldsText);
        at != std::string::npos)
        return note(Tx(TextId::sb_textadjustments), at);
    for (std::size_t seat = 0; seat < Project.Players.size(); ++seat) {
        const auto& patterns = Project.Players[seat]->PatternSet.Patterns;
        for (std::size_t n = 0; n < patterns.size(); ++n) {
            const std::size_t at = FindUnreadableByte(patterns[n]->PatternString());
            if (at == std::string::npos) continue;
            return note(FormatText(Tx(TextId::sb_textpattern),
                                   {std::to_string(n + 1), SeatNameTable[seat]}),
                        at);
        }
    }
    return {};
}

} // namespace

StoreResult LoadProjectSettings(TProjectIO& io, std::uint32_t ProjectId, TDBProject& Project) {
    TProjectState& state = io.State;
    TUpdatingGuard updating(state);
    if (!Project.Open(ProjectId)) return StoreResult::Refused(Tx(TextId::sb_projectdoesntexist));

    TProjectSettings loaded = ReadProjectSettings(Project.Row);
    // Edited or imported boards belong to the practice screen.
    if (loaded.BoardsCreatedMode > PracticeHandsMode) loaded.MainMode = PracticeHandsMode;
    state.Settings = std::move(loaded);
    state.SavedBoardsCreatedMode = state.Settings.BoardsCreatedMode;

    io.ProjectBoards.SetProject(ProjectId);
    LoadSeatDefinitions(io.DefinedSeats, Project);

    const std::string fields = Project.Row.GetText(AdjustmentFieldsColumn);
    if (fields.empty()) {
        io.CurrentAdjustments.LoadDefault();
        // Counts as modified, so a named project stores the set at its next save.
        io.CurrentAdjustments.LoadedFieldsText.clear();
    } else {
        io.CurrentAdjustments.SetFields(fields);
    }
    state.FreshSampleDeals =
        Project.GetSetting(kSampleDealsSetting, std::to_string(ProjectId), "") == kFreshValue;
    state.SavedFreshSampleDeals = state.FreshSampleDeals;
    Project.Connection().commit();
    return {true, unreadableTextNote(io, Project)};
}

void LoadSeatDefinitions(TSeatArray& seats, const TDBProject& Project) {
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        PatternSetToSeat(Project.Players[seat]->PatternSet, seats[seat]);
}

void BackupProjectBoards(TProjectIO& io) {
    SqliteConnection& connection = io.ProjectBoards.Connection();
    TProjectBoards::DeleteTemporaryBoards(connection);
    const std::uint32_t id = io.ProjectBoards.GetProjectId();
    if (id == 0) return;
    io.ProjectBoards.CopyBoardsTo(id, connection, TBoardPlace::LastSave);
    connection.commit();
}

void RestoreProjectBoards(TProjectIO& io, std::uint32_t ProjectId) {
    // No project open (none could be opened): no boards to put back.
    if (ProjectId == 0) return;
    SqliteConnection& connection = io.ProjectBoards.Connection();
    connection.commit();
    // Boards that stay (no copy was found) keep the mode they were made in.
    if (TProjectBoards::MoveTemporaryBoards(ProjectId, connection)) {
        io.State.Settings.BoardsCreatedMode = io.State.SavedBoardsCreatedMode;
        io.State.FreshSampleDeals = io.State.SavedFreshSampleDeals;
    }
}

bool SampleDealsGo(const TProjectIO& io) {
    return !io.Options.SaveSampleDeals && io.State.FreshSampleDeals &&
           AreSampleDeals(io.State.Settings.BoardsCreatedMode);
}

void ClearGeneratedBoards(TProjectIO& io) {
    if (SampleDealsGo(io)) io.ProjectBoards.DeleteAllBoards();
}

} // namespace rq
