#include "storage/database_lock.h"

#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rq {

namespace fs = std::filesystem;

namespace {

// A lock file is never opened through a link (a dangling one would make a
// file where it leads) nor left waiting for the other end of a pipe.
constexpr int kLockFileFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Missing: there is no lock file, and none can be made (a read-only folder),
// by this program or another. Unusable: one is there, but cannot be opened.
enum class Opening { Opened, Missing, NotAFile, Unusable };

bool isRegular(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Opens the lock file `file` (made when `create`) into `fd`. Where writing is
// refused it is opened for reading: flock needs no more.
Opening openLockFile(const fs::path& file, bool create, int& fd, int& error) {
    fd = create ? ::open(file.c_str(), O_RDWR | O_CREAT | kLockFileFlags, 0644) : -1;
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | kLockFileFlags);
    if (fd < 0) {
        error = errno;
        switch (error) {
        case ENOENT:
            return Opening::Missing;
        case ELOOP: // a link
        case ENXIO: // a socket or a device without its driver
            return Opening::NotAFile;
        default:
            return Opening::Unusable;
        }
    }
    if (isRegular(fd)) return Opening::Opened;
    ::close(fd);
    fd = -1;
    return Opening::NotAFile;
}

// The database file itself, on a descriptor of its own; -1 when no regular
// file stands there (none yet, say).
int openDatabaseFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || isRegular(fd)) return fd;
    ::close(fd);
    return -1;
}

bool sameFile(int fd, const fs::path& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string systemError(int error, const fs::path& file) {
    return std::string(std::strerror(error)) + ": " + file.string();
}

// The user's message for a lock file that is unusable or not a file.
std::string refusalOf(Opening opening, const fs::path& file) {
    return FormatText(
        Tx(opening == Opening::NotAFile ? TextId::sb_locknotfile : TextId::sb_lockunusable),
        {file.string()});
}

} // namespace

TDatabaseLock::TDatabaseLock(const fs::path& appFolder)
    : TDatabaseLock(LockFile{}, ApplicationDatabasePath(appFolder), FileSystemTypeOf) {}

TDatabaseLock::TDatabaseLock(LockFile, const fs::path& databaseFile, TFileSystemTypeOf typeOf)
    : typeOf_(std::move(typeOf)), name_(databaseFile), database_(DatabaseFileBehind(name_)),
      file_(DatabaseLockFileName(database_)) {}

std::unique_ptr<TDatabaseLock> TDatabaseLock::Beside(const fs::path& databaseFile,
                                                     TFileSystemTypeOf typeOf) {
    return std::unique_ptr<TDatabaseLock>(
        new TDatabaseLock(LockFile{}, databaseFile, std::move(typeOf)));
}

TDatabaseLock::~TDatabaseLock() {
    // Closing the descriptors releases the locks.
    if (databaseFd_ >= 0) ::close(databaseFd_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

TDatabaseLock::TResult TDatabaseLock::takeLockFile(const fs::path& file, int& fd) {
    fd = -1;
    int error = 0;
    const Opening opening = openLockFile(file, true, fd, error);
    switch (opening) {
    case Opening::Opened:
        break;
    case Opening::NotAFile:
    case Opening::Unusable:
        error_ = error != 0 ? systemError(error, file) : "not a plain file: " + file.string();
        refusal_ = refusalOf(opening, file);
        return TResult::Unusable;
    case Opening::Missing:
        // The lock on the database file, where one is taken, still holds.
        error_ = systemError(error, file);
        return TResult::Taken;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return TResult::Taken;
    error = errno;
    ::close(fd);
    fd = -1;
    if (error == EWOULDBLOCK) return TResult::HeldByOther;
    error_ = systemError(error, file);
    refusal_ = refusalOf(Opening::Unusable, file);
    return TResult::Unusable;
}

TDatabaseLock::TResult TDatabaseLock::TryLock() {
    if (Held()) return TResult::Taken;
    int fd = -1;
    if (const TResult taken = takeLockFile(file_, fd); taken != TResult::Taken) return taken;
    lockFd_ = fd;
    if (!LockCurrentFile()) {
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = -1;
        return refusal_.empty() ? TResult::HeldByOther : TResult::Unusable;
    }
    return lockFd_ >= 0 ? TResult::Taken : TResult::Failed;
}

bool TDatabaseLock::LockCurrentFile() {
    refusal_.clear();
    // A link at the name may lead elsewhere now (replaced, or moved aside and
    // a file made in its place): the lock goes to that file and its lock file.
    const fs::path behind = DatabaseFileBehind(name_);
    const bool moved = !SameDatabaseFile(behind, database_);
    int lockFd = lockFd_;
    // The file itself is locked only where that lock stays advisory.
    const bool lockFileItself = !IsNetworkFileSystem(typeOf_(behind));
    int databaseFd = moved || !lockFileItself ? -1 : databaseFd_;
    if (moved && takeLockFile(DatabaseLockFileName(behind), lockFd) != TResult::Taken) return false;
    if (lockFileItself && (databaseFd < 0 || !sameFile(databaseFd, behind))) {
        // Without a file the lock file alone guards the name.
        if (const int fd = openDatabaseFile(behind); fd >= 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                databaseFd = fd;
            } else {
                const int error = errno;
                ::close(fd);
                if (error == EWOULDBLOCK) {
                    if (moved && lockFd >= 0) ::close(lockFd);
                    return false;
                }
                error_ = systemError(error, behind);
            }
        }
    }
    if (moved) {
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = lockFd;
        database_ = behind;
        file_ = DatabaseLockFileName(behind);
    }
    if (databaseFd != databaseFd_) {
        if (databaseFd_ >= 0) ::close(databaseFd_);
        databaseFd_ = databaseFd;
    }
    return true;
}

bool TDatabaseLock::HeldElsewhere(const fs::path& databaseFile, std::string* refusal,
                                  const TFileSystemTypeOf& typeOf) {
    const fs::path database = DatabaseFileBehind(databaseFile);
    const fs::path file = DatabaseLockFileName(database);
    int fd = -1;
    int error = 0;
    Opening opening = openLockFile(file, false, fd, error);
    if (opening == Opening::Opened) {
        // A shared lock: two programs that only look do not see each other.
        const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        error = errno;
        ::close(fd);
        if (!locked) {
            if (error == EWOULDBLOCK) return true;
            opening = Opening::Unusable;
        }
    }
    if (opening == Opening::NotAFile || opening == Opening::Unusable) {
        if (refusal) *refusal = refusalOf(opening, file);
        return true;
    }
    // Even a shared lock would stand in the way of SQLite's writes there.
    if (IsNetworkFileSystem(typeOf(database))) return false;
    fd = openDatabaseFile(database);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace rq
