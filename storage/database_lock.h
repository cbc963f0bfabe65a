#pragma once
// One program per application database: a lock file beside "quillon.db3",
// locked (flock) for as long as the object lives. The system drops the lock
// when the process ends, a crash included, so it never goes stale; the file
// itself stays.

#include <filesystem>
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
    ~TDatabaseLock();
    TDatabaseLock(const TDatabaseLock&) = delete;
    TDatabaseLock& operator=(const TDatabaseLock&) = delete;

    // Tries once, without waiting.
    TResult TryLock();
    bool Held() const { return fd_ >= 0; }
    const std::filesystem::path& File() const { return file_; }
    const std::string& Error() const { return error_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    std::string error_;
};

} // namespace rq
