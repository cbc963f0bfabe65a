/*
 * Holds the options dialog's logic apart from its widgets: a fixed node-to-panel table, lookups
 * between language items and codes, and the copy between the program's options and TOptionChoices
 * in both directions. OptionChoicesOf fills the choices from the folders in force.
 * StoreOptionChoices checks each folder through the caller's isFolder callback, then the backup
 * count, and writes nothing until all pass.
 */
#include "settings/option_choices.h"

#include "engine/engine_state.h"
#include "engine/file_utilities.h"
#include "engine/numbers.h"
#include "resources/format_text.h"
#include "settings/program_options.h"

#include <algorithm>

namespace rq {

int OptionPanelOfNode(int node) {
    // Indexed by node: nodes 0 and 1 give 1, node 3 gives 4, and node 6 or -1 gives 0.
    constexpr std::array<int, OptionNodeCount> panels = {
        ColorsPanel, ColorsPanel, SettingsPanel, DatabasePanel, DatabasePanel, BackupsPanel};
    return node >= 0 && node < OptionNodeCount ? panels[static_cast<std::size_t>(node)] : 0;
}

bool IsOptionGroupNode(int node) {
    return node == 0 || node == 3;
}

int LanguageItemOfCode(int code) {
    // The item is the code's position in LanguageItemCodes: code 7 gives item 2, and code 5 is
    // absent and gives 0.
    const auto at = std::find(LanguageItemCodes.begin(), LanguageItemCodes.end(), code);
    return at == LanguageItemCodes.end() ? 0 : static_cast<int>(at - LanguageItemCodes.begin());
}

int LanguageCodeOfItem(int item) {
    // Item 1 gives code 9; an item below 0 or past the last gives 0.
    return item >= 0 && item < static_cast<int>(LanguageItemCodes.size())
               ? LanguageItemCodes[static_cast<std::size_t>(item)]
               : 0;
}

TOptionChoices OptionChoicesOf(const TProgramOptions& options, const TEngineState& engine) {
    TOptionChoices c;
    c.DefaultRanges = options.DefaultRanges;
    c.OpenQNPosition = options.OpenQNPosition;
    c.TipOfTheDay = options.TipOfTheDay;
    c.ReconnectAtStartup = options.ReconnectAtStartup;
    c.SaveSampleDeals = options.SaveSampleDeals;
    c.AutomaticBackups = options.AutomaticBackups;
    c.BackupFrequency = options.BackupFrequency;
    // The folders shown are the engine's folders in force. BackupRotate becomes text (5 gives "5")
    // so the entry can hold whatever is typed.
    c.OutputFolder = engine.DocumentsFolder.string();
    c.InputFolder = engine.DialogFolder.string();
    c.BackupFolder = engine.DatabasesFolder.string();
    c.MaxBackups = std::to_string(options.BackupRotate);
    return c;
}

namespace {

std::optional<TOptionRefusal>
refusedFolder(TOptionEntry entry, int panel, TextId label, const std::string& typed,
              const std::function<bool(const std::string&)>& isFolder) {
    // isFolder is consulted only for non-empty text. Empty text gets the "folder needed" message
    // with the label; a folder that is not found gets the "folder missing" message with the label
    // and the typed text.
    if (!typed.empty() && isFolder(typed)) return std::nullopt;
    const std::string message = typed.empty()
                                    ? FormatText(Tx(TextId::op_folderneeded), {Tx(label)})
                                    : FormatText(Tx(TextId::op_foldermissing), {Tx(label), typed});
    return TOptionRefusal{entry, panel, message};
}

} // namespace

std::optional<TOptionRefusal>
StoreOptionChoices(const TOptionChoices& c, TProgramOptions& options, TEngineState& engine,
                   const std::function<bool(const std::string&)>& isFolder) {
    if (auto refusal = refusedFolder(TOptionEntry::OutputFolder, SettingsPanel,
                                     TextId::op_outputfolder, c.OutputFolder, isFolder))
        return refusal;
    if (auto refusal = refusedFolder(TOptionEntry::InputFolder, SettingsPanel,
                                     TextId::op_inputfolder, c.InputFolder, isFolder))
        return refusal;
    if (auto refusal = refusedFolder(TOptionEntry::BackupFolder, BackupsPanel,
                                     TextId::op_backupfolder, c.BackupFolder, isFolder))
        return refusal;
    int rotate = 0;
    // Text that TryTextToInt rejects, and counts below 1 such as "0", are refused; rotate carries
    // the parsed count into BackupRotate.
    if (!TryTextToInt(c.MaxBackups, rotate) || rotate < 1)
        return TOptionRefusal{TOptionEntry::MaxBackups, BackupsPanel,
                              Tx(TextId::op_maxbackupsneeded)};

    options.DefaultRanges = c.DefaultRanges;
    options.OpenQNPosition = c.OpenQNPosition;
    options.TipOfTheDay = c.TipOfTheDay;
    options.ReconnectAtStartup = c.ReconnectAtStartup;
    options.SaveSampleDeals = c.SaveSampleDeals;
    // Trailing slashes go first, and the Saved folders are copied from the engine afterwards, so
    // both hold the same stripped text.
    engine.DocumentsFolder = StripTrailingSlash(c.OutputFolder);
    engine.DialogFolder = StripTrailingSlash(c.InputFolder);
    engine.DatabasesFolder = StripTrailingSlash(c.BackupFolder);
    options.SavedOutputFolder = engine.DocumentsFolder.string();
    options.SavedInputFolder = engine.DialogFolder.string();
    options.SavedBackupFolder = engine.DatabasesFolder.string();
    options.AutomaticBackups = c.AutomaticBackups;
    // 5 stores 2 and -1 stores 0.
    options.BackupFrequency = std::clamp(c.BackupFrequency, 0, 2);
    options.BackupRotate = rotate;
    return std::nullopt;
}

} // namespace rq
