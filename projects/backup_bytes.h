#pragma once
// What the file of an automatic backup holds: its size and the SHA-256
// digest of its bytes. A file under a backup's name that holds the bytes
// recorded as it was made is that backup, wherever it came from (copied out
// and back, restored, on a file system that gives its files new numbers at
// every mount); any other is not.
//
// Reading a big file costs, so a file's bytes are read once and then, to be
// counted, known by its size and modification time as they were then
// (backup_record.h); a file is read again before it is deleted, and a file
// whose first bytes are not the backup's is read no further.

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

// The first bytes of a file, read before the rest: where their digest is
// not a backup's, the file is not that backup (another database, a sync
// tool's copy from another computer almost always differs there), and it is
// read no further.
inline constexpr std::int64_t BackupHeadSize = 64 * 1024;

struct TBackupBytes {
    std::int64_t Size = 0;
    std::string Digest; // 64 lower-case hexadecimal digits
    // The digest of the first BackupHeadSize bytes (of all of a smaller
    // file); empty where not known (a line of an earlier version's record).
    std::string Head;
    bool operator==(const TBackupBytes&) const = default;
};

// Whether bytes read hold those recorded: the size and the digest of all of
// them (the head follows from those, and may not be known).
bool SameBytes(const TBackupBytes& read, const TBackupBytes& recorded);

// What the system tells of a plain file without reading it. The device and
// inode tell which file it is for the moment of one exit only: they change
// as a folder is copied out and back, and a FAT stick mounted again.
struct TFileState {
    std::int64_t Size = 0;
    TRecordTime Modified;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const TFileState&) const = default;
};

// Reads the plain file `file` piece by piece into `take`, which may stop
// the reading by returning false: 0, or the system's error number (ENOENT
// where nothing is there). A folder or a pipe is refused and never waited
// on, and so is a link unless `followLink`. `state` (when given) is the
// file's as the reading began.
int ReadPlainFile(const std::filesystem::path& file, bool followLink,
                  const std::function<bool(std::string_view piece)>& take,
                  TFileState* state = nullptr);

// The state of the plain file `file` (a link is not followed); none for a
// link, a folder, a pipe or a name nothing stands under.
std::optional<TFileState> PlainFileState(const std::filesystem::path& file);

// The bytes of the plain file `file`, read whole (a link is not followed, a
// pipe never waited on), and in `state` (when given) its state as the
// reading began; none as for PlainFileState, and where it cannot be read.
// Given `wanted`, the reading stops after the head where `wanted` takes
// none with that head's digest: the bytes then have the head and the size
// read, and no digest (they are no backup's).
std::optional<TBackupBytes>
BytesOf(const std::filesystem::path& file, TFileState* state = nullptr,
        const std::function<bool(const std::string& head)>& wanted = nullptr);

// For tests: called as BytesOf ends reading a file, with the number of its
// bytes read.
inline void (*AsBytesAreRead)(const std::filesystem::path& file, std::int64_t bytes) = nullptr;

} // namespace rq
