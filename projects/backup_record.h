#pragma once
// The record of the automatic backups the program made, kept in the data
// folder so that it outlives the program run: for each backup the folder and
// name it wrote, which folder that was (its file system's device and its
// inode, so that another file system mounted over it for a while is told
// from the folder itself), and what tells that very file from any other put
// under its name later. Names and file times cannot tell them apart: a user
// may copy any file under a backup's name and set its times. The file's
// inode number, size and modification time, and its birth time where the
// file system gives one, are the file the program wrote while its bytes stay
// as written: a write sets its modification time anew (a file of the user's
// copied over it takes the time of the user's file), a file made anew has a
// birth time of its own even where the file system gives it the number of
// the one removed, and what changes none of its bytes (its mode, owner,
// links, access time, extended attributes, the rename that gives it its
// name) leaves all of them as they were. The time the system last changed
// its status is no part of it: all of those set that time.
//
// A backup is recorded before it takes its name, as the file built for it
// under its temporary name (a rename keeps the file), and confirmed once it
// has the name; one the rotation deletes is marked as such until its file
// is gone. A program killed at any moment leaves every backup of its own
// recorded, and never takes a file of the user's for its own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

inline constexpr std::string_view BackupRecordFileName = "Rodizi Quillon Backups.txt";

std::filesystem::path BackupRecordPath(const std::filesystem::path& appFolder);

struct TFileTime {
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    bool operator==(const TFileTime&) const = default;
};

struct TFileIdentity {
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    TFileTime Modified;
    // None where the file system gives no birth time (or an earlier version
    // recorded none).
    std::optional<TFileTime> Born;
    bool operator==(const TFileIdentity&) const = default;
};

// Whether `seen`, the identity of a file now, is the file recorded as
// `recorded`: birth times are compared where both are known.
bool IsRecordedFile(const TFileIdentity& recorded, const TFileIdentity& seen);

// The identity of the plain file `file` (a link is not followed): none for a
// link, a folder, a pipe or a file that is not there; `errorNumber` (when
// given) then holds the system's reason, or 0 when something else stands
// under the name.
std::optional<TFileIdentity> IdentityOf(const std::filesystem::path& file,
                                        int* errorNumber = nullptr);

// Which folder a path leads to now: its file system's device and its inode.
struct TFolderIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const TFolderIdentity&) const = default;
};

// None when `folder` is not there, is no folder or cannot be looked at.
std::optional<TFolderIdentity> FolderIdentityOf(const std::filesystem::path& folder);

// One file of the program's backups, under every name the record gives it
// (a tool that links files of equal bytes may give it several), the names
// in the order they were made.
struct TRecordedBackup {
    std::vector<std::filesystem::path> Names;
};

class TBackupRecord {
public:
    explicit TBackupRecord(std::filesystem::path file);

    // Reads the record, whatever its line ends and with or without a
    // byte-order mark (an editor or a sync tool may give it either); a
    // missing file is an empty record. False, with the message for the user
    // in `error`, when it is there and cannot be read, or its heading is not
    // the record's: nothing may then be counted, rotated or written over it.
    // A line that is not one of the record's names no backup and is kept as
    // it is for every later Save (UnreadLines tells of it); a line given
    // twice is read once.
    bool Load(std::string& error);
    // What to tell of the lines the last Load could not read; empty when
    // there are none.
    std::string UnreadLines() const;
    // Writes the record in place (a private file); false with the message in
    // `error`.
    bool Save(std::string& error);
    // Whether anything was added, confirmed or forgotten since the last Load
    // or Save.
    bool Changed() const { return changed_; }

    // The files of the backups recorded in `folder` that are still the ones
    // the program wrote and are not being deleted, each once, the one whose
    // newest name was made last at the end. A recorded name that holds the file
    // another recorded name there still holds (a link a tool made between
    // files of equal bytes) names that backup too; a backup recorded as it
    // was about to take its name and found under it is confirmed. What is
    // recorded there and is known to be gone from the very folder it was
    // written in, or to be another file now, is forgotten; what cannot be
    // looked at (a folder not there, unreadable, or hidden by another file
    // system mounted on it) is kept for a later look. A recorded identity
    // without a birth time (an earlier version's) learns it here.
    std::vector<TRecordedBackup> BackupsIn(const std::filesystem::path& folder);

    // Whether `file` is a recorded backup (being deleted or not) that is
    // still the file written.
    bool Holds(const std::filesystem::path& file) const;
    // The names in `folder` of the backups marked as being deleted that are
    // still the files written: deletions cut off before they were done.
    // Call BackupsIn first, which forgets those that are gone.
    std::vector<std::filesystem::path> DeletingIn(const std::filesystem::path& folder) const;
    // Marks the backup `file` (Holds) as being deleted, or as kept after
    // all; false when it is not recorded as a backup.
    bool MarkDeleting(const std::filesystem::path& file, bool deleting = true);

    // Records that `built`, a file the program has just written, is about to
    // take the name `file`; false when it is no plain file, the folder of
    // `file` cannot be looked at, or `file` is no backup's name.
    bool AddIntended(const std::filesystem::path& file, const std::filesystem::path& built);
    // Once the file has its name: true when `file` is the file recorded for
    // it, which is then a backup; otherwise the entry goes.
    bool Confirm(const std::filesystem::path& file);
    // Records the file the program has just written under its name.
    bool Add(const std::filesystem::path& file);
    // Forgets what is recorded under `file` in the folder its name leads to
    // now.
    void Forget(const std::filesystem::path& file);

private:
    enum class TState { Intended, Made, Deleting };
    struct Entry {
        std::string Folder; // links followed, in canonical form
        std::string Name;
        TFileIdentity Identity;
        // The folder written in; none for an entry an earlier version made
        // until its file is seen there.
        std::optional<TFolderIdentity> FolderIdentity;
        // Recorded before it took its name (`Identity` is the file built),
        // a backup, or one being deleted.
        TState State = TState::Made;
        // Whether `file` is the name recorded, its folder however reached.
        bool Is(const std::filesystem::path& file) const;
        bool operator==(const Entry&) const = default;
    };

    std::filesystem::path file_;
    std::vector<Entry> entries_;
    // Lines Load could not read, as they stand, and the number of the first.
    std::vector<std::string> unread_;
    std::size_t firstUnread_ = 0;
    bool changed_ = false;
};

} // namespace rq
