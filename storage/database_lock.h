#pragma once
// One program per database file, whatever name reaches it: a lock file beside
// the file the name leads to (its name with ".lock" appended, links
// resolved), and the database file itself, both locked (flock) for as long as
// the object lives. The lock on the database file catches a second name that
// leads to another lock file (a hard link); SQLite's own locks on the file
// (fcntl) do not meet it. On a network file system (SMB/CIFS, NFS) the
// database file is left unlocked, since a lock there would meet SQLite's own
// access: the lock file alone guards it, and a hard link is not caught. The
// system drops the locks when the process ends, a crash included, so they
// never go stale; the lock file itself stays.
//
// Closing any descriptor of a file drops the fcntl locks this process holds
// on it: free a lock after the connections on its file, not while one of
// them is inside a transaction.

#include "storage/file_system_type.h"

#include <filesystem>
#include <memory>
#include <string>

namespace rq {

class TDatabaseLock {
public:
    enum class TResult {
        Taken,       // this process holds the lock now
        HeldByOther, // another process holds it
        Unusable,    // the lock file can be neither taken nor checked (Refusal says why)
        Failed       // the lock file could not be made (Error says why): nobody can make it
    };

    // The lock of the application database in `appFolder`.
    explicit TDatabaseLock(const std::filesystem::path& appFolder);
    // The lock of the database `databaseFile`, wherever it lies; `typeOf`
    // tells which file system it lies on.
    static std::unique_ptr<TDatabaseLock> Beside(const std::filesystem::path& databaseFile,
                                                 TFileSystemTypeOf typeOf = FileSystemTypeOf);
    ~TDatabaseLock();
    TDatabaseLock(const TDatabaseLock&) = delete;
    TDatabaseLock& operator=(const TDatabaseLock&) = delete;

    // Tries once, without waiting.
    TResult TryLock();
    // Locks the file that stands at the database's name now, when it is not
    // the one locked (it was made or replaced since), and the lock file of
    // the file a link at the name leads to now; false, with the lock as it
    // was, when another process holds them or that lock file can be neither
    // taken nor checked (Refusal says why).
    bool LockCurrentFile();
    bool Held() const { return lockFd_ >= 0 || databaseFd_ >= 0; }
    // The lock file.
    const std::filesystem::path& File() const { return file_; }
    // The file the database's name leads to.
    const std::filesystem::path& DatabaseFile() const { return database_; }
    // For the log.
    const std::string& Error() const { return error_; }
    // The user's message when TryLock or LockCurrentFile found a lock file
    // unusable.
    const std::string& Refusal() const { return refusal_; }

    // True when another process holds the lock of `databaseFile` now, or when
    // that cannot be told (`refusal` then says why). Makes no file.
    static bool HeldElsewhere(const std::filesystem::path& databaseFile, std::string* refusal,
                              const TFileSystemTypeOf& typeOf = FileSystemTypeOf);

private:
    struct LockFile {};
    TDatabaseLock(LockFile, const std::filesystem::path& databaseFile, TFileSystemTypeOf typeOf);

    // Takes the lock file `file` into `fd`; Taken with -1 where none can be made.
    TResult takeLockFile(const std::filesystem::path& file, int& fd);

    TFileSystemTypeOf typeOf_;
    std::filesystem::path name_;
    std::filesystem::path database_;
    std::filesystem::path file_;
    int lockFd_ = -1;
    int databaseFd_ = -1;
    std::string error_;
    std::string refusal_;
};

} // namespace rq
