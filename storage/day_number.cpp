#include "storage/day_number.h"

#include <ctime>

namespace rq {

int32_t DayNumber(std::chrono::sys_days day) {
    using namespace std::chrono;
    constexpr sys_days epoch = year{1899} / December / 30;
    return static_cast<int32_t>((day - epoch).count());
}

int32_t TodayDayNumber() {
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)},
                              day{unsigned(local.tm_mday)}};
    return DayNumber(sys_days{date});
}

} // namespace rq
