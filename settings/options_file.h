#pragma once

#include "engine/engine_state.h"
#include "engine/form_bounds.h"
#include "engine/user_port.h"
#include "settings/program_options.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace rq {

inline constexpr std::string_view OptionsFileName = "Rodizi Quillon Options.ini";

// The options file in the configuration folder.
std::filesystem::path OptionsFilePath(const TEngineState& engine);

// Sets the engine's ConfigFolder to configBase/"Rodizi Quillon" (made when
// missing; the data folder, AppFolder, must be set already). An options file
// that earlier versions left in the data folder is moved there once, when the
// configuration folder has none. When the folder cannot be made or the file
// cannot be moved, the options stay in the data folder (ConfigFolder =
// AppFolder) and false is returned.
bool PlaceOptionsFile(TEngineState& engine, const std::filesystem::path& configBase);

// Fills the options, and the engine's Language, TrumpColorCode and folders,
// from the options file; a missing file or key gives the default. workArea is
// the screen's work area as it is now (AppWorkArea), mainHeight and mainWidth
// the main window's size, both used for the default window rectangles. A
// remembered output or backup folder that is gone is reported through port.
// False with the message in error when the file exists but cannot be read;
// nothing is changed then. What a write of the file cut off at an exit left
// (its temporary file, when no program is writing it now, beside the file or,
// for a link, beside the file the link leads to) is removed first.
bool ReadOptions(TProgramOptions& options, TEngineState& engine, const TWorkArea& workArea,
                 int mainHeight, int mainWidth, UserPort& port, std::string& error);

// Stores the options into the options file, keeping its other sections; every
// key is written as key=value, an empty value as "key=". The
// engine's three folders lose one trailing slash on the way. False with the
// message in error when the file cannot be read or written; the file is then
// unchanged.
bool WriteOptions(const TProgramOptions& options, TEngineState& engine, std::string& error);

} // namespace rq
