#include "engine/deal_seed.h"

#include <ctime>

namespace rq {

std::int32_t TimeOfDaySeed(int hour, int minute, int second, int millisecond) {
    return (millisecond + 1) * (hour + 1) * (minute + 1) * (second + 1);
}

std::int32_t RunSeed(bool testMode, std::chrono::system_clock::time_point now) {
    if (testMode) return TestModeSeed;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond);
    // A leap second reads as second 60; keep within the day's range.
    return TimeOfDaySeed(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                         static_cast<int>(millisecond.count() % 1000));
}

} // namespace rq
