#include "storage/database_file_names.h"

#include "storage/day_number.h"

#include <sys/param.h>

#include <cctype>
#include <cstdio>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

fs::path ApplicationDatabasePath(const fs::path& appFolder) {
    return appFolder / ApplicationDatabaseFileName;
}

fs::path DealsTwinName(const fs::path& file) {
    std::string name = file.filename().string();
    const auto at = name.find(DatabaseExtension);
    if (at == std::string::npos) return file;
    name.replace(at, DatabaseExtension.size(), "_deals.db3");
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

std::string AutomaticBackupFileName(std::chrono::sys_days day) {
    using namespace std::chrono;
    const year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return std::string(AutomaticBackupPrefix) + std::to_string(DayNumber(day)) + "." + text +
           std::string(DatabaseExtension);
}

std::string SafetyCopyFileName(std::string_view stamp, int number) {
    std::string name = std::string(SafetyCopyPrefix) + "-" + std::string(stamp);
    if (number > 1) name += "_" + std::to_string(number);
    return name + std::string(DatabaseExtension);
}

bool IsBackupOrSafetyCopyName(std::string_view fileName) {
    return fileName.ends_with(DatabaseExtension) &&
           (fileName.starts_with(AutomaticBackupPrefix) || fileName.starts_with(SafetyCopyPrefix));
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
