/*
 * Checks the CSV writing: the field helpers that turn stored par contracts, texts and numbers into
 * CSV fields, and the exports that write the deals CSV and the analysis CSV of each mode from a
 * project of one sample board. The fixture's exportLines writes a file and returns its lines,
 * which the local fields helper splits back into columns. Text fields are quoted only when needed,
 * and a leading apostrophe keeps a spreadsheet from running them as formulas.
 */
#include "files/csv_fields.h"

#include "engine/call_codes.h"
#include "files/deal_files_fixture.h"
#include "storage/sqlite_statement.h"

#include <gmock/gmock.h>

namespace rq {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Fields of a CSV line split at `separator` outside double quotes.
std::vector<std::string> fields(const std::string& line, char separator) {
    // One empty field to start, so an empty line gives one field; quote marks stay in the fields,
    // and a doubled quote flips the state twice, leaving it as before.
    std::vector<std::string> result(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == separator && !quoted)
            result.emplace_back();
        else
            result.back() += c;
    }
    return result;
}

TEST(CsvFields, ParTextsFromStoredParContracts) {
    struct Case {
        std::string stored, csv, bid;
    };
    // Contracts are stored as "side(level)strain" joined by '#': the CSV text lists them all with
    // " | " and N as NT, the bid text takes only the first. Text without that form passes through
    // unchanged and gives no bid.
    for (const Case& c : std::vector<Case>{{"NS(4)S#NS(4)H", "NS 4S | NS 4H", "4S-NS"},
                                           {"EW(5)Dx", "EW 5Dx", "5Dx-EW"},
                                           {"EW(3)N", "EW 3NT", "3N-EW"},
                                           {"", "", ""},
                                           {"NS4S", "NS4S", ""},
                                           {"NS)4(S", "NS)4 S", ""}}) {
        EXPECT_EQ(ParContractsCsvText(c.stored), c.csv) << c.stored;
        EXPECT_EQ(ParBidText(c.stored), c.bid) << c.stored;
    }
    // South in spades, West in diamonds; nothing for a broken bid or table.
    const std::string table = "00000"
                              "00000"
                              "00090"
                              "07000";
    EXPECT_EQ(ParBidTricks("4S-NS", table), 9);
    EXPECT_EQ(ParBidTricks("5Dx-EW", table), 7);
    EXPECT_EQ(ParBidTricks("", table), -1);
    EXPECT_EQ(ParBidTricks("4S-NS", "123"), -1);
}

TEST(CsvFields, TextsAreQuotedOnlyWhenTheyMustBe) {
    // Quoting is needed only when the text holds the separator in use or a quote, which is then
    // doubled.
    EXPECT_EQ(CsvText("Club", ","), "Club");
    EXPECT_EQ(CsvText("Rio, Brasil", ","), "\"Rio, Brasil\"");
    EXPECT_EQ(CsvText("Rio, Brasil", ";"), "Rio, Brasil");
    EXPECT_EQ(CsvText("say \"hi\"", ","), "\"say \"\"hi\"\"\"");
    // What a spreadsheet would run as a formula; numbers stay numbers.
    EXPECT_EQ(CsvText("=HYPERLINK(\"x\")", ","), "\"'=HYPERLINK(\"\"x\"\")\"");
    EXPECT_EQ(CsvText("@SUM(A1)", ","), "'@SUM(A1)");
    EXPECT_EQ(CsvText("-cmd", ","), "'-cmd");
    EXPECT_EQ(CsvText("-420", ","), "-420");
    EXPECT_EQ(CsvText("+420", ","), "+420");
    EXPECT_EQ(CsvQuoted(""), "\"\"");
    EXPECT_EQ(CsvQuotedText("4333"), "\"4333\"");
    EXPECT_EQ(CsvQuotedText("=1+1"), "\"'=1+1\"");
}

TEST(CsvFields, WhatASpreadsheetWouldRunAsAFormula) {
    struct Case {
        const char* text;
        bool formula;
    };
    // A leading =, @, tab or CR is always a formula; a leading - or + is one unless a plain number
    // follows, which may use a point or comma and end in one %; a leading blank is not.
    const Case cases[] = {
        {"-1.25", false}, {"-1,25", false}, {"+3", false},  {"-4.50%", false}, {"12", false},
        {"", false},      {"=1", true},     {"@A1", true},  {"-", true},       {"-1,2,3", true},
        {"-1%%", true},   {"+A1", true},    {"-inf", true}, {"-2+3", true},    {"-%", true},
        {"\t", true},     {"\tA1", true},   {"\t-3", true}, {"\r=1", true},    {"\r", true},
        {"-3", false},    {" =1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsAsFormula(c.text), c.formula) << c.text;
}

TEST(CsvFields, NumbersUseTheRegionalDecimalSeparator) {
    // The arguments are the value, its decimals, the decimal separator and the list separator;
    // -0.001 rounds to "0.00" without a minus sign.
    EXPECT_EQ(CsvNumber(2.345, 2, ".", ","), "2.35");
    EXPECT_EQ(CsvNumber(2.5, 4, ",", ";"), "2,5000");
    EXPECT_EQ(CsvNumber(-0.001, 2, ".", ","), "0.00");
    // Equal separators: the field is quoted and still splits back.
    EXPECT_EQ(CsvNumber(2.5, 2, ",", ","), "\"2,50\"");
}

class CsvWriters : public test::DealFilesFixture {
protected:
    // The bidding decision values are fixed so that each analysis column has a known number to
    // compare with.
    void SetUp() override {
        DealFilesFixture::SetUp();
        addBoard(test::SampleBoard(1));
        db->execute("update biddingdecision set AcceptValue = 3.25, PTs = 27.5, Frac = 0.25, "
                    "TPN = 12.5, SSSS = 1.75, LSH = 2.5, NTrump = 3, STrump = 4, CC = 31");
        db->commit();
    }
};

// The first line begins with a UTF-8 byte order mark; ID plus 13 columns for each of four seats is
// 53, and three par and accept columns make 56.
TEST_F(CsvWriters, TheDealsCsvHas56ColumnsOr59InTestMode) {
    TSettings settings;
    const auto lines = exportLines("csv", &settings);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], StartsWith("\xEF\xBB\xBF"
                                     "ID,N_S,N_H,N_D,N_C,N_HCP,N_TP,N_KR,N_LTC,N_ZAR,"
                                     "N_Shape,N_SortedShape,N_Trump,N_Pattern,E_S,"));
    const auto header = fields(lines[0], ',');
    ASSERT_EQ(header.size(), 56u);
    EXPECT_THAT(std::vector<std::string>(header.end() - 4, header.end()),
                ElementsAre("W_Pattern", "ParContract", "ParScore", "AcceptWith value"));
    const auto row = fields(lines[1], ',');
    ASSERT_EQ(row.size(), 56u);
    EXPECT_THAT(std::vector<std::string>(row.begin(), row.begin() + 14),
                ElementsAre("1", "AKQJ", "T98", "765", "432", "10", "12.25", "10.35", "7.5", "20",
                            "\"4333\"", "\"4333\"", "S", "3"));
    // East's columns start at 14, so East's N_Trump column is 14 + 11 = 25.
    EXPECT_EQ(row[25], ""); // East has no strain in "S~~N~H"
    EXPECT_EQ(row[53], "NS 4S | EW 5Dx");
    EXPECT_EQ(row[54], "+420");
    EXPECT_EQ(row[55], "3.25"); // the accept value the header names

    // Test mode adds three columns at the end, the par bid, its tricks and the par score, and the
    // list separator here is a semicolon.
    settings.TestMode = true;
    settings.ListSeparator = ";";
    const auto test = exportLines("csv", &settings);
    EXPECT_EQ(fields(test[0], ';').size(), 59u);
    const auto testRow = fields(test[1], ';');
    ASSERT_EQ(testRow.size(), 59u);
    // "0123456789ABCD012345": South's spades are D (13).
    EXPECT_THAT(std::vector<std::string>(testRow.end() - 3, testRow.end()),
                ElementsAre("4S-NS", "13", "+420"));
}

// A shape is always quoted, and guarded as every other text field: the row
// may come from another program's database.
TEST_F(CsvWriters, TheDealsCsvGuardsItsQuotedShapes) {
    // Writing the shapes through SQL puts formula-like text where the writer normally puts digits.
    db->execute("update board set nshape = '=1+1', nsortedshape = '\t@A1'");
    db->commit();
    TSettings settings;
    const auto row = fields(exportLines("csv", &settings)[1], ',');
    EXPECT_EQ(row[10], "\"'=1+1\"");
    EXPECT_EQ(row[11], "\"'\t@A1\"");
}

TEST_F(CsvWriters, ABoardWithoutTrickTableHasZeroParFieldsInTestMode) {
    // With no trick table, the par bid, tricks and score columns are all 0 in test mode.
    db->execute("update board set optimumresulttable = ''");
    db->commit();
    TSettings settings;
    settings.TestMode = true;
    const auto row = fields(exportLines("csv", &settings)[1], ',');
    EXPECT_THAT(std::vector<std::string>(row.end() - 3, row.end()), ElementsAre("0", "0", "0"));
}

TEST_F(CsvWriters, TheAnalysisCsvOfTheLeadsMode) {
    TSettings settings;
    // The vulnerability caption is written as set, in column 3; the row has 23 columns and no
    // trailing separator.
    settings.VulCaption = "N-S";
    const auto lines = exportLines("csvtest", &settings);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ID,Deals,Patterns,Vul,N-HCP,N-KR,N-LP,N-SP,N-Adj,N-LSP,N-SSP,KR-Fract,"
                        "N-PTs,N-PTs*,N-TP,N-LTC,N-ZAR,N-Keys,Contract,Par-Bid,Par-Result,"
                        "Par-Score,LeadTricks");
    const auto row = fields(lines[1], ',');
    ASSERT_EQ(row.size(), 23u);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    EXPECT_EQ(row[3], "N-S");
    EXPECT_EQ(row[5], "10.35");
    EXPECT_EQ(row[11], "0.2500");
    EXPECT_EQ(row[12], "27.2500");
    EXPECT_EQ(row[13], "27.5000");
    EXPECT_EQ(row[16], "31");
    EXPECT_EQ(row[17], "2"); // two aces, and the spade king of the strain in NTrump (spades)
    EXPECT_THAT(std::vector<std::string>(row.begin() + 18, row.end()),
                ElementsAre("4Sx", "4S-NS", "13", "+420", "10#9#10"));
    EXPECT_NE(lines[1].back(), ',');
}

TEST_F(CsvWriters, TheAnalysisCsvOfTheBiddingDecisionsMode) {
    TSettings settings;
    // Mode 1 writes 82 columns in five groups; with a decimal comma the list separator is a
    // semicolon.
    settings.Mode = 1;
    settings.GameTryType = 3; // short-suit try
    settings.GameTrySuit = spade;
    settings.ContractA = MakeContract(3, spade, 0);
    settings.ContractB = MakeContract(4, spade, 0);
    settings.ContractBelowB = MakeContract(3, spade, 0);
    settings.DeclarerA = South;
    settings.DeclarerB = South;
    settings.ListSeparator = ";";
    settings.DecimalSeparator = ",";
    const auto lines = exportLines("csvtest", &settings);
    const auto header = fields(lines[0], ';');
    const auto row = fields(lines[1], ';');
    ASSERT_EQ(header.size(), 18u + 16u + 27u + 20u + 1u);
    ASSERT_EQ(row.size(), header.size());
    // A missing header gives "<no column>", so the comparison fails with readable text in place of
    // reading past the row.
    const auto at = [&](const std::string& name) {
        const auto it = std::find(header.begin(), header.end(), name);
        return it == header.end() ? std::string("<no column>")
                                  : row[static_cast<std::size_t>(it - header.begin())];
    };
    EXPECT_EQ(at("N-SSP"), "1,75");
    EXPECT_EQ(at("N-LSP"), "0");
    EXPECT_EQ(at("Inv-Bid"), "4Sx_S");
    EXPECT_EQ(at("Inv-Score"), "590");
    EXPECT_EQ(at("A-Bid"), "3S_S");
    EXPECT_EQ(at("A-Result"), "13");
    EXPECT_EQ(at("B-Bid"), "4S_S");
    EXPECT_EQ(at("Try-Code"), "D3");
    EXPECT_EQ(at("NTrump"), "S");
    EXPECT_EQ(at("Zar"), "31");
    EXPECT_EQ(at("STrump"), "N");
    EXPECT_EQ(at("PTs"), "27,50");
    EXPECT_EQ(at("N-Trp-N"), "4");
    EXPECT_EQ(at("W-Trp-C"), "1");
    EXPECT_EQ(at("AcceptValue"), "3,25");
    EXPECT_EQ(header.back(), "AcceptValue");
    // The last 21 columns are 20 trump counts, starting at N-Trp-N, and then AcceptValue.
    EXPECT_EQ(header[header.size() - 21], "N-Trp-N");
}

TEST_F(CsvWriters, TheAnalysisCsvOfThePracticeModeEndsWithTheTable) {
    TSettings settings;
    // Mode 2 ends its rows with the par columns and the raw double-dummy table text.
    settings.Mode = 2;
    const auto lines = exportLines("csvtest", &settings);
    EXPECT_THAT(lines[0], ::testing::EndsWith(",N-Keys,Par-Bid,Par-Result,Par-Score,DDTable"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(",4S-NS,13,+420,0123456789ABCD012345"));
}

TEST_F(CsvWriters, EmptyProjectsGiveTheHeaderLinesOnly) {
    // After the boards are deleted and the list is reloaded, both exports still write their header
    // line.
    boards->DeleteAllBoards();
    boards->LoadBoardList();
    TSettings settings;
    EXPECT_EQ(exportLines("csv", &settings).size(), 1u);
    const auto analysis = exportLines("csvtest", &settings);
    ASSERT_EQ(analysis.size(), 1u);
    EXPECT_THAT(analysis[0], StartsWith("ID,Deals,"));
}

} // namespace
} // namespace rq
