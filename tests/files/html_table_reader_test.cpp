/*
 * Tests the HTML table reader: ParseHTMLTable turns a page's first table into headers, row cells,
 * a row count and an overflow flag, and CleanHTMLCell reduces one cell's markup and white space to
 * text. The header row's column spans decide which name each column gets. The grid is bounded at
 * 50 stored rows of 16 cells each, while RowCount still counts every row. A fill record reads such
 * a page from its "HTMLScores" extra tag and reports the overflow once through its user port.
 */
#include "engine/seat.h"
#include "files/fill_record.h"
#include "files/html_table_reader.h"
#include "reader_test_support.h"
#include "resources/texts.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Copies the first count headers; count must not exceed Headers.size(), because the iterator
// arithmetic is unchecked.
std::vector<std::string> firstHeaders(const THtmlTable& table, std::size_t count) {
    return {table.Headers.begin(), table.Headers.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(HtmlTableReader, HeaderRowsNameTheColumns) {
    const THtmlTable table = ParseHTMLTable(
        "<html><table border=1><tr><th>N-S</th><th>E-W</th><th colspan=\"3\">Contract</th>"
        "<th COLSPAN=2>Score</th><TH>MP</TH><th></th></tr>"
        "<tr><td>1</td><td>2</td><td>4&spades;</td><td>N</td><td>=</td><td>420</td><td></td>"
        "<td>3</td></tr>"
        "<tr><td>3</td><td>4</td><td>3NT&times;</td><td>S</td><td>&minus;1</td><td></td>"
        "<td>200</td><td>1</td></tr>"
        "<tr><td>5</td><td>6</td><td>2<span style=\"color: red\">&hearts;</span></td>"
        "<td>W\r\n <b>was</b>   here</td></tr></table><table><tr><td>x</td></tr></table>");
    // A colspan of 3 over Contract expands to Contract, Declarer and Result, and COLSPAN=2 gives
    // Score twice; tag and attribute case makes no difference.
    EXPECT_EQ(firstHeaders(table, 6),
              (std::vector<std::string>{"Contract", "Declarer", "Result", "Score", "Score", "MP"}));
    // Only the three data rows are counted; the header row and the second table add nothing.
    ASSERT_EQ(table.RowCount, 3);
    ASSERT_EQ(table.Rows.size(), 3u);
    // Entities become letters: &spades; gives S, &times; gives X, and &minus; gives -.
    EXPECT_EQ(table.Rows[0][2], "4S");
    EXPECT_EQ(table.Rows[1][2], "3NTX");
    EXPECT_EQ(table.Rows[1][4], "-1");
    EXPECT_EQ(table.Rows[2][2], "2H");
    // CR LF and runs of blanks shrink to one blank, and the <b> markup is dropped.
    EXPECT_EQ(table.Rows[2][3], "W was here");
    EXPECT_FALSE(table.TooManyCells);
}

// 52 rows of 17 cells go past both limits of the 50-by-16 grid.
TEST(HtmlTableReader, CellsBeyondTheGridAreLeftOut) {
    std::string row = "<tr>";
    for (int c = 1; c <= 17; ++c)
        row += "<td>" + std::to_string(c) + "</td>";
    row += "</tr>";
    std::string page = "<table>";
    for (int r = 0; r < 52; ++r)
        page += row;
    const THtmlTable table = ParseHTMLTable(page + "</table>");
    EXPECT_TRUE(table.TooManyCells);
    // RowCount keeps counting past the 50 stored rows.
    EXPECT_EQ(table.RowCount, 52);
    ASSERT_EQ(table.Rows.size(), 50u);
    EXPECT_EQ(table.Rows[49].size(), 16u);
    EXPECT_EQ(table.Rows[49][15], "16");

    // Spans that run past the last column name nothing there.
    const THtmlTable wide = ParseHTMLTable(
        "<table><tr><th colspan=9>A</th><th colspan=9>B</th><th colspan=3>Contract</th></tr>");
    // Spans of 9 and 9 need 18 columns: A fills 0 to 8, B fills 9 to 15, and Contract gets none,
    // so the empty last header shows nothing was named there.
    EXPECT_EQ(wide.Headers.size(), 16u);
    EXPECT_EQ(wide.Headers[9], "B");
    EXPECT_EQ(wide.Headers[15], "");
}

TEST(HtmlTableReader, MalformedPages) {
    struct Case {
        std::string page;
        int rows;
        std::string firstCell;
        std::string firstHeader;
    };
    const std::vector<Case> cases = {
        {"no table at all", 0, "", ""},
        {"<table><tr></td><td>a</td></tr>", 1, "", ""}, // a closing cell without its opening
        // A "<" in a cell's text runs to the next ">": the cell is lost, not the row.
        {"<table><tr><td>a < b</td></tr>", 1, "", ""},
        {"<table><tr><th colspan=\"x\">A</th><th>B</th></tr>", 0, "", "A"},
        {"<table><tr><th colspan=12>A</th><th>B</th></tr>", 0, "", "A"}, // one digit: 1
        {"<table><tr><td>a</td><td>b", 0, "", ""},                       // cut off in its first row
        {"<table><tr><td>a</td></tr><tr><td", 1, "a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const THtmlTable table = ParseHTMLTable(c.page);
        EXPECT_EQ(table.RowCount, c.rows);
        // Rows is empty when no row was stored, so the first cell is compared as an empty string.
        EXPECT_EQ(table.Rows.empty() ? std::string() : table.Rows[0][0], c.firstCell);
        // This relies on Headers having an entry even for a page that holds no table.
        EXPECT_EQ(table.Headers[0], c.firstHeader);
    }
    // Only one digit of colspan=12 is read, so A spans one column and B lands in column 1.
    EXPECT_EQ(ParseHTMLTable("<table><tr><th colspan=12>A</th><th>B</th>").Headers[1], "B");
}

TEST(HtmlTableReader, CleanCells) {
    EXPECT_EQ(CleanHTMLCell("  <a href=x>Smith</a>\r\n  -  <i>Jones</i> "), "Smith - Jones");
    EXPECT_EQ(CleanHTMLCell("<"), "<");
    // Paired tags are dropped, but an unclosed "<c" stays as text.
    EXPECT_EQ(CleanHTMLCell("a <b>b</b> <c"), "a b <c");
    EXPECT_EQ(CleanHTMLCell(""), "");
}

// The board evaluation record reads a page through the reader, and says once
// that cells were left out.
TEST(HtmlTableReader, TheRecordReadsAPage) {
    test::FakeUserPort port;
    TSeatArray seats = MakeSeatArray();
    TFillRecord record(seats, port);
    std::string page = "<table><tr><th>Names_NS</th><th>Names_EW</th><th colspan=3>Contract</th>"
                       "<th>Score</th><th>Score</th><th>MP_NS</th></tr>"
                       "<tr><td>Ann-Bob</td><td>Cid-Dee</td><td>4&spades;</td><td>N</td>"
                       "<td>4</td><td></td><td>50</td><td>1</td></tr>"
                       "<tr><td>Eve-Fay</td><td>Gus-Hal</td><td>3NT</td><td>S</td><td>3</td>"
                       "<td>400</td><td></td><td>2</td>";
    // Nine more cells push the second row past 16 columns, which gives the single too-many-cells
    // message checked below.
    for (int c = 0; c < 9; ++c)
        page += "<td>x</td>";
    page += "</tr></table>";
    record.ExtraTags = {{"HTMLScores", page}};
    record.OwnPlayerName = "ann";
    // The callback answers by column name: "1" for ID, the sample deal for Deal, and "?"
    // otherwise.
    record.FillRow([](std::string_view column) -> std::string {
        if (column == "ID") return "1";
        return column == "Deal" ? test::kSampleDeal : "?";
    });
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::fs_htmltoomanycells)});
    EXPECT_EQ(record.North, "Ann");
    EXPECT_EQ(record.Contract, "4S");
    // The 4 in the result column becomes 10 tricks, that is 6 plus 4.
    EXPECT_EQ(record.ResultTricks, 10);
    // The 50 sits under the second Score column and comes out as -50.
    EXPECT_EQ(record.Score, "-50");
    EXPECT_EQ(record.ScorePercentage, "100.0000");
}

} // namespace
} // namespace rq
