#pragma once
// One backup in the record of the automatic backups (backup_record.h), and
// its line there: the form this version writes, and the forms earlier
// versions wrote, which are still read.

#include "projects/backup_bytes.h"

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

// A time as the system gives it, UTC.
struct TRecordTime {
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    auto operator<=>(const TRecordTime&) const = default;
};

// Recorded before it took its name (its bytes are those of the file built
// for it), a backup, or one being deleted.
enum class TBackupState { Intended, Made, Deleting };

// How an earlier version knew the file it wrote: by the file system's
// number for it, its modification time and, where the file system gave
// one, its birth time. Read from such a line only, to see once whether the
// file under the name is still that file; its line is written back as it
// stands until then.
struct TEarlierIdentity {
    std::uint64_t Inode = 0;
    TRecordTime Modified;
    std::optional<TRecordTime> Born;
    std::string Line;
    bool operator==(const TEarlierIdentity&) const = default;
};

struct TBackupEntry {
    std::string Folder; // links followed, in canonical form
    std::string Name;
    TBackupState State = TBackupState::Made;
    // When it was made: what orders the backups, whatever their place in
    // the record. An earlier version's entry gives its file's modification
    // time, which was the moment it was written.
    TRecordTime Made;
    // The digest is empty in an earlier version's entry until its file is
    // seen.
    TBackupBytes Bytes;
    std::optional<TEarlierIdentity> Earlier;

    // Whether `file` is the name recorded, its folder however reached.
    bool Is(const std::filesystem::path& file) const;
    bool operator==(const TBackupEntry&) const = default;
};

// The entry a line of the record gives, in any of its forms; none for a
// line that is none of them. Blanks around a field are no part of it, nor
// are blanks and tabs at the end of the line: an editor may leave them.
std::optional<TBackupEntry> ReadBackupEntry(std::string_view line);

// The line of `entry`, without its line end.
std::string BackupEntryLine(const TBackupEntry& entry);

// Whether `file` is still the very file the earlier version recorded in
// `entry` (a link is not followed): the same number, size and modification
// time, and birth time where both are known.
bool IsStillTheEarlierFile(const std::filesystem::path& file, const TBackupEntry& entry);

} // namespace rq
