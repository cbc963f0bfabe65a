#pragma once
// When an automatic backup is due. Frequencies: 0 daily, 1 weekly, 2 monthly.

#include <chrono>
#include <cstdint>

namespace rq {

// Whether a backup made on `backupDay` should be followed by a new one today.
// Nothing is due while a backup of today exists; a day after today is no
// backup's and leaves one due. After 31 days one is due whatever the
// frequency. Monthly means at least 28 days later and on the same day of the
// month or the last day of a month.
bool BackupDueAfter(int32_t backupDay, std::chrono::sys_days today, int frequency);

} // namespace rq
