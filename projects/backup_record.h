#pragma once
// The record of the automatic backups the program made, kept in the data
// folder so that it outlives the program run: for each backup the folder
// and name it wrote, when it was made, and its bytes (size and digest). A
// file is the program's backup when its name and its bytes are those
// recorded, wherever it came from; names and file times cannot tell it from
// a file of the user's, and the numbers a file system gives its files change
// (a FAT stick mounted again, a folder copied out and back). Only such a
// file counts as a backup, and only such a file is deleted.
//
// A file's bytes are read once, and with them its modification time. While
// it has the recorded size and that time it is taken to hold them still, to
// be counted, as version control takes a file whose size and time have not
// changed, whatever copies out and back it went through; any other file
// under the name is read, once, and is the backup only where it holds its
// bytes. Deleting cannot be undone: a file is read before it is deleted
// (once a run), since other bytes written over a backup in place and given
// its time back keep its size and time.
//
// A backup is recorded before it takes its name, with the bytes of the file
// built for it under its temporary name, and confirmed once it has the name;
// one the rotation deletes is marked as such until its file is gone. A
// program killed at any moment leaves every backup of its own recorded, and
// a line for a backup that never took its name goes at the next look that
// finds no file under the name.
//
// The record is read as people save it: any line ends, a byte-order mark,
// UTF-16 by its mark, blanks and tabs at the ends of lines, blank lines; its
// backups are in the order they were made, whatever their place in the file.

#include "projects/backup_entry.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

inline constexpr std::string_view BackupRecordFileName = "Rodizi Quillon Backups.txt";

std::filesystem::path BackupRecordPath(const std::filesystem::path& appFolder);

class TBackupRecord {
public:
    explicit TBackupRecord(std::filesystem::path file);

    // Reads the record; a missing file is an empty record. False, with the
    // message for the user in `error`, when it is there and cannot be read,
    // or its heading is not the record's: nothing may then be deleted,
    // nor the record written over, and the backups it lists below such a
    // heading serve only to tell whether one is due. A line that is not one
    // of the record's names no backup and is kept as it is for every later
    // Save (UnreadLines tells of it); a line given twice is read once.
    bool Load(std::string& error);
    // What to tell of the lines the last Load could not read; empty when
    // there are none.
    std::string UnreadLines() const;
    // Writes the record in place (a private file), its backups in the order
    // they were made; false with the message in `error`.
    bool Save(std::string& error);
    // Whether anything was added, confirmed, marked or forgotten since the
    // last Load or Save.
    bool Changed() const { return changed_; }

    // The backups recorded in `folder` that are there now, each name once,
    // the oldest made first: a plain file under the recorded name that holds
    // the recorded bytes, read where its size or modification time are not
    // those seen with them. One recorded as it was about to take its name
    // and found there with its bytes is confirmed, and forgotten where
    // nothing is there; one whose name holds a file of other bytes is
    // forgotten (NotTheBackups tells of that file). A backup not found
    // stays recorded: its folder may be hidden or not there for a while, or
    // the file brought back.
    std::vector<std::filesystem::path> BackupsIn(const std::filesystem::path& folder);
    // The files the looks since Load found under recorded names without
    // their backups' bytes, each once: they are the user's.
    const std::vector<std::filesystem::path>& NotTheBackups() const { return notTheBackups_; }

    // Whether `file`, a backup or one being deleted, holds its bytes, as it
    // must before it is deleted: read now, unless it is the very file this
    // run read (by BackupsIn or Confirm), unchanged since.
    bool HoldsItsBytes(const std::filesystem::path& file);
    // The names in `folder` of the backups marked as being deleted that are
    // there as BackupsIn found them: deletions cut off before they were
    // done. Call BackupsIn first, which forgets those that are gone.
    std::vector<std::filesystem::path> DeletingIn(const std::filesystem::path& folder) const;
    // Marks the backup `file` as being deleted, or as kept after all; false
    // when it is not recorded as a backup.
    bool MarkDeleting(const std::filesystem::path& file, bool deleting = true);

    // Records that `built`, a file the program has just written, is about to
    // take the name `file`, made now (and after every backup recorded, even
    // where the clock was set back), with its bytes (read once); false when
    // it is no plain file that can be read or `file` is no backup's name.
    bool AddIntended(const std::filesystem::path& file, const std::filesystem::path& built);
    // Once the file has its name, in the same run: true when the name holds
    // the bytes AddIntended read, which is then a backup; otherwise the
    // entry goes. The very file AddIntended read, unchanged, is not read
    // again; any other file there is read once.
    bool Confirm(const std::filesystem::path& file);
    // Records the file the program has just written under its name.
    bool Add(const std::filesystem::path& file);
    // Forgets what is recorded under the name `file`.
    void Forget(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::vector<TBackupEntry> entries_;
    // Lines Load could not read, as they stand, and the number of the first.
    std::vector<std::string> unread_;
    std::size_t firstUnread_ = 0;
    std::vector<std::filesystem::path> notTheBackups_;
    // The name AddIntended last recorded, and the state of the file it read
    // for it: which file that is holds for this run only.
    struct TBuilt {
        std::filesystem::path File;
        TFileState State;
    };
    std::optional<TBuilt> built_;
    // The files under backups' names whose bytes this run read: their
    // state then and what they held (none where they could not be read).
    // One found so again is not read again to be deleted.
    struct TRead {
        TFileState State;
        std::optional<TBackupBytes> Bytes;
    };
    std::map<std::filesystem::path, TRead> readThisRun_;
    bool changed_ = false;
};

} // namespace rq
