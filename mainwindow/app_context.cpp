/*
 * Builds the shared context, taking the scheme colours from the colour number the options hold at
 * construction. Paths come from the engine's AppFolder, and project routines get a view that needs
 * a connection.
 */
#include "mainwindow/app_context.h"

#include "storage/same_file.h"

#include <stdexcept>

namespace rq {

TAppContext::TAppContext(UserPort& port, std::string ddsLibraryName)
    : Port(port), DDS(std::move(ddsLibraryName)), Storage(port) {
    SetSchemeColors(Options.ColorNumber, Colors);
}

std::filesystem::path TAppContext::ApplicationDatabasePath() const {
    return Engine.AppFolder / ApplicationDatabaseName;
}

std::filesystem::path TAppContext::ConnectedFile() const {
    return Storage.DBConnection ? Storage.DBConnection->DatabaseName() : std::filesystem::path();
}

bool TAppContext::ApplicationDatabaseConnected() const {
    // The connected file is empty while no database is open.
    return SameFile(ConnectedFile(), ApplicationDatabasePath());
}

TProjectIO TAppContext::ProjectIO() {
    // Throws before CurrentAdjustments and ProjectBoards are dereferenced.
    if (!Storage.DBConnection) throw std::logic_error("no database is open");
    return TProjectIO{Project, Engine.DefinedSeats, *Storage.CurrentAdjustments,
                      *Storage.ProjectBoards, Options};
}

} // namespace rq
