#pragma once
// The record of the automatic backups the program made, kept in the data
// folder so that it outlives the program run: for each backup the folder
// and name it wrote, when it was made, and its bytes (size and digest). A
// file is the program's backup when its name and its bytes are those
// recorded, wherever it came from; names and file times cannot tell it from
// a file of the user's, and the numbers a file system gives its files change
// (a FAT stick mounted again, a folder copied out and back). A file under a
// recorded name with the recorded size counts as that backup; its digest is
// read before it is deleted, and a file whose bytes are not the backup's is
// never deleted.
//
// A backup is recorded before it takes its name, with the bytes of the file
// built for it under its temporary name, and confirmed once it has the name;
// one the rotation deletes is marked as such until its file is gone. A
// program killed at any moment leaves every backup of its own recorded.
//
// The record is read as people save it: any line ends, a byte-order mark,
// UTF-16 by its mark, blanks and tabs at the ends of lines; its backups are
// in the order they were made, whatever their place in the file.

#include "projects/backup_entry.h"

#include <filesystem>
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
    // the oldest made first: a plain file under the recorded name with the
    // recorded size. One recorded as it was about to take its name and
    // found there with its bytes is confirmed, and one an earlier version
    // recorded that is still the file it wrote learns its bytes (read
    // once); where neither holds, the name holds no backup of the program's
    // and is forgotten. A backup not found stays recorded: its folder may be
    // hidden or not there for a while, or the file brought back.
    std::vector<std::filesystem::path> BackupsIn(const std::filesystem::path& folder);

    // Whether `file` holds the bytes recorded for it as a backup or one
    // being deleted (read whole).
    bool HoldsItsBytes(const std::filesystem::path& file) const;
    // The names in `folder` of the backups marked as being deleted that are
    // there with their recorded size: deletions cut off before they were
    // done. Call BackupsIn first, which forgets those that are gone.
    std::vector<std::filesystem::path> DeletingIn(const std::filesystem::path& folder) const;
    // Marks the backup `file` as being deleted, or as kept after all; false
    // when it is not recorded as a backup.
    bool MarkDeleting(const std::filesystem::path& file, bool deleting = true);

    // Records that `built`, a file the program has just written, is about to
    // take the name `file`, made now (and after every backup recorded, even
    // where the clock was set back); false when it is no plain file that
    // can be read or `file` is no backup's name.
    bool AddIntended(const std::filesystem::path& file, const std::filesystem::path& built);
    // Once the file has its name: true when it holds the bytes recorded for
    // it, which is then a backup; otherwise the entry goes.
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
    bool changed_ = false;
};

} // namespace rq
