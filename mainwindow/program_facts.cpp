#include "mainwindow/program_facts.h"

#include "engine/engine_state.h"

#include <sys/utsname.h>

#include <chrono>

namespace rq {

std::string PlatformText() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.machine;
}

void SetProgramFacts(TEngineState& engine) {
    engine.ProgramVersion = std::string(ProgramVersion);
    engine.ProgramStartTime = std::chrono::system_clock::now();
    engine.PlatformText = PlatformText();
}

} // namespace rq
