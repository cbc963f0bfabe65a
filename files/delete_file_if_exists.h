#pragma once

#include <filesystem>
#include <string>

namespace rq {

// Deletes the file when it exists. A file that exists and cannot be deleted
// gives false and a message naming it, so that the caller can stop before it
// writes over the old file.
bool DeleteFileIfExists(const std::filesystem::path& fileName, std::string* error = nullptr);

} // namespace rq
