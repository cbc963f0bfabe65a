#pragma once
// The start-up steps of the program that are not the window's: the solver,
// the options, compacting the database and the game store. The window runs
// them in its order (see TMain::FormShow).

#include "engine/form_bounds.h"

namespace rq {

class TAppContext;
class TDatabaseTroubleReport;

// Loads the double-dummy solver; false after its own message when the
// library or a routine it needs is missing: the program then ends.
bool LoadSolver(TAppContext& context);

// Reads the options file; the window's size gives the default rectangles and
// the work area decides whether stored ones still fit. Sets the scheme
// colours and the tester state. False after a message when the file exists
// but cannot be read: the defaults are used and the file is not written back.
bool ReadProgramOptions(TAppContext& context, const TWorkArea& workArea, int mainHeight,
                        int mainWidth);

// Compacts the connected database; a failure is told (through `trouble`) and
// changes nothing.
void CompactDatabase(TAppContext& context, TDatabaseTroubleReport& trouble);

// Makes the game store over "RodiziQuillon-temp.sql" in AppFolder.
void MakeGameStore(TAppContext& context);

} // namespace rq
