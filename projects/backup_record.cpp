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

// The first line of the record; a file without it holds no backup.
constexpr std::string_view kRecordHeading = "Rodizi Quillon automatic backups";
constexpr char kFieldSeparator = '\t';
// A line: name, state, inode, size, modification time (seconds and
// nanoseconds), the folder's device and inode ("-" while not known) and the
// folder. Lines of earlier versions give name, inode, size, modification and
// status-change times and folder.
constexpr std::size_t kFields = 9;
constexpr std::size_t kEarlierFields = 8;
constexpr std::string_view kMade = "made";
constexpr std::string_view kIntended = "intended";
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

std::optional<TFileIdentity> IdentityOf(const fs::path& file, int* errorNumber) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
        if (errorNumber) *errorNumber = errno;
        return std::nullopt;
    }
    if (errorNumber) *errorNumber = 0;
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return TFileIdentity{static_cast<std::uint64_t>(status.st_ino),
                         static_cast<std::int64_t>(status.st_size), status.st_mtim.tv_sec,
                         status.st_mtim.tv_nsec};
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
    changed_ = false;
    std::string text;
    if (const int failure = readPlainFile(file_, text)) {
        if (failure == ENOENT) return true;
        error = FormatText(Tx(TextId::sb_filenotused),
                           {file_.string(), std::generic_category().message(failure)});
        return false;
    }

    std::string_view rest = text;
    bool first = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (first) {
            if (line != kRecordHeading) return true;
            first = false;
            continue;
        }
        const std::vector<std::string_view> fields = fieldsOf(line);
        const bool earlier = fields.size() == kEarlierFields;
        if ((!earlier && fields.size() != kFields) || !IsAutomaticBackupName(fields[0])) continue;
        Entry entry;
        entry.Name = std::string(fields[0]);
        TFileIdentity& id = entry.Identity;
        // An earlier version's line has no state (its backups were recorded
        // once named) and no folder identity; its status-change time is of
        // no use.
        const std::size_t at = earlier ? 1 : 2;
        if (!readNumber(fields[at], id.Inode) || !readNumber(fields[at + 1], id.Size) ||
            !readNumber(fields[at + 2], id.ModifiedSeconds) ||
            !readNumber(fields[at + 3], id.ModifiedNanoseconds))
            continue;
        if (!earlier) {
            if (fields[1] != kMade && fields[1] != kIntended) continue;
            entry.Intended = fields[1] == kIntended;
            if (fields[6] != kUnknown || fields[7] != kUnknown) {
                TFolderIdentity folder;
                if (!readNumber(fields[6], folder.Device) || !readNumber(fields[7], folder.Inode))
                    continue;
                entry.FolderIdentity = folder;
            }
        }
        const std::optional<std::string> folder = unescaped(fields.back());
        if (!folder || folder->empty()) continue;
        entry.Folder = *folder;
        if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end())
            entries_.push_back(std::move(entry));
    }
    return true;
}

bool TBackupRecord::Save(std::string& error) {
    std::string text = std::string(kRecordHeading) + "\n";
    for (const Entry& entry : entries_) {
        const TFileIdentity& id = entry.Identity;
        const std::optional<TFolderIdentity>& folder = entry.FolderIdentity;
        for (const std::string& field :
             {entry.Name, std::string(entry.Intended ? kIntended : kMade), std::to_string(id.Inode),
              std::to_string(id.Size), std::to_string(id.ModifiedSeconds),
              std::to_string(id.ModifiedNanoseconds),
              folder ? std::to_string(folder->Device) : std::string(kUnknown),
              folder ? std::to_string(folder->Inode) : std::string(kUnknown)}) {
            text += field;
            text += kFieldSeparator;
        }
        text += escaped(entry.Folder) + "\n";
    }
    TAtomicFileWriter writer;
    std::string refusal;
    if (writer.Open(file_, refusal, fs::perms::owner_read | fs::perms::owner_write) &&
        writer.Write(text) && writer.Commit(refusal)) {
        changed_ = false;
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
        if (!entry.Intended && look.Identity == entry.Identity) standing.push_back(entry.Identity);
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
        // A backup about to take its name is its own file only: the file
        // built for it.
        if (identity &&
            (*identity == entry.Identity || (!entry.Intended && standsHere(*identity)))) {
            const bool learned = here && !isHere(entry);
            changed_ = changed_ || learned || entry.Intended || entry.Identity != *identity;
            entry.Identity = *identity;
            entry.Intended = false;
            if (learned) entry.FolderIdentity = here;
            const auto same = std::find_if(found.begin(), found.end(), [&](const TFound& f) {
                return f.Identity == *identity;
            });
            TFound& backup =
                same != found.end() ? *same : found.emplace_back(TFound{*identity, {}});
            std::vector<fs::path>& names = backup.Backup.Names;
            if (std::find(names.begin(), names.end(), file) == names.end()) names.push_back(file);
            backup.Newest = kept.size();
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
               return !entry.Intended && entry.Identity == *identity && entry.Is(file);
           });
}

bool TBackupRecord::AddIntended(const fs::path& file, const fs::path& built) {
    const std::string name = file.filename().string();
    const std::optional<TFileIdentity> identity = IdentityOf(built);
    const std::optional<TFolderIdentity> folder = FolderIdentityOf(file.parent_path());
    if (!identity || !folder || !IsAutomaticBackupName(name)) return false;
    Forget(file);
    entries_.push_back(
        {DatabaseFileBehind(file.parent_path()).string(), name, *identity, folder, true});
    changed_ = true;
    return true;
}

bool TBackupRecord::Confirm(const fs::path& file) {
    const std::optional<TFileIdentity> identity = IdentityOf(file);
    for (Entry& entry : entries_) {
        if (entry.Intended && entry.Is(file) && identity == entry.Identity) {
            entry.Intended = false;
            changed_ = true;
            return true;
        }
    }
    if (std::erase_if(entries_, [&](const Entry& e) { return e.Intended && e.Is(file); }) > 0)
        changed_ = true;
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
