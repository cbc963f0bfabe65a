#pragma once
// The database locks one program holds: the one of the connected database,
// the one it keeps for its whole run (the application database's, taken by
// the single-instance check before anything else) and the ones a command
// holds while it works on a file. A lock file is locked once per program;
// every later taking shares that lock, since a second flock of the same
// program would find the first in its way.

#include "storage/database_lock.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace rq {

class TDatabaseLocks {
public:
    // A lock this program holds for its whole run.
    void Keep(std::shared_ptr<TDatabaseLock> lock);

    // The lock beside `databaseFile` for this program: one it holds already,
    // else a new one. Null when another program holds it. A lock file that
    // cannot be made (a read-only folder) gives a lock that holds nothing: no
    // other copy can take one there either, and the database there cannot be
    // written.
    std::shared_ptr<TDatabaseLock> Take(const std::filesystem::path& databaseFile);

    // True when another program holds the lock beside `databaseFile`; makes
    // no lock file.
    bool HeldElsewhere(const std::filesystem::path& databaseFile);

private:
    std::shared_ptr<TDatabaseLock> held(const std::filesystem::path& lockFile);

    std::vector<std::shared_ptr<TDatabaseLock>> kept_;
    // The others, while anyone holds them.
    std::vector<std::weak_ptr<TDatabaseLock>> taken_;
};

} // namespace rq
