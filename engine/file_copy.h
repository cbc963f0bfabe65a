#pragma once
// The bytes of one file into another, with the system's own reason when it
// fails: a full disk is told as a full disk, never as an unnamed I/O error.

#include <filesystem>

namespace rq {

struct TFileCopyFailure {
    int errorNumber = 0;  // the system's error number; 0 when the copy was made
    bool reading = false; // reading `from` failed (else writing `to`)
};

// Writes the bytes of `from` into the file `to`, which must exist (a claimed
// temporary file keeps its claim) and is emptied first, and syncs them to
// disk. Links are not followed at `to`.
TFileCopyFailure CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace rq
