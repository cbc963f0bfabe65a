#pragma once
// The project file of earlier versions: one INI file with a project's screen
// settings ([Options]), its three contracts ([Contracts]) and the four hand
// definitions ([North] .. [West]). Import turns such a file into a project of
// the open database and opens it; export writes the open project in that form.

#include "settings/contract_boxes.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace rq {

class TDBProject;
struct TProjectIO;

// Keys of the [Contracts] section, in the order of the contract boxes.
inline constexpr std::array<std::string_view, ContractBoxCount> OldContractKeys = {"Lead", "ABox",
                                                                                   "BBox"};

// What import and export work on: the open project with its settings, seats,
// adjustments and board list, its store, and the main window's contract boxes.
struct TOldProjectContext {
    TProjectIO& IO;
    TDBProject& Project;
    TContractBoxes& ContractBoxes;
    std::string ProgramVersion; // written as Version
    char ListSeparator = ',';   // between the fields of written pattern lines
};

struct TOldProjectResult {
    bool ok = true;
    // For the user: why nothing was done, or (when ok) what the file held that
    // could not be used. Empty when there is nothing to say.
    std::string message;
    std::string ProjectName; // the project imported
    explicit operator bool() const { return ok; }
};

// Reads the file and checks it as ImportOldProject does, importing nothing:
// refused, with the message, where the import would refuse it; else the
// project name it gives.
TOldProjectResult CheckOldProjectFile(const std::filesystem::path& FileName);

// Reads the file into a new project named after it and makes that project the
// open one. Where a project of that name exists, it stays as it was saved and
// the new project takes the first free name + "_" + k, which the message
// tells. An unnamed open project is deleted first. Refused, with nothing
// changed, when the file is missing or unreadable, its name gives no project
// name, it holds none of the file's sections, or no such name is free.
// Database failures are thrown, as by the stores; Updating is set meanwhile
// and gets its value back either way.
TOldProjectResult ImportOldProject(const std::filesystem::path& FileName,
                                   TOldProjectContext& context);

// Writes the open project into the file, keeping its sections that the
// project does not fill. The folder is made when only its last level is
// missing. Refused, with the file unchanged, when the folder cannot be made
// or an existing file cannot be read or written.
TOldProjectResult ExportOldProject(const std::filesystem::path& FileName,
                                   TOldProjectContext& context);

// The written form of a contract box: level, strain letter, declarer letter,
// "XX" or "X" when redoubled or doubled ("3NSX"); "-" when nothing is chosen.
std::string OldContractText(const TContractChoice& choice);

// The version rule of GameTry: files older than "5.01" (compared character by
// character; a missing version is older) counted the game tries one lower and
// kept 5 where 0 is now.
int ConvertedGameTry(int stored, std::string_view fileVersion);

} // namespace rq
