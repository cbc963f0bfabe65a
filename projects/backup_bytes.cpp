/*
 * Reads plain files with POSIX calls and digests them with SHA-256. ReadPlainFile opens and checks
 * the file and passes its pieces to a callback. BytesOf is one such callback: it digests the first
 * BackupHeadSize bytes apart from the rest, and can stop there when the head is not wanted.
 */
#include "projects/backup_bytes.h"

#include "engine/sha256.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace rq {

namespace fs = std::filesystem;

namespace {

TRecordTime timeOf(const timespec& time) {
    return {time.tv_sec, time.tv_nsec};
}

// Size, modification time, device and inode, taken from one stat so they belong together.
TFileState stateOf(const struct stat& status) {
    return {static_cast<std::int64_t>(status.st_size), timeOf(status.st_mtim),
            static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

bool SameBytes(const TBackupBytes& read, const TBackupBytes& recorded) {
    // An empty digest never matches, so bytes cut short after the head never count as the recorded
    // ones.
    return read.Size == recorded.Size && !read.Digest.empty() && read.Digest == recorded.Digest;
}

int ReadPlainFile(const fs::path& file, bool followLink,
                  const std::function<bool(std::string_view piece)>& take, TFileState* state) {
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; without followLink,
    // O_NOFOLLOW makes the open of a link fail.
    const int fd =
        ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) return errno;
    int failure = 0;
    struct stat status {};
    // The type is checked on the opened descriptor, so the file checked is the one that will be
    // read.
    if (::fstat(fd, &status) != 0)
        failure = errno;
    else if (!S_ISREG(status.st_mode))
        failure = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    else if (state)
        *state = stateOf(status);
    // A 1 MiB buffer, left empty when the file was refused, since the loop then never runs.
    std::vector<char> buffer(failure == 0 ? std::size_t{1} << 20 : 0);
    // A first piece of a backup's head alone lets a file of other bytes be
    // left after it.
    std::size_t piece = std::min(buffer.size(), static_cast<std::size_t>(BackupHeadSize));
    while (failure == 0) {
        const ssize_t n = ::read(fd, buffer.data(), piece);
        // A read broken off by a signal is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = errno;
        // Reading ends at the end of the file, on an error, or when take returns false; a 0-byte
        // file calls take never.
        if (n <= 0 || !take({buffer.data(), static_cast<std::size_t>(n)})) break;
        // After the first piece, reads fill the whole buffer.
        piece = buffer.size();
    }
    ::close(fd);
    return failure;
}

std::optional<TFileState> PlainFileState(const fs::path& file) {
    struct stat status {};
    // lstat does not follow a link, so a link gives none here.
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return stateOf(status);
}

std::optional<TBackupBytes> BytesOf(const fs::path& file, TFileState* state,
                                    const std::function<bool(const std::string& head)>& wanted) {
    TSha256 digest;
    TBackupBytes bytes;
    bool cutShort = false;
    // For a 100,000-byte file, the first piece is 65,536 bytes, which exactly completes the head;
    // the next read brings the other 34,464, and Size ends at 100,000.
    const auto take = [&](std::string_view piece) {
        if (bytes.Head.empty() &&
            bytes.Size + static_cast<std::int64_t>(piece.size()) >= BackupHeadSize) {
            // Only the part of this piece that completes the head goes into the head's digest.
            const auto inHead = static_cast<std::size_t>(BackupHeadSize - bytes.Size);
            digest.Update(piece.substr(0, inHead));
            // The head's digest is taken from a copy, so the running digest goes on through the
            // rest of the file.
            bytes.Head = TSha256(digest).HexDigest();
            bytes.Size = BackupHeadSize;
            piece.remove_prefix(inHead);
            // When the head is not wanted, Size stays at BackupHeadSize and Digest stays empty.
            if (wanted && !wanted(bytes.Head)) {
                cutShort = true;
                return false;
            }
        }
        digest.Update(piece);
        bytes.Size += static_cast<std::int64_t>(piece.size());
        return true;
    };
    const int failure = ReadPlainFile(file, false, take, state);
    // The test hook is told even when the reading failed or stopped early.
    if (AsBytesAreRead) AsBytesAreRead(file, bytes.Size);
    if (failure != 0) return std::nullopt;
    if (cutShort) return bytes;
    bytes.Digest = digest.HexDigest();
    // A file smaller than the head never crossed BackupHeadSize, so its head is its whole digest.
    if (bytes.Head.empty()) bytes.Head = bytes.Digest;
    return bytes;
}

} // namespace rq
