/*
 * Gathers what the program reports about itself. The platform text comes from uname, and the
 * compile day is parsed from the standard __DATE__ text. SetProgramFacts copies the version, the
 * current time and the platform into the engine state.
 */
#include "mainwindow/program_facts.h"

#include "engine/engine_state.h"

#include <sys/utsname.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

namespace rq {

std::string PlatformText() {
    utsname names{};
    // When uname fails, plain "Linux" is returned.
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.machine;
}

std::chrono::year_month_day BuildDate() {
    // __DATE__ is "Mmm dd yyyy", the day blank-padded.
    constexpr std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::string_view date = __DATE__;
    // The offset of the month's three letters divided by 3, plus 1: "Mar" is found at 6, giving
    // month 3.
    const auto month = static_cast<unsigned>(months.find(date.substr(0, 3)) / 3 + 1);
    // For a blank-padded day such as " 5", atoi skips the leading blank and gives 5.
    const unsigned day = static_cast<unsigned>(std::atoi(std::string(date.substr(4, 2)).c_str()));
    const int year = std::atoi(std::string(date.substr(7, 4)).c_str());
    return std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day)};
}

void SetProgramFacts(TEngineState& engine) {
    engine.ProgramVersion = std::string(ProgramVersion);
    // The time is taken at the call, so it is the start time only when this runs at start-up.
    engine.ProgramStartTime = std::chrono::system_clock::now();
    engine.PlatformText = PlatformText();
}

} // namespace rq
