#pragma once
// What the file of an automatic backup holds: its size and the SHA-256
// digest of its bytes. A file under a backup's name that holds the bytes
// recorded as it was made is that backup, wherever it came from (copied out
// and back, restored, on a file system that gives its files new numbers at
// every mount); any other is not.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

struct TBackupBytes {
    std::int64_t Size = 0;
    std::string Digest; // 64 lower-case hexadecimal digits
    bool operator==(const TBackupBytes&) const = default;
};

// Reads the plain file `file` piece by piece into `take`: 0, or the
// system's error number (ENOENT where nothing is there). A folder or a pipe
// is refused and never waited on, and so is a link unless `followLink`.
int ReadPlainFile(const std::filesystem::path& file, bool followLink,
                  const std::function<void(std::string_view piece)>& take);

// The size of the plain file `file` (a link is not followed); none for a
// link, a folder, a pipe or a name nothing stands under.
std::optional<std::int64_t> PlainFileSize(const std::filesystem::path& file);

// The bytes of the plain file `file`, read whole (a link is not followed, a
// pipe never waited on); none as for PlainFileSize, and where it cannot be
// read.
std::optional<TBackupBytes> BytesOf(const std::filesystem::path& file);

} // namespace rq
