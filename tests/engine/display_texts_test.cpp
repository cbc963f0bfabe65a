/*
 * Tests how stored bridge values become shown texts and back: vulnerabilities, seat letters,
 * holdings in a card language, double-dummy trick counts and par contracts. Most tests loop over a
 * table of cases and stream the input into each failure message, so a failing case names itself.
 * The last test loads a translation file from a temporary folder, checks that the shown texts
 * follow it, and then resets the translation so later tests see the default texts.
 */
#include "engine/display_texts.h"
#include "resources/texts.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rq {
namespace {

// Only the exact spellings listed map to a text. Lower case ("none", "all"), a long form
// ("North-South") and the empty string all give an empty string, not a guess.
TEST(DisplayTexts, VulnerabilitiesMatchTheExactText) {
    const std::pair<const char*, const char*> cases[] = {
        {"None", "None"}, {"NS", "N-S"},  {"N_S", "N-S"},      {"N-S", "N-S"},  {"EW", "E-W"},
        {"E_W", "E-W"},   {"E-W", "E-W"}, {"Both", "Both"},    {"All", "Both"}, {"none", ""},
        {"all", ""},      {"", ""},       {"North-South", ""},
    };
    for (const auto& [vul, shown] : cases)
        EXPECT_EQ(VulDisplayText(vul), shown) << vul;
}

// Only a single upper-case seat letter is shown. Lower case, two letters or nothing give an empty
// string.
TEST(DisplayTexts, SeatLetters) {
    EXPECT_EQ(SeatDisplayText("N"), "N");
    EXPECT_EQ(SeatDisplayText("W"), "W");
    EXPECT_EQ(SeatDisplayText("n"), "");
    EXPECT_EQ(SeatDisplayText("NS"), "");
    EXPECT_EQ(SeatDisplayText(""), "");
}

// blanks chooses spaced output, where the ten shows as "10" in both forms. lang is a card-language
// index. An empty holding, or one with no card in it such as "x", shows "-". An unknown index such
// as 99 falls back to English letters.
TEST(DisplayTexts, HoldingsInTheCardLanguage) {
    struct Case {
        const char* holding;
        bool blanks;
        TLang lang;
        const char* shown;
    };
    const Case cases[] = {
        {"AKT2", true, 0, "A K 10 2"}, {"AKT2", false, 0, "AK102"}, {"", true, 0, "-"},
        {"", false, 0, "-"},           {"QJ", false, 2, "Dkn"}, // Norwegian
        {"QJ", true, 4, "D kn"},                                // Swedish
        {"AKQJ", false, 3, "ARDV"},                             // French
        {"akqj", false, 9, "AHVB"},                             // Dutch, lower case read too
        {"A-2", true, 0, "A  2"}, // the "-" adds nothing but keeps its blank
        {"x", true, 0, "-"},           {"AK", false, 99, "AK"}, // unknown language: English
    };
    // The holding and language go into the message because several cases share a holding.
    for (const auto& c : cases)
        EXPECT_EQ(HoldingDisplayText(c.holding, c.blanks, c.lang), c.shown)
            << c.holding << " in language " << c.lang;
}

// Reading back turns any ten spelling into "T" and drops characters that are no card, so "AKX-?9"
// keeps only A, K and 9.
TEST(DisplayTexts, HoldingsReadBackFromTheCardLanguage) {
    const std::tuple<const char*, TLang, const char*> cases[] = {
        {"D kn 10", 2, "QJT"}, {"A K 10 2", 0, "AKT2"},
        {"ak102", 0, "AKT2"},  {"ERDV", 3, "KQJ"}, // French: "E" is no card
        {"EKDB", 1, "AKQJ"},                       // Danish
        {"AKX-?9", 0, "AK9"},  {"", 0, ""},
    };
    // The second loop checks that HoldingFromDisplay undoes the spaced HoldingDisplayText for
    // every listed language, including the unknown index 22.
    for (const auto& [text, lang, holding] : cases)
        EXPECT_EQ(HoldingFromDisplay(text, lang), holding) << text << " in language " << lang;
    // Whatever is shown reads back.
    for (TLang lang : {0, 1, 2, 3, 4, 5, 9, 22})
        EXPECT_EQ(HoldingFromDisplay(HoldingDisplayText("AKQJT98", true, lang), lang), "AKQJT98")
            << lang;
}

// The first character that is no card, as typed; blanks and the "-" of a
// void are none.
TEST(DisplayTexts, TheFirstCharacterThatIsNoCardIsKept) {
    // The optional third argument receives the first character that is no card, or an empty string
    // when every character was read. "1" alone is no card because the ten needs its "0", and a "0"
    // without a "1" is named in the same way.
    const std::tuple<const char*, TLang, const char*, const char*> cases[] = {
        {"A 6 4 Z", 0, "A64", "Z"},
        {"a k z y", 0, "AK", "z"},
        {"A K 10 2", 0, "AKT2", ""},
        {"1 0", 0, "T", ""},
        {"-", 0, "", ""},
        {"1", 0, "", "1"},
        {"A 0", 0, "A", "0"},
        {"D kn 10", 2, "QJT", ""}, // Norwegian
        {"K N", 0, "", "KN"},      // "kn" is the jack only where the jack is "k"
        {"ERDV", 3, "KQJ", "E"},   // French
        {"A \u2660 K", 0, "AK", "\u2660"},
    };
    for (const auto& [text, lang, holding, noCard] : cases) {
        // The "unset" preset makes a call that never writes the out argument fail the second
        // check.
        std::string first = "unset";
        EXPECT_EQ(HoldingFromDisplay(text, lang, &first), holding) << text << " in " << lang;
        EXPECT_EQ(first, noCard) << text << " in language " << lang;
    }
}

// Typed holdings: blanks and punctuation stand between cards and are dropped;
// a letter or digit that is no card is named.
TEST(DisplayTexts, TypedHoldingsDropPunctuationAndNameWhatIsNoCard) {
    struct Case {
        const char* what;
        const char* typed;
        TLang lang;
        const char* holding;
        const char* noCard;
    };
    // Commas, slashes, stops, semicolons and brackets separate cards and are never named. A ten
    // split by a comma ("1,0") still reads as one card. Only a letter, digit or character of
    // another script that is no card fills the out argument.
    const Case cases[] = {
        {"commas between cards", "A,K,4", 0, "AK4", ""},
        {"a slash after the cards", "AK4/", 0, "AK4", ""},
        {"full stops and semicolons", "A.K;4", 0, "AK4", ""},
        {"blanks around commas", " A, K ,10 ", 0, "AKT", ""},
        {"other punctuation", "(A)+K!?", 0, "AK", ""},
        {"the ten split by a comma", "1,0", 0, "T", ""},
        {"the jack of the card language between commas", "D,kn,10", 2, "QJT", ""},
        {"a letter that is no card among commas", "A,Z,4", 0, "A4", "Z"},
        {"a letter that is no card alone", "Z", 0, "", "Z"},
        {"a digit that is no card", "A,1", 0, "A", "1"},
        {"a letter that is no card in the card language", "A,E,R", 3, "AK", "E"},
        {"a character of another script", "A,\u0416", 0, "A", "\u0416"},
    };
    for (const Case& c : cases) {
        std::string first = "unset";
        EXPECT_EQ(HoldingFromDisplay(c.typed, c.lang, &first), c.holding) << c.what;
        EXPECT_EQ(first, c.noCard) << c.what;
    }
}

// Each call takes the stored table and two indexes, and shows "-" rather than a count when the
// table is one character short (19 of 20) or starts with a character the checks reject.
TEST(DisplayTexts, TrickCountsOfAStoredTable) {
    const std::string table = "0D0D0D0D000D0D0D0D0C";
    EXPECT_EQ(DDTricksText(table, 0, 1), "13");
    EXPECT_EQ(DDTricksText(table, 0, 0), "0");
    EXPECT_EQ(DDTricksText(table, 3, 4), "12");
    EXPECT_EQ(DDTricksText(table.substr(0, 19), 0, 1), "-");
    EXPECT_EQ(DDTricksText("E0000000000000000000", 0, 0), "-");
}

// Stored entries are joined by '#', and each carries its side, the level in parentheses and the
// strain. Each entry is shown as side, blank, level, then "!" before the strain, with entries
// joined by ", ". Side characters that are no seat letter are dropped, and "()" still yields the
// blank and "!".
TEST(DisplayTexts, ParContractsWithMarkupAndSeatLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"NS(4)S#EW(5)Dx", "NS 4!S, EW 5!Dx"},
        {"NS(4)S#NS(4)H", "NS 4!S, NS 4!H"},
        {"N(7)N", "N 7!N"},
        {"", ""},
        {"()", " !"},
        {"NxS(3)N", "NS 3!N"}, // other characters of the sides vanish
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(ParContractsText(stored), shown) << stored;
}

TEST(DisplayTexts, FollowTheInterfaceLanguage) {
    test::TempDir dir;
    {
        // The inner block closes the stream, so the file is complete on disk before
        // SelectTranslation reads it.
        std::ofstream out(dir / "rodizi-quillon.fr.txt");
        out << "sb_e=O\nsb_w=O\nsb_both=Tous\nsb_ew=E-O\n";
    }
    ASSERT_TRUE(SelectTranslation(dir.path(), "fr"));
    // The side letters are translated one by one through sb_e and sb_w, so "EW" shows as "OO". The
    // vulnerabilities use sb_both and sb_ew.
    EXPECT_EQ(ParContractsText("EW(5)Dx"), "OO 5!Dx");
    EXPECT_EQ(VulDisplayText("All"), "Tous");
    EXPECT_EQ(VulDisplayText("EW"), "E-O");
    // Restores the default texts so tests that run later are not shown French.
    ResetTranslation();
}

} // namespace
} // namespace rq
