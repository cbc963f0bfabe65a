#pragma once
// A damaged database is never deleted: it is moved aside, so that a new one
// can be made and the old one still be examined or restored.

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

} // namespace rq
