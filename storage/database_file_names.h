#pragma once
// Names of the program's database files: the application database, the deals
// twin older versions left beside a database, the automatic backups, the
// safety copies made before a restore and the lock beside a database.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

inline constexpr std::string_view ApplicationDatabaseFileName = "quillon.db3";
// The safety copies made before a restore, which the program never deletes.
// Older versions kept one under a fixed name, "quillonDB_before_restore.db3",
// which the mask does not take.
inline constexpr std::string_view SafetyCopyPrefix = "quillonDB_before_restore";
inline constexpr std::string_view SafetyCopyMask = "quillonDB_before_restore-*.db3";
inline constexpr std::string_view LockFileExtension = ".lock";
inline constexpr std::string_view AutomaticBackupPrefix = "QuillonBackup_";
inline constexpr std::string_view DatabaseExtension = ".db3";

std::filesystem::path ApplicationDatabasePath(const std::filesystem::path& appFolder);

// The file with the first ".db3" of its file name replaced by "_deals.db3";
// the folder is never changed.
std::filesystem::path DealsTwinName(const std::filesystem::path& file);

// The name ending in exactly ".db3" (letter case counts): otherwise ".db3" is
// appended.
std::string WithDatabaseExtension(std::string_view name);

// The file name without its last four characters ("quillon.db3" -> "quillon").
std::string DatabaseBaseName(const std::filesystem::path& file);

// "QuillonBackup_" + day number + "." + YYYY-MM-DD + ".db3": the day number
// keeps the names sorting by date. From the second name of a day on (where a
// file of another's has the first), "_" + number follows the date.
std::string AutomaticBackupFileName(std::chrono::sys_days day, int number = 1);

// "quillonDB_before_restore-" + stamp (LocalTimeStamp) + ".db3"; from the
// second copy of the same second on, "_" + number follows the stamp, so that
// the names still sort by the order they were made in.
std::string SafetyCopyFileName(std::string_view stamp, int number = 1);

// The day number of an automatic backup's file name: only a whole name of
// the form AutomaticBackupFileName writes (prefix, day number without a
// leading zero, ".", "YYYY-MM-DD", "_" and a number from 2 on where it has
// one, ".db3"; letter case counts) whose day
// number is the day of its date and whose date is not after `today` has one.
// A name dated ahead (a clock set wrong once, or a backup made in a zone
// already on the next day) dates nothing, so that it never stops a backup
// until that day.
std::optional<int32_t> AutomaticBackupDay(std::string_view fileName, std::chrono::sys_days today);

// True for the whole name of an automatic backup of any date, of exactly the
// form AutomaticBackupFileName writes it in (letter case counts).
bool IsAutomaticBackupName(std::string_view fileName);

// True for the whole name of an automatic backup (of any date) or a safety
// copy, of exactly the forms the program writes them in (letter case counts).
bool IsBackupOrSafetyCopyName(std::string_view fileName);

// What SQLite keeps beside a database file: its rollback journal, its
// write-ahead log and that log's index. They belong to that file alone.
inline constexpr std::string_view DatabaseCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// The rollback journal or write-ahead log beside `databaseFile`, when one is
// there: the file alone may then be half a transaction.
std::optional<std::filesystem::path> JournalBeside(const std::filesystem::path& databaseFile);

// The file a database name reaches: its symbolic links followed (a dangling
// one too, since SQLite makes the file where it leads), in canonical form.
std::filesystem::path DatabaseFileBehind(const std::filesystem::path& databaseFile);

// The lock file of a database: the name of the file it reaches
// (DatabaseFileBehind) with ".lock" appended, beside that file, so that every
// link to a file leads to the same lock.
std::filesystem::path DatabaseLockFileName(const std::filesystem::path& databaseFile);

// True when both name the same file, however spelt (links, "..", "//"); two
// names of files that do not exist yet compare by their canonical form.
bool SameDatabaseFile(const std::filesystem::path& a, const std::filesystem::path& b);

// True when the folder of `file` is `folder`, compared as SameDatabaseFile does.
bool IsInFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

// A file-name pattern with "*" and "?", matched without regard to letter case
// (as the file dialogs do).
bool MatchesFileMask(std::string_view fileName, std::string_view mask);

} // namespace rq
