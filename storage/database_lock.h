#pragma once
// One program per database: a lock file beside the database file (its name
// with ".lock" appended), locked (flock) for as long as the object lives. The
// system drops the lock when the process ends, a crash included, so it never
// goes stale; the file itself stays.

#include <filesystem>
#include <memory>
#include <string>

namespace rq {

class TDatabaseLock {
public:
    enum class TResult {
        Taken,       // this process holds the lock now
        HeldByOther, // another process holds it
        Failed       // the lock file could not be made (error says why)
    };

    // The lock file of the application database in `appFolder`.
    explicit TDatabaseLock(const std::filesystem::path& appFolder);
    // The lock file beside the database `databaseFile`, wherever it lies.
    static std::unique_ptr<TDatabaseLock> Beside(const std::filesystem::path& databaseFile);
    ~TDatabaseLock();
    TDatabaseLock(const TDatabaseLock&) = delete;
    TDatabaseLock& operator=(const TDatabaseLock&) = delete;

    // Tries once, without waiting.
    TResult TryLock();
    bool Held() const { return fd_ >= 0; }
    const std::filesystem::path& File() const { return file_; }
    const std::string& Error() const { return error_; }

    // True when another process holds the lock file `lockFile` now. Makes no
    // file: where there is none, nobody works on the database.
    static bool HeldElsewhere(const std::filesystem::path& lockFile);

private:
    struct LockFile {};
    TDatabaseLock(LockFile, std::filesystem::path file);

    std::filesystem::path file_;
    int fd_ = -1;
    std::string error_;
};

} // namespace rq
