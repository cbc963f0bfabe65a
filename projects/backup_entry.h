#pragma once
// One backup in the record of the automatic backups (backup_record.h), and
// its line there.

#include "projects/backup_bytes.h"

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

// Recorded before it took its name (its bytes are those of the file built
// for it), a backup, or one being deleted.
enum class TBackupState { Intended, Made, Deleting };

struct TBackupEntry {
    std::string Folder; // links followed, in canonical form
    std::string Name;
    TBackupState State = TBackupState::Made;
    // When it was made: what orders the backups, whatever their place in
    // the record.
    TRecordTime Made;
    TBackupBytes Bytes;
    // The modification time of the file under its name when its bytes were
    // last found there; none before they were (an entry recorded before it
    // took its name, a line of the version before).
    std::optional<TRecordTime> Seen;

    // Whether `file` is the name recorded, its folder however reached.
    bool Is(const std::filesystem::path& file) const;
    bool operator==(const TBackupEntry&) const = default;
};

// The entry a line of the record gives; none for a line that is no entry
// (lines earlier versions wrote, which knew a backup by its file system's
// numbers, are none). Blanks around a field are no part of it, nor
// are blanks and tabs at the end of the line: an editor may leave them.
std::optional<TBackupEntry> ReadBackupEntry(std::string_view line);

// The line of `entry`, without its line end.
std::string BackupEntryLine(const TBackupEntry& entry);

} // namespace rq
