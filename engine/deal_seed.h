#pragma once
// The seed a deal run starts the dealer from.

#include <chrono>
#include <cstdint>

namespace rq {

// The seed of every run in test mode, so that its deals can be repeated.
inline constexpr std::int32_t TestModeSeed = 1234567;

// (milliseconds + 1) x (hour + 1) x (minute + 1) x (second + 1): 1 to
// 86,400,000 over a day.
std::int32_t TimeOfDaySeed(int hour, int minute, int second, int millisecond);

// TestModeSeed in test mode, otherwise TimeOfDaySeed of `now` in local time.
std::int32_t RunSeed(bool testMode, std::chrono::system_clock::time_point now);

} // namespace rq
