#pragma once

#include <cstdio>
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

// The same for a file written piece by piece: Open makes the temporary file,
// Write appends, Commit puts it in place. Dropped without Commit (or after a
// failure) the temporary file goes and the target stays as it was.
class TAtomicFileWriter {
public:
    TAtomicFileWriter() = default;
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    bool Open(const std::filesystem::path& target, std::string& error);
    // False once a write has failed; Commit then reports why.
    bool Write(std::string_view bytes);
    bool Commit(std::string& error);
    // Removes the temporary file; the target is left alone.
    void Discard() noexcept;

private:
    std::filesystem::path target_;
    std::filesystem::path tempPath_;
    std::FILE* file_ = nullptr;
    int failedErrno_ = 0;
};

} // namespace rq
