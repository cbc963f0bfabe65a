#include "storage/database_lock.h"

#include "storage/database_file_names.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rq {

TDatabaseLock::TDatabaseLock(const std::filesystem::path& appFolder)
    : file_(appFolder / ApplicationLockFileName) {}

TDatabaseLock::TDatabaseLock(LockFile, std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<TDatabaseLock> TDatabaseLock::Beside(const std::filesystem::path& databaseFile) {
    return std::unique_ptr<TDatabaseLock>(
        new TDatabaseLock(LockFile{}, DatabaseLockFileName(databaseFile)));
}

TDatabaseLock::~TDatabaseLock() {
    // Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

TDatabaseLock::TResult TDatabaseLock::TryLock() {
    if (fd_ >= 0) return TResult::Taken;
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = std::string(std::strerror(errno)) + ": " + file_.string();
        return TResult::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return TResult::HeldByOther;
        error_ = std::string(std::strerror(why)) + ": " + file_.string();
        return TResult::Failed;
    }
    fd_ = fd;
    return TResult::Taken;
}

bool TDatabaseLock::HeldElsewhere(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace rq
