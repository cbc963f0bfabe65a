#pragma once
// A database file the program cannot use is never deleted: it is moved aside,
// so that a new one can be made and the old one still be examined or
// restored.

#include <filesystem>
#include <optional>
#include <string>

namespace rq {

// Renames `file` to "<stem>-damaged-<yyyymmdd-hhmmss><extension>" in its
// folder (with "-2", "-3" ... when that name is taken). A journal beside the
// file ("-journal", "-wal", "-shm") moves with it, since it belongs to that
// file alone. The new path, or nothing with `error` set.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file,
                                                          std::string* error = nullptr);

// The same for a file that is another program's database:
// "<stem>-foreign-<yyyymmdd-hhmmss><extension>".
std::optional<std::filesystem::path> MoveForeignFileAside(const std::filesystem::path& file,
                                                          std::string* error = nullptr);

// Moves a database file that older versions left behind into `folder` as
// "leftover-<stem>-<yyyymmdd-hhmmss><extension>" (a name no backup listing
// takes for its own), with its journals, across disks too.
std::optional<std::filesystem::path> MoveLeftoverAside(const std::filesystem::path& file,
                                                       const std::filesystem::path& folder,
                                                       std::string* error = nullptr);

} // namespace rq
