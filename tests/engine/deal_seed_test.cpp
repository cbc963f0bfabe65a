#include "engine/date_text.h"
#include "engine/deal_seed.h"

#include <gtest/gtest.h>

#include <ctime>

namespace rq {
namespace {

std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute,
                                                int second, int millisecond) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) +
           std::chrono::milliseconds(millisecond);
}

TEST(DealSeed, TimeOfDaySpansOneToEightySixMillion) {
    EXPECT_EQ(TimeOfDaySeed(0, 0, 0, 0), 1);
    EXPECT_EQ(TimeOfDaySeed(23, 59, 59, 999), 86'400'000);
}

TEST(DealSeed, TestModeIsFixedOtherwiseTheTimeOfDay) {
    const auto afternoon = localTime(2024, 3, 7, 13, 45, 30, 250);
    EXPECT_EQ(RunSeed(true, afternoon), 1234567);
    EXPECT_EQ(RunSeed(false, afternoon), 251 * 14 * 46 * 31);
    EXPECT_EQ(LocalDateText(afternoon), "2024.03.07");
}

} // namespace
} // namespace rq
