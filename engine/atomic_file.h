#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rq {

// Writes bytes to a new file beside target and renames it over target, so a
// crash or a full disk never leaves a half-written file behind. On failure the
// target is untouched, the temporary file is removed and error holds a message
// naming the file.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error);

} // namespace rq
