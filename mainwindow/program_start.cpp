/*
 * Runs the start-up steps that are not the window's: loading the solver, reading the options,
 * compacting the database and making the game store. All of them work on the shared TAppContext.
 * ReadProgramOptions also derives the scheme colours and the tester mode from the options it
 * leaves behind. Its OptionsRead flag later decides whether the exit writes the options file.
 */
#include "mainwindow/program_start.h"

#include "engine/user_port.h"
#include "mainwindow/app_context.h"
#include "resources/texts.h"
#include "settings/options_file.h"
#include "storage/database_trouble.h"
#include "storage/sqlite_error.h"

#include <string>

namespace rq {

bool LoadSolver(TAppContext& context) {
    // LoadDDS returning 0 means loaded; any other value counts as failure.
    return context.DDS.LoadDDS(context.Port) == 0;
}

bool ReadProgramOptions(TAppContext& context, const TWorkArea& workArea, int mainHeight,
                        int mainWidth) {
    std::string error;
    const bool read = ReadOptions(context.Options, context.Engine, workArea, mainHeight, mainWidth,
                                  context.Port, error);
    // OptionsRead is set only on a successful read; after a failure it stays false, so the exit
    // does not replace the file with defaults.
    if (read)
        context.OptionsRead = true;
    else
        context.Port.ShowMessage(error);
    // The colours and the tester mode are set even after a failed read, from whatever values
    // Options then holds.
    SetSchemeColors(context.Options.ColorNumber, context.Colors);
    context.Run.TesterMode = TesterModeRequested(context.Options);
    return read;
}

void CompactDatabase(TAppContext& context, TDatabaseTroubleReport& trouble) {
    // Without a connected database there is nothing to compact.
    if (!context.Storage.DBConnection) return;
    try {
        TDatabaseFactory::Vacuum(*context.Storage.DBConnection);
    } catch (const SqliteError& error) {
        trouble.Report(error);
    }
}

void MakeGameStore(TAppContext& context) {
    // Assigning the new store replaces any store the context held before.
    context.GameStore = std::make_unique<TRodiziINI>(context.Engine.AppFolder / GameStoreFileName,
                                                     context.Port, context.Engine.DealtSeats);
}

} // namespace rq
