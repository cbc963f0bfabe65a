#include "engine/dd_texts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rq {
namespace {

// Entries differ by hand and strain; North takes 13 tricks in no trump and East
// 10 in clubs. The library indexes strains spades, hearts, diamonds, clubs, NT.
ddTableResults sampleTable() {
    ddTableResults t{};
    for (int hand = 0; hand < 4; ++hand)
        for (int strain = 0; strain < 5; ++strain)
            t.resTable[strain][hand] = hand + strain;
    t.resTable[4][0] = 13;
    t.resTable[3][1] = 10; // East in clubs
    return t;
}

TEST(DDTexts, TableTextRunsDeclarersThenStrainsClubsFirst) {
    ddTableResults zero{};
    EXPECT_EQ(DDSTableToText(zero), "00000000000000000000");
    // North: clubs=lib 3 (3), diamonds=lib 2 (2), hearts=lib 1 (1), spades=lib 0 (0), NT 13.
    // East:  clubs 10, diamonds 3, hearts 2, spades 1, NT 5. South +2, West +3 of each.
    EXPECT_EQ(DDSTableToText(sampleTable()), "3210DA32155432665437");
}

TEST(DDTexts, TableTextReadsBack) {
    const ddTableResults t = sampleTable();
    ddTableResults back{};
    ASSERT_TRUE(TextToDDSTable(DDSTableToText(t), back));
    EXPECT_EQ(std::memcmp(&back, &t, sizeof t), 0);
}

TEST(DDTexts, TableTextOfWrongLengthOrLetterIsRefused) {
    ddTableResults t = sampleTable();
    EXPECT_FALSE(TextToDDSTable("0000000000000000000", t));   // 19
    EXPECT_FALSE(TextToDDSTable("000000000000000000000", t)); // 21
    EXPECT_EQ(DDSTableToText(t), DDSTableToText(sampleTable()));
    // The entries before the bad one are written.
    EXPECT_FALSE(TextToDDSTable("DE000000000000000000", t));
    EXPECT_EQ(t.resTable[3][0], 13);
    EXPECT_EQ(t.resTable[2][0], 2);
}

TEST(DDTexts, ParScoreTakesTheScoreWithItsSign) {
    const std::pair<const char*, const char*> cases[] = {
        {"NS 0", "+0"}, {"NS 620", "+620"}, {"NS -1430", "-1430"}, {"", ""}, {"NS ", ""}};
    for (const auto& [field, text] : cases)
        EXPECT_EQ(DDSParScoreToText(field), text) << field;

    char field[16] = "NS 2210";
    EXPECT_EQ(DDSParScoreToText(DDSField(field)), "+2210"); // stops at the zero
}

TEST(DDTexts, ParContractsBecomeSideLevelStrainJoinedByHash) {
    const std::pair<const char*, const char*> cases[] = {
        {"NS:NS 4S,NS 4H", "NS(4)S#NS(4)H"},
        {"NS:NS 23S", "NS(3)S"},
        {"NS:EW 5Hx", "EW(5)Hx"},
        {"NS:NS 4S,EW 5Dx", "NS(4)S#EW(5)Dx"},
        {"NS:N 7N", "N(7)N"},
        {"NS:", "()"},
        {"", ""},
    };
    for (const auto& [field, text] : cases)
        EXPECT_EQ(DDSParContractsToText(field), text) << field;

    char field[128] = "NS:EW 12S";
    EXPECT_EQ(DDSParContractsToText(DDSField(field)), "EW(2)S");
}

} // namespace
} // namespace rq
