#pragma once
// The kind of file system a database lies on, as the system names it (the
// magic number of statfs). On a network file system a lock on the database
// file itself would meet SQLite's own reads and writes: SMB/CIFS turn flock
// into a mandatory lock on the whole file, NFS into a byte-range lock that
// SQLite's own locks and closes interfere with.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace rq {

// The file system of `file`, or of its folder while the file is not there
// yet; 0 when it cannot be told.
std::uint32_t FileSystemTypeOf(const std::filesystem::path& file);

// Replaceable in tests, to put a file on a file system of another kind.
using TFileSystemTypeOf = std::function<std::uint32_t(const std::filesystem::path& file)>;

// SMB/CIFS (every protocol version) and NFS.
bool IsNetworkFileSystem(std::uint32_t type);

} // namespace rq
