#pragma once
// The options dialog's rules without its widgets: which panel a node of its
// tree shows, the language items and their codes, and how the dialog's
// choices become the program's options.

#include "resources/texts.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace rq {

struct TEngineState;
struct TProgramOptions;

// The tree: General, Colors, Settings, Database, Application database,
// Backups. Panels: 1 colours, 2 settings, 4 application database, 5 backups.
inline constexpr int OptionNodeCount = 6;
inline constexpr int ColorsPanel = 1;
inline constexpr int SettingsPanel = 2;
inline constexpr int DatabasePanel = 4;
inline constexpr int BackupsPanel = 5;
// A group node shows the panel of its first child; 0 for no node.
int OptionPanelOfNode(int node);
bool IsOptionGroupNode(int node);

// The language group's items and the language code of each.
inline constexpr std::array<int, 8> LanguageItemCodes = {0, 9, 7, 3, 4, 13, 10, 19};
// The item of a code; item 0 (English) for a code without one.
int LanguageItemOfCode(int code);
int LanguageCodeOfItem(int item);
// Only English and Dutch have translations to offer.
inline bool LanguageItemOffered(int item) {
    return item == 0 || item == 1;
}

// What the dialog's Settings, Database and Backups panels hold.
struct TOptionChoices {
    bool DefaultRanges = false;
    bool OpenQNPosition = false;
    bool TipOfTheDay = true;
    bool ReconnectAtStartup = true;
    bool SaveSampleDeals = false;
    bool AutomaticBackups = true;
    int BackupFrequency = 1;
    std::string OutputFolder;
    std::string InputFolder;
    std::string BackupFolder;
    std::string MaxBackups; // as typed
};

TOptionChoices OptionChoicesOf(const TProgramOptions& options, const TEngineState& engine);

// The entry of the choices that was refused.
enum class TOptionEntry { OutputFolder, InputFolder, BackupFolder, MaxBackups };

struct TOptionRefusal {
    TOptionEntry Entry = TOptionEntry::MaxBackups;
    int Panel = BackupsPanel; // the panel that shows the entry
    std::string Message;      // names the entry, and the folder typed
};

// Stores the choices, and the folders the file dialogs start in go back to
// the folders in force. A folder that does not exist (or none at all) and a
// "Maximum backups" that is no whole number of at least 1 are refused, the
// first in the order of the panels, before anything is stored.
std::optional<TOptionRefusal>
StoreOptionChoices(const TOptionChoices& choices, TProgramOptions& options, TEngineState& engine,
                   const std::function<bool(const std::string&)>& isFolder);

} // namespace rq
