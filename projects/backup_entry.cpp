#include "projects/backup_entry.h"

#include "storage/database_file_names.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <vector>

namespace rq {

namespace fs = std::filesystem;

namespace {

constexpr char kFieldSeparator = '\t';
// This version's line: name, state, the time it was made (seconds and nine
// digits of nanoseconds), size, digest and folder.
constexpr std::size_t kFields = 6;
// Earlier versions' lines: name, state, inode, size, modification time and
// birth time (seconds and nanoseconds each), the folder's device and inode,
// and the folder; before that the same without the birth time; and first
// without state and folder identity, but with the status-change time.
constexpr std::size_t kFieldsWithBirth = 11;
constexpr std::size_t kFieldsWithoutBirth = 9;
constexpr std::size_t kFirstFields = 8;
constexpr std::string_view kMade = "made";
constexpr std::string_view kIntended = "intended";
constexpr std::string_view kDeleting = "deleting";
constexpr std::string_view kUnknown = "-";
constexpr std::size_t kDigestLength = 64;

// A folder's name may hold any byte but "/": the record's separators and
// line ends are written as "%" and two hexadecimal digits, and so are blanks
// at its ends, which a reader takes for an editor's.
std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool blankAtAnEnd = c == ' ' && (i < first || i > last);
        if (c == '%' || c == kFieldSeparator || c == '\n' || c == '\r' || blankAtAnEnd) {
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

bool readTime(std::string_view seconds, std::string_view nanoseconds, TRecordTime& time) {
    return readNumber(seconds, time.Seconds) && readNumber(nanoseconds, time.Nanoseconds) &&
           time.Nanoseconds >= 0 && time.Nanoseconds < 1'000'000'000;
}

// "seconds.nnnnnnnnn", as this version writes the time a backup was made.
bool readMadeTime(std::string_view text, TRecordTime& time) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || text.size() - point - 1 != 9) return false;
    return readTime(text.substr(0, point), text.substr(point + 1), time);
}

std::string madeTimeText(const TRecordTime& time) {
    char nanoseconds[16];
    std::snprintf(nanoseconds, sizeof nanoseconds, "%09lld",
                  static_cast<long long>(time.Nanoseconds));
    return std::to_string(time.Seconds) + "." + nanoseconds;
}

bool readState(std::string_view text, TBackupState& state) {
    if (text == kIntended)
        state = TBackupState::Intended;
    else if (text == kDeleting)
        state = TBackupState::Deleting;
    else if (text == kMade)
        state = TBackupState::Made;
    else
        return false;
    return true;
}

bool isDigest(std::string_view text) {
    return text.size() == kDigestLength &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Two numbers, or two "-" where they were not known.
bool readPairOrUnknown(std::string_view first, std::string_view second) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    return (first == kUnknown && second == kUnknown) ||
           (readNumber(first, a) && readNumber(second, b));
}

std::string_view withoutBlanksAround(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(kFieldSeparator, start);
        fields.push_back(withoutBlanksAround(line.substr(start, end - start)));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

// An earlier version's line into `entry`.
bool readEarlierLine(std::string_view line, const std::vector<std::string_view>& fields,
                     TBackupEntry& entry) {
    const std::size_t count = fields.size();
    const bool first = count == kFirstFields;
    // The first form has no state: its backups were recorded once named.
    if (!first && !readState(fields[1], entry.State)) return false;
    const std::size_t at = first ? 1 : 2;
    TEarlierIdentity& earlier = entry.Earlier.emplace();
    earlier.Line = std::string(line);
    if (!readNumber(fields[at], earlier.Inode) || !readNumber(fields[at + 1], entry.Bytes.Size) ||
        !readTime(fields[at + 2], fields[at + 3], earlier.Modified))
        return false;
    entry.Made = earlier.Modified;
    if (count == kFieldsWithBirth && !(fields[6] == kUnknown && fields[7] == kUnknown) &&
        !readTime(fields[6], fields[7], earlier.Born.emplace()))
        return false;
    // The first form's status-change time tells nothing any more, nor does
    // the folder's identity of the later ones, which is only checked to be
    // as written.
    if (first) return true;
    const std::size_t folderAt = count == kFieldsWithBirth ? 8 : 6;
    return readPairOrUnknown(fields[folderAt], fields[folderAt + 1]);
}

} // namespace

bool TBackupEntry::Is(const fs::path& file) const {
    return Name == file.filename().string() && SameDatabaseFile(Folder, file.parent_path());
}

std::optional<TBackupEntry> ReadBackupEntry(std::string_view line) {
    const std::size_t end = line.find_last_not_of(" \t");
    line = end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
    const std::vector<std::string_view> fields = fieldsOf(line);
    const std::size_t count = fields.size();
    TBackupEntry entry;
    if (!IsAutomaticBackupName(fields[0])) return std::nullopt;
    entry.Name = std::string(fields[0]);
    if (count == kFields) {
        if (!readState(fields[1], entry.State) || !readMadeTime(fields[2], entry.Made) ||
            !readNumber(fields[3], entry.Bytes.Size) || entry.Bytes.Size < 0 ||
            !isDigest(fields[4]))
            return std::nullopt;
        entry.Bytes.Digest = std::string(fields[4]);
    } else if (count != kFieldsWithBirth && count != kFieldsWithoutBirth && count != kFirstFields) {
        return std::nullopt;
    } else if (!readEarlierLine(line, fields, entry)) {
        return std::nullopt;
    }
    const std::optional<std::string> folder = unescaped(fields.back());
    if (!folder || folder->empty()) return std::nullopt;
    entry.Folder = *folder;
    return entry;
}

std::string BackupEntryLine(const TBackupEntry& entry) {
    if (entry.Earlier) return entry.Earlier->Line;
    const std::string_view state = entry.State == TBackupState::Intended   ? kIntended
                                   : entry.State == TBackupState::Deleting ? kDeleting
                                                                           : kMade;
    std::string line;
    for (const std::string& field : {entry.Name, std::string(state), madeTimeText(entry.Made),
                                     std::to_string(entry.Bytes.Size), entry.Bytes.Digest})
        line += field + kFieldSeparator;
    return line + escaped(entry.Folder);
}

bool IsStillTheEarlierFile(const fs::path& file, const TBackupEntry& entry) {
    if (!entry.Earlier) return false;
    const TEarlierIdentity& earlier = *entry.Earlier;
    struct statx status {};
    if (::statx(AT_FDCWD, file.c_str(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME, &status) != 0 ||
        !S_ISREG(status.stx_mode))
        return false;
    const TRecordTime modified{status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec};
    const bool bornKnown = (status.stx_mask & STATX_BTIME) != 0;
    const TRecordTime born{status.stx_btime.tv_sec, status.stx_btime.tv_nsec};
    return status.stx_ino == earlier.Inode &&
           static_cast<std::int64_t>(status.stx_size) == entry.Bytes.Size &&
           modified == earlier.Modified && (!earlier.Born || !bornKnown || *earlier.Born == born);
}

} // namespace rq
