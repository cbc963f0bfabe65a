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
                         static_cast<std::int64_t>(status.st_size),
                         status.st_mtim.tv_sec,
                         status.st_mtim.tv_nsec,
                         status.st_ctim.tv_sec,
                         status.st_ctim.tv_nsec};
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
        if (fields.size() != 8 || !IsAutomaticBackupName(fields[0])) continue;
        Entry entry;
        entry.Name = std::string(fields[0]);
        TFileIdentity& id = entry.Identity;
        const std::optional<std::string> folder = unescaped(fields[7]);
        if (!readNumber(fields[1], id.Inode) || !readNumber(fields[2], id.Size) ||
            !readNumber(fields[3], id.ModifiedSeconds) ||
            !readNumber(fields[4], id.ModifiedNanoseconds) ||
            !readNumber(fields[5], id.ChangedSeconds) ||
            !readNumber(fields[6], id.ChangedNanoseconds) || !folder || folder->empty())
            continue;
        entry.Folder = *folder;
        entries_.push_back(std::move(entry));
    }
    return true;
}

bool TBackupRecord::Save(std::string& error) {
    std::string text = std::string(kRecordHeading) + "\n";
    for (const Entry& entry : entries_) {
        const TFileIdentity& id = entry.Identity;
        for (const std::string& field :
             {entry.Name, std::to_string(id.Inode), std::to_string(id.Size),
              std::to_string(id.ModifiedSeconds), std::to_string(id.ModifiedNanoseconds),
              std::to_string(id.ChangedSeconds), std::to_string(id.ChangedNanoseconds)}) {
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

const TBackupRecord::Entry* TBackupRecord::find(const fs::path& file) const {
    const auto entry =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.Is(file); });
    return entry == entries_.end() ? nullptr : &*entry;
}

std::vector<fs::path> TBackupRecord::BackupsIn(const fs::path& folder) {
    std::vector<fs::path> backups;
    // A folder that is not there now (a share not mounted) is looked at later.
    std::error_code ec;
    const bool folderThere = fs::is_directory(folder, ec);
    std::erase_if(entries_, [&](const Entry& entry) {
        const fs::path file = folder / entry.Name;
        if (!entry.Is(file)) return false;
        int errorNumber = 0;
        const std::optional<TFileIdentity> identity = IdentityOf(file, &errorNumber);
        if (identity == entry.Identity) {
            backups.push_back(file);
            return false;
        }
        // Gone, or another file under its name: whatever stands there now is
        // the user's, for good.
        const bool forget = folderThere && (identity || errorNumber == 0 || errorNumber == ENOENT);
        changed_ = changed_ || forget;
        return forget;
    });
    return backups;
}

bool TBackupRecord::Holds(const fs::path& file) const {
    const Entry* entry = find(file);
    return entry && IdentityOf(file) == entry->Identity;
}

bool TBackupRecord::Add(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::optional<TFileIdentity> identity = IdentityOf(file);
    if (!identity || !IsAutomaticBackupName(name)) return false;
    Forget(file);
    entries_.push_back({DatabaseFileBehind(file.parent_path()).string(), name, *identity});
    changed_ = true;
    return true;
}

void TBackupRecord::Forget(const fs::path& file) {
    if (std::erase_if(entries_, [&](const Entry& entry) { return entry.Is(file); }) > 0)
        changed_ = true;
}

} // namespace rq
