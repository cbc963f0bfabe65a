/*
 * Checks the BidCode helpers: reading a call from text, building a code from its parts, moving
 * between the undoubled, doubled and redoubled forms, and turning codes back into display, file
 * and declarer texts. The asserted values fix the layout. Codes 0, 1 and 2 are redouble, double
 * and pass. Undoubled contracts run from 1C at 3 up to 7N at 37, each step of doubling adds 36,
 * and 111 stands for no bid.
 */
#include "engine/call_codes.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(CallCodes, ContractFromTextReadsEveryFormOfACall) {
    struct Case {
        const char* text;
        BidCode code;
    };
    // Text around a call is tolerated: closed brackets, notes after = or (, a star, outer spaces
    // and a ! before the suit are all dropped. An unclosed bracket or an unknown strain gives 38,
    // and an X after a space does not double. Levels are pulled into range: 9C gives 33, four
    // below 7N's 37, and 0C gives 3 like 1c.
    const Case cases[] = {
        {"", 111},   {"!", 2},         {"(2H)", 10},     {"(2H", 38},       {"(", 38},
        {"()", 2},   {"2H=alert", 10}, {"4S*", 21},      {"4SXX", 93},      {"4S x", 21},
        {"4SX", 57}, {"9C", 33},       {"0C", 3},        {"1", 38},         {"Pass", 2},
        {"P", 2},    {"aP", 2},        {"-", 2},         {"XX", 0},         {"Rdbl", 0},
        {"eR", 0},   {"Dbl", 1},       {"X", 1},         {"XD", 1},         {"DX", 1},
        {"3NT", 17}, {"3nt", 17},      {"7N", 37},       {"1c", 3},         {" 2D \t", 9},
        {"4!S", 21}, {"1Z", 38},       {"3NTX", 53},     {"2H(alert)", 10}, {"$1H", 5},
        {"AS", 6},   {"1\xC3\x80", 3}, {"1\xC3\x88", 7}, {"1\xC3\xA9", 38},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContractFromText(c.text), c.code) << '"' << c.text << '"';
}

TEST(CallCodes, DerivedValuesOfACode) {
    // A negative first argument gives 111 and level 0 gives pass. A level of 9 is held to 7, so
    // (9, 4, 2) is 109, which is shown below as 7NTXX.
    EXPECT_EQ(MakeContract(-1, 0, 0), 111);
    EXPECT_EQ(MakeContract(0, 3, 1), 2);
    EXPECT_EQ(MakeContract(4, 3, 1), 57);
    EXPECT_EQ(MakeContract(4, 3, 0), 21);
    EXPECT_EQ(MakeContract(9, 4, 2), 109);

    EXPECT_EQ(UndoubledContract(57), 21);
    EXPECT_EQ(UndoubledContract(93), 21);
    EXPECT_EQ(UndoubledContract(2), 2);
    EXPECT_EQ(DoubledContract(21), 57);
    EXPECT_EQ(DoubledContract(57), 57);
    EXPECT_EQ(DoubledContract(93), 57);
    EXPECT_EQ(DoubleState(21), 0);
    EXPECT_EQ(DoubleState(57), 1);
    EXPECT_EQ(DoubleState(93), 2);
    EXPECT_EQ(ContractLevel(93), 4);
    EXPECT_EQ(ContractStrain(93), spade);
    EXPECT_EQ(ContractLevel(2), 0);
    EXPECT_EQ(ContractStrain(2), NT);
}

TEST(CallCodes, CodesThatAreNoContractKeepTheirMeaning) {
    // Doubling arithmetic must not turn a call or "no bid" into a contract.
    for (BidCode code : {0, 1, 2, 38, 74, 110, 111}) {
        EXPECT_EQ(UndoubledContract(code), code) << code;
        EXPECT_EQ(DoubledContract(code), code) << code;
        EXPECT_EQ(ContractLevel(code), 0) << code;
        EXPECT_EQ(ContractStrain(code), NT) << code;
    }
    EXPECT_EQ(ContractToText(111), "??");
    EXPECT_EQ(ContractToText(38), "??");
    EXPECT_EQ(ContractDeclarerText(111, North, SeatLetterTable, "Pass out"), "");
}

TEST(CallCodes, DisplayAndFileTexts) {
    EXPECT_EQ(ContractDisplayText(21, false), "4S");
    EXPECT_EQ(ContractDisplayText(21, true), "4!S");
    EXPECT_EQ(ContractDisplayText(57, false), "4SX");
    EXPECT_EQ(ContractDisplayText(109, false), "7NTXX");
    EXPECT_EQ(ContractDisplayText(109, true), "7!NXX");
    EXPECT_EQ(ContractDisplayText(0, true), "RDbl");
    EXPECT_EQ(ContractDisplayText(1, true), "Dbl");
    EXPECT_EQ(ContractDisplayText(2, true), "Pass");
    EXPECT_EQ(ContractDisplayText(38, false), "\u2014\u2014\u2014 ");
    EXPECT_EQ(ContractDisplayText(111, false), "????");

    EXPECT_EQ(ContractToText(57), "4SX");
    EXPECT_EQ(ContractToText(17), "3NT");
    EXPECT_EQ(ContractToText(89), "3NTXX");
    EXPECT_EQ(ContractToText(2), "P");
    EXPECT_EQ(ContractToText(1), "X");
    EXPECT_EQ(ContractToText(0), "XX");
    // Every contract code and each of the three calls must read back to itself from its file text.
    for (BidCode code = 0; code <= 109; ++code)
        if (IsContractCode(code) || code <= 2) {
            EXPECT_EQ(ContractFromText(ContractToText(code)), code) << code;
        }
}

TEST(CallCodes, DeclarerTextUsesTheTranslatedLetters) {
    const tPlayerNames german = {"N", "O", "S", "W"};
    // A contract gets the declarer's letter from the given table, a pass shows the pass-out text,
    // and doubles show no seat.
    EXPECT_EQ(ContractDeclarerText(21, South, SeatLetterTable, "Pass out"), "4!S S");
    EXPECT_EQ(ContractDeclarerText(57, East, german, "Pass out"), "4!SX O");
    EXPECT_EQ(ContractDeclarerText(93, nobidder, german, "Pass out"), "4!SXX");
    EXPECT_EQ(ContractDeclarerText(2, North, german, "Pass out"), "Pass out");
    EXPECT_EQ(ContractDeclarerText(1, North, german, "Pass out"), "X");
    EXPECT_EQ(ContractDeclarerText(0, North, german, "Pass out"), "XX");
}

TEST(CallCodes, BidMarkupAndSeatLetters) {
    EXPECT_EQ(BidMarkup("", "Passe"), "");
    EXPECT_EQ(BidMarkup("P", "Passe"), "Passe");
    EXPECT_EQ(BidMarkup("1H", "Passe"), "1!H");
    EXPECT_EQ(BidMarkup("1!H", "Passe"), "1!H");

    const tPlayerNames german = {"N", "O", "S", "W"};
    // Only the seat letters after the contract are replaced: E becomes O, and a trailing result
    // such as +1 is kept.
    EXPECT_EQ(LocalizeSeatLetters("4!S NS", german), "4!S NS");
    EXPECT_EQ(LocalizeSeatLetters("5!DX EW", german), "5!DX OW");
    EXPECT_EQ(LocalizeSeatLetters("3!N E", german), "3!N O");
    EXPECT_EQ(LocalizeSeatLetters("3!N E+1", german), "3!N O+1");
    EXPECT_EQ(LocalizeSeatLetters("3NT", german), "3NT");
}

} // namespace
} // namespace rq
