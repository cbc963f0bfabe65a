#pragma once
// Where the board rows of a project stand. A project's rows are kept in one of
// a few places, each told by the project id the rows are stored under; only
// the rows in the project's own place are its boards. The others are hidden
// from every reader of boards and belong to the program's undo work: what a
// copy of a database keeps, what an opened database gives back to its
// projects and what the exit deletes all follow from these places alone. The
// settings that describe a project's boards are keyed by the same id, so
// that they stand wherever the rows stand.

#include <cstdint>
#include <optional>

namespace rq {

enum class TBoardPlace {
    // The project's boards, under its own id.
    Own,
    // The copy parked when the project was last saved or opened, which
    // leaving it without saving puts back.
    LastSave,
    // Set aside while a Database command leaves the project: its boards
    // once more if the command is not carried out.
    SetAside,
    // Only within one commit, while the own boards and the parked copy
    // change places.
    Passing,
};

// The project id a project's rows are stored under in `place`. Every place
// but Own lies below 0, and no two projects or places share an id.
std::int64_t BoardRowsId(std::uint32_t projectId, TBoardPlace place);

// The place and project of rows stored under `storedId`; none for an id no
// project's rows are stored under (0, or below every place).
struct TBoardRowsOwner {
    TBoardPlace Place = TBoardPlace::Own;
    std::uint32_t ProjectId = 0;
};
std::optional<TBoardRowsOwner> BoardRowsOwner(std::int64_t storedId);

// The stored ids of rows in `place`, of any project: Lowest <= id <= Highest.
struct TBoardRowsRange {
    std::int64_t Lowest = 0;
    std::int64_t Highest = 0;
};
TBoardRowsRange BoardRowsRange(TBoardPlace place);

} // namespace rq
