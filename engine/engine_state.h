#pragma once
// The engine's program-wide values. The main window owns one instance; tests
// make their own.

#include "engine/seat.h"
#include "engine/vocabulary.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

namespace rq {

struct TEngineState {
    // Translated on every language change, except PassOutText.
    std::string PassText = "Pass";
    std::string PassOutText = "Pass out";
    tPlayerNames SeatNames = SeatNameTable;
    tPlayerNames SeatLetters = SeatLetterTable;
    std::array<std::string, SuitCount> SuitNames{};

    TLang Language = 0;
    int TrumpColorCode = 0;
    int DealSeed = 0;

    std::filesystem::path AppFolder;
    std::filesystem::path ConfigFolder; // the options file
    std::filesystem::path DocumentsFolder;
    std::filesystem::path DatabasesFolder;
    std::filesystem::path DialogFolder;

    std::string ProgramVersion;
    std::chrono::system_clock::time_point ProgramStartTime{};
    std::string PlatformText;

    // CSV field separator, see ListSeparatorFor.
    char ListSeparator = ',';

    static constexpr int ScreenPPI = 96; // the resolution all forms are laid out for
    int MonitorScreenPPI = 96;
    double PPIRatio = 1.0;

    TSeatArray DefinedSeats = MakeSeatArray();
    TSeatArray DealtSeats = MakeSeatArray();
};

// Stores the screen's pixels per inch and returns PPIRatio.
double ScreenScale(TEngineState& state, int monitorPPI);

} // namespace rq
