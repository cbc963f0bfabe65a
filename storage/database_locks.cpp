#include "storage/database_locks.h"

#include "engine/error_log.h"
#include "storage/database_file_names.h"

#include <algorithm>

namespace rq {

void TDatabaseLocks::Keep(std::shared_ptr<TDatabaseLock> lock) {
    if (lock && lock->Held()) kept_.push_back(std::move(lock));
}

std::shared_ptr<TDatabaseLock> TDatabaseLocks::held(const std::filesystem::path& lockFile) {
    std::erase_if(taken_, [](const std::weak_ptr<TDatabaseLock>& lock) { return lock.expired(); });
    for (const auto& lock : kept_)
        if (SameDatabaseFile(lock->File(), lockFile)) return lock;
    for (const auto& weak : taken_)
        if (auto lock = weak.lock(); lock && SameDatabaseFile(lock->File(), lockFile)) return lock;
    return nullptr;
}

std::shared_ptr<TDatabaseLock> TDatabaseLocks::Take(const std::filesystem::path& databaseFile) {
    if (auto lock = held(DatabaseLockFileName(databaseFile))) return lock;
    std::shared_ptr<TDatabaseLock> lock = TDatabaseLock::Beside(databaseFile);
    switch (lock->TryLock()) {
    case TDatabaseLock::TResult::Taken:
        taken_.push_back(lock);
        return lock;
    case TDatabaseLock::TResult::HeldByOther:
        return nullptr;
    case TDatabaseLock::TResult::Failed:
        LogError("no lock beside the database: " + lock->Error());
        return lock;
    }
    return lock;
}

bool TDatabaseLocks::HeldElsewhere(const std::filesystem::path& databaseFile) {
    const std::filesystem::path lockFile = DatabaseLockFileName(databaseFile);
    return !held(lockFile) && TDatabaseLock::HeldElsewhere(lockFile);
}

} // namespace rq
