#include "projects/backup_schedule.h"

#include "engine/numbers.h"
#include "storage/day_number.h"

namespace rq {

std::optional<int32_t> BackupDayFromFileName(std::string_view fileName, std::string* text) {
    const auto underscore = fileName.find('_');
    std::string_view number;
    if (underscore != std::string_view::npos) {
        const auto dot = fileName.find('.', underscore + 1);
        number =
            fileName.substr(underscore + 1, dot == std::string_view::npos ? std::string_view::npos
                                                                          : dot - underscore - 1);
    }
    int value = 0;
    if (!number.empty() && number.find(' ') == std::string_view::npos &&
        TryTextToInt(number, value))
        return value;
    if (text) *text = std::string(number);
    return std::nullopt;
}

bool BackupDueAfter(int32_t backupDay, std::chrono::sys_days today, int frequency) {
    using namespace std::chrono;
    const int32_t todayNumber = DayNumber(today);
    if (backupDay >= todayNumber) return false;
    if (todayNumber >= backupDay + 31) return true;
    switch (frequency) {
    case 0:
        return true;
    case 1:
        return todayNumber >= backupDay + 7;
    case 2: {
        if (todayNumber - backupDay < 28) return false;
        const year_month_day now{today};
        const bool lastDayOfMonth = year_month_day{today + days{1}}.day() == day{1};
        const bool sameDay = year_month_day{DayFromNumber(backupDay)}.day() == now.day();
        return lastDayOfMonth || sameDay;
    }
    default:
        return false;
    }
}

} // namespace rq
