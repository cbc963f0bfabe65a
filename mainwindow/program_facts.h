#pragma once
// The facts the program states about itself: its version (shown in the
// caption and the About box, written into the options file), the number the
// version check compares, when it started and the platform it runs on.

#include <chrono>
#include <string>
#include <string_view>

namespace rq {

struct TEngineState;

inline constexpr std::string_view ProgramVersion = "5.13.b";
inline constexpr int VersionNumber = 210;

// The operating system and the machine, e.g. "Linux x86_64".
std::string PlatformText();

// The day this program was compiled.
std::chrono::year_month_day BuildDate();

// Sets ProgramVersion, ProgramStartTime (now) and PlatformText of the state.
void SetProgramFacts(TEngineState& engine);

} // namespace rq
