#pragma once
// What the file of an automatic backup holds: its size and the SHA-256
// digest of its bytes. A file under a backup's name that holds the bytes
// recorded as it was made is that backup, wherever it came from (copied out
// and back, restored, on a file system that gives its files new numbers at
// every mount); any other is not.
//
// Reading a big file costs, so a file's bytes are read once and then known
// by its size and modification time as they were then (backup_record.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

// A time as the system gives it, UTC.
struct TRecordTime {
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    auto operator<=>(const TRecordTime&) const = default;
};

struct TBackupBytes {
    std::int64_t Size = 0;
    std::string Digest; // 64 lower-case hexadecimal digits
    bool operator==(const TBackupBytes&) const = default;
};

// What the system tells of a plain file without reading it. The device and
// inode tell which file it is for the moment of one exit only: they change
// as a folder is copied out and back, and a FAT stick mounted again.
struct TFileState {
    std::int64_t Size = 0;
    TRecordTime Modified;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
};

// Reads the plain file `file` piece by piece into `take`: 0, or the
// system's error number (ENOENT where nothing is there). A folder or a pipe
// is refused and never waited on, and so is a link unless `followLink`.
// `state` (when given) is the file's as the reading began.
int ReadPlainFile(const std::filesystem::path& file, bool followLink,
                  const std::function<void(std::string_view piece)>& take,
                  TFileState* state = nullptr);

// The state of the plain file `file` (a link is not followed); none for a
// link, a folder, a pipe or a name nothing stands under.
std::optional<TFileState> PlainFileState(const std::filesystem::path& file);

// The bytes of the plain file `file`, read whole (a link is not followed, a
// pipe never waited on), and in `state` (when given) its state as the
// reading began; none as for PlainFileState, and where it cannot be read.
std::optional<TBackupBytes> BytesOf(const std::filesystem::path& file, TFileState* state = nullptr);

// For tests: called as BytesOf begins to read a file.
inline void (*AsBytesAreRead)(const std::filesystem::path& file) = nullptr;

} // namespace rq
