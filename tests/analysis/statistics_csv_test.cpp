/*
 * Tests the statistics CSV export. Cell text has its first '!' suit marker turned into a symbol.
 * Fields are joined with a chosen separator, quoted when they hold it, and given a leading
 * apostrophe when a spreadsheet could run them. The leads and decisions tables are laid out from
 * grids that a fake tab source returns, and the fake records the order in which it was asked.
 * Writing to disk prepends the byte order mark and ends lines with CR LF. It replaces an existing
 * file in place and reports a failure through a fake user port.
 */
#include "analysis/statistics_csv.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace rq {
namespace {

namespace fs = std::filesystem;

// Only the first marker is converted: in "!h!s" the second stays literal. "!N" and "!nt" both
// become "NT". A '!' at the end of a cell, or before a letter with no symbol, is left as it is.
TEST(PlainCellText, TheFirstMarkerBecomesItsSymbol) {
    struct Case {
        const char* cell;
        const char* plain;
    };
    const Case cases[] = {
        {"4!s", "4\u2660"}, {"!h!s", "\u2665!s"}, {"3!N", "3NT"},     {"3!nt by N", "3NT by N"},
        {"!C", "\u2663"},   {"2!d", "2\u2666"},   {"1!3", "1\u2660"}, {"no marker", "no marker"},
        {"50!", "50!"},     {"wow!x", "wow!x"},   {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainCellText(c.cell, 0), c.plain) << c.cell;
}

TEST(StatisticsCsv, EveryFieldIsFollowedByTheSeparatorAndQuotedWhenItHoldsIt) {
    TStatisticsCsv csv(";", 0);
    csv.AddFields({"a", "b;c", "say \"x\"", "4!s"});
    // An empty field list with a trailing text adds that text as a line of its own, unchanged and
    // with no separator after it.
    csv.AddFields({}, "tail");
    ASSERT_EQ(csv.Lines().size(), 2u);
    // "b;c" holds the separator, so it is quoted. The inner quotes of say "x" are doubled inside
    // its quotes. Every field, the last included, is followed by ';'.
    EXPECT_EQ(csv.Lines()[0], "a;\"b;c\";\"say \"\"x\"\"\";4\u2660;");
    EXPECT_EQ(csv.Lines()[1], "tail");
}

// A cell a spreadsheet would run gets the deal CSVs' apostrophe; numbers of
// either decimal point, signed or with a percent sign, stay numbers.
TEST(StatisticsCsv, AFormulaInACellCannotStart) {
    struct Case {
        const char* cell;
        const char* field;
    };
    // "-2+3" and a lone "-" are not numbers, so they get the apostrophe. "-3", "-1.25", "+3",
    // "-12.50%" and the blank-led "  -0.50" pass through unchanged. "\r=1+1" is both guarded and
    // quoted because of the line break.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"-", "'-"},
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "\"'\r=1+1\""}, // quoted for the line break
        {"\tA1", "'\tA1"},
        {"-3", "-3"},
        {"-1.25", "-1.25"},
        {"-1,25", "\"-1,25\""}, // a number; quoted for the comma
        {"-12.50%", "-12.50%"},
        {"+3", "+3"},
        {"  -0.50", "  -0.50"},
        {"4!s", "4\u2660"},
    };
    TStatisticsCsv csv(",", 0);
    for (const Case& c : cases)
        EXPECT_EQ(csv.Field(c.cell), c.field) << c.cell;
    TStatisticsCsv semicolon(";", 0);
    // With ';' as the separator the comma in "-1,25" needs no quotes.
    EXPECT_EQ(semicolon.Field("-1,25"), "-1,25");

    TStatisticsCsv leads(",", 0);
    // Title cells and data cells are guarded alike. The title line carries one more column than
    // the data, so each data row ends with an empty cell after its separator.
    AddLeadsCsv(leads, {{"Lead", "=1+1"}, {{"@x", "-3"}}});
    EXPECT_EQ(leads.Lines(), (std::vector<std::string>{"Lead,'=1+1,Rodizi Quillon", "'@x,-3,"}));
}

TEST(StatisticsCsv, TheLeadsTitleLineEndsWithTheProgramsName) {
    TStatisticsCsv csv(",", 0);
    AddLeadsCsv(csv, {{"Lead", "Down"}, {{"!sA", "45"}, {"!h7", "40"}}});
    EXPECT_EQ(csv.Lines(),
              (std::vector<std::string>{"Lead,Down,Rodizi Quillon", "\u2660A,45,", "\u26657,40,"}));
}

// Grids that say which tab and choice filled them.
class FakeTabs : public TDecisionTabsSource {
public:
    // The single data cell is tab*10+declarer, so tab 1 with declarer 1 gives "11", and each grid
    // line can be traced to the call that made it.
    TGridCells MadeGrid(int tab, int declarer) override {
        calls.push_back("made " + std::to_string(tab) + " " + std::to_string(declarer));
        return {{"T"}, {{std::to_string(tab * 10 + declarer)}}};
    }
    TGridCells CompareGrid() override {
        calls.push_back("compare");
        return {{"C"}, {{"1, 2"}}};
    }
    TGridCells InviteGrid() override {
        calls.push_back("invite");
        return {{"I"}, {{"i"}}};
    }
    std::string InviteResult() override { return "result"; }
    TGridCells AcceptGrid(int choice) override {
        calls.push_back("accept " + std::to_string(choice));
        return {{"A"}, {{std::to_string(choice)}}};
    }
    std::vector<std::string> calls;
};

// Two made captions and four seat names make the decisions export ask for 2×4 = 8 made grids.
TDecisionsCsvFacts facts(bool inviteAccept) {
    TDecisionsCsvFacts f;
    f.Deals = "200";
    f.Vulnerability = "None";
    f.MadeCaptions = {"Made exactly", "Made at least"};
    f.SeatNames = {"North", "East", "South", "West"};
    f.DataChoices = {"Average IMPs", "Average Score", "Pct. Made", "Total Deals"};
    f.WithInviteAccept = inviteAccept;
    return f;
}

TEST(StatisticsCsv, WithoutInviteAndAcceptTheFileEndsWithCompareBids) {
    TStatisticsCsv csv(",", 0);
    FakeTabs tabs;
    AddDecisionsCsv(csv, facts(false), tabs);
    const std::vector<std::string>& lines = csv.Lines();
    // Two header lines, then 8 made blocks of 4 lines each ("*****", a title, the grid's header
    // row and its data row), then a compare block of 4: 2+32+4 = 38.
    ASSERT_EQ(lines.size(), 2u + 8 * 4 + 4u);
    EXPECT_EQ(lines[0], "Deals,200");
    EXPECT_EQ(lines[1], "Vul,None");
    EXPECT_EQ(lines[2], "*****");
    EXPECT_EQ(lines[3], "0,Made exactly,North");
    EXPECT_EQ(lines[4], "T,");
    EXPECT_EQ(lines[5], "0,");
    EXPECT_EQ(lines[2 + 4 * 5 + 1], "1,Made at least,East");
    EXPECT_EQ(lines[lines.size() - 4], "*****");
    EXPECT_EQ(lines[lines.size() - 3], "2,Compare");
    // The compare cell "1, 2" holds the comma separator and so is quoted.
    EXPECT_EQ(lines.back(), "\"1, 2\",");
    EXPECT_EQ(tabs.calls.back(), "compare");

    TDecisionsCsvFacts typed = facts(false);
    // A typed Deals value is guarded like any other cell.
    typed.Deals = "=1+1";
    TStatisticsCsv guarded(",", 0);
    AddDecisionsCsv(guarded, typed, tabs);
    EXPECT_EQ(guarded.Lines()[0], "Deals,'=1+1");
}

TEST(StatisticsCsv, InviteAndAcceptFollowForEveryDataChoice) {
    TStatisticsCsv csv(";", 0);
    FakeTabs tabs;
    AddDecisionsCsv(csv, facts(true), tabs);
    const std::vector<std::string> expectedCalls = {
        "made 0 0", "made 0 1", "made 0 2", "made 0 3", "made 1 0", "made 1 1", "made 1 2",
        "made 1 3", "compare",  "invite",   "accept 0", "accept 1", "accept 2", "accept 3"};
    EXPECT_EQ(tabs.calls, expectedCalls);
    const std::vector<std::string>& lines = csv.Lines();
    // The fixed lines keep their commas; grid lines take the separator.
    EXPECT_EQ(lines[3], "0;Made exactly;North");
    EXPECT_EQ(lines[2 + 32 + 3], "1, 2;");
    // The last 21 lines are 5 invite lines (with the invite result as a bare line) plus 4 accept
    // blocks of 4 lines, one block per data choice in order.
    const std::vector<std::string> tail(lines.end() - 21, lines.end());
    const std::vector<std::string> expectedTail = {"*****",
                                                   "3,Invite",
                                                   "I;",
                                                   "i;",
                                                   "result",
                                                   "*****",
                                                   "4,Accept,Average IMPs",
                                                   "A;",
                                                   "0;",
                                                   "*****",
                                                   "4,Accept,Average Score",
                                                   "A;",
                                                   "1;",
                                                   "*****",
                                                   "4,Accept,Pct. Made",
                                                   "A;",
                                                   "2;",
                                                   "*****",
                                                   "4,Accept,Total Deals",
                                                   "A;",
                                                   "3;"};
    EXPECT_EQ(tail, expectedTail);
}

// The file is read in binary so that the byte order mark and each CR LF are compared byte for
// byte.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(StatisticsCsv, TheFileStartsWithTheByteOrderMarkAndEndsLinesWithCrLf) {
    test::TempDir dir;
    test::FakeUserPort port;
    const fs::path file = dir / "out.csv";
    // The existing "old" content must be replaced, not appended to.
    std::ofstream(file) << "old";
    ASSERT_TRUE(WriteStatisticsCsv({"a,", "b,"}, file, port));
    EXPECT_EQ(readBytes(file), "\xEF\xBB\xBF"
                               "a,\r\nb,\r\n");
    EXPECT_TRUE(port.messages.empty());
}

TEST(StatisticsCsv, TheReplacedFileKeepsItsPermissionsAndItsLink) {
    test::TempDir dir;
    test::FakeUserPort port;
    const fs::path file = dir / "kept.csv";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    // The output path is a symbolic link. After the write the link must still exist, and its
    // target must hold the new bytes with its owner-only read and write bits unchanged.
    fs::create_symlink(file, dir / "out.csv");
    ASSERT_TRUE(WriteStatisticsCsv({"a,"}, dir / "out.csv", port));
    EXPECT_TRUE(fs::is_symlink(dir / "out.csv"));
    EXPECT_EQ(readBytes(file), "\xEF\xBB\xBF"
                               "a,\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
}

// "Save output to CSV" onto a pipe waited for a reader for ever.
TEST(StatisticsCsv, APipeOfTheFilesNameIsRefusedAtOnce) {
    test::TempDir dir;
    test::FakeUserPort port;
    const fs::path fifo = dir / "out.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The write runs under the wait limit, so a call that blocks opening the pipe cannot hang the
    // test. One message is expected, and the pipe stays in place.
    EXPECT_FALSE(test::FinishesWithin(test::kWaitLimit,
                                      [&] { return WriteStatisticsCsv({"a,"}, fifo, port); }));
    EXPECT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(StatisticsCsv, AFileThatCannotBeReplacedIsToldAndKept) {
    test::TempDir dir;
    test::FakeUserPort port;
    // A directory at the output path cannot be replaced: the write returns false, tells the user
    // once and leaves the directory as it was.
    fs::create_directories(dir / "out.csv");
    EXPECT_FALSE(WriteStatisticsCsv({"a,"}, dir / "out.csv", port));
    EXPECT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir / "out.csv"));
}

} // namespace
} // namespace rq
