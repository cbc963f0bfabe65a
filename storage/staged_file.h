#pragma once

#include <filesystem>

namespace rq {

// A file built under a temporary name beside its target and put in place by
// one rename, so the target is either the old file or the complete new one.
// The temporary file goes when the object dies without Commit.
class TStagedFile {
public:
    explicit TStagedFile(std::filesystem::path target);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    // Where to build the file (not created here).
    const std::filesystem::path& path() const { return temporary_; }
    const std::filesystem::path& target() const { return target_; }

    // Renames the built file over the target; false when that fails (the
    // target is then as it was).
    bool Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

} // namespace rq
