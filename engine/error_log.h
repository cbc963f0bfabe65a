#pragma once
// The program's log: what a message leaves out for the user's sake (SQLite's
// own words, the statement that failed, an internal fault) goes to the
// standard error stream, one line per entry, so that a report of a fault can
// carry it.

#include <string_view>

namespace rq {

void LogError(std::string_view text);

} // namespace rq
