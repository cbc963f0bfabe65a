#pragma once

#include "engine/temporary_files.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace rq {

// Every file the program writes in place goes through these: the new content
// is built beside the file it replaces and renamed over it, so a crash or a
// full disk never leaves half a file behind.

// The file that writing `target` replaces: target itself, or the file its
// symbolic links lead to (the links stay and that file gets the new content),
// named by the folder it really lies in (links in the folders' names
// followed). Refused (nullopt, error naming the target and the file its
// links lead to, errorNumber and `reached`, that file, set when given) when
// that file exists and is no regular file (a folder, a pipe, a device), when
// it may not be written, or when the links go round in a circle.
std::optional<std::filesystem::path> ReplacedFile(const std::filesystem::path& target,
                                                  std::string& error, int* errorNumber = nullptr,
                                                  std::filesystem::path* reached = nullptr);

// 0 when this process may write `file` with the user and powers its writes
// run with (the effective ones, not the real user's as access() asks), else
// the error number.
int WriteAccessError(const std::filesystem::path& file);

// `file` named by the folder it really lies in (links in the folders' names
// followed, never a link in its own name).
std::filesystem::path InRealFolder(const std::filesystem::path& file);

// Removes what cut-off writes of `target` left (engine/temporary_files.h):
// beside it and, where its links lead to a file in another place, beside that
// file, where its writes build their files.
void RemoveCutOffWritesOf(const std::filesystem::path& target);

// Renames the complete file `built` over `file` (a ReplacedFile answer),
// after giving it the permissions, and where the system allows the owner and
// group, of the file it replaces, or for a copy those TCopyOf gives.
bool PutFileInPlace(const std::filesystem::path& built, const std::filesystem::path& file,
                    std::error_code& ec, const std::optional<TCopyOf>& copyOf = std::nullopt);

// Puts the complete file `built` in place as `file` only while nothing (a
// file, a link, a folder) has that name, and never replaces what takes the
// name meanwhile: a rename that refuses a taken name where the file system
// has one, else a second name for the file (which a taken name refuses too)
// and the removal of the first, and only where the file system has neither
// (some give files no second names, as vfat) a look at the name just before
// the rename. A taken name gives false with ec `file_exists`; `built` then
// stays for the caller to remove. A copy gets the owner and permissions
// TCopyOf gives, from its source alone.
bool PutFileUnderFreeName(const std::filesystem::path& built, const std::filesystem::path& file,
                          std::error_code& ec, const std::optional<TCopyOf>& copyOf = std::nullopt);

// For tests: the first way PutFileUnderFreeName tries, as on a file system
// that lacks those before it.
enum class TFreeNamePut { Rename, Link, LookThenRename };
inline TFreeNamePut FirstFreeNamePut = TFreeNamePut::Rename;
// For tests: called as PutFileUnderFreeName begins (`named` false) and the
// moment the file has taken its name (true), where a kill may come.
inline void (*AroundFreeNamePut)(const std::filesystem::path& file, bool named) = nullptr;

// Writes bytes to a new file beside target and renames it over target. On
// failure the target is untouched, the temporary file is removed and error
// holds a message naming the file. The file gets the permissions of the file
// it replaces, or where there is none `newFileMode` when given, before it
// takes the target's name.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string& error,
                         std::optional<std::filesystem::perms> newFileMode = std::nullopt);

// The same for a file written piece by piece: Open makes the temporary file,
// Write appends, Commit puts it in place. Dropped without Commit (or after a
// failure) the temporary file goes and the target stays as it was.
class TAtomicFileWriter {
public:
    TAtomicFileWriter() = default;
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    bool Open(const std::filesystem::path& target, std::string& error,
              std::optional<std::filesystem::perms> newFileMode = std::nullopt);
    // False once a write has failed; Commit then reports why.
    bool Write(std::string_view bytes);
    bool Commit(std::string& error);
    // Removes the temporary file; the target is left alone.
    void Discard() noexcept;
    // The system's error number of the last failure, 0 when none.
    int FailureErrno() const { return lastErrno_; }

private:
    std::filesystem::path target_; // as the caller named it, for messages
    std::filesystem::path file_;   // what it replaces
    std::filesystem::path tempPath_;
    std::FILE* stream_ = nullptr;
    TFileClaim claim_; // on tempPath_
    int failedErrno_ = 0;
    int lastErrno_ = 0;
};

} // namespace rq
