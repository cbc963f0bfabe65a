#pragma once
// The record of the automatic backups the program made, kept in the data
// folder so that it outlives the program run: for each backup the folder and
// name it wrote, which folder that was (its file system's device and its
// inode, so that another file system mounted over it for a while is told
// from the folder itself), and what tells that very file from any other put
// under its name later. Names and file times cannot tell them apart: a user
// may copy any file under a backup's name and set its times. The file's
// inode number, size and modification time are the file the program wrote
// while its bytes stay as written: a write sets its modification time anew
// (a file of the user's copied over it takes the time of the user's file),
// while what changes none of its bytes (its mode, owner, links, access
// time, extended attributes, the rename that gives it its name) leaves all
// three as they were. The time the system last changed its status is no
// part of it: all of those set that time.
//
// A backup is recorded before it takes its name, as the file built for it
// under its temporary name (a rename keeps the file), and confirmed once it
// has the name: a program killed at any moment leaves a backup recorded, or
// none, and never takes a file of the user's for its own.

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
    bool operator==(const TFileIdentity&) const = default;
};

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

    // Reads the record; a missing file is an empty record. False, with the
    // message for the user in `error`, when it is there and cannot be read:
    // nothing may then be counted, rotated or written over it. A line that
    // is not one of the record's is no backup; a line given twice is read
    // once.
    bool Load(std::string& error);
    // Writes the record in place (a private file); false with the message in
    // `error`.
    bool Save(std::string& error);
    // Whether anything was added, confirmed or forgotten since the last Load
    // or Save.
    bool Changed() const { return changed_; }

    // The files of the backups recorded in `folder` that are still the ones
    // the program wrote, each once, the one whose newest name was made last
    // at the end. A recorded name that holds the file another recorded name
    // there still holds (a link a tool made between files of equal bytes)
    // names that backup too; a backup recorded as it was about to take its
    // name and found under it is confirmed. What is recorded there
    // and is known to be gone from the very folder it was written in, or to
    // be another file now, is forgotten; what cannot be looked at (a folder
    // not there, unreadable, or hidden by another file system mounted on it)
    // is kept for a later look.
    std::vector<TRecordedBackup> BackupsIn(const std::filesystem::path& folder);

    // Whether `file` is a recorded backup that is still the file written.
    bool Holds(const std::filesystem::path& file) const;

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
    struct Entry {
        std::string Folder; // links followed, in canonical form
        std::string Name;
        TFileIdentity Identity;
        // The folder written in; none for an entry an earlier version made
        // until its file is seen there.
        std::optional<TFolderIdentity> FolderIdentity;
        // Recorded before it took its name: `Identity` is the file built.
        bool Intended = false;
        // Whether `file` is the name recorded, its folder however reached.
        bool Is(const std::filesystem::path& file) const;
        bool operator==(const Entry&) const = default;
    };

    std::filesystem::path file_;
    std::vector<Entry> entries_;
    bool changed_ = false;
};

} // namespace rq
