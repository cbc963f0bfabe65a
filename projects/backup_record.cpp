#include "projects/backup_record.h"

#include "engine/atomic_file.h"
#include "engine/text_encoding.h"
#include "projects/backup_bytes.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

namespace rq {

namespace fs = std::filesystem;

namespace {

// The first line of the record; a file without it is no record the
// program can read.
constexpr std::string_view kRecordHeading = "Rodizi Quillon automatic backups";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The record's text: UTF-16 by its mark (an editor's "Unicode") as UTF-8,
// anything else byte for byte, as a folder's name may hold any byte.
std::string recordText(const std::string& bytes) {
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(std::string_view(bytes).substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(std::string_view(bytes).substr(2), true);
    return bytes;
}

// The lines of `text`, whatever their ends ("\n", "\r\n" or "\r"), each
// without a byte-order mark before it.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    return lines;
}

std::string_view withoutTrailingBlanks(std::string_view line) {
    const std::size_t end = line.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

TRecordTime timeNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    return {seconds.count(),
            std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count()};
}

TRecordTime oneNanosecondAfter(TRecordTime time) {
    if (++time.Nanoseconds == 1'000'000'000) {
        time.Nanoseconds = 0;
        ++time.Seconds;
    }
    return time;
}

// Whether the file in `state` still holds the bytes `entry` found there, by
// its size and modification time alone, which a copy out and back keeps.
bool unchangedSince(const TBackupEntry& entry, const TFileState& state) {
    return entry.State != TBackupState::Intended && entry.Seen && state.Size == entry.Bytes.Size &&
           *entry.Seen == state.Modified;
}

// Whether a file whose head has the digest given may hold the bytes of one
// of the backups recorded under its name, whose heads are `heads` (an empty
// one not known): else it is read no further.
std::function<bool(const std::string&)> headWanted(const std::vector<std::string>& heads) {
    return [&heads](const std::string& head) {
        return std::any_of(heads.begin(), heads.end(),
                           [&](const std::string& h) { return h.empty() || h == head; });
    };
}

// What stands under a backup's name, looked at once and read at most once
// for all the entries under that name.
struct TLook {
    std::optional<TFileState> State;
    bool Read = false;
    std::optional<TBackupBytes> Bytes;
    TFileState ReadState;
};

// Whether `file`, as `look` finds it, holds the bytes of `entry`: unchanged
// since they were found there, where `unchangedSuffices`, or as `look` read
// them, now or before (no further than its head where none of `heads`,
// those recorded under its name, is its own); where they are read, `entry`
// learns when and what its head is.
bool holdsItsBytes(TBackupEntry& entry, const fs::path& file, TLook& look,
                   const std::vector<std::string>& heads, bool unchangedSuffices) {
    if (unchangedSuffices && unchangedSince(entry, *look.State)) return true;
    if (look.State->Size != entry.Bytes.Size) return false;
    if (!look.Read) {
        look.Bytes = BytesOf(file, &look.ReadState, headWanted(heads));
        look.Read = true;
    }
    if (!look.Bytes || !SameBytes(*look.Bytes, entry.Bytes) ||
        look.ReadState.Size != entry.Bytes.Size)
        return false;
    entry.Seen = look.ReadState.Modified;
    entry.Bytes.Head = look.Bytes->Head;
    return true;
}

bool madeBefore(const TBackupEntry& a, const TBackupEntry& b) {
    return std::tie(a.Made, a.Name) < std::tie(b.Made, b.Name);
}

} // namespace

fs::path BackupRecordPath(const fs::path& appFolder) {
    return appFolder / BackupRecordFileName;
}

TBackupRecord::TBackupRecord(fs::path file) : file_(std::move(file)) {}

bool TBackupRecord::Load(std::string& error) {
    entries_.clear();
    unread_.clear();
    notTheBackups_.clear();
    built_.reset();
    readThisRun_.clear();
    changed_ = false;
    std::string bytes;
    if (const int failure = ReadPlainFile(file_, true, [&bytes](std::string_view piece) {
            bytes += piece;
            return true;
        })) {
        if (failure == ENOENT) return true;
        error = FormatText(Tx(TextId::sb_filenotused),
                           {file_.string(), std::generic_category().message(failure)});
        return false;
    }
    const std::string text = recordText(bytes);
    bool headed = false;
    bool ours = true;
    std::size_t number = 0;
    for (const std::string_view line : linesOf(text)) {
        ++number;
        if (withoutTrailingBlanks(line).empty()) continue;
        if (!headed) {
            headed = true;
            // Whatever else stands there may list backups: it is left as it
            // is, and nothing is deleted by it.
            if (withoutTrailingBlanks(line) != kRecordHeading) {
                error =
                    FormatText(Tx(TextId::sb_backuprecordunread), {file_.string(), kRecordHeading});
                ours = false;
            }
            continue;
        }
        std::optional<TBackupEntry> entry = ReadBackupEntry(line);
        if (!entry) {
            if (unread_.empty()) firstUnread_ = number;
            unread_.emplace_back(line);
            continue;
        }
        if (std::find(entries_.begin(), entries_.end(), *entry) == entries_.end())
            entries_.push_back(std::move(*entry));
    }
    return ours;
}

std::string TBackupRecord::UnreadLines() const {
    if (unread_.empty()) return {};
    return FormatText(
        Tx(TextId::sb_backuprecordlines),
        {file_.string(), std::to_string(unread_.size()), std::to_string(firstUnread_)});
}

bool TBackupRecord::Save(std::string& error) {
    std::string text = std::string(kRecordHeading) + "\n";
    // Lines that could not be read are the user's to mend or remove: they
    // stay, right after the heading.
    for (const std::string& line : unread_)
        text += line + "\n";
    std::vector<TBackupEntry> made = entries_;
    std::stable_sort(made.begin(), made.end(), madeBefore);
    for (const TBackupEntry& entry : made)
        text += BackupEntryLine(entry) + "\n";
    TAtomicFileWriter writer;
    std::string refusal;
    if (writer.Open(file_, refusal, fs::perms::owner_read | fs::perms::owner_write) &&
        writer.Write(text) && writer.Commit(refusal)) {
        changed_ = false;
        if (!unread_.empty()) firstUnread_ = 2;
        return true;
    }
    error = FileTroubleText(file_, writer.FailureErrno(), refusal);
    return false;
}

std::vector<fs::path> TBackupRecord::BackupsIn(const fs::path& folder) {
    // Nothing is known to be gone from a folder that is not there.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {};
    std::map<std::string, TLook> looks;
    // The heads of the bytes recorded under each name, to read a file of
    // other bytes no further than its head.
    std::map<std::string, std::vector<std::string>> heads;
    for (const TBackupEntry& entry : entries_)
        if (entry.Is(folder / entry.Name)) heads[entry.Name].push_back(entry.Bytes.Head);
    std::vector<TBackupEntry> found;
    std::vector<TBackupEntry> kept;
    std::set<std::string> held;
    std::set<std::string> strange;
    for (TBackupEntry& entry : entries_) {
        const fs::path file = folder / entry.Name;
        if (!entry.Is(file)) {
            kept.push_back(std::move(entry));
            continue;
        }
        auto [at, first] = looks.try_emplace(entry.Name);
        TLook& look = at->second;
        if (first) look.State = PlainFileState(file);
        if (!look.State) {
            // A deletion that was done, or a backup that never took its
            // name (the program was killed before); a backup not there may
            // come back.
            if (entry.State == TBackupState::Made)
                kept.push_back(std::move(entry));
            else
                changed_ = true;
            continue;
        }
        const TBackupEntry before = entry;
        // Counting trusts a backup found of the size and time it had when
        // its bytes were read: copies out and back keep both.
        const bool holds = holdsItsBytes(entry, file, look, heads.at(entry.Name), true);
        if (look.Read) readThisRun_[file] = {look.ReadState, look.Bytes};
        if (!holds) {
            // Killed before the name was taken, or something else took it;
            // or the backup's bytes are no longer there.
            changed_ = true;
            if (entry.State != TBackupState::Intended) strange.insert(entry.Name);
            continue;
        }
        held.insert(entry.Name);
        if (entry != before) changed_ = true;
        if (entry.State == TBackupState::Intended) entry.State = TBackupState::Made;
        if (entry.State == TBackupState::Made) {
            const auto same = std::find_if(found.begin(), found.end(), [&](const TBackupEntry& f) {
                return f.Name == entry.Name;
            });
            if (same == found.end())
                found.push_back(entry);
            else if (same->Made < entry.Made)
                same->Made = entry.Made;
        }
        kept.push_back(std::move(entry));
    }
    entries_ = std::move(kept);
    for (const std::string& name : strange) {
        const fs::path file = folder / name;
        if (!held.contains(name) &&
            std::find(notTheBackups_.begin(), notTheBackups_.end(), file) == notTheBackups_.end())
            notTheBackups_.push_back(file);
    }
    std::sort(found.begin(), found.end(), madeBefore);
    std::vector<fs::path> backups;
    for (const TBackupEntry& entry : found)
        backups.push_back(folder / entry.Name);
    return backups;
}

bool TBackupRecord::HoldsItsBytes(const fs::path& file) {
    TLook look;
    look.State = PlainFileState(file);
    if (!look.State) return false;
    const auto backupHere = [&](const TBackupEntry& entry) {
        return entry.State != TBackupState::Intended && entry.Is(file);
    };
    std::vector<std::string> heads;
    for (const TBackupEntry& entry : entries_)
        if (backupHere(entry)) heads.push_back(entry.Bytes.Head);
    // A file is read before it is deleted: an unchanged size and time may
    // hide other bytes (written over in place, its time given back). The
    // very file this run read, as it was then, is not read again: what it
    // held then decides.
    if (const auto read = readThisRun_.find(file);
        read != readThisRun_.end() && read->second.State == *look.State) {
        look.Read = true;
        look.ReadState = read->second.State;
        look.Bytes = read->second.Bytes;
    }
    bool holds = false;
    for (TBackupEntry& entry : entries_) {
        if (!backupHere(entry)) continue;
        const TBackupEntry before = entry;
        if (!holdsItsBytes(entry, file, look, heads, false)) continue;
        holds = true;
        if (entry != before) changed_ = true;
    }
    if (look.Read) readThisRun_[file] = {look.ReadState, look.Bytes};
    return holds;
}

std::vector<fs::path> TBackupRecord::DeletingIn(const fs::path& folder) const {
    std::vector<fs::path> names;
    for (const TBackupEntry& entry : entries_) {
        const fs::path file = folder / entry.Name;
        const std::optional<TFileState> state = PlainFileState(file);
        if (entry.State == TBackupState::Deleting && entry.Is(file) && state &&
            unchangedSince(entry, *state) &&
            std::find(names.begin(), names.end(), file) == names.end())
            names.push_back(file);
    }
    return names;
}

bool TBackupRecord::MarkDeleting(const fs::path& file, bool deleting) {
    const TBackupState state = deleting ? TBackupState::Deleting : TBackupState::Made;
    bool marked = false;
    for (TBackupEntry& entry : entries_) {
        if (entry.State == TBackupState::Intended || !entry.Is(file)) continue;
        changed_ = changed_ || entry.State != state;
        entry.State = state;
        marked = true;
    }
    return marked;
}

bool TBackupRecord::AddIntended(const fs::path& file, const fs::path& built) {
    const std::string name = file.filename().string();
    if (!IsAutomaticBackupName(name)) return false;
    TFileState state;
    const std::optional<TBackupBytes> bytes = BytesOf(built, &state);
    if (!bytes) return false;
    // The order of making holds where the clock was set back since.
    TRecordTime made = timeNow();
    for (const TBackupEntry& entry : entries_)
        if (entry.Made >= made) made = oneNanosecondAfter(entry.Made);
    Forget(file);
    entries_.push_back({DatabaseFileBehind(file.parent_path()).string(), name,
                        TBackupState::Intended, made, *bytes, std::nullopt});
    built_ = TBuilt{file, state};
    changed_ = true;
    return true;
}

bool TBackupRecord::Confirm(const fs::path& file) {
    const auto intended = [&](const TBackupEntry& entry) {
        return entry.State == TBackupState::Intended && entry.Is(file);
    };
    const auto entry = std::find_if(entries_.begin(), entries_.end(), intended);
    const std::optional<TFileState> state = PlainFileState(file);
    std::optional<TFileState> confirmed;
    if (entry != entries_.end() && state && state->Size == entry->Bytes.Size) {
        // The very file read for the entry, of this run, neither written nor
        // grown since, needs no second reading. Any other, and this one
        // where its time moved as it took its name (FAT keeps times in
        // two-second steps), is read once: its bytes tell whether it is the
        // backup, never its time.
        if (built_ && built_->File == file && *state == built_->State) {
            confirmed = state;
        } else {
            TFileState read;
            const std::vector<std::string> heads = {entry->Bytes.Head};
            const std::optional<TBackupBytes> bytes = BytesOf(file, &read, headWanted(heads));
            if (bytes && SameBytes(*bytes, entry->Bytes) && read.Size == entry->Bytes.Size)
                confirmed = read;
        }
    }
    built_.reset();
    if (confirmed) {
        entry->State = TBackupState::Made;
        entry->Seen = confirmed->Modified;
        readThisRun_[file] = {*confirmed, entry->Bytes};
        changed_ = true;
        return true;
    }
    if (std::erase_if(entries_, intended) > 0) changed_ = true;
    return false;
}

bool TBackupRecord::Add(const fs::path& file) {
    return AddIntended(file, file) && Confirm(file);
}

void TBackupRecord::Forget(const fs::path& file) {
    if (std::erase_if(entries_, [&](const TBackupEntry& entry) { return entry.Is(file); }) > 0)
        changed_ = true;
}

} // namespace rq
