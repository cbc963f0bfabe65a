#pragma once
// The default name of anything the user saves (a project, a deals file, an
// output file, an export), built from the current project's name by the
// file-name mask (file_mask.h), optionally made unique against existing files
// or project names.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace rq {

class TDBProject;
class UserPort;

// What a name build reads besides its arguments; tests give their own.
struct TNameMaskWorld {
    std::string ProgramVersion;
    std::string Today; // "yymmdd"
    // Where proposed files go (the option SavedOutputFolder).
    std::filesystem::path OutputFolder;
    std::function<bool(const std::filesystem::path&)> FileExists;
    std::function<bool(const std::string&)> ProjectNameTaken;
    // Told about a call with an unknown kind.
    UserPort* Port = nullptr;
};

// The date item's text of a calendar day (a local date): "yymmdd".
std::string MaskDateText(std::chrono::sys_days day);

// The world of the running program: today, the real file system and the
// project names of `project`'s database.
TNameMaskWorld ProgramNameMaskWorld(std::string programVersion, std::filesystem::path outputFolder,
                                    TDBProject& project, UserPort& port);

// The proposed name, ending in `Ext` and without a folder. `Kind` is one of
// MaskKinds (any case); another kind shows "Bad call to NameFromMask" and
// gives "". "no_name" counts as no project name. With `OutputFolderFlag` the
// uniqueness test looks at files in the output folder; without it kind "db"
// tests project names and the other kinds the bare file name. Characters a
// file name cannot hold are left out of the name.
std::string NameFromMask(std::string_view ProjectName, std::string_view Kind, std::string_view Ext,
                         std::string_view Mask, bool OutputFolderFlag, const TNameMaskWorld& world);

} // namespace rq
