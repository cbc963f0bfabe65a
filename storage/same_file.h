#pragma once

#include <filesystem>

namespace rq {

// Two names of one file: the same file when both exist, else the same
// normalised absolute path. Two spellings of a path never count as two files.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace rq
