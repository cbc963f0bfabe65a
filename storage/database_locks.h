#pragma once
// The database locks one program holds: the one of the connected database,
// the one it keeps for its whole run (the application database's, taken by
// the single-instance check before anything else) and the ones a command
// holds while it works on a file. A file is locked once per program, whatever
// name reaches it; every later taking shares that lock, since a second flock
// of the same program would find the first in its way.

#include "storage/database_lock.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rq {

class TDatabaseLocks {
public:
    // A lock this program holds for its whole run.
    void Keep(std::shared_ptr<TDatabaseLock> lock);

    // The lock of `databaseFile` for this program: one it holds already,
    // else a new one. Null when another program holds it, or when its lock
    // file can be neither taken nor checked (`refusal` then says why). A lock
    // file that cannot be made (a read-only folder) gives a lock that holds
    // at most the database file: no other copy can make one there either.
    std::shared_ptr<TDatabaseLock> Take(const std::filesystem::path& databaseFile,
                                        std::string* refusal = nullptr);

    // True when another program holds the lock of `databaseFile`, or when
    // that cannot be told (`refusal` then says why); makes no lock file.
    bool HeldElsewhere(const std::filesystem::path& databaseFile, std::string* refusal = nullptr);

    // Which file system a database lies on; tests put it on another kind.
    TFileSystemTypeOf FileSystemType = FileSystemTypeOf;

private:
    std::shared_ptr<TDatabaseLock> held(const std::filesystem::path& databaseFile);

    std::vector<std::shared_ptr<TDatabaseLock>> kept_;
    // The others, while anyone holds them.
    std::vector<std::weak_ptr<TDatabaseLock>> taken_;
};

} // namespace rq
