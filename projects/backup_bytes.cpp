#include "projects/backup_bytes.h"

#include "engine/sha256.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace rq {

namespace fs = std::filesystem;

namespace {

TRecordTime timeOf(const timespec& time) {
    return {time.tv_sec, time.tv_nsec};
}

TFileState stateOf(const struct stat& status) {
    return {static_cast<std::int64_t>(status.st_size), timeOf(status.st_mtim),
            static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

int ReadPlainFile(const fs::path& file, bool followLink,
                  const std::function<void(std::string_view piece)>& take, TFileState* state) {
    const int fd =
        ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) return errno;
    int failure = 0;
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        failure = errno;
    else if (!S_ISREG(status.st_mode))
        failure = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    else if (state)
        *state = stateOf(status);
    std::vector<char> buffer(failure == 0 ? std::size_t{1} << 20 : 0);
    while (failure == 0) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = errno;
        if (n <= 0) break;
        take({buffer.data(), static_cast<std::size_t>(n)});
    }
    ::close(fd);
    return failure;
}

std::optional<TFileState> PlainFileState(const fs::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return stateOf(status);
}

std::optional<TBackupBytes> BytesOf(const fs::path& file, TFileState* state) {
    if (AsBytesAreRead) AsBytesAreRead(file);
    TSha256 digest;
    std::int64_t size = 0;
    const auto take = [&](std::string_view piece) {
        digest.Update(piece);
        size += static_cast<std::int64_t>(piece.size());
    };
    if (ReadPlainFile(file, false, take, state) != 0) return std::nullopt;
    return TBackupBytes{size, digest.HexDigest()};
}

} // namespace rq
