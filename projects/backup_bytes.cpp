#include "projects/backup_bytes.h"

#include "engine/sha256.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace rq {

namespace fs = std::filesystem;

std::optional<std::int64_t> PlainFileSize(const fs::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(status.st_size);
}

std::optional<TBackupBytes> BytesOf(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<TBackupBytes> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        TSha256 digest;
        std::vector<char> buffer(1 << 20);
        std::int64_t size = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            if (n == 0) {
                bytes = TBackupBytes{size, digest.HexDigest()};
                break;
            }
            digest.Update({buffer.data(), static_cast<std::size_t>(n)});
            size += n;
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace rq
