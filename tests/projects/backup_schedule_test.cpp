#include "projects/backup_schedule.h"
#include "storage/day_number.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using namespace std::chrono;

int dayOf(year_month_day date) {
    return DayNumber(sys_days{date});
}

TEST(BackupSchedule, DueDatesByFrequency) {
    struct Case {
        year_month_day backup;
        year_month_day today;
        int frequency;
        bool due;
    };
    const Case cases[] = {
        // A backup of today: never. A day after today is no backup's and
        // stops nothing.
        {2025y / 3 / 10, 2025y / 3 / 10, 0, false},
        {2025y / 3 / 11, 2025y / 3 / 10, 0, true},
        {2099y / 11 / 13, 2025y / 3 / 10, 1, true},
        {2025y / 3 / 9, 2025y / 3 / 10, 0, true},
        // Weekly: 6 days no, 7 days yes.
        {2025y / 3 / 4, 2025y / 3 / 10, 1, false},
        {2025y / 3 / 3, 2025y / 3 / 10, 1, true},
        // Monthly: the same day of a later month, at least 28 days on.
        {2025y / 1 / 15, 2025y / 2 / 15, 2, true},
        {2025y / 1 / 15, 2025y / 2 / 14, 2, false},
        // ... or the last day of a month.
        {2025y / 1 / 31, 2025y / 2 / 28, 2, true},
        {2025y / 2 / 1, 2025y / 2 / 28, 2, false}, // 27 days
        {2025y / 1 / 10, 2025y / 2 / 8, 2, false}, // 29 days, neither day
        // 31 days: due whatever the frequency.
        {2025y / 1 / 16, 2025y / 2 / 17, 2, true},
        {2025y / 1 / 21, 2025y / 2 / 21, 7, true},
        {2025y / 1 / 22, 2025y / 2 / 21, 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupDueAfter(dayOf(c.backup), sys_days{c.today}, c.frequency), c.due)
            << dayOf(c.backup) << " " << dayOf(c.today) << " frequency " << c.frequency;
}

} // namespace
} // namespace rq
