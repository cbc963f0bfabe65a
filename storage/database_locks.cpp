/*
 * Keeps one lock object per database file for this program and hands it out again to every later
 * caller that names that file. Keep holds its locks for the whole run, while Take holds only weak
 * references, so such a lock ends with its last user. held searches both lists and compares by
 * file, not by name. HeldElsewhere asks that search first, since the program's own flock would
 * otherwise look like another program's.
 */
#include "storage/database_locks.h"

#include "engine/error_log.h"
#include "storage/database_file_names.h"

#include <algorithm>

namespace rq {

void TDatabaseLocks::Keep(std::shared_ptr<TDatabaseLock> lock) {
    // A lock with no descriptor guards nothing, so it is not kept.
    if (lock && lock->Held()) kept_.push_back(std::move(lock));
}

std::shared_ptr<TDatabaseLock> TDatabaseLocks::held(const std::filesystem::path& databaseFile) {
    // Expired entries are dropped on each search, so taken_ grows only with the locks still alive.
    std::erase_if(taken_, [](const std::weak_ptr<TDatabaseLock>& lock) { return lock.expired(); });
    // Compared as files: a hard link to a file this program holds is that file.
    const auto same = [&](const TDatabaseLock& lock) {
        return SameDatabaseFile(lock.DatabaseFile(), databaseFile);
    };
    for (const auto& lock : kept_)
        if (same(*lock)) return lock;
    for (const auto& weak : taken_)
        if (auto lock = weak.lock(); lock && same(*lock)) return lock;
    return nullptr;
}

std::shared_ptr<TDatabaseLock> TDatabaseLocks::Take(const std::filesystem::path& databaseFile,
                                                    std::string* refusal) {
    if (auto lock = held(databaseFile)) return lock;
    std::shared_ptr<TDatabaseLock> lock = TDatabaseLock::Beside(databaseFile, FileSystemType);
    switch (lock->TryLock()) {
    case TDatabaseLock::TResult::Taken:
        taken_.push_back(lock);
        return lock;
    case TDatabaseLock::TResult::HeldByOther:
        return nullptr;
    case TDatabaseLock::TResult::Unusable:
        LogError("unusable lock beside the database: " + lock->Error());
        if (refusal) *refusal = lock->Refusal();
        return nullptr;
    case TDatabaseLock::TResult::Failed:
        LogError("no lock beside the database: " + lock->Error());
        // Failed means no lock file could be made; a lock still holding the database file is
        // shared like any other, and one holding nothing is handed back unrecorded.
        if (lock->Held()) taken_.push_back(lock);
        return lock;
    }
    return lock;
}

bool TDatabaseLocks::HeldElsewhere(const std::filesystem::path& databaseFile,
                                   std::string* refusal) {
    return !held(databaseFile) &&
           TDatabaseLock::HeldElsewhere(databaseFile, refusal, FileSystemType);
}

} // namespace rq
