/*
 * Tests NameFromMask, which builds a file or project name from a project name, an output kind, an
 * extension and a comma-separated mask of items. It also tests the short date text used for masks,
 * and the editor that writes masks from TMaskSettings and reads them back. A fake world supplies a
 * fixed version, a fixed today text, an output folder and sets of taken file and project names.
 * Its user port collects messages, so a call that goes well must leave none. The table cases cover
 * how each item shapes the name, and the separate tests cover the suffix items that look for a
 * free name, the database-backed world, and the editor.
 */
#include "projects/file_mask.h"
#include "projects/name_from_mask.h"
#include "resources/texts.h"
#include "storage/db_project.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>

namespace rq {
namespace {

// A world with version 5.13.b, 31 December 2025 and the given names taken.
struct FakeWorld {
    // FileExists compares `p.generic_string()` against this set, so entries must be written with
    // forward slashes, for example "/out/Spring Cup.csv".
    std::set<std::string> files;    // paths as generic strings
    std::set<std::string> projects; // project names
    test::FakeUserPort port;
    // The returned world's lambdas capture `this`, so the FakeWorld must outlive every world built
    // from it. Each test calls world() again after refilling the sets.
    TNameMaskWorld world() {
        TNameMaskWorld w;
        w.ProgramVersion = "5.13.b";
        w.Today = "251231";
        // This folder is put in front of the name only when the caller passes true for the
        // output-folder argument, as the number-suffix test shows with "/out/…" entries.
        w.OutputFolder = "/out";
        w.FileExists = [this](const std::filesystem::path& p) {
            return files.count(p.generic_string()) > 0;
        };
        // Project names are matched exactly and with case kept, so "Cup-a" and "Cup-A" are
        // different taken names.
        w.ProjectNameTaken = [this](const std::string& name) { return projects.count(name) > 0; };
        w.Port = &port;
        return w;
    }
};

// Every field is a plain C string, so the table can be written as aggregate literals. `name` also
// becomes the generated test name.
struct MaskCase {
    const char* name; // what the case builds, its name in the test list
    const char* project;
    const char* kind;
    const char* ext;
    const char* mask;
    const char* expected;
};

class NameFromMaskItems : public ::testing::TestWithParam<MaskCase> {};

TEST_P(NameFromMaskItems, BuildsTheName) {
    const MaskCase& c = GetParam();
    FakeWorld fake;
    // The output-folder argument is false and no names are taken, so no suffix item ever finds a
    // clash. The empty message list shows that NameFromMask accepted the kind.
    EXPECT_EQ(NameFromMask(c.project, c.kind, c.ext, c.mask, false, fake.world()), c.expected);
    EXPECT_TRUE(fake.port.messages.empty());
}

// Items are applied left to right. For example, P2,O,P on "Spring Cup Final" takes the first two
// words "Spring Cup", then the output word, then the rest, "Final". V on "Cup 1.2a3b" replaces
// "1.2a3", up to the last digit, with the version and keeps the trailing b, giving "Cup 5.13.bb".
// A listed O word is chosen by kind: the second for deals, the sixth for dd.
INSTANTIATE_TEST_SUITE_P(
    Mask, NameFromMaskItems,
    ::testing::Values(
        // P and O, the default mask and the kinds' words.
        MaskCase{"ProjectThenDealsWord", "Spring Cup", "deals", ".csv", "P,O",
                 "Spring Cup Deals.csv"},
        MaskCase{"DatabaseKindHasNoWord", "Spring Cup", "db", "", "P,O", "Spring Cup"},
        MaskCase{"EmptyMaskIsProjectThenKindWord", "Spring Cup", "Preview", ".csv", "",
                 "Spring Cup Statistics.csv"},
        MaskCase{"KindWordBeforeTheProject", "Spring Cup", "OUTPUT", ".csv", "O,P",
                 "Output Spring Cup.csv"},
        MaskCase{"UnnamedProjectGivesTheWordOnly", "no_name", "preview", ".csv", "P,O",
                 "Statistics.csv"},
        MaskCase{"UnnamedProjectWithoutExtension", "no_name", "preview", "", "P,O", "Statistics"},
        MaskCase{"ProjectPathLosesItsFolders", "/home/me/Spring Cup", "ini", ".ini", "P,O",
                 "Spring Cup.ini"},
        MaskCase{"WindowsPathLosesItsFolders", "C:\\old\\Spring Cup", "ini", ".ini", "P,O",
                 "Spring Cup.ini"},
        // Pn takes the first words; a later plain P the rest.
        MaskCase{"FirstWordThenKindThenTheRest", "Spring Cup", "output", "", "P1,O,P",
                 "Spring Output Cup"},
        MaskCase{"MoreWordsThanTheNameHas", "Spring Cup", "output", "", "P3,O,P",
                 "Spring Cup Output"},
        MaskCase{"TwoWordsThenKindThenTheRest", "Spring Cup Final", "output", "", "P2,O,P",
                 "Spring Cup Output Final"},
        MaskCase{"ZeroWordsTakeTheWholeName", "Spring Cup", "output", "", "P0,O,P",
                 "Spring Cup Output"},
        MaskCase{"WordsAfterTheWholeNameAreNone", "Spring Cup", "output", "", "P,O,P1",
                 "Spring Cup Output"},
        MaskCase{"SecondPlainPAfterTheRestAddsNothing", "Spring Cup", "output", "", "P1,P,P",
                 "Spring Cup"},
        MaskCase{"ItemsInLowerCase", "Spring Cup", "output", "", "p1,o,p", "Spring Output Cup"},
        // A P whose rest is no number is a plain P.
        MaskCase{"PWithAWordIsAPlainP", "Spring Cup", "deals", "", "Project,O", "Spring Cup Deals"},
        MaskCase{"PWithALetterIsAPlainP", "Spring Cup", "deals", "", "Px,O", "Spring Cup Deals"},
        // O{...}: listed words, defaults where the list is short, malformed forms.
        MaskCase{"EmptyListedWordsGiveNothing", "Spring Cup", "deals", "", "O{;;;;;},P,D",
                 "Spring Cup 251231"},
        MaskCase{"SixthListedWordForDoubleDummy", "Spring Cup", "dd", "", "P,O{a;b;c;d;e;Play}",
                 "Spring Cup Play"},
        MaskCase{"ShortListTakesTheDefaultWord", "Spring Cup", "preview", "", "P,O{a;b}",
                 "Spring Cup Statistics"},
        MaskCase{"SecondListedWordForDeals", "Spring Cup", "deals", "", "P,O{a;b}", "Spring Cup b"},
        MaskCase{"EmptyListTakesTheDefaultWord", "Spring Cup", "deals", "", "P,O{}",
                 "Spring Cup Deals"},
        MaskCase{"MalformedOTakesTheDefaultWord", "Spring Cup", "deals", "", "P,Out",
                 "Spring Cup Deals"},
        // Repeated items count once; K, unknown letters and empty items nothing.
        MaskCase{"RepeatedItemsCountOnce", "Spring Cup", "deals", "", "P,O,O{x;x;x;x;x;x},D,D,V,V",
                 "Spring Cup Deals 251231 5.13.b"},
        MaskCase{"KUnknownAndEmptyItemsGiveNothing", "Spring Cup", "deals", "", "P,,K,X,O",
                 "Spring Cup Deals"},
        // V replaces an older version text or is appended.
        MaskCase{"VersionReplacesAnOlderVersion", "Spring Cup 5.12b", "db", "", "P,V",
                 "Spring Cup 5.13.b"},
        MaskCase{"VersionReplacesADashedVersion", "Spring Cup 5-12b3", "db", "", "P,V",
                 "Spring Cup 5.13.b"},
        MaskCase{"VersionIsAppended", "Spring Cup", "db", "", "P,V", "Spring Cup 5.13.b"},
        MaskCase{"VersionBeforeTheProject", "Spring Cup", "db", "", "V,P", "5.13.b Spring Cup"},
        MaskCase{"VersionReplacesDigitsAndALetter", "Cup 12345b", "db", "", "P,V", "Cup 5.13.b"},
        MaskCase{"VersionReplacesUpToTheLastDigit", "Cup 1.2a3b", "db", "", "P,V", "Cup 5.13.bb"},
        MaskCase{"AVersionAfterALetterIsKept", "Cup v2.0", "db", "", "P,V", "Cup v2.0 5.13.b"},
        // Blanks collapse; characters no file name can hold go.
        MaskCase{"BlanksCollapse", "Spring   Cup", "deals", ".csv", "P,O", "Spring Cup Deals.csv"},
        MaskCase{"CharactersNoFileNameHoldsGo", "Spring Cup", "deals", ".csv",
                 "P,O{a;Deals/Out?;;;;}", "Spring Cup DealsOut.csv"}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// An unknown kind gives an empty string and exactly one message, so a caller can only tell failure
// by the empty result or the port.
TEST(NameFromMask, AnUnknownKindIsABadCall) {
    FakeWorld fake;
    EXPECT_EQ(NameFromMask("Spring Cup", "pbn", ".pbn", "P,O", false, fake.world()), "");
    ASSERT_EQ(fake.port.messages.size(), 1u);
    EXPECT_EQ(fake.port.messages[0], "Bad call to NameFromMask");
}

TEST(NameFromMask, NumberSuffixTakesTheFirstFreeNumber) {
    FakeWorld fake;
    fake.files = {"/out/Spring Cup.csv", "/out/Spring Cup-1.csv"};
    // The candidate is tested as a path under /out. Numbering starts at 1 and climbs past each
    // taken file, so with the bare name and -1 taken the result is -2.
    EXPECT_EQ(NameFromMask("Spring Cup", "db", ".csv", "P,I", true, fake.world()),
              "Spring Cup-2.csv");
    // Without the output folder the bare name is tested.
    EXPECT_EQ(NameFromMask("Spring Cup", "deals", ".csv", "P,I", false, fake.world()),
              "Spring Cup.csv");
    // Without the output folder the bare name is what gets tested, so a plain "Spring Cup.csv"
    // entry now clashes and gives -1.
    fake.files = {"Spring Cup.csv"};
    EXPECT_EQ(NameFromMask("Spring Cup", "deals", ".csv", "P,I", false, fake.world()),
              "Spring Cup-1.csv");
}

TEST(NameFromMask, SuffixesNeverEatTheName) {
    FakeWorld fake;
    // "-x" is no number suffix: the number goes after the whole name.
    fake.files = {"/out/Cup-x"};
    // "-x" is not a number suffix, so the counter goes after the whole name. With -1 to -10 also
    // taken, the count carries on to two digits, giving -11.
    EXPECT_EQ(NameFromMask("Cup-x", "dd", "", "P,I", true, fake.world()), "Cup-x-1");
    for (int k = 1; k <= 10; ++k)
        fake.files.insert("/out/Cup-x-" + std::to_string(k));
    EXPECT_EQ(NameFromMask("Cup-x", "dd", "", "P,I", true, fake.world()), "Cup-x-11");

    // A name that ends in a number suffix counts on from its stem.
    fake.files = {"/out/Spring Cup-1"};
    for (int k = 2; k <= 10; ++k)
        fake.files.insert("/out/Spring Cup-" + std::to_string(k));
    // "Spring Cup-1" is split into the stem "Spring Cup" and the number 1. With -1 to -10 taken,
    // the result is "Spring Cup-11" rather than "Spring Cup-1-1".
    EXPECT_EQ(NameFromMask("Spring Cup-1", "dd", "", "P,I", true, fake.world()), "Spring Cup-11");
}

TEST(NameFromMask, LetterSuffixesRunThroughBothCases) {
    FakeWorld fake;
    fake.projects = {"Cup", "Cup-a", "Cup-b"};
    // Letters are tried from a upward, so with the bare name, a and b taken, the first free one is
    // c.
    EXPECT_EQ(NameFromMask("Cup", "db", "", "P,A", false, fake.world()), "Cup-c");
    for (char c = 'c'; c <= 'z'; ++c)
        fake.projects.insert(std::string("Cup-") + c);
    // Once a through z are all taken, the search goes on to the upper-case letters and starts at
    // A.
    EXPECT_EQ(NameFromMask("Cup", "db", "", "P,A", false, fake.world()), "Cup-A");
    // After the last attempt the candidate is taken untested.
    for (char c = 'A'; c <= 'Z'; ++c)
        fake.projects.insert(std::string("Cup-") + c);
    EXPECT_EQ(NameFromMask("Cup", "db", "", "P,A", false, fake.world()), "Cup-Z");
}

TEST(NameFromMask, RevisionMarksCountFromOne) {
    FakeWorld fake;
    fake.projects = {"Spring Cup"};
    // The revision mark is added after two blanks and starts at 1. Once "(rev 1)" is also taken,
    // the next mark tried is 2.
    EXPECT_EQ(NameFromMask("Spring Cup", "db", "", "P,N", false, fake.world()),
              "Spring Cup  (rev 1)");
    fake.projects.insert("Spring Cup  (rev 1)");
    EXPECT_EQ(NameFromMask("Spring Cup", "db", "", "P,N", false, fake.world()),
              "Spring Cup  (rev 2)");
    // The collapse of blanks makes "(rev 7)" a mark that starts again at 1.
    fake.projects = {"Spring Cup (rev 7)"};
    EXPECT_EQ(NameFromMask("Spring Cup  (rev 7)", "db", "", "P,N", false, fake.world()),
              "Spring Cup (rev 1)");
    fake.projects = {"Cup (Rev 12)", "Cup (rev 123)", "Cup (REV 5)"};
    // A mark such as "(Rev 12)" is recognised and replaced, keeping its spelling and counting
    // again from 1. "(rev 123)" and "(REV 5)" are not taken as marks, so a new mark is added after
    // them.
    EXPECT_EQ(NameFromMask("Cup (Rev 12)", "db", "", "P,N", false, fake.world()), "Cup (Rev 1)");
    EXPECT_EQ(NameFromMask("Cup (rev 123)", "db", "", "P,N", false, fake.world()),
              "Cup (rev 123)  (rev 1)");
    EXPECT_EQ(NameFromMask("Cup (REV 5)", "db", "", "P,N", false, fake.world()),
              "Cup (REV 5)  (rev 1)");
    // N wins over A and I.
    fake.projects = {"Cup"};
    EXPECT_EQ(NameFromMask("Cup", "db", "", "I,A,N,P", false, fake.world()), "Cup  (rev 1)");
    // With N left out, the letter suffix wins over the number suffix whatever their order in the
    // mask, giving "Cup-a".
    EXPECT_EQ(NameFromMask("Cup", "db", "", "I,A,P", false, fake.world()), "Cup-a");
    // A free name needs no mark.
    EXPECT_EQ(NameFromMask("Spring Cup", "db", "", "P,N", false, fake.world()), "Spring Cup");
}

// Here the taken names come from the project table through ProgramNameMaskWorld rather than a fake
// set.
TEST(NameFromMask, ProjectNamesAreLookedUpInTheDatabase) {
    test::TempDir dir;
    auto db = test::NewDatabase(dir / "mask.db3");
    TDBProject project(*db);
    for (const char* name : {"projectname", "O'Brien", "O'Brien-1"})
        test::NamedProject(project, name);

    test::FakeUserPort port;
    const TNameMaskWorld world = ProgramNameMaskWorld("5.13.b", dir.path(), project, port);
    EXPECT_EQ(NameFromMask("projectname", "db", "", "P,I", false, world), "projectname-1");
    // A name containing an apostrophe is found in the table, and so is its -1 form, so the first
    // free number is 2.
    EXPECT_EQ(NameFromMask("O'Brien", "db", "", "P,I", false, world), "O'Brien-2");
    EXPECT_EQ(NameFromMask("Cup", "db", "", "P,I", false, world), "Cup");

    // With the output folder, files are tested, whatever the kind.
    std::ofstream(dir / "Cup.lin") << "x";
    EXPECT_EQ(NameFromMask("Cup", "db", ".lin", "P,I", true, world), "Cup-1.lin");
    // ProgramNameMaskWorld is given no date, so only the six-character length of its today text
    // can be checked.
    EXPECT_EQ(world.Today.size(), 6u);
}

TEST(NameFromMask, DateTextIsYearMonthDay) {
    using namespace std::chrono;
    // Year, month and day each take two digits, and a one-digit part is padded with a leading
    // zero.
    EXPECT_EQ(MaskDateText(sys_days{2025y / December / 31}), "251231");
    EXPECT_EQ(MaskDateText(sys_days{2001y / February / 3}), "010203");
}

TEST(MaskSettings, EditorWritesTheMaskOfItsControls) {
    TMaskSettings settings;
    settings.Words = 2;
    settings.Version = true;
    settings.Unique = TMaskUniqueness::Number;
    // The O item always lists six slots with the default words. Words=2 writes P2, and the Number
    // uniqueness writes I.
    EXPECT_EQ(WriteMaskSettings(settings), "P2,O{;Deals;Output;Statistics;;},P,V,I");

    settings = TMaskSettings{};
    settings.Date = true;
    // Default settings write P0, and no uniqueness is written as K. Date adds D while Version
    // stays out.
    EXPECT_EQ(WriteMaskSettings(settings), "P0,O{;Deals;Output;Statistics;;},D,K");

    // Words that would split the mask lose the splitting characters.
    settings.KindWords[1] = "De;a,ls}";
    // The ';', ',' and '}' characters are removed from the word, so "De;a,ls}" becomes "Deals" and
    // the mask is unchanged.
    EXPECT_EQ(WriteMaskSettings(settings), "P0,O{;Deals;Output;Statistics;;},D,K");
}

TEST(MaskSettings, EditorReadsWhatItWrote) {
    TMaskSettings written;
    written.Words = 3;
    written.KindWords = {"Ini", "D", "O", "S", "Db", "Rodizi"};
    written.Unique = TMaskUniqueness::Revision;
    written.Date = true;
    TMaskSettings read;
    ReadMaskSettings(WriteMaskSettings(written), read);
    // The whole settings value is compared, so every field set above must survive a write followed
    // by a read.
    EXPECT_EQ(read, written);
}

TEST(MaskSettings, EditorKeepsWhatTheMaskDoesNotSay) {
    TMaskSettings settings;
    settings.Words = 4;
    settings.KindWords[0] = "mine";
    settings.Date = settings.Version = true;
    settings.Unique = TMaskUniqueness::Letter;
    // With no P item, Words keeps 4. O{x} sets the first word and resets the other words to their
    // defaults. Version is cleared because V is absent, and uniqueness becomes None.
    ReadMaskSettings("D,O{x}", settings);
    EXPECT_EQ(settings.Words, 4); // no P item
    EXPECT_EQ(settings.KindWords[0], "x");
    EXPECT_EQ(settings.KindWords[1], "Deals");
    EXPECT_TRUE(settings.Date);
    EXPECT_FALSE(settings.Version);
    EXPECT_EQ(settings.Unique, TMaskUniqueness::None);

    ReadMaskSettings("P,Out,A,K", settings); // malformed O leaves the words
    // A plain P reads as 0 words. A malformed O leaves the words alone, and the later K overrides
    // the earlier A.
    EXPECT_EQ(settings.Words, 0);
    EXPECT_EQ(settings.KindWords[0], "x");
    EXPECT_EQ(settings.Unique, TMaskUniqueness::None); // K wins

    ReadMaskSettings("", settings); // "P,O"
    // An empty mask is read as P,O, which puts back the default kind words.
    EXPECT_EQ(settings.KindWords, DefaultKindWordList());
    ReadMaskSettings("Pz,I", settings);
    // "Pz" has no number after it, so it counts as a plain P and gives 0 words.
    EXPECT_EQ(settings.Words, 0);
    EXPECT_EQ(settings.Unique, TMaskUniqueness::Number);
}

} // namespace
} // namespace rq
