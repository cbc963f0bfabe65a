/*
 * Tests for reading and writing the old INI project format. ImportOldProject turns a file into the
 * open project's settings, contract boxes, adjustments and seat pattern lines, and stores the
 * result under a name taken from the file name. ExportOldProject writes that same state back into
 * an INI file. The OldProjectFile fixture supplies a TOldProjectContext built over
 * FakeContractBoxes, so each test can write a file, import or export it, and then inspect the
 * state, the database rows or the written sections. Several tests import the same file name again,
 * and the round-trip test checks that an exported project imports to the same values and exports
 * to the same bytes.
 */
#include "engine/adjustment_values.h"
#include "engine/comma_text.h"
#include "engine/hand_fixture.h"
#include "engine/pattern_line.h"
#include "projects/old_pattern_lines.h"
#include "projects/old_project_file.h"
#include "projects/project_io_fixture.h"
#include "projects/project_name.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/bigger_ini_file.h"
#include "storage/scratch_name.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;

// Contract selectors that keep the text they were given and read a choice
// back from texts of the form "3NSX".
class FakeContractBoxes : public TContractBoxes {
public:
    // The last text each box received through SetContract, handed back unchanged by GetContract;
    // import tests read it to see exactly what a contract key set.
    std::array<std::string, ContractBoxCount> shown;
    // Each box's choice: SetContract derives it from the text, while export tests assign it
    // directly so that the written contract text comes from these values alone.
    std::array<TContractChoice, ContractBoxCount> choices;

    TContractChoice Choice(int box) override { return choices[box]; }
    // Keeping the text and its parse together lets import tests check the exact text while Choice
    // still answers the way a real selector would.
    void SetContract(int box, const std::string& text) override {
        shown[box] = text;
        choices[box] = parse(text);
    }
    std::string GetContract(int box) override { return shown[box]; }

    // Reads level, strain and declarer from the first three characters: "3NSX" gives level 3,
    // strain 4 (its position in "CDHSN"), declarer 2 (its position in "NESW") and one doubling;
    // "4HN" gives no doubling.
    static TContractChoice parse(const std::string& text) {
        TContractChoice choice;
        // A text shorter than three characters, such as "-" for an empty box, returns the
        // default-constructed choice.
        if (text.size() < 3) return choice;
        choice.Lev = text[0] - '0';
        choice.Trp = static_cast<int>(std::string_view("CDHSN").find(text[1]));
        choice.Dcl = static_cast<int>(std::string_view("NESW").find(text[2]));
        // Every character past the declarer counts as one doubling, so "X" means doubled and "XX"
        // redoubled; the characters themselves are not checked.
        const int doubled = static_cast<int>(text.size()) - 3;
        choice.ContractCode = MakeContract(choice.Lev, choice.Trp, doubled);
        return choice;
    }
};

// Reads the file in binary mode so the CRLF line ends survive; this makes comparing two exports
// byte for byte exact.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Binary mode lets the "\r\n" line ends in the test texts reach the file as written; an existing
// file is truncated.
void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The section names of a written file, in file order.
std::vector<std::string> sectionOrder(const fs::path& file) {
    std::vector<std::string> names;
    const TBiggerINIFile document(file, false);
    for (const TBiggerINIFile::Section& section : document.Sections())
        names.push_back(section.Name);
    return names;
}

// Returns the raw lines of the first section whose name matches exactly, compared
// case-sensitively, or an empty list when none matches.
std::vector<std::string> sectionLines(const fs::path& file, const std::string& name) {
    const TBiggerINIFile document(file, false);
    for (const TBiggerINIFile::Section& section : document.Sections())
        if (section.Name == name) return section.Lines;
    return {};
}

// Cuts each line at its first '='. A line without one, such as the bare "C" in the exported South
// section, is kept whole because substr with npos takes the rest.
std::vector<std::string> keysOf(const std::vector<std::string>& lines) {
    std::vector<std::string> keys;
    for (const std::string& line : lines)
        keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

class OldProjectFile : public test::ProjectIOFixture {
protected:
    // Each test starts with one freshly inserted project loaded as the open project. Inserting
    // comes first so that LoadProjectSettings has an id to load.
    void SetUp() override {
        DBProject.Insert();
        ASSERT_TRUE(LoadProjectSettings(io, DBProject.GetProjectId(), DBProject));
        // Cleared after loading so that tests can check that import and export leave Updating
        // false.
        state.Updating = false;
    }

    // The tests treat a returned 0 as meaning that no project has this name.
    std::uint32_t projectNamed(const std::string& name) {
        const std::uint32_t id = DBProject.FindByName(name);
        return id;
    }
    // The file stays on disk under dir, and the import goes through the shared context, so the
    // fixture's boxes and list separator apply.
    TOldProjectResult import(const std::string& fileName, const std::string& text) {
        writeFile(dir / fileName, text);
        return ImportOldProject(dir / fileName, context);
    }
    // The import of a file whose project name no project holds (a file read
    // before is read again under its own name).
    TOldProjectResult importAfresh(const std::string& fileName, const std::string& text) {
        // The cleaned flag is an out parameter that ProjectNameFromFile requires; its value is not
        // used here.
        bool cleaned = false;
        DBProject.DeleteByName(ProjectNameFromFile(dir / fileName, cleaned));
        return import(fileName, text);
    }
    // A fresh program state over the same database, as after a restart.
    void forgetOpenProject() {
        // A reset state whose current project is some other name makes the next import or load act
        // as on a program start. Seats and boxes are reset as well, so values read back cannot
        // come from memory.
        state = TProjectState();
        state.Settings.CurrentProjectName = "elsewhere";
        state.Updating = false;
        seats = MakeSeatArray();
        boxes = FakeContractBoxes();
    }

    FakeContractBoxes boxes;
    // Export writes the version text under Options/Version, and the last argument is the list
    // separator; the round-trip test changes ListSeparator between passes.
    TOldProjectContext context{io, DBProject, boxes, "5.13.b", ','};
};

// ---- import -----------------------------------------------------------------

TEST_F(OldProjectFile, ImportOpensTheProjectNamedAfterTheFileWithTheFilesSettings) {
    // One file holds every Options key, two of the three contract keys and three seat sections, so
    // a single import checks how each key maps into the settings, the boxes and the seats.
    const TOldProjectResult result = import("Weak Two.ini", "[Options]\r\n"
                                                            "Version=4.9\r\n"
                                                            "PgmType=1\r\n"
                                                            "LastTab=5\r\n"
                                                            "Vul=2\r\n"
                                                            "XIFDown2=False\r\n"
                                                            "GameTry=2\r\n"
                                                            "TrySuit=3\r\n"
                                                            "Deals=250\r\n"
                                                            "TableData=1\r\n"
                                                            "TestModeForce=True\r\n"
                                                            "[Contracts]\r\n"
                                                            "Lead=3NSX\r\n"
                                                            "ABox=4HN\r\n"
                                                            "[North]\r\n"
                                                            "1=0,0,12-14,,,\r\n"
                                                            "Cnvt=My openings\r\n"
                                                            "UsePatterns=True\r\n"
                                                            "[South]\r\n"
                                                            "UsePatterns=False\r\n"
                                                            "S=AKQ\r\nH=\r\nD=JT9\r\nC=5432\r\n");
    // The result converts to true on success; its message is streamed so that a failed assertion
    // shows why the import was refused.
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.ProjectName, "Weak Two");
    EXPECT_FALSE(state.Updating);

    const TProjectSettings& s = state.Settings;
    EXPECT_EQ(s.CurrentProjectName, "Weak Two");
    EXPECT_EQ(s.MainMode, 1);
    EXPECT_EQ(s.DecisionTabIndex, 5);
    EXPECT_EQ(s.VulnerabilityIndex, 2);
    EXPECT_FALSE(s.XIfDown2);
    // GameTry=2 under Version=4.9 is stored as 3; GameTryFollowsTheVersionRule checks this
    // conversion case by case.
    EXPECT_EQ(s.GameTryType, 3); // written by a version before 5.01
    EXPECT_EQ(s.GameTrySuit, 3);
    EXPECT_EQ(s.DealsToCreate, 250);
    EXPECT_EQ(s.AcceptDataType, 1);
    EXPECT_TRUE(s.TestMode);
    EXPECT_EQ(boxes.shown[0], "3NSX");
    EXPECT_EQ(boxes.shown[1], "4HN");
    // With no BBox key, the third box receives "1NE" instead of staying empty.
    EXPECT_EQ(boxes.shown[2], "1NE"); // missing key
    EXPECT_EQ(s.Contracts[0], "3NSX");
    // No Adjustments key: the default values, all forty.
    EXPECT_EQ(adjustments.FieldsText, DefaultAdjustmentValues);

    EXPECT_EQ(seats[North].PatternSetName, "My openings");
    EXPECT_TRUE(seats[North].UsePatterns);
    ASSERT_EQ(seats[North].PatternLines.size(), 1u);
    // Reaching PatternField::Count fields shows that the short old line "0,0,12-14,,," was padded
    // out to the full field set.
    const TPatternFields north(seats[North].PatternLines[0]);
    EXPECT_EQ(north.Count(), PatternField::Count);
    EXPECT_EQ(north[PatternField::HCP], "12-14");
    // A seat without lines gets the full default ranges.
    EXPECT_EQ(seats[East].PatternLines, std::vector<std::string>{DefaultRangeTemplate()});
    EXPECT_FALSE(seats[East].UsePatterns);
    // SuitCards is indexed clubs first, so the S, H, D and C keys land in reverse order, and the
    // empty H= value stays empty.
    EXPECT_EQ(seats[South].SuitCards, (std::array<std::string, 4>{"5432", "JT9", "", "AKQ"}));

    // Stored under the name, and first in the recent list.
    const std::uint32_t id = projectNamed("Weak Two");
    // A nonzero id shows that the import stored the project in the database under the file's name.
    ASSERT_NE(id, 0u);
    EXPECT_EQ(DBProject.GetProjectId(), id);
    EXPECT_EQ(boards.GetProjectId(), id);
    EXPECT_EQ(state.RecentProjects[0].Name, "Weak Two");
    // SettingsChanged stays false because the imported settings are already stored. The reload
    // into a reset state below proves this by reading them back from the database.
    EXPECT_FALSE(state.SettingsChanged);
    forgetOpenProject();
    ASSERT_TRUE(LoadProjectSettings(io, id, DBProject));
    EXPECT_EQ(state.Settings.DealsToCreate, 250);
    EXPECT_EQ(state.Settings.Contracts[0], "3NSX");
    EXPECT_EQ(seats[South].SuitCards[spade], "AKQ");
    EXPECT_EQ(TPatternFields(seats[North].PatternLines[0])[PatternField::HCP], "12-14");
    EXPECT_EQ(adjustments.FieldsText, DefaultAdjustmentValues);
}

// Each case pairs a Version value and a stored GameTry with the value the import must produce.
TEST_F(OldProjectFile, GameTryFollowsTheVersionRule) {
    struct Case {
        std::string version; // "<none>": no Version key
        int stored;
        int expected;
    };
    // No key, 4.9, 5.0 and 10.0 all convert: 2 becomes 3, 4 becomes 5, and 5 and 9 become 0.
    // Versions 5.01 and 5.13.b keep the stored value.
    const Case cases[] = {
        {"<none>", 2, 3}, {"<none>", 5, 0}, {"4.9", 2, 3},    {"10.0", 2, 3},   {"10.0", 5, 0},
        {"5.0", 4, 5},    {"5.01", 5, 5},   {"5.13.b", 2, 2}, {"5.13.b", 5, 5}, {"4.9", 9, 0},
    };
    for (const Case& c : cases) {
        // An empty string leaves the Version key out entirely.
        const std::string version = c.version == "<none>" ? "" : "Version=" + c.version + "\r\n";
        // GameTry is the last key and has no line end after it; it is still read.
        const TOldProjectResult result =
            import("try.ini", "[Options]\r\n" + version + "GameTry=" + std::to_string(c.stored));
        ASSERT_TRUE(result) << result.message;
        EXPECT_EQ(state.Settings.GameTryType, c.expected) << c.version << " " << c.stored;
    }
    // Calling the conversion with an empty version gives the same 2 to 3 result as a file without
    // a Version key.
    EXPECT_EQ(ConvertedGameTry(2, ""), 3);
}

TEST_F(OldProjectFile, OutOfRangeOptionsFallBackAndDealsStayWithinBounds) {
    struct Case {
        std::string deals; // empty: no Deals key
        int expected;
    };
    // The number of deals of a new project is what a missing key keeps.
    const int fresh = state.Settings.DealsToCreate;
    // Values below 1 or above 99999 become 1000, while the bounds themselves are kept. Text with
    // trailing letters keeps the default, and "0x10" is read as hexadecimal 16.
    const Case cases[] = {{"0", 1000},      {"100000", 1000}, {"-5", 1000}, {"1", 1},
                          {"99999", 99999}, {"12abc", fresh}, {"0x10", 16}, {"", fresh}};
    for (const Case& c : cases) {
        const std::string deals = c.deals.empty() ? "" : "Deals=" + c.deals + "\r\n";
        // importAfresh deletes the project stored by the previous case, so every case imports
        // under the name "bounds" again.
        const TOldProjectResult result = importAfresh(
            "bounds.ini", "[Options]\r\nPgmType=3\r\nLastTab=6\r\nVul=4\r\nTrySuit=-1\r\n"
                          "TableData=4\r\nGameTry=6\r\nVersion=5.13.b\r\n" +
                              deals);
        ASSERT_TRUE(result) << result.message;
        EXPECT_EQ(state.Settings.DealsToCreate, c.expected) << c.deals;
    }
    // Checked once after the loop, because every case wrote the same out-of-range option values.
    const TProjectSettings& s = state.Settings;
    EXPECT_EQ(s.MainMode, 0);
    EXPECT_EQ(s.DecisionTabIndex, 0);
    EXPECT_EQ(s.VulnerabilityIndex, 0);
    EXPECT_EQ(s.GameTrySuit, 0);
    EXPECT_EQ(s.AcceptDataType, 0);
    EXPECT_EQ(s.GameTryType, 0);
    EXPECT_TRUE(s.XIfDown2); // missing: true
    EXPECT_FALSE(s.TestMode);
}

TEST_F(OldProjectFile, SeatSectionsFollowTheOldRules) {
    const TOldProjectResult result = import("seats.ini", "[North]\r\n"
                                                         "1=0;0;10-12;;;\r\n"
                                                         "2=1,-,5+,-,\r\n"
                                                         "4=0,0,20-22\r\n"
                                                         "UsePatterns=1\r\n"
                                                         "[East]\r\n"
                                                         "UsePatterns=true\r\n"
                                                         "[South]\r\n"
                                                         "UsePatterns=-1\r\n"
                                                         "[West]\r\n"
                                                         "UsePatterns=TRUE\r\n");
    ASSERT_TRUE(result) << result.message;
    // Lines 1 and 2; line 4 follows a gap and is left, which the message says.
    ASSERT_EQ(seats[North].PatternLines.size(), 2u);
    const TPatternFields first(seats[North].PatternLines[0]);
    const TPatternFields second(seats[North].PatternLines[1]);
    EXPECT_EQ(first.Count(), PatternField::Count);
    EXPECT_EQ(first[PatternField::HCP], "10-12"); // ";" read as ","
    EXPECT_EQ(second[PatternField::Included], "1");
    EXPECT_EQ(second[PatternField::RuleIndex], ""); // ",-," marks an empty field
    EXPECT_EQ(second[PatternField::HCP], "5+");
    EXPECT_NE(result.message.find("seats.ini"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("North: there is no pattern line 3"), std::string::npos)
        << result.message;

    // Only "1" and "True" switch patterns on.
    EXPECT_TRUE(seats[North].UsePatterns);
    EXPECT_FALSE(seats[East].UsePatterns);
    EXPECT_FALSE(seats[South].UsePatterns);
    EXPECT_FALSE(seats[West].UsePatterns);
}

TEST_F(OldProjectFile, AdjustmentsAreCompletedFromTheDefaultSet) {
    // The default set split into its forty values, which fill every position a case leaves out.
    const std::vector<std::string> defaults = SplitCommaText(DefaultAdjustmentValues);
    struct Case {
        std::string value;
        std::string firstValues; // the values expected before the defaults take over
        std::string note;        // part of the expected message; empty for none
    };
    // Short lists, with ';' read like ',', are completed from the defaults and reported by count,
    // and an empty value gives all defaults with no note. A value that is no whole number keeps
    // the default for its position, so "9,x,7" yields 9, the second default, then 7.
    const Case cases[] = {
        {"9;8;7", "9,8,7", "holds 3 values instead of 40"},
        {"0", "0", "holds 1 values instead of 40"},
        {"", "", ""},
        {"9,x,7", "9," + defaults[1] + ",7", "value 2 (\"x\") is no whole number"},
    };
    for (const Case& c : cases) {
        const TOldProjectResult result =
            importAfresh("adj.ini", "[Options]\r\nAdjustments=" + c.value + "\r\n");
        ASSERT_TRUE(result) << result.message;
        // Whatever the file held, the stored adjustments always come back as exactly forty values.
        const std::vector<std::string> values = SplitCommaText(adjustments.FieldsText);
        ASSERT_EQ(values.size(), 40u) << c.value;
        const std::vector<std::string> first = SplitCommaText(c.firstValues);
        // Positions past the case's own values must hold the default at that same index, so the
        // defaults fill from where the file stops, not from the start.
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], i < first.size() ? first[i] : defaults[i]) << c.value << " " << i;
        if (c.note.empty())
            EXPECT_EQ(result.message, "");
        else
            EXPECT_NE(result.message.find(c.note), std::string::npos) << result.message;
    }

    // Two extra values follow a full default set. Only the first forty are kept, which equal the
    // defaults exactly, and the message reports the count of 42.
    std::string longer = DefaultAdjustmentValues;
    longer += ",5,5";
    const TOldProjectResult result = importAfresh("adj.ini", "[Options]\r\nAdjustments=" + longer);
    EXPECT_EQ(adjustments.FieldsText, DefaultAdjustmentValues);
    EXPECT_NE(result.message.find("holds 42 values; only the first 40"), std::string::npos);
}

TEST_F(OldProjectFile, SeatLinesBeyondTheLimitsAreLeftOutWithAMessage) {
    std::string north = "[North]\r\n";
    // Lines numbered 1 to the limit plus three, each carrying its own number as the HCP field, so
    // the last kept line shows where reading stopped.
    for (int n = 1; n <= OldSeatPatternLimit + 3; ++n)
        north += std::to_string(n) + "=0,0," + std::to_string(n) + "\r\n";
    // Starting from three fields and adding one separator for each k from 3 to 100 adds 98
    // separators, giving 101 fields with the last one empty.
    std::string tooLong = "0,0,1-5";
    for (int k = 3; k < 101; ++k)
        tooLong += ",";
    std::string trailing = tooLong; // 101 fields, the extra one empty: kept
    tooLong += "x";                 // the 101st field holds something
    const TOldProjectResult result = import(
        "many.ini", north + "[East]\r\n1=" + tooLong + "\r\n2=" + trailing + "\r\n3=0,0,7\r\n");
    ASSERT_TRUE(result);

    // The kept lines number OldSeatPatternLimit, and the last has HCP "50", which matches the 50
    // in the message; the three lines beyond it are counted there.
    EXPECT_EQ(seats[North].PatternLines.size(), static_cast<std::size_t>(OldSeatPatternLimit));
    EXPECT_EQ(TPatternFields(seats[North].PatternLines.back())[PatternField::HCP], "50");
    EXPECT_NE(result.message.find("North: only the first 50 pattern lines were read; 3 more"),
              std::string::npos)
        << result.message;

    ASSERT_EQ(seats[East].PatternLines.size(), 2u);
    EXPECT_EQ(TPatternFields(seats[East].PatternLines[0])[PatternField::HCP], "1-5");
    EXPECT_EQ(TPatternFields(seats[East].PatternLines[1])[PatternField::HCP], "7");
    for (const std::string& line : seats[East].PatternLines)
        EXPECT_EQ(TPatternFields(line).Count(), PatternField::Count);
    EXPECT_NE(result.message.find("East, line 1: more than 100 fields"), std::string::npos)
        << result.message;
}

TEST_F(OldProjectFile, ANulByteInALineIsReadAsABlankAndNamed) {
    using namespace std::string_literals;
    // FinishesWithin fails the test if the import does not return within kWaitLimit, so a NUL byte
    // cannot leave the test waiting forever.
    const TOldProjectResult result = test::FinishesWithin(test::kWaitLimit, [&] {
        // The s suffix keeps both embedded NUL bytes in the string; a plain literal would stop at
        // the first one.
        return import("nul.ini", "[Options]\r\nAdjustments=3,2\0,1\r\n[South]\r\n1=0,0,\0"s +
                                     "12-14\r\n2=0,0,5\r\n");
    });
    ASSERT_TRUE(result);
    // With the NUL read as a blank, "3,2<NUL>,1" still gives 1 as its third value.
    EXPECT_EQ(adjustments[2], 1);
    // The South line holding a NUL is kept, as is the line after it.
    ASSERT_EQ(seats[South].PatternLines.size(), 2u);
    EXPECT_NE(result.message.find("[Options] Adjustments: a character that cannot be read"),
              std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find("[South] 1: a character"), std::string::npos) << result.message;
}

TEST_F(OldProjectFile, ImportReplacesTheUnnamedProjectAndASecondImportLeavesTheFirstAsSaved) {
    // The project loaded in SetUp acts as the unnamed scratch project; it gets two boards and the
    // no_name name before the import.
    const std::uint32_t scratch = DBProject.GetProjectId();
    test::InsertBoards(*db, scratch, 2);
    state.Settings.CurrentProjectName = std::string(no_name);

    ASSERT_TRUE(import("Study.ini", "[Options]\r\nDeals=10\r\n[North]\r\n1=0,0,12-14,,,\r\n"));
    // After the import, neither the no_name project nor any board of the scratch id remains.
    EXPECT_EQ(count("select count(*) from project where projectname = 'no_name'"), 0);
    EXPECT_EQ(count("select count(*) from board where projectid = " + std::to_string(scratch)), 0);
    const std::uint32_t id = projectNamed("Study");
    // Study is given three boards of its own before the same file is imported again.
    test::InsertBoards(*db, id, 3);

    // "Study" keeps its definitions, which its boards fit: the file opens as
    // a new project under a free name, and the message says so.
    const TOldProjectResult again =
        import("Study.ini", "[Options]\r\nDeals=20\r\n[North]\r\n1=0,0,20-22,,,\r\n");
    ASSERT_TRUE(again) << again.message;
    EXPECT_EQ(again.ProjectName, "Study_1");
    // The message is the renamed text filled in with the file's project name and the free name
    // chosen.
    EXPECT_EQ(again.message, FormatText(Tx(TextId::sb_oldfilerenamed), {"Study", "Study_1"}));
    EXPECT_EQ(state.Settings.CurrentProjectName, "Study_1");
    const std::uint32_t opened = projectNamed("Study_1");
    EXPECT_EQ(DBProject.GetProjectId(), opened);
    EXPECT_EQ(boards.GetProjectId(), opened);
    EXPECT_EQ(state.Settings.DealsToCreate, 20);
    // The newly opened project starts with no boards of its own.
    EXPECT_EQ(count("select count(*) from board where projectid = " + std::to_string(opened)), 0);
    // Leaving the new project unsaved touches nothing of "Study".
    RestoreProjectBoards(io, opened);
    EXPECT_EQ(projectNamed("Study"), id);
    EXPECT_EQ(count("select count(*) from board where projectid = " + std::to_string(id)), 3);
    // Reloading Study after a reset shows its stored settings are still those of the first file.
    forgetOpenProject();
    ASSERT_TRUE(LoadProjectSettings(io, id, DBProject));
    EXPECT_EQ(state.Settings.DealsToCreate, 10);
    EXPECT_EQ(TPatternFields(seats[North].PatternLines[0])[PatternField::HCP], "12-14");
}

TEST_F(OldProjectFile, ImportTakesASnapshotOfTheImportedProjectsBoards) {
    // The first import opens Again, which then gets three boards; the second import of the same
    // file opens Again_1, which gets four boards after its import.
    ASSERT_TRUE(import("Again.ini", "[Options]\r\n"));
    const std::uint32_t first = projectNamed("Again");
    test::InsertBoards(*db, first, 3);
    ASSERT_TRUE(import("Again.ini", "[Options]\r\nDeals=7\r\n"));
    const std::uint32_t second = projectNamed("Again_1");
    test::InsertBoards(*db, second, 4);

    // Leaving the project without saving puts its boards back as they were
    // when it was imported: none, while the project of the file's name keeps
    // its own.
    RestoreProjectBoards(io, second);
    EXPECT_EQ(count("select count(*) from board where projectid = " + std::to_string(second)), 0);
    EXPECT_EQ(count("select count(*) from board where projectid = " + std::to_string(first)), 3);
}

TEST_F(OldProjectFile, FileNamesGiveCleanProjectNames) {
    struct Case {
        std::string file;
        std::string name;
        bool cleaned;
    };
    // The extension is dropped whatever its case, and only the last dot starts it. A name without
    // a dot is kept whole, and ".ini" alone gives an empty name. Quotes and apostrophes are
    // removed, which sets cleaned, as do colon, star and question mark.
    const Case cases[] = {
        {"Study.ini", "Study", false},     {"Study.INI", "Study", false}, {"a.b.ini", "a.b", false},
        {"notes.txt", "notes", false},     {"plain", "plain", false},     {".ini", "", false},
        {"it's \"x\".ini", "its x", true}, {"a:b*c?.ini", "abc", true},
    };
    for (const Case& c : cases) {
        bool cleaned = false;
        EXPECT_EQ(ProjectNameFromFile(fs::path("/some/folder") / c.file, cleaned), c.name)
            << c.file;
        EXPECT_EQ(cleaned, c.cleaned) << c.file;
    }
    // Each of backslash, apostrophe, slash, colon, star, question mark, double quote, less-than
    // and greater-than is removed, and the remaining characters keep their order.
    EXPECT_EQ(CleanupName("a\\b'c/d:e*f?g\"h<i>j"), "abcdefghij");

    // Importing the file with the awkward name stores the project under the cleaned name and
    // reports the cleanup in the message.
    const TOldProjectResult result = import("it's \"x\".ini", "[Options]\r\n");
    ASSERT_TRUE(result);
    EXPECT_EQ(result.ProjectName, "its x");
    EXPECT_NE(projectNamed("its x"), 0u);
    EXPECT_NE(result.message.find("Illegal characters"), std::string::npos) << result.message;
}

TEST_F(OldProjectFile, AnUnusableFileIsRefusedWithItsNameAndNothingChanges) {
    const std::uint32_t open = DBProject.GetProjectId();
    state.Settings.CurrentProjectName = std::string(no_name);
    // A folder that carries a file name, a file whose name yields no project name and a file of
    // another section format cover the refusals beyond a missing file.
    fs::create_directory(dir / "folder.ini");
    writeFile(dir / ".ini", "[Options]\r\nDeals=5\r\n");
    writeFile(dir / "deal.ini", "[Event \"x\"]\r\n[Deal \"N:AKQ...\"]\r\n");

    struct Case {
        std::string file;
        std::string says;
    };
    const Case cases[] = {
        {"missing.ini", "does not exist"},
        {"folder.ini", "Cannot read the file"},
        {".ini", "gives no project name"},
        {"deal.ini", "is not a project file"},
    };
    for (const Case& c : cases) {
        const TOldProjectResult result = ImportOldProject(dir / c.file, context);
        EXPECT_FALSE(result) << c.file;
        EXPECT_NE(result.message.find(c.file), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        // The check that comes before the project is left says the same.
        EXPECT_EQ(CheckOldProjectFile(dir / c.file).message, result.message) << c.file;
    }
    // After all four refusals, the open project, the single project row and the Updating flag are
    // exactly as they were before.
    EXPECT_EQ(DBProject.GetProjectId(), open);
    EXPECT_EQ(count("select count(*) from project"), 1);
    EXPECT_FALSE(state.Updating);
}

// Every name the file could open under is taken: refused before anything
// changes, naming the file.
TEST_F(OldProjectFile, AFileWithoutAFreeNameIsRefusedAndNothingChanges) {
    {
        // A second TDBProject over the same database creates Full and Full_1 through Full_99,
        // filling every name the file could open under.
        TDBProject maker(*db);
        test::NamedProject(maker, "Full");
        for (int k = 1; k <= 99; ++k)
            test::NamedProject(maker, "Full_" + std::to_string(k));
    }
    // Full_7 is opened so the test can see that the refused import leaves it both open and
    // current.
    ASSERT_TRUE(LoadProjectSettings(io, DBProject.FindByName("Full_7"), DBProject));
    const std::uint32_t open = DBProject.GetProjectId();
    const TOldProjectResult result = import("Full.ini", "[Options]\r\nDeals=5\r\n");
    EXPECT_FALSE(result);
    // The message takes the file's full path followed by the base name three times.
    EXPECT_EQ(result.message, FormatText(Tx(TextId::sb_oldfilenofreename),
                                         {(dir / "Full.ini").string(), "Full", "Full", "Full"}));
    EXPECT_EQ(DBProject.GetProjectId(), open);
    // Still exactly the hundred projects made above; the refused import added none.
    EXPECT_EQ(count("select count(*) from project"), 100);
    EXPECT_EQ(state.Settings.CurrentProjectName, "Full_7");
    EXPECT_FALSE(state.Updating);
}

TEST_F(OldProjectFile, AnEmptyCsvValueFallsBackToTheSemicolon) {
    // CSV has an empty value, so ';' is used as the separator and "1;2" and "1;0;8-9" split into
    // fields.
    const TOldProjectResult result =
        import("csv.ini", "[Options]\r\nCSV=\r\nAdjustments=1;2\r\n[West]\r\n1=1;0;8-9\r\n");
    ASSERT_TRUE(result);
    EXPECT_EQ(TPatternFields(seats[West].PatternLines[0])[PatternField::HCP], "8-9");
    EXPECT_EQ(adjustments.Values[1], 2);
    EXPECT_NE(result.message.find("CSV holds no separator"), std::string::npos);

    // Another separator leaves ";" alone.
    ASSERT_TRUE(import("csv.ini", "[Options]\r\nCSV=,\r\n[West]\r\n1=1,0,8;9\r\n"));
    EXPECT_EQ(TPatternFields(seats[West].PatternLines[0])[PatternField::HCP], "8;9");
}

// ---- export -----------------------------------------------------------------

TEST(OldPatternLines, RangesAreWrittenAsNumbers) {
    // A plus range, a decimal range, a non-numeric text, a single value and a decimal plus range,
    // each converted by the export helpers.
    const TPatternFields fields(test::Line({{PatternField::HCP, "12+"},
                                            {PatternField::LTC, "6.5-7.5"},
                                            {PatternField::Zar, "abc"},
                                            {PatternField::Aces, "2"},
                                            {PatternField::TP, "20.25+"}}));
    // The open "12+" range is closed at 37 for HCP.
    EXPECT_EQ(ParseIntRange(fields, PatternField::HCP).High, 37);
    EXPECT_EQ(IntRangeText(12, 37), "12-37");
    EXPECT_EQ(IntRangeText(2, 2), "2");
    // Equal ends are written as one number, and 7 is written without a decimal part.
    EXPECT_EQ(FloatRangeText(6.5, 7.5), "6.5-7.5");
    EXPECT_EQ(FloatRangeText(7, 7), "7");

    // SplitCommaTextStrict keeps empty fields, so the trailing separator shows up as one more
    // field.
    const std::vector<std::string> out =
        SplitCommaTextStrict(OldPatternLineText(fields.Text(), ','));
    ASSERT_EQ(out.size(), 79u); // fields 0..77 and what follows the last separator
    EXPECT_EQ(out[PatternField::HCP], "12-37");
    EXPECT_EQ(out[PatternField::LTC], "6.5-7.5");
    // A text that is no number is written as -99.
    EXPECT_EQ(out[PatternField::Zar], "-99");
    EXPECT_EQ(out[PatternField::TP], "20.25-37");
    EXPECT_EQ(out[PatternField::KR], "0-36"); // empty: the full default range
    EXPECT_EQ(out[PatternField::Aces], "2");
    // Fields outside the test line still get their own full ranges or values: 0-13 for a suit
    // length, 4 for TrumpForTP, 0 for the flags, and empty for the advanced bid.
    EXPECT_EQ(out[PatternField::Length(0)], "0-13");
    EXPECT_EQ(out[PatternField::TrumpForTP], "4");
    EXPECT_EQ(out[PatternField::DummyPoints], "0");
    EXPECT_EQ(out[PatternField::SingletonHonour(0)], "0");
    EXPECT_EQ(out[PatternField::AdvancedModeBid], "");

    // An empty rule and a cleared field 11 with the other separator.
    const std::string line =
        test::Line({{PatternField::RuleIndex, ""}, {PatternField::TrumpForTP, ""}});
    // With ';', the first two fields are written as 0 and 0 even though RuleIndex is empty, and
    // the cleared field appears empty between its neighbours' values.
    const std::string semicolons = OldPatternLineText(line, ';');
    EXPECT_EQ(semicolons.substr(0, 4), "0;0;");
    EXPECT_NE(semicolons.find(";0-12;;0;0-13;"), std::string::npos) << semicolons;
}

TEST_F(OldProjectFile, ExportWritesTheSectionsInSortedOrderAndTheKeysAsWritten) {
    const fs::path file = dir / "out.ini";
    writeFile(file, "[Zeta]\r\nkeep=1\r\n[Contracts]\r\nOther=x\r\nBBox=1CN\r\n"
                    "[Options]\r\nOld=gone\r\n[north]\r\n9=old line\r\n");
    state.Settings.CurrentProjectName = "Study";
    state.Settings.DealsToCreate = 500;
    seats[North].PatternLines = {test::Line({{PatternField::HCP, "12+"}}),
                                 test::Line({{PatternField::HCP, ""}})};
    seats[North].PatternSetName = "Set";
    seats[South].SuitCards = {"", "-", "KQ", "A"};
    // Box 1 is redoubled by West, and box 2 has no level and NoBidCode, so it must be written as
    // "-".
    boxes.choices[0] = {3, NT, South, MakeContract(3, NT, 1)};
    boxes.choices[1] = {4, spade, West, MakeContract(4, spade, 2)};
    boxes.choices[2] = {-1, club, North, NoBidCode};

    const TOldProjectResult result = ExportOldProject(file, context);
    ASSERT_TRUE(result) << result.message;
    // Sections come out sorted by name. Zeta is kept, and no lower-case north remains beside
    // North.
    EXPECT_EQ(sectionOrder(file), (std::vector<std::string>{"Contracts", "East", "North", "Options",
                                                            "South", "West", "Zeta"}));
    // BBox keeps its place and takes the new value, Other is left untouched, and the keys new to
    // the section are appended after them.
    EXPECT_EQ(sectionLines(file, "Contracts"),
              (std::vector<std::string>{"Other=x", "BBox=-", "Lead=3NSX", "ABox=4SWXX"}));
    // Old is dropped, so Options holds only the keys the export writes, in this order.
    EXPECT_EQ(keysOf(sectionLines(file, "Options")),
              (std::vector<std::string>{"Version", "LastTab", "Project", "PgmType", "Vul",
                                        "XIFDown2", "GameTry", "TrySuit", "Deals", "TableData",
                                        "Adjustments", "TestModeForce"}));
    const TBiggerINIFile written(file, true);
    EXPECT_EQ(written.ReadString("Options", "Version", ""), "5.13.b");
    EXPECT_EQ(written.ReadString("Options", "Project", ""), "Study");
    EXPECT_EQ(written.ReadString("Options", "Deals", ""), "500");
    // No CSV key is written, whatever the list separator.
    EXPECT_EQ(written.ReadString("Options", "CSV", "<none>"), "<none>");

    const std::vector<std::string> north = sectionLines(file, "North");
    EXPECT_EQ(keysOf(north), (std::vector<std::string>{"1", "2", "Cnvt", "UsePatterns"}));
    EXPECT_EQ(SplitCommaTextStrict(written.ReadString("North", "1", ""))[PatternField::HCP],
              "12-37");
    // An empty HCP field is written as the full range 0-37.
    EXPECT_EQ(SplitCommaTextStrict(written.ReadString("North", "2", ""))[PatternField::HCP],
              "0-37");
    // East has no lines and no set name, so it gets one line and UsePatterns but no Cnvt key.
    EXPECT_EQ(keysOf(sectionLines(file, "East")), (std::vector<std::string>{"1", "UsePatterns"}));
    // South has no lines, so it gets one written from EmptyPatternLine. Its cards run spades
    // first, with "-" kept as written and the empty club suit written as the bare key C.
    EXPECT_EQ(sectionLines(file, "South"),
              (std::vector<std::string>{"1=" + OldPatternLineText(EmptyPatternLine(), ','),
                                        "UsePatterns=False", "S=A", "H=KQ", "D=-", "C"}));
    EXPECT_EQ(sectionLines(file, "Zeta"), (std::vector<std::string>{"keep=1"}));
}

TEST_F(OldProjectFile, ExportMakesOneMissingFolderLevelOnly) {
    const fs::path deep = dir / "missing" / "below";
    // With two folder levels missing, the export is refused with the cannot-create text and the
    // deeper folder's path, and no folder is made.
    const TOldProjectResult refusedResult = ExportOldProject(deep / "x.ini", context);
    EXPECT_FALSE(refusedResult);
    EXPECT_EQ(refusedResult.message, Tx(TextId::sb_cannotcreate) + " " + deep.string());
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // With one missing level, that folder is created along with the file.
    const TOldProjectResult made = ExportOldProject(dir / "new" / "x.ini", context);
    EXPECT_TRUE(made) << made.message;
    EXPECT_TRUE(fs::exists(dir / "new" / "x.ini"));
}

TEST_F(OldProjectFile, ExportNeverOverwritesAFileItCannotRead) {
    fs::create_directory(dir / "taken.ini");
    // A directory under the target name cannot be read as a file, so the export is refused, naming
    // it, and the directory is left in place.
    const TOldProjectResult result = ExportOldProject(dir / "taken.ini", context);
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("taken.ini"), std::string::npos) << result.message;
    EXPECT_TRUE(fs::is_directory(dir / "taken.ini"));
}

// A value holding a line break cannot go into the file: the export is
// refused, naming it, and the file stays as it was.
TEST_F(OldProjectFile, ExportRefusesAValueWithALineBreakAndKeepsTheFile) {
    const fs::path file = dir / "kept.ini";
    {
        std::ofstream out(file, std::ios::binary);
        out << "[Zeta]\r\nkeep=1\r\n";
    }
    // Reads the file byte for byte, so any partial write would show up as a difference from
    // before.
    const auto readAll = [&file] {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string before = readAll();
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* key;
        const char* section;
    };
    // Each case puts a line break into one value the export writes; the message names the file,
    // the key and its section.
    const std::vector<Case> cases = {
        {"project name", [&] { state.Settings.CurrentProjectName = "Two\nlines"; }, "Project",
         "Options"},
        {"pattern set name", [&] { seats[East].PatternSetName = "Weak\r\ntwo"; }, "Cnvt", "East"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are reset before every case so that only the value set by that case holds a
        // line break.
        state.Settings.CurrentProjectName = "Study";
        seats[East].PatternSetName.clear();
        c.set();
        const TOldProjectResult result = ExportOldProject(file, context);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message,
                  FormatText(Tx(TextId::sb_oldfilelinebreak), {file.string(), c.key, c.section}));
        EXPECT_EQ(readAll(), before);
    }
}

TEST_F(OldProjectFile, ExportedProjectImportsToTheSameSettings) {
    TProjectSettings& s = state.Settings;
    s.CurrentProjectName = "Round";
    s.MainMode = 1;
    s.DecisionTabIndex = 4;
    s.VulnerabilityIndex = 3;
    s.XIfDown2 = false;
    s.GameTryType = 5;
    s.GameTrySuit = 2;
    s.DealsToCreate = 4321;
    s.AcceptDataType = 2;
    s.TestMode = true;
    boxes.choices[0] = {3, NT, South, MakeContract(3, NT, 1)};
    boxes.choices[1] = {4, heart, East, MakeContract(4, heart, 0)};
    boxes.choices[2] = {2, diamond, West, MakeContract(2, diamond, 2)};
    // Forty values in four runs of ten, so Values[9] and Values[39] both read back as 10.
    adjustments.SetFields("1,2,3,4,5,6,7,8,9,10,1,2,3,4,5,6,7,8,9,10,"
                          "1,2,3,4,5,6,7,8,9,10,1,2,3,4,5,6,7,8,9,10");
    seats[North].PatternLines = {test::Line({{PatternField::HCP, "15-17"},
                                             {PatternField::LTC, "6.5-7.5"},
                                             {PatternField::FirstIncludedShape, "4333"},
                                             {PatternField::AdvancedModeBid, "1NN"}}),
                                 test::Line({{PatternField::Included, "1"}})};
    seats[North].PatternSetName = "Strong NT";
    seats[North].UsePatterns = true;
    seats[West].SuitCards = {"A2", "", "KQJ", "T9"};
    // Copies of what was set, because forgetOpenProject resets the seats before the import.
    const std::vector<std::string> northLines = seats[North].PatternLines;
    const std::array<std::string, 4> westCards = seats[West].SuitCards;

    // The whole trip runs once with each separator, so both the comma and the semicolon forms are
    // written and read back.
    for (const char separator : {',', ';'}) {
        context.ListSeparator = separator;
        const fs::path file = dir / "Round.ini";
        // Removing the file first keeps each pass from merging into the file left by the previous
        // pass.
        fs::remove(file);
        ASSERT_TRUE(ExportOldProject(file, context));
        const std::string firstExport = readBytes(file);

        forgetOpenProject();
        const TOldProjectResult imported = ImportOldProject(file, context);
        ASSERT_TRUE(imported) << imported.message;
        EXPECT_EQ(imported.message, "");
        EXPECT_EQ(s.CurrentProjectName, "Round");
        EXPECT_EQ(s.MainMode, 1);
        EXPECT_EQ(s.DecisionTabIndex, 4);
        EXPECT_EQ(s.VulnerabilityIndex, 3);
        EXPECT_FALSE(s.XIfDown2);
        EXPECT_EQ(s.GameTryType, 5); // the written version is not older than 5.01
        EXPECT_EQ(s.GameTrySuit, 2);
        EXPECT_EQ(s.DealsToCreate, 4321);
        EXPECT_EQ(s.AcceptDataType, 2);
        EXPECT_TRUE(s.TestMode);
        // The boxes' choices come back as texts, one X for a doubled contract and XX for a
        // redoubled one.
        EXPECT_EQ(s.Contracts, (std::array<std::string, 3>{"3NSX", "4HE", "2DWXX"}));
        EXPECT_EQ(adjustments.Values[9], 10);
        EXPECT_EQ(adjustments.Values[39], 10);

        ASSERT_EQ(seats[North].PatternLines.size(), 2u);
        for (std::size_t i = 0; i < northLines.size(); ++i) {
            const TPatternFields before(northLines[i]);
            const TPatternFields after(seats[North].PatternLines[i]);
            ASSERT_EQ(after.Count(), PatternField::Count);
            for (int k = 0; k < PatternField::Count; ++k) {
                // Empty ranges come back as the full ranges they stand for.
                const bool range = k >= PatternField::HCP && k <= PatternField::Length(3) &&
                                   k != PatternField::TrumpForTP && k != PatternField::DummyPoints;
                const std::string expected =
                    range && IsEmptyValue(before[k]) ? DefaultRangeFields()[k] : before[k];
                EXPECT_EQ(after[k], expected) << separator << " line " << i << " field " << k;
            }
        }
        EXPECT_EQ(seats[North].PatternSetName, "Strong NT");
        EXPECT_TRUE(seats[North].UsePatterns);
        EXPECT_EQ(seats[West].SuitCards, westCards);

        // What was read writes the same file again.
        ASSERT_TRUE(ExportOldProject(file, context));
        EXPECT_EQ(readBytes(file), firstExport);
        // The next round trip opens the file under its own name again.
        DBProject.DeleteByName("Round");
    }
}

TEST(OldContractText, WritesLevelStrainDeclarerAndDoubling) {
    // MakeContract's last argument sets the doubling: 1 adds X, 2 adds XX, and 0 adds nothing
    // after the declarer.
    EXPECT_EQ(OldContractText({3, NT, South, MakeContract(3, NT, 1)}), "3NSX");
    EXPECT_EQ(OldContractText({7, club, East, MakeContract(7, club, 2)}), "7CEXX");
    EXPECT_EQ(OldContractText({1, heart, West, MakeContract(1, heart, 0)}), "1HW");
    // Nothing chosen is not a redoubled contract.
    EXPECT_EQ(OldContractText({-1, club, North, NoBidCode}), "-");
}

} // namespace
} // namespace rq
