#pragma once
// The automatic dated backups of the application database, made at exit and
// rotated to the number the options keep.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace rq {

class SqliteConnection;
class UserPort;
struct TProgramOptions;

// Today's local date; tests pass a clock of their own.
using TTodayFunction = std::function<std::chrono::sys_days()>;

class TDatabaseBackups {
public:
    // Reads AutomaticBackups, BackupFrequency and BackupRotate (raised to 1
    // when below) of `options`.
    TDatabaseBackups(UserPort& port, TProgramOptions& options, std::filesystem::path appFolder,
                     std::filesystem::path databasesFolder, TTodayFunction today);

    // At exit, connected to a database in the application folder: a new
    // backup when one is due, then the rotation (also with automatic backups
    // off). Another database gets neither.
    void BackupApplicationDBs(SqliteConnection& connected);

    // The files directly in the databases folder whose names match `mask`, as
    // full paths sorted by name without regard to case. Deals twins (a name
    // holding "deals.db3") are deleted instead of listed.
    std::vector<std::filesystem::path> GetDatabaseList(std::string_view mask);

    // Deletes the oldest automatic backups (and their deals twins) beyond the
    // number to keep.
    void CleanBackups();

    // Whether a new backup is due after the backup `fileName` (the file name
    // is read, never its folder). A name without a day number tells the user
    // and gives false.
    bool CheckBackupDate(const std::filesystem::path& fileName);

private:
    UserPort& port_;
    TProgramOptions& options_;
    std::filesystem::path appFolder_;
    std::filesystem::path databasesFolder_;
    TTodayFunction today_;
};

} // namespace rq
