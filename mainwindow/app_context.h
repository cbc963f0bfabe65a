#pragma once
// Everything the program keeps while it runs: the engine's state (folders,
// seats, translated texts), the options, the open database with its stores,
// the open project, the run state, the solver binding, the game store and the
// colours of the scheme in force. The main window makes one and hands
// references to the code it calls; tests make their own.

#include "engine/dds_binding.h"
#include "engine/engine_state.h"
#include "files/rodizi_ini.h"
#include "mainwindow/run_state.h"
#include "mainwindow/stop_watch.h"
#include "projects/project_io.h"
#include "settings/color_schemes.h"
#include "settings/program_options.h"
#include "storage/database_trouble.h"
#include "storage/day_number.h"
#include "storage/project_state.h"
#include "storage/storage_state.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace rq {

class UserPort;

inline constexpr std::string_view GameStoreFileName = "RodiziQuillon-temp.sql";

class TAppContext {
public:
    // The program always binds the system's solver library; tests may name
    // another one to see how a missing library is handled.
    explicit TAppContext(UserPort& port, std::string ddsLibraryName = std::string(kDDSLibraryName));
    TAppContext(const TAppContext&) = delete;
    TAppContext& operator=(const TAppContext&) = delete;

    UserPort& Port;
    TEngineState Engine;
    TProgramOptions Options;
    // The options file was read: only then may the exit write it back.
    bool OptionsRead = false;
    // Another copy worked on LastDatabase at start, so this one stayed where
    // it was: the exit leaves the user's choice in LastDatabase until the
    // user connects a database.
    bool KeepLastDatabase = false;
    // A Database command may have replaced or changed the database since the
    // open project was read from it: set as the command starts, cleared when
    // it is not carried out or once the window has taken the database back
    // (OpenAfterMaintenance: a project of it open, or none, nothing of the
    // old one kept). Meanwhile nothing of the open project is written into
    // it, not even by the exit.
    bool DatabaseChangedUnderProject = false;
    // The database trouble the exit's first steps told (SettleProjectAtExit,
    // at once, the window behind the message): its last steps (ShutDown) do
    // not tell the same trouble again.
    TDatabaseTroubleReport::TToldKinds ExitTroubleTold{};
    TProjectState Project;
    TRunState Run;
    TStopWatch RunWatch;
    TSchemeColors Colors;
    DDSBinding DDS;
    TStorageState Storage;
    // Made when the window is first shown; freed before the database.
    std::unique_ptr<TRodiziINI> GameStore;
    // Today's date as the dated backups read it; tests set days of their own.
    TTodayFunction Today = LocalToday;

    // AppFolder/"quillon.db3".
    std::filesystem::path ApplicationDatabasePath() const;
    // The connected database's file; empty while none is open.
    std::filesystem::path ConnectedFile() const;
    bool ApplicationDatabaseConnected() const;

    // The project routines' view of this context; needs an open database.
    TProjectIO ProjectIO();
};

} // namespace rq
