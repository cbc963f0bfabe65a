#pragma once
// The open project's boards while a Database command leaves it: what leaving
// does to them is done as the command starts and undone when the command is
// not carried out after all (declined by a later question, failed, or cut
// off by an error). After Don't Save the boards go back to the copy parked at
// the last save; sample deals not kept with the project go. Nothing is
// deleted meanwhile: the rows only change places (set aside, or exchanged
// with the parked copy), so that undoing gives back the very rows they were.

#include "projects/project_io.h"

namespace rq {

class TLeavingBoards {
public:
    // `discardChanges`: the project is left without saving its changes.
    TLeavingBoards(TProjectIO io, bool discardChanges);

    // The command starts: the project's boards as leaving it leaves them.
    // The board list is not read again: the command works on the database.
    void Leave();
    // The command was not carried out: the boards, and the modes that tell
    // what they are, as before Leave. Nothing when Leave did nothing.
    void TakeBack();
    // The command was carried out: the database it worked on keeps no boards
    // outside their projects' own place (the unsaved ones and the sample
    // deals Leave moved away among them), as after an exit.
    void Forget();

private:
    TProjectIO io_;
    bool discardChanges_;
    bool left_ = false;
    bool swapped_ = false;
    bool setAside_ = false;
    int boardsCreatedMode_ = 0;
    bool freshSampleDeals_ = false;
};

} // namespace rq
