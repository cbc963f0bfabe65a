#pragma once
// When an automatic backup is due. Frequencies: 0 daily, 1 weekly, 2 monthly.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

// The day number of a backup file name: the text between the first "_" and the
// first "." after it. Only the file name is read, so a "_" in a folder name
// cannot change it. Empty when that text is no number; `text` then receives it.
std::optional<int32_t> BackupDayFromFileName(std::string_view fileName,
                                             std::string* text = nullptr);

// Whether a backup made on `backupDay` should be followed by a new one today.
// Nothing is due while a backup of today (or a later day) exists; after 31
// days one is due whatever the frequency. Monthly means at least 28 days later
// and on the same day of the month or the last day of a month.
bool BackupDueAfter(int32_t backupDay, std::chrono::sys_days today, int frequency);

} // namespace rq
