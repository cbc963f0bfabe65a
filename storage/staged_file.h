#pragma once

#include "engine/temporary_files.h"

#include <filesystem>
#include <optional>
#include <string>

namespace rq {

// A file built by someone else (SQLite, a printer) under a temporary name
// beside its target and put in place by one rename, so the target is either
// the old file or the complete new one. The target is taken as the atomic
// writer takes it (engine/atomic_file.h): through its links, keeping its
// permissions, refused when no regular file stands there. The temporary file
// is made empty and claimed at once (engine/temporary_files.h), so the
// builder must write into that file rather than replace it; it goes, with its
// journal, when the object dies without Commit. Making it first removes what
// cut-off writes of the same target left beside it. A copy of a file (a
// database's export, restore or working copy) is never readable by more
// people than that file (TCopyOf).
class TStagedFile {
public:
    explicit TStagedFile(std::filesystem::path target,
                         std::optional<TCopyOf> copyOf = std::nullopt);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    // Where to build the file.
    const std::filesystem::path& path() const { return temporary_; }
    const std::filesystem::path& target() const { return target_; }
    // The file the build replaces, in the folder it is built in: the target,
    // or the file its links lead to (also where that file was refused).
    std::filesystem::path replaced() const { return replaced_.value_or(reached_); }
    // Why the target cannot be replaced; empty when it can.
    const std::string& Refusal() const { return refusal_; }
    // The system's error number of what went wrong (the target refused, the
    // file not made, the rename failed); 0 when nothing did.
    int FailureErrno() const { return failure_; }
    // The file to build in was made (and claimed).
    bool Made() const { return claim_.Descriptor() >= 0; }
    // Why the file to build in could not be made, in the user's words
    // (FileTroubleText); empty when it was made.
    std::string NotMadeText() const;

    // Renames the built file over the target; false when the target was
    // refused or the rename failed (the target is then as it was).
    bool Commit();

private:
    std::filesystem::path target_;
    std::optional<TCopyOf> copyOf_;
    std::optional<std::filesystem::path> replaced_;
    std::filesystem::path reached_;
    std::filesystem::path temporary_;
    TFileClaim claim_;
    std::string refusal_;
    int failure_ = 0;
    bool committed_ = false;
};

} // namespace rq
