/*
 * Decides from a backup's day number, today and a frequency code whether a new automatic backup is
 * due.
 */
#include "projects/backup_schedule.h"

#include "storage/day_number.h"

namespace rq {

bool BackupDueAfter(int32_t backupDay, std::chrono::sys_days today, int frequency) {
    using namespace std::chrono;
    const int32_t todayNumber = DayNumber(today);
    if (backupDay == todayNumber) return false;
    // A day after today was never a backup's: it dates nothing.
    if (backupDay > todayNumber) return true;
    // Every frequency, unknown codes included, is due after 31 days: backupDay 10 and today 41
    // gives true.
    if (todayNumber >= backupDay + 31) return true;
    switch (frequency) {
    case 0:
        return true;
    case 1:
        return todayNumber >= backupDay + 7;
    case 2: {
        if (todayNumber - backupDay < 28) return false;
        const year_month_day now{today};
        // Today is a month's last day when tomorrow is day 1, so a backup made on January 31 is
        // due on February 28, which is 28 days later.
        const bool lastDayOfMonth = year_month_day{today + days{1}}.day() == day{1};
        const bool sameDay = year_month_day{DayFromNumber(backupDay)}.day() == now.day();
        return lastDayOfMonth || sameDay;
    }
    default:
        return false;
    }
}

} // namespace rq
