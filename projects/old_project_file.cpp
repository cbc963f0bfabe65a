/*
 * Reads and writes the project file of earlier versions through a TBiggerINIFile.
 * CheckOldProjectFile and ImportOldProject both pass the file through checkedFile, so the check
 * refuses what the import's first step refuses. Import then picks a free project name, finds or
 * inserts the project row and loads its stored settings. It overlays them with [Options],
 * [Contracts] and the seat sections, stores the result and takes a board snapshot; problems that
 * do not stop it are gathered as notes in one message. Export erases [Options], rewrites
 * contracts, options and seat patterns, and updates the file only when no value was refused.
 */
#include "projects/old_project_file.h"

#include "engine/adjustment_values.h"
#include "engine/comma_text.h"
#include "engine/file_utilities.h"
#include "engine/numbers.h"
#include "engine/utilities.h"
#include "projects/old_pattern_lines.h"
#include "projects/project_io.h"
#include "projects/project_name.h"
#include "projects/recent_projects.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/bigger_ini_file.h"
#include "storage/db_adjustments.h"
#include "storage/db_project.h"
#include "storage/project_state.h"
#include "storage/scratch_name.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOptionsSection = "Options";
constexpr std::string_view kContracts = "Contracts";
// Older versions counted the game tries differently.
constexpr std::string_view kGameTryVersion = "5.01";

// A failed result: ok is false, the message is for the user and no project name is given.
TOldProjectResult refused(std::string message) {
    return {false, std::move(message), {}};
}

// Bounds are inclusive, and a value outside them is replaced, not clamped: inRange(7, 0, 5, 0)
// gives 0, not 5.
int inRange(int value, int low, int high, int otherwise) {
    return value >= low && value <= high ? value : otherwise;
}

// A file counts as a project file when any of its sections is named [Options], [Contracts] or one
// of SeatNameTable's names; a file with only other sections, or none, fails.
bool hasProjectSection(const TBiggerINIFile& document) {
    std::vector<std::string> names = {std::string(kOptionsSection), std::string(kContracts)};
    names.insert(names.end(), SeatNameTable.begin(), SeatNameTable.end());
    for (const TBiggerINIFile::Section& section : document.Sections())
        if (IndexOfText(section.Name, names) >= 0) return true;
    return false;
}

// The file as read into `document`, with the project name it gives
// (`cleaned` when characters had to go from it); refused when it is missing
// or unreadable, gives no name, or holds none of the project file's sections.
TOldProjectResult checkedFile(const fs::path& FileName, const TBiggerINIFile& document,
                              bool& cleaned) {
    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing.
    std::error_code ec;
    if (!fs::exists(FileName, ec))
        return refused(FormatText(Tx(TextId::sb_oldfilemissing), {FileName.string()}));
    // The document was loaded by the caller, so its load error is only passed on here; existence
    // is tested first so that a missing file gets its own message.
    if (!document.LoadError().empty()) return refused(document.LoadError());
    std::string name = ProjectNameFromFile(FileName, cleaned);
    if (name.empty()) return refused(FormatText(Tx(TextId::sb_oldfilenoname), {FileName.string()}));
    if (!hasProjectSection(document))
        return refused(FormatText(Tx(TextId::sb_notoldproject), {FileName.string()}));
    return {true, {}, std::move(name)};
}

// The file's CSV value names the separator of its lists by its first character.
char fileSeparator(const TBiggerINIFile& document, std::vector<std::string>& notes) {
    // A missing CSV key gives the default ";" and no note; only a key that is present but empty is
    // noted, and then ';' is used.
    const std::string csv = document.ReadString(kOptionsSection, "CSV", ";");
    if (!csv.empty()) return csv.front();
    notes.push_back(Tx(TextId::sb_oldcsvempty));
    return ';';
}

// Forty values: what the file holds, the default set for the rest.
std::string adjustmentFields(std::string text, char separator, std::vector<std::string>& notes) {
    // With ';' as separator the list becomes a comma list so SplitCommaText can read it. Example:
    // "1;2;x" gives items 1, 2 and x; x becomes its default with a note naming position 3, and a
    // short-list note follows.
    if (separator == ';') text = ReplaceAll(text, ";", ",");
    // An empty value is no fault: the whole default set is used and no note is made.
    if (text.empty()) return DefaultAdjustmentValues;
    const std::vector<std::string> items = SplitCommaText(text);
    const std::vector<std::string> defaults = SplitCommaText(DefaultAdjustmentValues);
    std::vector<std::string> values;
    // The loop runs over the default count, so extra items are dropped and missing ones take their
    // defaults; each readable item is written back from its integer value.
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        int value = 0;
        if (i >= items.size()) {
            values.push_back(defaults[i]);
        } else if (TryTextToInt(items[i], value)) {
            values.push_back(std::to_string(value));
        } else {
            values.push_back(defaults[i]);
            notes.push_back(
                FormatText(Tx(TextId::sb_oldadjustmentbad), {std::to_string(i + 1), items[i]}));
        }
    }
    // At most one length note is made, carrying the count the file held.
    if (items.size() < defaults.size())
        notes.push_back(
            FormatText(Tx(TextId::sb_oldadjustmentsshort), {std::to_string(items.size())}));
    else if (items.size() > defaults.size())
        notes.push_back(
            FormatText(Tx(TextId::sb_oldadjustmentslong), {std::to_string(items.size())}));
    return JoinCommaText(values);
}

// The [Options] and [Contracts] values, in the order the file was read by
// earlier versions. Returns the separator of the file's lists.
char readOptions(const TBiggerINIFile& document, TOldProjectContext& context,
                 std::vector<std::string>& notes) {
    TProjectSettings& settings = context.IO.State.Settings;
    // Version is read only so that GameTry can be converted below.
    const std::string version = document.ReadString(kOptionsSection, "Version", "");
    settings.MainMode = inRange(document.ReadInteger(kOptionsSection, "PgmType", 0), 0, 2, 0);
    settings.DecisionTabIndex =
        inRange(document.ReadInteger(kOptionsSection, "LastTab", 0), 0, 5, 0);
    settings.VulnerabilityIndex = inRange(document.ReadInteger(kOptionsSection, "Vul", 0), 0, 3, 0);
    // Each box is set from the text and then read back, so Settings.Contracts holds what the
    // contract box made of the text rather than the raw text.
    for (int box = 0; box < ContractBoxCount; ++box) {
        context.ContractBoxes.SetContract(
            box, document.ReadString(kContracts, OldContractKeys[box], "1NE"));
        settings.Contracts[box] = context.ContractBoxes.GetContract(box);
    }
    settings.XIfDown2 = document.ReadBool(kOptionsSection, "XIFDown2", true);
    // The stored value is converted before the range test: from a file of version "4.0", a stored
    // 5 becomes 0 and a stored 2 becomes 3.
    settings.GameTryType = inRange(
        ConvertedGameTry(document.ReadInteger(kOptionsSection, "GameTry", 0), version), 0, 5, 0);
    settings.GameTrySuit = inRange(document.ReadInteger(kOptionsSection, "TrySuit", 0), 0, 3, 0);
    // A missing Deals key keeps the current value, but a value outside 1..99999 becomes 1000, not
    // the current one.
    settings.DealsToCreate = inRange(
        document.ReadInteger(kOptionsSection, "Deals", settings.DealsToCreate), 1, 99999, 1000);
    settings.AcceptDataType =
        inRange(document.ReadInteger(kOptionsSection, "TableData", 0), 0, 3, 0);
    // The separator must be known before Adjustments is split.
    const char separator = fileSeparator(document, notes);
    const std::string adjustments = document.ReadString(kOptionsSection, "Adjustments", "");
    NoteUnreadableLine(adjustments, kOptionsSection, "Adjustments", notes);
    context.IO.CurrentAdjustments.SetFields(adjustmentFields(adjustments, separator, notes));
    settings.TestMode = document.ReadBool(kOptionsSection, "TestModeForce", false);
    return separator;
}

// Without notes the message is empty, so a clean import shows nothing; otherwise a heading naming
// the file is followed by one note per line.
std::string joinedNotes(const fs::path& file, const std::vector<std::string>& notes) {
    if (notes.empty()) return {};
    std::string text = FormatText(Tx(TextId::sb_oldfilenotes), {file.string()});
    for (const std::string& note : notes)
        text += "\n" + note;
    return text;
}

} // namespace

// NoBidCode gives "-". Otherwise the level is followed by the strain and seat letters when they
// are in range; codes above 73 add "XX" and codes above 37 add "X", so doubling is read only from
// ContractCode.
std::string OldContractText(const TContractChoice& choice) {
    if (choice.ContractCode == NoBidCode) return "-";
    std::string text = std::to_string(choice.Lev);
    if (choice.Trp >= club && choice.Trp <= NT) text += StrainLetterTable[choice.Trp];
    if (choice.Dcl >= North && choice.Dcl <= West) text += SeatLetterTable[choice.Dcl];
    if (choice.ContractCode > 73)
        text += "XX";
    else if (choice.ContractCode > 37)
        text += "X";
    return text;
}

// Plain string comparison: "" and "5.0" are older and are converted, while "5.01" and "5.1" are
// not. Older values move up by one, with 5 wrapping to 0.
int ConvertedGameTry(int stored, std::string_view fileVersion) {
    if (fileVersion >= kGameTryVersion) return stored;
    return stored == 5 ? 0 : stored + 1;
}

// The document is loaded only to run checkedFile; `cleaned` is dropped because the check gives no
// notes.
TOldProjectResult CheckOldProjectFile(const fs::path& FileName) {
    bool cleaned = false;
    return checkedFile(FileName, TBiggerINIFile(FileName, true), cleaned);
}

TOldProjectResult ImportOldProject(const fs::path& FileName, TOldProjectContext& context) {
    // The file is read and checked again here, so a file that changed after CheckOldProjectFile is
    // still checked.
    const TBiggerINIFile document(FileName, true);
    bool cleaned = false;
    const TOldProjectResult checked = checkedFile(FileName, document, cleaned);
    if (!checked) return checked;
    TProjectIO& io = context.IO;
    TProjectState& state = io.State;

    // A project of the file's name stays as it was saved (its boards fit its
    // own definitions): the file becomes a new project under a free name.
    std::string name = checked.ProjectName;
    // Holds the message about the new name, if any; it leads the final message.
    std::string renamed;
    // FindByName gives 0 when no project has the name, so any other id means the name is taken.
    const auto taken = [&](const std::string& n) { return context.Project.FindByName(n) != 0; };
    // The scratch name never forces a rename.
    if (name != no_name && taken(name)) {
        const std::optional<std::string> free = RenameCandidate(name, taken);
        if (!free)
            return refused(FormatText(Tx(TextId::sb_oldfilenofreename),
                                      {FileName.string(), name, name, name}));
        renamed = FormatText(Tx(TextId::sb_oldfilerenamed), {name, *free});
        name = *free;
    }

    TUpdatingGuard updating(state);
    std::vector<std::string> notes;
    if (cleaned)
        notes.push_back(FormatText(Tx(TextId::sb_invalidcharacters), {IllegalNameCharacters}));

    // By name, so that only the scratch project itself can go.
    if (state.Settings.CurrentProjectName == no_name) context.Project.DeleteByName(no_name);
    // Any name other than the scratch name is free by now, so a row is inserted and its id read
    // back. Only the scratch name can find an existing row, when the open project was not the
    // scratch one, and that row is reused.
    std::uint32_t id = context.Project.FindByName(name);
    if (id == 0) {
        context.Project.Insert();
        id = context.Project.GetProjectId();
    }
    // Settings come from the stored row first, so values the file does not hold keep the project's
    // own values; readOptions then overwrites the rest.
    if (StoreResult loaded = LoadProjectSettings(io, id, context.Project); !loaded)
        return refused(loaded.message);

    // Seat patterns are read with the file's own separator; the context's ListSeparator is used
    // only when writing.
    const char separator = readOptions(document, context, notes);
    ReadOldSeatPatterns(document, separator, io.DefinedSeats, notes);

    // SettingsChanged marks the values just read as unsaved before TouchProject runs.
    state.Settings.CurrentProjectName = name;
    state.SettingsChanged = true;
    // A failed store does not undo the import: its message joins the notes.
    if (StoreResult stored = TouchProject(io, context.Project, false); !stored)
        notes.push_back(stored.message);
    // As when a project is opened: leaving it unsaved restores its boards from
    // this snapshot, and without one would delete them. Taken after the
    // save, which drops any older one.
    BackupProjectBoards(io);
    LoadRecentProjects(state.RecentProjects, context.Project);
    std::string message = joinedNotes(FileName, notes);
    // The rename message comes first, separated from the notes by a blank line.
    if (!renamed.empty()) message = message.empty() ? renamed : renamed + "\n\n" + message;
    return {true, message, name};
}

TOldProjectResult ExportOldProject(const fs::path& FileName, TOldProjectContext& context) {
    // Only the last level of the folder is made.
    const fs::path folder = FileName.parent_path();
    std::error_code ec;
    // create_directory makes only one level. Success is judged by is_directory afterwards, so a
    // folder that exists by then counts whatever create_directory reported.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directory(folder, ec);
        if (!fs::is_directory(folder, ec))
            return refused(Tx(TextId::sb_cannotcreate) + " " + StripTrailingSlash(folder.string()));
    }
    // The existing file is loaded so that the sections the project does not fill are kept.
    TBiggerINIFile document(FileName, true);
    // An unreadable file is never overwritten.
    if (!document.LoadError().empty()) return refused(document.LoadError());

    // [Options] is rebuilt from nothing, so keys that are no longer written disappear; [Contracts]
    // keys are overwritten one by one.
    document.EraseSection(kOptionsSection);
    for (int box = 0; box < ContractBoxCount; ++box)
        document.WriteString(kContracts, OldContractKeys[box],
                             OldContractText(context.ContractBoxes.Choice(box)));

    const TProjectSettings& settings = context.IO.State.Settings;
    document.WriteString(kOptionsSection, "Version", context.ProgramVersion);
    document.WriteInteger(kOptionsSection, "LastTab", settings.DecisionTabIndex);
    document.WriteString(kOptionsSection, "Project", settings.CurrentProjectName);
    document.WriteInteger(kOptionsSection, "PgmType", settings.MainMode);
    document.WriteInteger(kOptionsSection, "Vul", settings.VulnerabilityIndex);
    document.WriteBool(kOptionsSection, "XIFDown2", settings.XIfDown2);
    document.WriteInteger(kOptionsSection, "GameTry", settings.GameTryType);
    document.WriteInteger(kOptionsSection, "TrySuit", settings.GameTrySuit);
    document.WriteInteger(kOptionsSection, "Deals", settings.DealsToCreate);
    document.WriteInteger(kOptionsSection, "TableData", settings.AcceptDataType);
    document.WriteString(kOptionsSection, "Adjustments",
                         context.IO.CurrentAdjustments.GetFields(true));
    document.WriteBool(kOptionsSection, "TestModeForce", settings.TestMode);
    WriteOldSeatPatterns(document, context.IO.DefinedSeats, context.ListSeparator);
    // A value holding a line break cannot be written: the file is left as it
    // was rather than written without it.
    if (const auto& key = document.FirstRefused())
        return refused(FormatText(Tx(TextId::sb_oldfilelinebreak),
                                  {FileName.string(), key->Key, key->Section}));

    std::string error;
    // Nothing reaches the disk before UpdateFile; on success the result is the default: ok, with
    // no message.
    if (!document.UpdateFile(false, error)) return refused(error);
    return {};
}

} // namespace rq
