#pragma once
// Keeps the open project and its stored rows in step: loads and saves the
// settings and the four seat definitions, tells whether the open project
// differs from its rows, stamps its last use, and keeps one snapshot of its
// boards (parked in their last-save place) so that unsaved board changes can
// be undone.

#include "engine/seat.h"
#include "storage/store_result.h"

#include <cstdint>

namespace rq {

class TDBAdjustments;
class TDBProject;
class TProjectBoards;
struct TProgramOptions;
struct TProjectState;

// What these routines work on. The main window hands out one made of its own
// objects; the database transfers may make one with scratch seats and a board
// list of their own.
//
// The main window copies its contract selectors' texts into
// State.Settings.Contracts before IsProjectChanged, SaveProjectSettings and
// TouchProject, and sets the selectors from them (under a TUpdatingGuard)
// after LoadProjectSettings.
struct TProjectIO {
    TProjectState& State;
    TSeatArray& DefinedSeats;
    TDBAdjustments& CurrentAdjustments;
    TProjectBoards& ProjectBoards;
    const TProgramOptions& Options;
};

// True when the open project differs from its stored row: ProjectChanged, a
// compared settings column, or (for a named project) modified adjustments.
// The seat definitions are not compared: their editor sets SettingsChanged.
bool IsProjectChanged(TProjectIO& io, TDBProject& Project);

// Stamps the project's last use and puts it first in the recent list; unless
// DiscardChanges, saves changed settings and clears the change flags, drops
// the copy of the boards parked at the save before, and with SaveSampleDeals
// on keeps the sample deals with the project. A save
// under a name the user agreed to take from another project
// (ReplacedProjectId) deletes that project in the commit that gives the open
// one its name. All of it is one commit: a save that fails (SqliteError)
// leaves the database and the change flags as they were. Nothing happens
// without a project name. The result carries the seat transfer's report
// (fixed cards that could not be stored).
StoreResult TouchProject(TProjectIO& io, TDBProject& Project, bool DiscardChanges);

// Writes the settings and the four seat definitions into the project and its
// players' pattern sets and commits; all or nothing.
StoreResult SaveProjectSettings(TProjectIO& io, TDBProject& Project);

// Opens the project and loads its settings, seat definitions and adjustments,
// and points the board list at it. Refused when the project does not exist. A
// stored text that holds an unreadable byte is read as far as it goes and the
// result (ok) says where it is. Updating is set meanwhile and gets its value
// back whatever happens.
StoreResult LoadProjectSettings(TProjectIO& io, std::uint32_t ProjectId, TDBProject& Project);

// The pattern sets of the project's players 0..3 into seats 0..3.
void LoadSeatDefinitions(TSeatArray& seats, const TDBProject& Project);

// Replaces the snapshot by a copy of the board list's project's boards.
void BackupProjectBoards(TProjectIO& io);
// Puts the snapshot back in place of the project's boards; without one, the
// boards stay as they are. Nothing for project 0 (none open).
void RestoreProjectBoards(TProjectIO& io, std::uint32_t ProjectId);
// Whether leaving the project deletes its boards: deals dealt in the Leads
// or Bidding Decisions mode that are not kept with the project
// (FreshSampleDeals), the option SaveSampleDeals not keeping them either.
bool SampleDealsGo(const TProjectIO& io);
// Deletes the project's boards when SampleDealsGo.
void ClearGeneratedBoards(TProjectIO& io);

} // namespace rq
