#pragma once
// When an automatic backup is due. Frequencies: 0 daily, 1 weekly, 2 monthly.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

// The day number of an automatic backup's file name (AutomaticBackupDay): a
// name of any other form is never read for a date. Only the file name is
// read, so a "_" in a folder name cannot change it. Empty for any other name;
// `text` then receives what stands between its first "_" and the first "."
// after it, where the day number would be.
std::optional<int32_t> BackupDayFromFileName(std::string_view fileName,
                                             std::string* text = nullptr);

// Whether a backup made on `backupDay` should be followed by a new one today.
// Nothing is due while a backup of today (or a later day) exists; after 31
// days one is due whatever the frequency. Monthly means at least 28 days later
// and on the same day of the month or the last day of a month.
bool BackupDueAfter(int32_t backupDay, std::chrono::sys_days today, int frequency);

} // namespace rq
