#include "projects/backup_schedule.h"

#include "storage/database_file_names.h"
#include "storage/day_number.h"

namespace rq {

std::optional<int32_t> BackupDayFromFileName(std::string_view fileName, std::string* text) {
    if (const std::optional<int32_t> day = AutomaticBackupDay(fileName)) return day;
    if (text) {
        const auto underscore = fileName.find('_');
        if (underscore == std::string_view::npos) {
            text->clear();
        } else {
            const auto dot = fileName.find('.', underscore + 1);
            *text = std::string(fileName.substr(
                underscore + 1, dot == std::string_view::npos ? dot : dot - underscore - 1));
        }
    }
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
