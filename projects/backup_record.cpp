#include "projects/backup_record.h"

#include "engine/atomic_file.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_file_names.h"
#include "storage/database_trouble.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

namespace {

// The first line of the record; a file without it is no record the
// program can read.
constexpr std::string_view kRecordHeading = "Rodizi Quillon automatic backups";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kFieldSeparator = '\t';
// A line: name, state, inode, size, modification time and birth time
// (seconds and nanoseconds each), the folder's device and inode, and the
// folder; "-" for a pair that is not known. Lines of earlier versions give
// no birth time, and before that no state and no folder identity, but the
// status-change time.
constexpr std::size_t kFields = 11;
constexpr std::size_t kFieldsWithoutBirth = 9;
constexpr std::size_t kEarlierFields = 8;
constexpr std::string_view kMade = "made";
constexpr std::string_view kIntended = "intended";
constexpr std::string_view kDeleting = "deleting";
constexpr std::string_view kUnknown = "-";

// A folder's name may hold any byte but "/": the record's separators and
// line ends are written as "%" and two hexadecimal digits.
std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (const char c : text) {
        if (c == '%' || c == kFieldSeparator || c == '\n' || c == '\r') {
            const auto byte = static_cast<unsigned char>(c);
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 15];
        } else {
            result += c;
        }
    }
    return result;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        unsigned value = 0;
        if (i + 2 >= text.size()) return std::nullopt;
        const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
        result += static_cast<char>(value);
        i += 2;
    }
    return result;
}

template <typename Number> bool readNumber(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Two numbers into `value`, which stays none for two "-".
template <typename Pair>
bool readPair(std::string_view first, std::string_view second, std::optional<Pair>& value) {
    if (first == kUnknown && second == kUnknown) return true;
    auto& [a, b] = value.emplace();
    return readNumber(first, a) && readNumber(second, b);
}

template <typename Pair> void writePair(std::string& text, const std::optional<Pair>& value) {
    if (!value) {
        text += std::string(kUnknown) + kFieldSeparator + std::string(kUnknown) + kFieldSeparator;
        return;
    }
    const auto& [a, b] = *value;
    text += std::to_string(a) + kFieldSeparator + std::to_string(b) + kFieldSeparator;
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

// The bytes of the plain file `file` into `text`: 0, or the system's error
// number (ENOENT when nothing is there; a folder or a pipe is refused, and
// never waited on).
int readPlainFile(const fs::path& file, std::string& text) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    int failure = 0;
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        failure = errno;
    else if (!S_ISREG(status.st_mode))
        failure = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    char buffer[4096];
    while (failure == 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = errno;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return failure;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(kFieldSeparator, start);
        fields.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

} // namespace

fs::path BackupRecordPath(const fs::path& appFolder) {
    return appFolder / BackupRecordFileName;
}

bool IsRecordedFile(const TFileIdentity& recorded, const TFileIdentity& seen) {
    return recorded.Inode == seen.Inode && recorded.Size == seen.Size &&
           recorded.Modified == seen.Modified &&
           (!recorded.Born || !seen.Born || recorded.Born == seen.Born);
}

std::optional<TFileIdentity> IdentityOf(const fs::path& file, int* errorNumber) {
    struct statx status {};
    if (::statx(AT_FDCWD, file.c_str(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME, &status) != 0) {
        if (errorNumber) *errorNumber = errno;
        return std::nullopt;
    }
    if (errorNumber) *errorNumber = 0;
    if (!S_ISREG(status.stx_mode)) return std::nullopt;
    TFileIdentity identity{status.stx_ino,
                           static_cast<std::int64_t>(status.stx_size),
                           {status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec},
                           std::nullopt};
    if ((status.stx_mask & STATX_BTIME) != 0)
        identity.Born = TFileTime{status.stx_btime.tv_sec, status.stx_btime.tv_nsec};
    return identity;
}

std::optional<TFolderIdentity> FolderIdentityOf(const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return TFolderIdentity{static_cast<std::uint64_t>(status.st_dev),
                           static_cast<std::uint64_t>(status.st_ino)};
}

TBackupRecord::TBackupRecord(fs::path file) : file_(std::move(file)) {}

bool TBackupRecord::Load(std::string& error) {
    entries_.clear();
    unread_.clear();
    changed_ = false;
    std::string text;
    if (const int failure = readPlainFile(file_, text)) {
        if (failure == ENOENT) return true;
        error = FormatText(Tx(TextId::sb_filenotused),
                           {file_.string(), std::generic_category().message(failure)});
        return false;
    }

    const auto readLine = [](std::string_view line, Entry& entry) {
        const std::vector<std::string_view> fields = fieldsOf(line);
        const std::size_t count = fields.size();
        if ((count != kFields && count != kFieldsWithoutBirth && count != kEarlierFields) ||
            !IsAutomaticBackupName(fields[0]))
            return false;
        entry.Name = std::string(fields[0]);
        TFileIdentity& id = entry.Identity;
        // An earlier version's line has no state (its backups were recorded
        // once named) and no folder identity; its status-change time is of
        // no use.
        const bool earlier = count == kEarlierFields;
        const std::size_t at = earlier ? 1 : 2;
        if (!readNumber(fields[at], id.Inode) || !readNumber(fields[at + 1], id.Size) ||
            !readNumber(fields[at + 2], id.Modified.Seconds) ||
            !readNumber(fields[at + 3], id.Modified.Nanoseconds))
            return false;
        if (!earlier) {
            const std::string_view state = fields[1];
            if (state == kIntended)
                entry.State = TState::Intended;
            else if (state == kDeleting)
                entry.State = TState::Deleting;
            else if (state != kMade)
                return false;
            const std::size_t folderAt = count == kFields ? 8 : 6;
            if ((count == kFields && !readPair(fields[6], fields[7], id.Born)) ||
                !readPair(fields[folderAt], fields[folderAt + 1], entry.FolderIdentity))
                return false;
        }
        const std::optional<std::string> folder = unescaped(fields.back());
        if (!folder || folder->empty()) return false;
        entry.Folder = *folder;
        return true;
    };

    bool headed = false;
    std::size_t number = 0;
    for (const std::string_view line : linesOf(text)) {
        ++number;
        if (line.empty()) continue;
        if (!headed) {
            // Whatever else stands there may list backups: it is left as it
            // is, and nothing is taken for a backup, nor deleted, by it.
            if (line != kRecordHeading) {
                error =
                    FormatText(Tx(TextId::sb_backuprecordunread), {file_.string(), kRecordHeading});
                return false;
            }
            headed = true;
            continue;
        }
        Entry entry;
        if (!readLine(line, entry)) {
            if (unread_.empty()) firstUnread_ = number;
            unread_.emplace_back(line);
            continue;
        }
        if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end())
            entries_.push_back(std::move(entry));
    }
    return true;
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
    for (const Entry& entry : entries_) {
        const TFileIdentity& id = entry.Identity;
        const std::string_view state = entry.State == TState::Intended   ? kIntended
                                       : entry.State == TState::Deleting ? kDeleting
                                                                         : kMade;
        for (const std::string& field :
             {entry.Name, std::string(state), std::to_string(id.Inode), std::to_string(id.Size)})
            text += field + kFieldSeparator;
        writePair(text, std::optional(id.Modified));
        writePair(text, id.Born);
        writePair(text, entry.FolderIdentity);
        text += escaped(entry.Folder) + "\n";
    }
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

bool TBackupRecord::Entry::Is(const fs::path& file) const {
    return Name == file.filename().string() && SameDatabaseFile(Folder, file.parent_path());
}

std::vector<TRecordedBackup> TBackupRecord::BackupsIn(const fs::path& folder) {
    // Another file system mounted on the folder shows another folder: what
    // is missing there is hidden, not gone. So is all of a folder not there.
    const std::optional<TFolderIdentity> here = FolderIdentityOf(folder);
    const auto isHere = [&](const Entry& entry) { return here && entry.FolderIdentity == *here; };
    struct TLook {
        bool InFolder = false;
        std::optional<TFileIdentity> Identity; // of the file under its name now
        int ErrorNumber = 0;
    };
    std::vector<TLook> looks(entries_.size());
    // The files of the backups made here that are still under their names:
    // another recorded name that holds one of them is a link to it.
    std::vector<TFileIdentity> standing;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        TLook& look = looks[i];
        look.InFolder = entry.Is(folder / entry.Name);
        if (!look.InFolder) continue;
        look.Identity = IdentityOf(folder / entry.Name, &look.ErrorNumber);
        if (entry.State == TState::Made && look.Identity &&
            IsRecordedFile(entry.Identity, *look.Identity))
            standing.push_back(*look.Identity);
    }
    const auto standsHere = [&](const TFileIdentity& identity) {
        return std::find(standing.begin(), standing.end(), identity) != standing.end();
    };

    struct TFound {
        TFileIdentity Identity;
        TRecordedBackup Backup;
        std::size_t Newest = 0; // the place of its newest name in the record
    };
    std::vector<TFound> found;
    std::vector<Entry> kept;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        const TLook& look = looks[i];
        if (!look.InFolder) {
            kept.push_back(entry);
            continue;
        }
        const fs::path file = folder / entry.Name;
        const std::optional<TFileIdentity>& identity = look.Identity;
        // A backup about to take its name, or being deleted, is its own file
        // only.
        if (identity && (IsRecordedFile(entry.Identity, *identity) ||
                         (entry.State == TState::Made && standsHere(*identity)))) {
            const bool learned = here && !isHere(entry);
            changed_ = changed_ || learned || entry.State == TState::Intended ||
                       entry.Identity != *identity;
            entry.Identity = *identity;
            if (entry.State == TState::Intended) entry.State = TState::Made;
            if (learned) entry.FolderIdentity = here;
            if (entry.State == TState::Made) {
                const auto same = std::find_if(found.begin(), found.end(), [&](const TFound& f) {
                    return f.Identity == *identity;
                });
                TFound& backup =
                    same != found.end() ? *same : found.emplace_back(TFound{*identity, {}});
                std::vector<fs::path>& names = backup.Backup.Names;
                if (std::find(names.begin(), names.end(), file) == names.end())
                    names.push_back(file);
                backup.Newest = kept.size();
            }
            kept.push_back(entry);
            continue;
        }
        // Gone from the very folder it was written in, or another file under
        // its name there: whatever stands there now is the user's, for good.
        const bool forget =
            isHere(entry) && (identity || look.ErrorNumber == 0 || look.ErrorNumber == ENOENT);
        changed_ = changed_ || forget;
        if (!forget) kept.push_back(entry);
    }
    entries_ = std::move(kept);

    std::sort(found.begin(), found.end(),
              [](const TFound& a, const TFound& b) { return a.Newest < b.Newest; });
    std::vector<TRecordedBackup> backups;
    for (TFound& backup : found)
        backups.push_back(std::move(backup.Backup));
    return backups;
}

bool TBackupRecord::Holds(const fs::path& file) const {
    const std::optional<TFileIdentity> identity = IdentityOf(file);
    return identity && std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
               return entry.State != TState::Intended &&
                      IsRecordedFile(entry.Identity, *identity) && entry.Is(file);
           });
}

std::vector<fs::path> TBackupRecord::DeletingIn(const fs::path& folder) const {
    std::vector<fs::path> names;
    for (const Entry& entry : entries_) {
        const fs::path file = folder / entry.Name;
        if (entry.State == TState::Deleting && entry.Is(file) && Holds(file) &&
            std::find(names.begin(), names.end(), file) == names.end())
            names.push_back(file);
    }
    return names;
}

bool TBackupRecord::MarkDeleting(const fs::path& file, bool deleting) {
    const std::optional<TFileIdentity> identity = IdentityOf(file);
    if (!identity) return false;
    const TState state = deleting ? TState::Deleting : TState::Made;
    bool marked = false;
    for (Entry& entry : entries_) {
        if (entry.State == TState::Intended || !IsRecordedFile(entry.Identity, *identity) ||
            !entry.Is(file))
            continue;
        changed_ = changed_ || entry.State != state;
        entry.State = state;
        marked = true;
    }
    return marked;
}

bool TBackupRecord::AddIntended(const fs::path& file, const fs::path& built) {
    const std::string name = file.filename().string();
    const std::optional<TFileIdentity> identity = IdentityOf(built);
    const std::optional<TFolderIdentity> folder = FolderIdentityOf(file.parent_path());
    if (!identity || !folder || !IsAutomaticBackupName(name)) return false;
    Forget(file);
    entries_.push_back({DatabaseFileBehind(file.parent_path()).string(), name, *identity, folder,
                        TState::Intended});
    changed_ = true;
    return true;
}

bool TBackupRecord::Confirm(const fs::path& file) {
    const std::optional<TFileIdentity> identity = IdentityOf(file);
    const auto intended = [&](const Entry& entry) {
        return entry.State == TState::Intended && entry.Is(file);
    };
    for (Entry& entry : entries_) {
        if (intended(entry) && identity && IsRecordedFile(entry.Identity, *identity)) {
            entry.State = TState::Made;
            changed_ = true;
            return true;
        }
    }
    if (std::erase_if(entries_, intended) > 0) changed_ = true;
    return false;
}

bool TBackupRecord::Add(const fs::path& file) {
    return AddIntended(file, file) && Confirm(file);
}

void TBackupRecord::Forget(const fs::path& file) {
    // A backup of that name in a folder another file system hides now is
    // another backup.
    const std::optional<TFolderIdentity> here = FolderIdentityOf(file.parent_path());
    if (!here) return;
    if (std::erase_if(entries_, [&](const Entry& entry) {
            return entry.FolderIdentity == *here && entry.Is(file);
        }) > 0)
        changed_ = true;
}

} // namespace rq
