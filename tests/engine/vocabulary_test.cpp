/*
 * Checks the bridge vocabulary: dealer and vulnerability by board number, seat and suit stepping,
 * parsing of seats, strains and vulnerability from text, the end of an auction, the double-dummy
 * trick table and the per-language tables. Out-of-range input gives a fixed fallback value in
 * place of an error.
 */
#include "engine/vocabulary.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(Vocabulary, BoardNumberingFollowsTheSixteenBoardCycle) {
    struct Case {
        int board;
        THand dealer;
        TVul vul;
    };
    // Dealer and vulnerability repeat every 16 boards, so 17 reads as board 1 and 32 as board 16;
    // 2147483647 leaves 15 over 16, and board 15 has South dealing with N_S vulnerable.
    const Case cases[] = {{1, North, None},
                          {2, East, N_S},
                          {3, South, E_W},
                          {4, West, Both},
                          {5, North, N_S},
                          {8, West, None},
                          {9, North, E_W},
                          {13, North, Both},
                          {16, West, E_W},
                          {17, North, None},
                          {32, West, E_W},
                          // A file may number a board so.
                          {2147483647, South, N_S}};
    for (const Case& c : cases) {
        EXPECT_EQ(DealerOfBoard(c.board), c.dealer) << c.board;
        EXPECT_EQ(VulOfBoard(c.board), c.vul) << c.board;
    }
    EXPECT_EQ(VulOfBoard(-3), None);
    EXPECT_EQ(DealerOfBoard(-3), North); // wraps like a board of the cycle, never out of range
}

TEST(Vocabulary, SeatAndSuitArithmetic) {
    EXPECT_EQ(NextHand(West), North);
    EXPECT_EQ(PrevHand(North), West);
    EXPECT_EQ(PartnerOf(East), West);
    // North and South are side 1, East and West side 2; nobidder also counts as side 1.
    EXPECT_EQ(SideOfSeat(North), 1);
    EXPECT_EQ(SideOfSeat(West), 2);
    EXPECT_EQ(SideOfSeat(nobidder), 1);
    // Suits wrap around: the suit after spades is clubs, and the one before clubs is spades.
    EXPECT_EQ(NextSuit(spade), club);
    EXPECT_EQ(PrevSuit(club), spade);
    EXPECT_TRUE(IsVulnerable(N_S, South));
    EXPECT_FALSE(IsVulnerable(N_S, East));
    EXPECT_TRUE(IsVulnerable(E_W, West));
    EXPECT_TRUE(IsVulnerable(Both, North));
    EXPECT_FALSE(IsVulnerable(None, North));
    EXPECT_EQ(HandLetter(South), 'S');
    // A number outside the four seats gives '?' in place of a letter.
    EXPECT_EQ(HandLetter(7), '?');
}

TEST(Vocabulary, HandFromStringKnowsOnlyUpperCaseLettersAndDigits) {
    // The first character decides: N, E, S and W as capitals, or the digits 0 to 3 in seat order;
    // lower case and empty text fall back to North.
    EXPECT_EQ(HandFromString("E"), East);
    EXPECT_EQ(HandFromString("West"), West);
    EXPECT_EQ(HandFromString("2"), South);
    EXPECT_EQ(HandFromString("e"), North);
    EXPECT_EQ(HandFromString("n"), North);
    EXPECT_EQ(HandFromString(""), North);
}

TEST(Vocabulary, StrainFromChar) {
    // Unlike seats, strains read either case; digits count from clubs, so "1" is diamonds, T and N
    // both mean no trump, and anything else is NoBid.
    EXPECT_EQ(StrainFromChar("c"), club);
    EXPECT_EQ(StrainFromChar("1"), diamond);
    EXPECT_EQ(StrainFromChar("Hearts"), heart);
    EXPECT_EQ(StrainFromChar("T"), NT);
    EXPECT_EQ(StrainFromChar("n"), NT);
    EXPECT_EQ(StrainFromChar("X"), NoBid);
    EXPECT_EQ(StrainFromChar(""), NoBid);
}

TEST(Vocabulary, VulFromTextReadsThreeCharacters) {
    // Three characters decide, with the middle one a separator or a letter: "n-s" and "E/W" match,
    // but "North-South" starts "Nor" and "E_W" uses a separator that is not read, so both give
    // None.
    EXPECT_EQ(VulFromText("NS"), N_S);
    EXPECT_EQ(VulFromText("n-s"), N_S);
    EXPECT_EQ(VulFromText("E/W"), E_W);
    EXPECT_EQ(VulFromText("All"), Both);
    EXPECT_EQ(VulFromText("Both"), Both);
    EXPECT_EQ(VulFromText("Love"), None);
    EXPECT_EQ(VulFromText("North-South"), None);
    EXPECT_EQ(VulFromText("E_W"), None);
}

TEST(Vocabulary, AuctionFinished) {
    // The first entry names the dealer: four passes from the dealer end the auction, three passes
    // after a bid end it, and a double reopens it; "AP" and "*" also count as finished.
    EXPECT_FALSE(AuctionFinished({"N", "P", "P", "P"}));
    EXPECT_TRUE(AuctionFinished({"N", "1H", "P", "P", "P"}));
    EXPECT_TRUE(AuctionFinished({"N", "P", "P", "P", "P"}));
    EXPECT_FALSE(AuctionFinished({"N", "1H", "P", "X", "P"}));
    EXPECT_TRUE(AuctionFinished({"N", "AP"}));
    EXPECT_TRUE(AuctionFinished({"*"}));
    EXPECT_FALSE(AuctionFinished({}));
}

TEST(Vocabulary, TricksFromDDTable) {
    // 20 hex digits, five strains per seat from clubs to no trump, read at seat * 5 + strain:
    // East's no trump is index 9, South's spades index 13 ('D').
    const std::string table = "0123456789ABCD012345"; // N: 0..4, E: 5..9, S: 10..13 0, W: 1..5
    EXPECT_EQ(TricksFromDDTable(table, North, club), 0);
    EXPECT_EQ(TricksFromDDTable(table, East, NT), 9);
    EXPECT_EQ(TricksFromDDTable(table, South, club), 10);
    EXPECT_EQ(TricksFromDDTable(table, South, spade), 13);
    EXPECT_EQ(TricksFromDDTable(std::string(20, 'D'), West, NT), 13);
    // Any length but 20, a digit above D (13 tricks), or a seat or strain out of range gives -1.
    EXPECT_EQ(TricksFromDDTable(table.substr(0, 19), North, club), -1);
    EXPECT_EQ(TricksFromDDTable(table + "0", North, club), -1);
    EXPECT_EQ(TricksFromDDTable("E" + table.substr(1), North, club), -1);
    EXPECT_EQ(TricksFromDDTable(table, 4, club), -1);
    EXPECT_EQ(TricksFromDDTable(table, North, 5), -1);
}

TEST(Vocabulary, LanguageTables) {
    EXPECT_EQ(LanguageCodeTable[4], "sv");
    EXPECT_EQ(HonourLetterTable[2][hlJack], 'k');
    EXPECT_EQ(HonourLetterTable[3][hlKing], 'R');
    EXPECT_EQ(NoTrumpTextTable[22], "Sz");
    for (int lang : {3, 5, 7, 9, 10, 11})
        EXPECT_EQ(NoTrumpTextTable[lang], "SA") << lang;
    EXPECT_EQ(SuitSymbolTable[4], "!N");
    // An index past the last language falls back to language 0; 24 is the last one kept.
    EXPECT_EQ(ValidLanguage(25), 0);
    EXPECT_EQ(ValidLanguage(24), 24);
}

} // namespace
} // namespace rq
