/*
 * Checks the card and holding helpers. A card code joins a rank bit with the suit value, and a
 * holding is a mask with one bit per rank from 2 to 14. BeatsTrickWinner decides whether a played
 * card takes over a trick.
 */
#include "engine/card_codes.h"
#include "engine/vocabulary.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(CardCodes, CardFromTextAndBack) {
    const CardCode aceOfSpades = CardFromText("SA");
    // The ace is bit 14 joined by OR with the suit value, and CardSuit and CardRank take the two
    // parts apart again.
    EXPECT_EQ(aceOfSpades, (1 << 14) | spade);
    EXPECT_EQ(CardSuit(aceOfSpades), spade);
    EXPECT_EQ(CardRank(aceOfSpades), 14);
    EXPECT_EQ(CardName(aceOfSpades), "AS");
    EXPECT_EQ(CardName(CardFromText("hT")), "TH");
    EXPECT_EQ(CardName(CardFromText("C2")), "2C");

    EXPECT_EQ(CardFromText("S1"), 0); // no rank below 2
    EXPECT_EQ(CardFromText("NA"), 0); // no trump is no suit
    EXPECT_EQ(CardFromText("S"), 0);
    EXPECT_EQ(CardFromText("Sa"), 0);
    EXPECT_EQ(CardRank(0), 0);
    EXPECT_EQ(CardName(0), "");
    // Bit 0 stands for no rank, so a mask holding only that bit has no lowest rank; for bits 5 and
    // 9 the answer is 5.
    EXPECT_EQ(LowestRank(1), 0);
    EXPECT_EQ(LowestRank((1 << 5) | (1 << 9)), 5);
}

TEST(CardCodes, RankFromCharAndRankBit) {
    EXPECT_EQ(RankFromChar('2'), 2);
    EXPECT_EQ(RankFromChar('T'), 10);
    EXPECT_EQ(RankFromChar('A'), 14);
    EXPECT_EQ(RankFromChar('1'), 0);
    EXPECT_EQ(RankFromChar('a'), 0);
    // A dash maps to bit 0, the no-card bit, which is why a holding written as - reads as empty
    // below.
    EXPECT_EQ(RankBit('-'), 1);
    EXPECT_EQ(RankBit('9'), 1 << 9);
    EXPECT_EQ(RankBit('J'), 1 << 11);
    EXPECT_EQ(RankBit('x'), 0);
}

TEST(CardCodes, HoldingTexts) {
    const int akt2 = (1 << 14) | (1 << 13) | (1 << 10) | (1 << 2);
    EXPECT_EQ(MaskToHolding(akt2), "AKT2");
    EXPECT_EQ(CardsOfMask(akt2), "AKT2");
    EXPECT_EQ(MaskToHolding(0), "");
    EXPECT_EQ(MaskToHolding(3), ""); // bits 0 and 1 are no cards
    EXPECT_EQ(HoldingToMask("AKT2"), akt2);
    EXPECT_EQ(HoldingToMask("-"), 0);
    EXPECT_EQ(HoldingToMask(""), 0);
    EXPECT_EQ(HoldingToMask("AA"), 1 << 14); // a repeated letter does not carry into the next rank
    // Merging unites the ranks of both holdings, so the shared T appears once, and a dash adds
    // nothing.
    EXPECT_EQ(MergeHoldings("AT2", "KT"), "AKT2");
    EXPECT_EQ(MergeHoldings("-", "Q"), "Q");
}

TEST(CardCodes, BeatsTrickWinner) {
    const TTrickState kingOfHeartsWins{heart, 13, 0};
    TTrickState trick = kingOfHeartsWins;
    trick.PlayedRank = 14;
    // A heart above the winning king takes the trick and a lower one does not.
    EXPECT_TRUE(BeatsTrickWinner(heart, spade, trick));
    trick.PlayedRank = 12;
    EXPECT_FALSE(BeatsTrickWinner(heart, spade, trick));
    trick.PlayedRank = 2;
    EXPECT_TRUE(BeatsTrickWinner(spade, spade, trick)); // a ruff
    EXPECT_FALSE(BeatsTrickWinner(club, spade, trick)); // a discard
    EXPECT_FALSE(BeatsTrickWinner(club, NT, trick));

    const TTrickState trumpWins{spade, 5, 14};
    EXPECT_TRUE(BeatsTrickWinner(spade, spade, trumpWins)); // overruff
    EXPECT_FALSE(BeatsTrickWinner(heart, spade, trumpWins));
}

} // namespace
} // namespace rq
