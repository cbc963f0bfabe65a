/*
 * Checks the engine's seat model. A seat built from its seat value derives its partner, its
 * opponents and its per-suit data, and the engine state keeps both seat arrays indexed by seat
 * value. Each card maps to one character and back, and a seat's card text becomes per-suit rank
 * bitmasks that the suit queries read. The remaining tests cover included pattern lines, pattern
 * reset and the evaluation cache's not-computed marks.
 */
#include "engine/engine_state.h"
#include "engine/seat.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(Seat, NewSeatKnowsItsNeighbours) {
    const TSeat east(East);
    EXPECT_EQ(east.Seat, East);
    EXPECT_EQ(east.Partner, West);
    EXPECT_EQ(east.LeftHandOpponent, South);
    EXPECT_EQ(east.RightHandOpponent, North); // the partner of the left-hand opponent
    EXPECT_EQ(east.SeatName, "East");
    EXPECT_EQ(east.TrumpForTP, 4);
    EXPECT_TRUE(east.PatternLines.empty());
    EXPECT_FALSE(east.UsePatterns);
    // Each suit slot knows its own index and takes its name from the strain letter table at that
    // index.
    for (int i = 0; i < SuitCount; ++i) {
        EXPECT_EQ(east.Suits[i].Index, i);
        EXPECT_EQ(east.Suits[i].Name, StrainLetterTable[i]);
    }
}

TEST(Seat, EngineStateHoldsSeatsInSeatOrder) {
    const TEngineState state;
    for (int seat = 0; seat < SeatCount; ++seat) {
        EXPECT_EQ(state.DefinedSeats[seat].Seat, seat);
        EXPECT_EQ(state.DealtSeats[seat].Seat, seat);
    }
    EXPECT_EQ(state.SeatLetters[West], "W");
    EXPECT_EQ(state.PassOutText, "Pass out");
    EXPECT_TRUE(state.SuitNames[0].empty());
}

// The expected characters form one run of 52 codes from 'A', at suit times 13 plus rank minus 2:
// heart 2 is 'A' plus 26, which is '[', and the spade ace is 'A' plus 51, which is 't'.
TEST(Seat, DeckCharacters) {
    EXPECT_EQ(DeckChar(club, 2), 'A');
    EXPECT_EQ(DeckChar(club, 14), 'M');
    EXPECT_EQ(DeckChar(diamond, 2), 'N');
    EXPECT_EQ(DeckChar(heart, 2), '[');
    EXPECT_EQ(DeckChar(heart, 14), 'g');
    EXPECT_EQ(DeckChar(spade, 2), 'h');
    EXPECT_EQ(DeckChar(spade, 14), 't');
    for (int suit = 0; suit < SuitCount; ++suit)
        for (int rank = 2; rank <= 14; ++rank) {
            int s = -1;
            int r = -1;
            ASSERT_TRUE(DecodeDeckChar(DeckChar(suit, rank), s, r));
            EXPECT_EQ(s, suit);
            EXPECT_EQ(r, rank);
        }
    int s = 0;
    int r = 0;
    // '@' lies just below that run and 'u' just above it, so neither decodes.
    EXPECT_FALSE(DecodeDeckChar('@', s, r));
    EXPECT_FALSE(DecodeDeckChar('u', s, r));
}

TEST(Seat, FillSuitMasksSetsMasksButNotLengths) {
    TSeat seat(North);
    seat.Suits[club].RankMask = 1 << 5; // stale bits from a previous deal go
    seat.Cards = {DeckChar(spade, 14), DeckChar(spade, 13), DeckChar(heart, 10), DeckChar(club, 2),
                  '?'}; // a stray character is ignored
    seat.FillSuitMasks();
    // Each rank sets the bit of its own number, so the ace is bit 14 and the deuce is bit 2.
    EXPECT_EQ(seat.Suits[spade].RankMask, (1 << 14) | (1 << 13));
    EXPECT_EQ(seat.Suits[heart].RankMask, 1 << 10);
    EXPECT_EQ(seat.Suits[diamond].RankMask, 0);
    EXPECT_EQ(seat.Suits[club].RankMask, 1 << 2);
    // Suit lengths are left as they were, so the count stays 0, while HandToPBN still lists the
    // cards, spades first.
    EXPECT_EQ(seat.CardCount(), 0);
    EXPECT_EQ(seat.HandToPBN(), "AK.T..2 ");
}

TEST(Seat, SuitDataQueries) {
    TSuitData suit(heart);
    suit.RankMask = (1 << 14) | (1 << 12) | (1 << 9) | (1 << 2);
    EXPECT_TRUE(suit.HasCard(12));
    EXPECT_FALSE(suit.HasCard(13));
    // CountAbove counts the cards ranked higher than its argument; above 11 that is only the ace
    // and the queen.
    EXPECT_EQ(suit.CountAbove(11), 2);
    EXPECT_EQ(suit.CountAbove(1), 4);
    EXPECT_EQ(suit.NthCard(1), 14);
    EXPECT_EQ(suit.NthCard(3), 9);
    EXPECT_EQ(suit.NthCard(5), 2);
    EXPECT_EQ(suit.CardsInMask(), 4);
    EXPECT_EQ(TSuitData(5).Name, "");
    EXPECT_EQ(TSuitData(9).Name, "");
}

TEST(Seat, IncludedPatternsAndReset) {
    TSeat seat(South);
    EXPECT_FALSE(seat.HasNoIncludedPattern()); // cards mode, even with no pattern
    seat.UsePatterns = true;
    EXPECT_TRUE(seat.HasNoIncludedPattern());
    seat.PatternLines = {"1,0,12-14", "1,0,15+"};
    EXPECT_TRUE(seat.HasNoIncludedPattern());
    seat.PatternLines.push_back("0,0,,");
    EXPECT_FALSE(seat.HasNoIncludedPattern());

    seat.PatternSetName = "Weak two";
    seat.BoardPatternNo = 3;
    seat.ResetPatterns("0,0");
    EXPECT_EQ(seat.PatternLines, std::vector<std::string>{"0,0"});
    EXPECT_EQ(seat.PatternSetName, "");
    EXPECT_EQ(seat.BoardPatternNo, 0);
}

TEST(Seat, EvaluationCacheIsMarkedNotComputed) {
    TSeat seat(West);
    seat.HCP = 12;
    seat.ResetEvaluationCache();
    // Each derived value gets -1 to mark it as not yet computed; HCP is not part of this cache.
    EXPECT_EQ(seat.Aces, -1);
    EXPECT_EQ(seat.Kings, -1);
    EXPECT_EQ(seat.KeyCards, -1);
    EXPECT_EQ(seat.Controls, -1);
    EXPECT_EQ(seat.Zar, -1);
    EXPECT_EQ(seat.LTC, -1.0);
    EXPECT_EQ(seat.LengthPoints, -1.0);
    EXPECT_EQ(seat.KR, -1.0);
    EXPECT_EQ(seat.TotalPoints, -1.0);
    EXPECT_EQ(seat.HCP, 12); // computed for every deal before the cache is used
}

} // namespace
} // namespace rq
