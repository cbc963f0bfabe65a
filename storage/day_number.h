#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace rq {

// Whole days since 1899-12-30, the day count the options file stores
// (TipOfTheDayLastDate, LastCheck), so files of earlier versions keep their
// meaning.
int32_t DayNumber(std::chrono::sys_days day);

// The inverse of DayNumber.
std::chrono::sys_days DayFromNumber(int32_t dayNumber);

// Today's date in local time.
std::chrono::sys_days LocalToday();

// Today's local date as the program reads it: LocalToday, or a clock of a
// test's own.
using TTodayFunction = std::function<std::chrono::sys_days()>;

// The local date of an instant.
std::chrono::sys_days LocalDay(std::chrono::system_clock::time_point instant);

// Today's day number in local time.
int32_t TodayDayNumber();

// The local date and time as "yyyymmdd-hhmmss", for file names that must
// sort by the time they were made.
std::string LocalTimeStamp();

} // namespace rq
