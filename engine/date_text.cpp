/*
 * Finds a date inside free text and writes days as "yyyy.mm.dd". DateFromText scans for a dash
 * followed by another dash three places on, reads the digits around them with digitsAt, and reads
 * yyyy-mm-dd when the four digits before the first dash give a year from 1981 to 2199, else
 * mm-dd-yy. It checks each candidate with std::chrono and returns the first real date.
 */
#include "engine/date_text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace rq {
namespace {

// The number written by text[from, from + count); -1 when those are not all digits.
int digitsAt(std::string_view text, std::ptrdiff_t from, std::ptrdiff_t count) {
    // A window starting before the text or running past its end gives -1, as when the dash sits at
    // position 2 and the year would start at -2.
    if (from < 0 || from + count > static_cast<std::ptrdiff_t>(text.size())) return -1;
    int value = 0;
    for (std::ptrdiff_t i = from; i < from + count; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string DateFromText(std::string_view text) {
    const auto size = static_cast<std::ptrdiff_t>(text.size());
    for (std::ptrdiff_t p = 0; p < size; ++p) {
        // Five characters after the dash are needed: "mm-dd" or "dd-yy".
        if (text[static_cast<std::size_t>(p)] != '-' || size - p - 1 < 5 ||
            text[static_cast<std::size_t>(p + 3)] != '-')
            continue;
        int year = digitsAt(text, p - 4, 4);
        int month = 0;
        int day = 0;
        // "x2023-04-05" gives year 2023, month 4, day 5.
        if (year > 1980 && year < 2200) { // yyyy-mm-dd
            month = digitsAt(text, p + 1, 2);
            day = digitsAt(text, p + 4, 2);
        } else { // mm-dd-yy
            month = digitsAt(text, p - 2, 2);
            day = digitsAt(text, p + 1, 2);
            const int yy = digitsAt(text, p + 4, 2);
            // 51..99 give 1951..1999 and 00..50 give 2000..2050, so "12-31-99" gives "1999.12.31".
            year = yy < 0 ? -1 : yy + (yy > 50 ? 1900 : 2000);
        }
        // A -1 from digitsAt (no digits there) or a zero month or day drops the candidate.
        if (year < 0 || month <= 0 || day <= 0) continue;
        const std::chrono::year_month_day date{std::chrono::year(year),
                                               std::chrono::month(static_cast<unsigned>(month)),
                                               std::chrono::day(static_cast<unsigned>(day))};
        if (!date.ok()) continue; // e.g. month 13 or 31 April: not a date
        // Room for any int, so that unoptimised builds see no truncation.
        char out[40];
        std::snprintf(out, sizeof out, "%04d.%02d.%02d", year, month, day);
        return out;
    }
    return "";
}

std::string LocalDateText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char out[32];
    std::strftime(out, sizeof out, "%Y.%m.%d", &local);
    return out;
}

} // namespace rq
