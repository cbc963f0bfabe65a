#pragma once
// Dates a file as if it had been written at a given local time, for tests of
// what the program reads from when a file was written.

#include <sys/stat.h>

#include <fcntl.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace rq::test {

// Sets the modification time of `file` itself (never a link's target) to
// `sinceMidnight` after the start of the local day `day`; a negative time
// falls on the day before.
inline bool SetWrittenOn(const std::filesystem::path& file, std::chrono::sys_days day,
                         std::chrono::seconds sinceMidnight = std::chrono::hours{12}) {
    const std::chrono::year_month_day date{day};
    std::tm local{};
    local.tm_year = static_cast<int>(date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    local.tm_isdst = -1;
    const std::time_t written = std::mktime(&local) + sinceMidnight.count();
    const timespec times[2] = {{written, 0}, {written, 0}};
    return ::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace rq::test
