/*
 * Reads and writes one line of the backup record. Fields are separated by tabs, with blanks
 * trimmed around each one. The folder comes last, escaped so that any byte but "/" survives. A
 * line is accepted with 8, 7 or 6 fields, so lines written without the head's digest or without
 * the seen time are still read. BackupEntryLine always writes all 8 fields.
 */
#include "projects/backup_entry.h"

#include "storage/database_file_names.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace rq {

namespace fs = std::filesystem;

namespace {

constexpr char kFieldSeparator = '\t';
// A line: name, state, the time it was made (seconds and nine digits of
// nanoseconds), size, digest, the digest of its head, the file's
// modification time when its bytes were last found ("-" before they were),
// and folder. Earlier versions wrote lines without the head's digest, and
// before them without that time: such a line names a backup whose head is
// not known, and whose bytes were not found yet.
constexpr std::size_t kFields = 8;
// Seven fields: no head's digest.
constexpr std::size_t kFieldsWithoutHead = 7;
// Six fields: no head's digest and no seen time.
constexpr std::size_t kFieldsUnseen = 6;
constexpr std::string_view kMade = "made";
constexpr std::string_view kIntended = "intended";
constexpr std::string_view kDeleting = "deleting";
// Written where a head or seen time is not known, and read back as not known.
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
        // For example, " a\tb" becomes "%20a%09b" and "%" becomes "%25"; blanks inside the name
        // stay as they are.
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
        // A "%" needs two more characters after it; "%2" at the end of the text gives none.
        if (i + 2 >= text.size()) return std::nullopt;
        const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // Both characters must be hexadecimal digits; from_chars also takes lower-case ones.
        if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
        result += static_cast<char>(value);
        i += 2;
    }
    return result;
}

template <typename Number> bool readNumber(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number, so "12x" or an empty text is refused.
    return ec == std::errc() && end == text.data() + text.size();
}

// "seconds.nnnnnnnnn", as the record writes its times.
bool readTime(std::string_view text, TRecordTime& time) {
    const std::size_t point = text.find('.');
    // Exactly nine digits after the point: "12.5" is refused and "12.500000000" taken.
    if (point == std::string_view::npos || text.size() - point - 1 != 9) return false;
    return readNumber(text.substr(0, point), time.Seconds) &&
           readNumber(text.substr(point + 1), time.Nanoseconds) && time.Nanoseconds >= 0;
}

std::string timeText(const TRecordTime& time) {
    char nanoseconds[16];
    // Zero-padded to nine digits: 5 ns and 12 seconds give "12.000000005", which readTime reads
    // back.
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
    // Only lower-case digits, as TBackupBytes holds them.
    return text.size() == kDigestLength &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string_view withoutBlanksAround(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A field of blanks alone becomes empty.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(kFieldSeparator, start);
        // With no separator left, substr takes the rest of the line, so a line with no tab is one
        // field.
        fields.push_back(withoutBlanksAround(line.substr(start, end - start)));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

} // namespace

bool TBackupEntry::Is(const fs::path& file) const {
    // The name must match exactly; the folders are compared with SameDatabaseFile.
    return Name == file.filename().string() && SameDatabaseFile(Folder, file.parent_path());
}

std::optional<TBackupEntry> ReadBackupEntry(std::string_view line) {
    // Trailing blanks and tabs are cut first, so a tab at the end adds no empty field; a folder's
    // own end blanks are escaped and are not cut here.
    const std::size_t end = line.find_last_not_of(" \t");
    line = end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
    const std::vector<std::string_view> fields = fieldsOf(line);
    const std::size_t count = fields.size();
    TBackupEntry entry;
    // The count is checked before any field past the first six is used.
    if ((count != kFields && count != kFieldsWithoutHead && count != kFieldsUnseen) ||
        !IsAutomaticBackupName(fields[0]) || !readState(fields[1], entry.State) ||
        !readTime(fields[2], entry.Made) || !readNumber(fields[3], entry.Bytes.Size) ||
        entry.Bytes.Size < 0 || !isDigest(fields[4]))
        return std::nullopt;
    entry.Name = std::string(fields[0]);
    entry.Bytes.Digest = std::string(fields[4]);
    if (count == kFields) {
        // A head field must be "-" or a digest; "-" leaves Head empty.
        if (fields[5] != kUnknown && !isDigest(fields[5])) return std::nullopt;
        if (fields[5] != kUnknown) entry.Bytes.Head = std::string(fields[5]);
    }
    if (count != kFieldsUnseen) {
        // The seen time comes just before the folder: field 6 of 8, or field 5 of 7.
        const std::string_view seen = fields[count - 2];
        // "-" leaves Seen without a value; otherwise emplace creates it for readTime to fill.
        if (seen != kUnknown && !readTime(seen, entry.Seen.emplace())) return std::nullopt;
    }
    const std::optional<std::string> folder = unescaped(fields.back());
    // A folder that cannot be unescaped, or is empty, refuses the line.
    if (!folder || folder->empty()) return std::nullopt;
    entry.Folder = *folder;
    return entry;
}

std::string BackupEntryLine(const TBackupEntry& entry) {
    // Any state but Intended or Deleting is written as "made".
    const std::string_view state = entry.State == TBackupState::Intended   ? kIntended
                                   : entry.State == TBackupState::Deleting ? kDeleting
                                                                           : kMade;
    std::string line;
    // Each of these fields is followed by a tab; the escaped folder goes last with no tab after
    // it, so every line written has eight fields.
    for (const std::string& field :
         {entry.Name, std::string(state), timeText(entry.Made), std::to_string(entry.Bytes.Size),
          entry.Bytes.Digest, entry.Bytes.Head.empty() ? std::string(kUnknown) : entry.Bytes.Head,
          entry.Seen ? timeText(*entry.Seen) : std::string(kUnknown)})
        line += field + kFieldSeparator;
    return line + escaped(entry.Folder);
}

} // namespace rq
