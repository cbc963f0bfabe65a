#pragma once
// The guarded save of a text list: writes the file or tells the user why it
// cannot be written.

#include <filesystem>
#include <string>
#include <vector>

namespace rq {

class UserPort;

// Writes Lines (one line each, replacing the file through the atomic writer)
// to FileName and returns true. A file that exists but cannot be written, a
// folder, pipe or device in its place, or a folder that cannot take the file,
// gets a message naming the file and what stopped it, and false; the file
// stays as it was.
bool CanCreateFile(const std::vector<std::string>& Lines, const std::filesystem::path& FileName,
                   UserPort& port);

// Why `file` could not be written, from the system's error number: its
// folder missing, a full disk, a folder that may not be written to, the file
// itself refused, something else in its place, or the system's own words.
std::string CannotCreateFileText(const std::filesystem::path& file, int errorNumber);

} // namespace rq
