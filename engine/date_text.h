#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace rq {

// The first date written yyyy-mm-dd or mm-dd-yy inside a text (a file name,
// a PBN Date tag), as "yyyy.mm.dd"; empty when the text holds none. A
// candidate that is no calendar date is skipped.
std::string DateFromText(std::string_view text);

// The day of `time` in local time as "yyyy.mm.dd".
std::string LocalDateText(std::chrono::system_clock::time_point time);

} // namespace rq
