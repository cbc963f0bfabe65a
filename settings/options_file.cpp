/*
 * Loads and saves the program's options in an INI document and chooses the folder that holds it.
 * Plain options are table-driven: each Binding pairs a section and key with a TProgramOptions
 * member, and ReadOptions and WriteOptions walk the same tables. Window bounds, folders, servers
 * and help links get checks of their own. OptionsFilePath is built from engine.ConfigFolder, which
 * PlaceOptionsFile sets, so reads and writes follow the folder chosen there.
 */
#include "settings/options_file.h"

#include "engine/atomic_file.h"
#include "engine/file_utilities.h"
#include "engine/utilities.h"
#include "engine/vocabulary.h"
#include "resources/texts.h"
#include "settings/bigger_ini_file.h"
#include "settings/color_schemes.h"
#include "storage/day_number.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace rq {
namespace {

constexpr std::string_view kOptions = "Options";
constexpr std::string_view kPrintOptions = "PrintOptions";
constexpr std::string_view kServerSettings = "ServerSettings";
constexpr std::string_view kURL = "URL";

// Suit-colour schemes 0..3.
constexpr int kSuitColorSchemeCount = 4;

// Options that are read and written as they are.
template <typename T> struct Binding {
    std::string_view Section;
    std::string_view Key;
    // A pointer to member: options.*Field reaches the same member for reading and for writing.
    T TProgramOptions::*Field;
};

constexpr Binding<bool> kBools[] = {
    {kOptions, "OpenQNPosition", &TProgramOptions::OpenQNPosition},
    {kOptions, "DefaultRanges", &TProgramOptions::DefaultRanges},
    {kOptions, "NoNameChanged", &TProgramOptions::NoNameChanged},
    {kOptions, "TipOfTheDay", &TProgramOptions::TipOfTheDay},
    {kOptions, "ReconnectAtStartup", &TProgramOptions::ReconnectAtStartup},
    {kOptions, "SaveSampleDeals", &TProgramOptions::SaveSampleDeals},
    {kOptions, "AutomaticBackups", &TProgramOptions::AutomaticBackups},
    {kOptions, "UseTestModeDefault", &TProgramOptions::TestModeDefault},
    {kPrintOptions, "ShowHCP", &TProgramOptions::ShowHCP},
    {kPrintOptions, "DD", &TProgramOptions::DD},
    {kPrintOptions, "ShowPar", &TProgramOptions::ShowPar},
};

constexpr Binding<std::string> kTexts[] = {
    {kOptions, "FileMask", &TProgramOptions::FileMask},
    {kOptions, "LastDatabase", &TProgramOptions::LastDatabase},
    {kServerSettings, "TheTester", &TProgramOptions::TheTester},
};

// Integers with the range they must lie in; a value outside gives the default.
// Several of them index tables of choices.
struct RangedInteger {
    Binding<int> Option;
    int Min;
    // Both ends are allowed values, because readRanged only rejects value < min and value > max.
    int Max;
};

// ColorNumber 0..6 matches the colour scheme columns. TipOfTheDayLastDate accepts every int, so
// only text that ReadInteger cannot read gives its default.
constexpr RangedInteger kIntegers[] = {
    {{kOptions, "ColorNumber", &TProgramOptions::ColorNumber}, 0, ColorSchemeCount - 1},
    {{kOptions, "BackupFrequency", &TProgramOptions::BackupFrequency}, 0, 2},
    {{kOptions, "BackupRotate", &TProgramOptions::BackupRotate}, 1, INT32_MAX},
    {{kPrintOptions, "Hands", &TProgramOptions::Hands}, 0, 4},
    {{kOptions, "TipOfTheDayLastDate", &TProgramOptions::TipOfTheDayLastDate},
     INT32_MIN,
     INT32_MAX},
};

constexpr std::string_view kLanguage = "Language";
constexpr std::string_view kTrumpColorCode = "TrumpColorCode";
constexpr std::string_view kVersion = "Version";
constexpr std::string_view kLastUsedPPI = "LastUsedPPI";
constexpr std::string_view kMainScreen = "MainScreen";
constexpr std::string_view kPreviewDeals = "PreviewDeals";
constexpr std::string_view kOpenSort = "OpenSort";
constexpr std::string_view kSavedInputFolder = "SavedInputFolder";
constexpr std::string_view kSavedOutputFolder = "SavedOutputFolder";
constexpr std::string_view kSavedBackupFolder = "SavedBackupFolder";
constexpr std::string_view kServer1 = "Server1";
constexpr std::string_view kServer2 = "Server2";
constexpr std::string_view kLastCheck = "LastCheck";

struct HelpLink {
    std::string_view Key;
    std::string_view Path; // below BaseURL
};

constexpr std::string_view kPointsHelp =
    "/index.php/qn-docs/define-the-hands/patterns/basic-settings#points";

// Entry i belongs to options.HelpURLs[i]; four point-count keys share one page path.
constexpr HelpLink kHelpLinks[StoredHelpURLCount] = {
    {"QN_Help", "/index.php/qn-docs"},
    {"QN_TP", kPointsHelp},
    {"QN_LTC", kPointsHelp},
    {"QN_ZAR", kPointsHelp},
    {"QN_K-R", kPointsHelp},
    {"QN_RuleOf", "/index.php/qn-docs/define-the-hands/patterns/more-settings#rules"},
    {"QN_Patterns", "/index.php/qn-docs/define-the-hands/patterns"},
    {"QN_TotalPoints", "/index.php/qn-docs/total-points-rules"},
    {"QN_TechnicalMode", "/index.php/qn-docs/technical-mode"},
    {"QN_Contact", "/index.php/contact"},
};

// An empty value reads as the default, as a bare key did in files of
// earlier versions.
std::string readText(const TBiggerINIFile& doc, std::string_view section, std::string_view key,
                     const std::string& def) {
    std::string value = doc.ReadString(section, key, def);
    return value.empty() ? def : value;
}

int readRanged(const TBiggerINIFile& doc, std::string_view section, std::string_view key, int def,
               int min, int max) {
    // A stored "9" for ColorNumber lies above 6, so it gives the default rather than the nearest
    // end.
    const int value = doc.ReadInteger(section, key, def);
    return (value < min || value > max) ? def : value;
}

bool isFolder(const std::string& text) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path answer false instead of throwing,
    // and empty text never reaches the file system.
    return !text.empty() && std::filesystem::is_directory(text, ec);
}

// A remembered folder that still exists becomes the folder in use; otherwise
// the folder in use is remembered instead.
void restoreFolder(std::string& saved, std::filesystem::path& inUse, bool reportLoss,
                   UserPort& port) {
    if (isFolder(saved)) {
        inUse = saved;
        return;
    }
    // The message is shown only when reportLoss is set and a folder had been remembered; its "%s"
    // becomes that folder.
    if (reportLoss && !saved.empty())
        port.ShowMessage(ReplaceAll(Tx(TextId::sb_folderdisappeared), "%s", saved));
    saved = inUse.string();
}

// An empty value, or one that IsPlainHostName rejects, gives DefaultServerHost.
std::string readServer(const TBiggerINIFile& doc, std::string_view key) {
    std::string host = readText(doc, kServerSettings, key, std::string(DefaultServerHost));
    return IsPlainHostName(host) ? host : std::string(DefaultServerHost);
}

void stripTrailingSlash(std::filesystem::path& folder) {
    folder = StripTrailingSlash(folder.string());
}

// The options file into another file system: its bytes, written in place as
// the options always are (through a temporary file of the program's own
// name), with its permissions before it takes its name, so no other user
// may read it there even for a moment.
bool copyOptionsFile(const std::filesystem::path& old, const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(old, ec);
    // The error_code form keeps a missing old file from throwing; anything but a regular file is
    // not copied.
    if (!fs::is_regular_file(status)) return false;
    std::ifstream in(old, std::ios::binary);
    if (!in) return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    // The whole file is read into memory and handed over with the old file's permissions; only
    // false reports a failure, and the error text is dropped.
    return WriteFileAtomically(target, bytes, error, status.permissions());
}

} // namespace

std::filesystem::path OptionsFilePath(const TEngineState& engine) {
    // Follows engine.ConfigFolder, which is the app folder until PlaceOptionsFile picks the config
    // folder.
    return engine.ConfigFolder / OptionsFileName;
}

bool PlaceOptionsFile(TEngineState& engine, const std::filesystem::path& configBase) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = configBase / "Rodizi Quillon";
    fs::create_directories(folder, ec);
    // Set before anything can fail, so every false return leaves the options file in the app
    // folder.
    engine.ConfigFolder = engine.AppFolder;
    if (!fs::is_directory(folder, ec)) return false;

    const fs::path target = folder / OptionsFileName;
    const fs::path old = engine.AppFolder / OptionsFileName;
    // An options file already in the config folder wins, and the old one is left alone; with no
    // old file there is nothing to move.
    if (fs::exists(target, ec) || !fs::exists(old, ec)) {
        engine.ConfigFolder = folder;
        return true;
    }
    // A rename within one file system; otherwise a copy that appears whole
    // under its name before the old file goes.
    fs::rename(old, target, ec);
    if (ec) {
        // If the copy fails, the old file stays and ConfigFolder stays at the app folder; after a
        // successful copy the old file is removed.
        if (!copyOptionsFile(old, target)) return false;
        fs::remove(old, ec);
    }
    engine.ConfigFolder = folder;
    return true;
}

bool ReadOptions(TProgramOptions& options, TEngineState& engine, const TWorkArea& workArea,
                 int mainHeight, int mainWidth, UserPort& port, std::string& error) {
    RemoveCutOffWritesOf(OptionsFilePath(engine));
    const TBiggerINIFile doc(OptionsFilePath(engine), true);
    // A file that exists but cannot be read leaves options unchanged and hands its message to the
    // caller.
    if (!doc.LoadError().empty()) {
        error = doc.LoadError();
        return false;
    }
    const TProgramOptions defaults;

    for (const auto& option : kBools)
        options.*option.Field = doc.ReadBool(option.Section, option.Key, defaults.*option.Field);
    for (const auto& option : kTexts)
        options.*option.Field = readText(doc, option.Section, option.Key, defaults.*option.Field);
    for (const auto& [option, min, max] : kIntegers) {
        options.*option.Field =
            readRanged(doc, option.Section, option.Key, defaults.*option.Field, min, max);
    }
    // Language falls back to 0 outside 0..LanguageCount-1, and TrumpColorCode falls back to 0
    // outside 0..3.
    engine.Language = readRanged(doc, kOptions, kLanguage, 0, 0, LanguageCount - 1);
    engine.TrumpColorCode =
        readRanged(doc, kOptions, kTrumpColorCode, 0, 0, kSuitColorSchemeCount - 1);

    // Saved window places count only on the screen they were saved on.
    options.LastUsedPPI = doc.ReadInteger(kOptions, kLastUsedPPI, engine.MonitorScreenPPI);
    // LastUsedPPI defaults to the current PPI, so a file without it counts as saved on this
    // screen.
    const bool samePPI = options.LastUsedPPI == engine.MonitorScreenPPI;
    // The pair keeps the rect from the file even when it goes unused. A file saved at 96 PPI and
    // read on a 144 PPI screen leaves MainScreenFromFile with the stored rect and MainScreen with
    // the centred default.
    auto readBounds = [&](std::string_view key, const TRect& def) {
        const TRect stored = doc.ReadRect(kOptions, key, def);
        const bool usable = samePPI && BoundsFitScreen(stored, workArea, engine.MonitorScreenPPI);
        return std::pair{stored, usable ? stored : def};
    };
    std::tie(options.MainScreenFromFile, options.MainScreen) =
        readBounds(kMainScreen, CenteredBounds(mainWidth, mainHeight, workArea));
    // Only the usable rect is kept. The default is centred from mainWidth + 400 and mainHeight -
    // 200, so 1000 and 700 give 1400 and 500.
    options.PreviewDeals =
        readBounds(kPreviewDeals, CenteredBounds(mainWidth + 400, mainHeight - 200, workArea))
            .second;

    options.OpenSort = readText(doc, kOptions, kOpenSort, defaults.OpenSort);
    // Only two characters each 0 or 1 are kept; "2", "1" or "012" give the default.
    if (options.OpenSort != "00" && options.OpenSort != "01" && options.OpenSort != "10" &&
        options.OpenSort != "11")
        options.OpenSort = defaults.OpenSort;

    options.SavedInputFolder = readText(doc, kOptions, kSavedInputFolder, "");
    options.SavedOutputFolder = readText(doc, kOptions, kSavedOutputFolder, "");
    options.SavedBackupFolder = readText(doc, kOptions, kSavedBackupFolder, "");
    // A lost input folder is replaced silently; only lost output and backup folders are reported.
    restoreFolder(options.SavedInputFolder, engine.DialogFolder, false, port);
    restoreFolder(options.SavedOutputFolder, engine.DocumentsFolder, true, port);
    restoreFolder(options.SavedBackupFolder, engine.DatabasesFolder, true, port);

    // The preview's tab and sort settings are not read from the file, so each start takes the
    // defaults.
    options.PreviewSeatTab = defaults.PreviewSeatTab;
    options.PreviewSortBy = defaults.PreviewSortBy;
    options.PreviewSortColumn = defaults.PreviewSortColumn;
    options.PreviewSortAscending = defaults.PreviewSortAscending;

    options.Server1 = readServer(doc, kServer1);
    options.Server2 = readServer(doc, kServer2);
    options.LastCheck = doc.ReadInteger(kServerSettings, kLastCheck, TodayDayNumber());
    options.VersionCheckDays = defaults.VersionCheckDays;
    options.ServerSettingsFile = defaults.ServerSettingsFile;
    // BaseURL follows Server1, so it is set after the servers and before the help links that
    // default to it.
    options.BaseURL = "https://" + options.Server1;

    options.HelpURLs = {};
    for (int i = 0; i < StoredHelpURLCount; ++i) {
        // The default is BaseURL plus the link's path. WriteOptions stores every help URL, so once
        // written, a stored URL no longer follows a change of Server1.
        options.HelpURLs[i] = readText(doc, kURL, kHelpLinks[i].Key,
                                       options.BaseURL + std::string(kHelpLinks[i].Path));
    }
    return true;
}

bool WriteOptions(const TProgramOptions& options, TEngineState& engine, std::string& error) {
    // Loading the existing file keeps any section other than the four erased below.
    TBiggerINIFile doc(OptionsFilePath(engine), true);
    if (!doc.LoadError().empty()) {
        error = doc.LoadError(); // rewriting it would lose its other sections
        return false;
    }
    doc.SetBareEmptyKeys(false); // other INI readers refuse a line without "="
    // Erasing the four sections first drops keys that are no longer written, so each ends up
    // holding exactly the keys below.
    for (std::string_view section : {kOptions, kPrintOptions, kURL, kServerSettings})
        doc.EraseSection(section);

    for (const auto& option : kBools)
        doc.WriteBool(option.Section, option.Key, options.*option.Field);
    for (const auto& option : kTexts)
        doc.WriteString(option.Section, option.Key, options.*option.Field);
    for (const auto& ranged : kIntegers)
        doc.WriteInteger(ranged.Option.Section, ranged.Option.Key, options.*ranged.Option.Field);
    doc.WriteInteger(kOptions, kLanguage, engine.Language);
    doc.WriteString(kOptions, kVersion, engine.ProgramVersion);
    doc.WriteString(kOptions, kOpenSort, options.OpenSort);
    doc.WriteInteger(kOptions, kTrumpColorCode, engine.TrumpColorCode);
    // The current screen's PPI is stored, not options.LastUsedPPI, so the next read compares
    // against the screen these bounds were saved on.
    doc.WriteInteger(kOptions, kLastUsedPPI, engine.MonitorScreenPPI);
    doc.WriteRect(kOptions, kMainScreen, options.MainScreen);
    doc.WriteRect(kOptions, kPreviewDeals, options.PreviewDeals);

    // The folders in use are stored, not the ones the file dialogs last saw.
    stripTrailingSlash(engine.DialogFolder);
    // Stripping changes the engine's folders in place, not just the text written.
    stripTrailingSlash(engine.DocumentsFolder);
    stripTrailingSlash(engine.DatabasesFolder);
    doc.WriteString(kOptions, kSavedInputFolder, engine.DialogFolder.string());
    doc.WriteString(kOptions, kSavedOutputFolder, engine.DocumentsFolder.string());
    doc.WriteString(kOptions, kSavedBackupFolder, engine.DatabasesFolder.string());

    for (int i = 0; i < StoredHelpURLCount; ++i)
        doc.WriteString(kURL, kHelpLinks[i].Key, options.HelpURLs[i]);

    doc.WriteString(kServerSettings, kServer1, options.Server1);
    doc.WriteString(kServerSettings, kServer2, options.Server2);
    doc.WriteInteger(kServerSettings, kLastCheck, options.LastCheck);

    // UpdateFile sorts each section's keys and writes only when the document changed; on failure,
    // false and its message go to the caller.
    return doc.UpdateFile(true, error);
}

} // namespace rq
