#include "storage/database_file_names.h"

#include "engine/ascii_text.h"
#include "storage/day_number.h"

#include <sys/param.h>

#include <cctype>
#include <cstdio>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

namespace {

// What a deals twin has in place of the ".db3" of its database's name.
constexpr std::string_view kDealsTwinEnd = "_deals.db3";

// Readers of the program's own name forms: each takes its part off the front
// of `text` and tells whether it was there.
bool take(std::string_view& text, std::string_view part) {
    if (!text.starts_with(part)) return false;
    text.remove_prefix(part.size());
    return true;
}

bool takeDigits(std::string_view& text, std::size_t count) {
    if (text.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!IsAsciiDigit(text[i])) return false;
    text.remove_prefix(count);
    return true;
}

// A number as std::to_string writes it: no leading zero, at most `maxDigits`
// digits (so that it fits the value it stands for).
std::optional<int32_t> takeNumber(std::string_view& text, std::size_t maxDigits) {
    std::size_t digits = 0;
    while (digits < text.size() && IsAsciiDigit(text[digits]))
        ++digits;
    if (digits == 0 || digits > maxDigits || (digits > 1 && text[0] == '0')) return std::nullopt;
    int32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i)
        value = value * 10 + (text[i] - '0');
    text.remove_prefix(digits);
    return value;
}

// A number of exactly `count` digits.
std::optional<int> takeFixedNumber(std::string_view& text, std::size_t count) {
    const std::string_view digits = text.substr(0, count);
    if (!takeDigits(text, count)) return std::nullopt;
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// "YYYY-MM-DD", as AutomaticBackupFileName writes the date: a date that exists.
std::optional<std::chrono::sys_days> takeDate(std::string_view& text) {
    using namespace std::chrono;
    const std::optional<int> y = takeFixedNumber(text, 4);
    if (!y || !take(text, "-")) return std::nullopt;
    const std::optional<int> m = takeFixedNumber(text, 2);
    if (!m || !take(text, "-")) return std::nullopt;
    const std::optional<int> d = takeFixedNumber(text, 2);
    if (!d) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    if (!date.ok()) return std::nullopt;
    return sys_days{date};
}

// "yyyymmdd-hhmmss", as LocalTimeStamp writes it.
bool takeTimeStamp(std::string_view& text) {
    return takeDigits(text, 8) && take(text, "-") && takeDigits(text, 6);
}

// The day number of a whole name of the form AutomaticBackupFileName writes,
// whatever its date.
std::optional<int32_t> backupNameDay(std::string_view fileName) {
    std::string_view name = fileName;
    if (!take(name, AutomaticBackupPrefix)) return std::nullopt;
    // Seven digits reach far beyond any date the program writes.
    const std::optional<int32_t> day = takeNumber(name, 7);
    if (!day || !take(name, ".")) return std::nullopt;
    const std::optional<std::chrono::sys_days> date = takeDate(name);
    // A day number that is not its date was never written by the program.
    if (!date || DayNumber(*date) != *day) return std::nullopt;
    // AutomaticBackupFileName numbers the second name of a day on.
    if (take(name, "_")) {
        const std::optional<int32_t> number = takeNumber(name, 9);
        if (!number || *number < 2) return std::nullopt;
    }
    if (name != DatabaseExtension) return std::nullopt;
    return day;
}

bool isSafetyCopyName(std::string_view name) {
    if (!take(name, SafetyCopyPrefix) || !take(name, "-") || !takeTimeStamp(name)) return false;
    // SafetyCopyFileName numbers the second copy of a second on.
    if (take(name, "_")) {
        const std::optional<int32_t> number = takeNumber(name, 9);
        if (!number || *number < 2) return false;
    }
    return name == DatabaseExtension;
}

} // namespace

fs::path ApplicationDatabasePath(const fs::path& appFolder) {
    return appFolder / ApplicationDatabaseFileName;
}

fs::path DealsTwinName(const fs::path& file) {
    std::string name = file.filename().string();
    const auto at = name.find(DatabaseExtension);
    if (at == std::string::npos) return file;
    name.replace(at, DatabaseExtension.size(), kDealsTwinEnd);
    return file.parent_path() / name;
}

std::string WithDatabaseExtension(std::string_view name) {
    std::string result(name);
    if (fs::path(result).extension().string() != DatabaseExtension) result += DatabaseExtension;
    return result;
}

std::string DatabaseBaseName(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::string AutomaticBackupFileName(std::chrono::sys_days day, int number) {
    using namespace std::chrono;
    const year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    std::string name =
        std::string(AutomaticBackupPrefix) + std::to_string(DayNumber(day)) + "." + text;
    if (number > 1) name += "_" + std::to_string(number);
    return name + std::string(DatabaseExtension);
}

std::string SafetyCopyFileName(std::string_view stamp, int number) {
    std::string name = std::string(SafetyCopyPrefix) + "-" + std::string(stamp);
    if (number > 1) name += "_" + std::to_string(number);
    return name + std::string(DatabaseExtension);
}

std::optional<int32_t> AutomaticBackupDay(std::string_view fileName, std::chrono::sys_days today) {
    const std::optional<int32_t> day = backupNameDay(fileName);
    if (!day || *day > DayNumber(today)) return std::nullopt;
    return day;
}

bool IsAutomaticBackupName(std::string_view fileName) {
    return backupNameDay(fileName).has_value();
}

bool IsBackupOrSafetyCopyName(std::string_view fileName) {
    return backupNameDay(fileName).has_value() || isSafetyCopyName(fileName);
}

std::optional<fs::path> JournalBeside(const fs::path& databaseFile) {
    std::error_code ec;
    for (const std::string_view suffix : DatabaseCompanionSuffixes) {
        if (suffix == "-shm") continue; // an index of the log, no part of the data
        fs::path journal = databaseFile;
        journal += std::string(suffix);
        if (fs::exists(fs::symlink_status(journal, ec))) return journal;
    }
    return std::nullopt;
}

namespace {

fs::path canonicalForm(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

} // namespace

fs::path DatabaseFileBehind(const fs::path& databaseFile) {
    fs::path file = canonicalForm(databaseFile);
    std::error_code ec;
    for (int links = 0; links < MAXSYMLINKS && fs::is_symlink(file, ec); ++links) {
        const fs::path next = fs::read_symlink(file, ec);
        if (ec) break;
        file = canonicalForm(next.is_absolute() ? next : file.parent_path() / next);
    }
    return file;
}

fs::path DatabaseLockFileName(const fs::path& databaseFile) {
    fs::path lock = DatabaseFileBehind(databaseFile);
    lock += LockFileExtension;
    return lock;
}

bool SameDatabaseFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) {
        const bool same = fs::equivalent(a, b, ec);
        if (!ec) return same;
    }
    return canonicalForm(a) == canonicalForm(b);
}

bool IsInFolder(const fs::path& file, const fs::path& folder) {
    const fs::path parent = canonicalForm(file).parent_path();
    return SameDatabaseFile(parent, folder);
}

bool MatchesFileMask(std::string_view fileName, std::string_view mask) {
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    // Greedy match with one backtrack point: the last "*" seen.
    std::size_t n = 0, m = 0, star = std::string_view::npos, resume = 0;
    while (n < fileName.size()) {
        if (m < mask.size() && (mask[m] == '?' || lower(mask[m]) == lower(fileName[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

} // namespace rq
