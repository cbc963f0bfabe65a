#pragma once

#include "engine/form_bounds.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rq {

// Host of the update and help server, and the code that unlocks the Testing
// menu. Both are build settings (RQ_UPDATE_SERVER, RQ_TESTER_ACCESS_CODE); the
// access code only shows tester tools and is not a secret.
inline constexpr std::string_view DefaultServerHost = RQ_UPDATE_SERVER;
inline constexpr std::string_view DefaultTesterAccessCode = RQ_TESTER_ACCESS_CODE;

inline constexpr int HelpURLCount = 16;
// Help links read from and written to the options file: indexes 0..9.
inline constexpr int StoredHelpURLCount = 10;

// The program-wide options: one member per key of the options file (defaults
// as when the key is missing), plus the values derived from them. The main
// window's context owns one; every form reads it.
struct TProgramOptions {
    // [Options]
    int ColorNumber = 0; // colour scheme 0..6
    int LastUsedPPI = 96;
    bool OpenQNPosition = false;
    TRect MainScreen;
    TRect MainScreenFromFile; // as stored, before the screen check
    TRect PreviewDeals;
    bool DefaultRanges = false;
    bool NoNameChanged = false;
    bool TipOfTheDay = true;
    int32_t TipOfTheDayLastDate = 0; // day number
    std::string OpenSort = "01";
    std::string FileMask;
    std::string SavedInputFolder;
    std::string SavedOutputFolder;
    std::string SavedBackupFolder;
    std::string LastDatabase;
    bool ReconnectAtStartup = true;
    bool SaveSampleDeals = false;
    bool AutomaticBackups = true;
    int BackupFrequency = 1; // 0 daily, 1 weekly, 2 monthly
    int BackupRotate = 1;    // automatic backups kept
    bool TestModeDefault = false;

    // [PrintOptions]
    bool ShowHCP = true;
    bool DD = true;
    bool ShowPar = true;
    int Hands = 4; // 0..3 one seat, 4 all

    // [ServerSettings]
    std::string Server1{DefaultServerHost};
    std::string Server2{DefaultServerHost};
    int32_t LastCheck = 0; // day number of the last new-version message
    std::string TheTester = "nobody";
    std::string TesterAccessCode{DefaultTesterAccessCode};

    // [URL]
    std::array<std::string, HelpURLCount> HelpURLs;

    // Set on reading, not stored.
    std::string BaseURL;
    std::string ServerSettingsFile = "RodiziQuillonSettings.xml";
    int VersionCheckDays = 14;

    // The deal preview's view state, reset on every reading.
    int PreviewSeatTab = 4; // all four seats
    int PreviewSortBy = 0;  // suits by length
    int PreviewSortColumn = 1;
    bool PreviewSortAscending = true;
};

// Whether the options unlock the Testing menu.
bool TesterModeRequested(const TProgramOptions& options);

// The folder of a file the user chose becomes the folder the next dialog of
// its kind starts in: SavedOutputFolder, SavedInputFolder or SavedBackupFolder.
enum class TFolderKind { Output = 1, Input = 2, Backup = 3 };
std::string& SavedFolder(TProgramOptions& options, TFolderKind kind);
void RememberFolder(TProgramOptions& options, const std::filesystem::path& fileName,
                    TFolderKind kind);

// Letters, digits, dots and hyphens only: a server name that cannot change
// what a link built from it points at.
bool IsPlainHostName(std::string_view host);

} // namespace rq
