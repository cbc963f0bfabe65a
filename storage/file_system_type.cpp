#include "storage/file_system_type.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace rq {

namespace fs = std::filesystem;

std::uint32_t FileSystemTypeOf(const fs::path& file) {
    struct statfs status {};
    if (::statfs(file.c_str(), &status) == 0 || ::statfs(file.parent_path().c_str(), &status) == 0)
        return static_cast<std::uint32_t>(status.f_type);
    return 0;
}

bool IsNetworkFileSystem(std::uint32_t type) {
    // Only the kinds where a lock on the file is known to reach SQLite's own
    // access; on the others the database file keeps its lock.
    static constexpr std::array<std::uint32_t, 4> kNetwork = {CIFS_SUPER_MAGIC, SMB2_SUPER_MAGIC,
                                                              SMB_SUPER_MAGIC, NFS_SUPER_MAGIC};
    return std::ranges::find(kNetwork, type) != kNetwork.end();
}

} // namespace rq
