/*
 * Converts between dates and the day count stored in files, and reads the local date and time from
 * the system clock.
 */
#include "storage/day_number.h"

#include <array>
#include <ctime>

namespace rq {

namespace {
constexpr std::chrono::sys_days kEpoch = std::chrono::year{1899} / std::chrono::December / 30;
}

int32_t DayNumber(std::chrono::sys_days day) {
    // Example: 1900-01-01 lies 2 days after the epoch, so it gives 2; earlier days give negative
    // numbers.
    return static_cast<int32_t>((day - kEpoch).count());
}

std::chrono::sys_days DayFromNumber(int32_t dayNumber) {
    return kEpoch + std::chrono::days{dayNumber};
}

std::chrono::sys_days LocalDay(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const std::time_t time = system_clock::to_time_t(instant);
    std::tm local{};
    // The date is rebuilt from the local fields, so near midnight it is the local day, not UTC's.
    localtime_r(&time, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)},
                              day{unsigned(local.tm_mday)}};
    return sys_days{date};
}

std::chrono::sys_days LocalToday() {
    return LocalDay(std::chrono::system_clock::now());
}

int32_t TodayDayNumber() {
    return DayNumber(LocalToday());
}

std::string LocalTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

} // namespace rq
