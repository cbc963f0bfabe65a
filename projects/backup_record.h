#pragma once
// The record of the automatic backups the program made, kept in the data
// folder so that it outlives the program run: for each backup the folder and
// name it wrote and what tells that very file from any other put under its
// name later. Names and file times cannot tell them apart: a user may copy
// any file under a backup's name and set its times, and a file system may
// keep no time a file was made. The time the system last changed a file's
// status is set by the system alone (a write, a rename, a change of its
// times all set it anew), so that time, with the file's inode number, size
// and modification time, is the file the program wrote until anything
// touches it. The folder's device is left out: it is not the same over
// mounts of network and some local file systems.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

inline constexpr std::string_view BackupRecordFileName = "Rodizi Quillon Backups.txt";

std::filesystem::path BackupRecordPath(const std::filesystem::path& appFolder);

struct TFileIdentity {
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;
    std::int64_t ChangedSeconds = 0;
    std::int64_t ChangedNanoseconds = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// The identity of the plain file `file` (a link is not followed): none for a
// link, a folder, a pipe or a file that is not there; `errorNumber` (when
// given) then holds the system's reason, or 0 when something else stands
// under the name.
std::optional<TFileIdentity> IdentityOf(const std::filesystem::path& file,
                                        int* errorNumber = nullptr);

class TBackupRecord {
public:
    explicit TBackupRecord(std::filesystem::path file);

    // Reads the record; a missing file is an empty record. False, with the
    // message for the user in `error`, when it is there and cannot be read:
    // nothing may then be counted, rotated or written over it. A line that
    // is not one of the record's is no backup.
    bool Load(std::string& error);
    // Writes the record in place (a private file); false with the message in
    // `error`.
    bool Save(std::string& error);
    // Whether anything was added or forgotten since the last Load or Save.
    bool Changed() const { return changed_; }

    // The backups recorded in `folder` whose files are still the ones the
    // program wrote, the oldest made first, named in `folder`. What is
    // recorded there and is gone or is another file now is forgotten; what
    // cannot be looked at (an unreadable folder) is kept for a later look.
    std::vector<std::filesystem::path> BackupsIn(const std::filesystem::path& folder);

    // Whether `file` is a recorded backup that is still the file written.
    bool Holds(const std::filesystem::path& file) const;

    // Records the file the program has just written; false when it is no
    // plain file of a backup's name.
    bool Add(const std::filesystem::path& file);
    void Forget(const std::filesystem::path& file);

private:
    struct Entry {
        std::string Folder; // links followed, in canonical form
        std::string Name;
        TFileIdentity Identity;
        // Whether `file` is the name recorded, its folder however reached.
        bool Is(const std::filesystem::path& file) const;
    };
    const Entry* find(const std::filesystem::path& file) const;

    std::filesystem::path file_;
    std::vector<Entry> entries_;
    bool changed_ = false;
};

} // namespace rq
