#pragma once
// Boards to play: whole deals from a shuffled deck or of one suit per seat,
// with a legal recorded play of all 52 cards.

#include "engine/card_codes.h"
#include "engine/deal_text.h"
#include "engine/vocabulary.h"
#include "storage/board_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <string>
#include <vector>

namespace rq::test {

using Masks = std::array<std::array<int, SuitCount>, SeatCount>;

// A board of the hands given as masks[seat][suit], with declarer and contract.
inline TBoardData boardOf(const Masks& masks, const std::string& declarer = "S",
                          const std::string& contract = "4S") {
    TBoardData board;
    for (int seat = 0; seat < SeatCount; ++seat) {
        THandData& hand = board.HandRecords[seat];
        hand.c = MaskToHolding(masks[seat][club]);
        hand.d = MaskToHolding(masks[seat][diamond]);
        hand.h = MaskToHolding(masks[seat][heart]);
        hand.s = MaskToHolding(masks[seat][spade]);
    }
    board.deal = PBNDealFromMasks(North, masks);
    board.declarer = declarer;
    board.contract = contract;
    return board;
}

// Thirteen cards for each seat from a shuffled deck.
inline Masks shuffledDeal(unsigned seed) {
    std::vector<CardCode> deck;
    for (int suit = 0; suit < SuitCount; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            deck.push_back(MakeCardCode(suit, rank));
    std::mt19937 random(seed);
    std::shuffle(deck.begin(), deck.end(), random);
    Masks masks{};
    for (int i = 0; i < 52; ++i)
        masks[i / 13][CardSuit(deck[i])] |= 1 << CardRank(deck[i]);
    return masks;
}

// Each seat with one whole suit: North spades, East hearts, South diamonds,
// West clubs.
inline Masks oneSuitEach() {
    Masks masks{};
    masks[North][spade] = masks[East][heart] = masks[South][diamond] = masks[West][club] = 0x7FFC;
    return masks;
}

inline std::string cardText(CardCode card) {
    return StrainLetterTable[CardSuit(card)] + std::string(1, RankAlphabet[CardRank(card)]);
}

// A legal play of all 52 cards with `trump` (4 none), led by the seat after
// the declarer: the leader leads its highest card of its longest suit, the
// others follow with their lowest card of the suit led, or discard their
// lowest card. Returned as play grid [trick][seat].
inline TPlayArray legalPlay(Masks masks, int declarer, int trump) {
    TPlayArray grid;
    int leader = NextHand(declarer);
    for (int trick = 0; trick < 13; ++trick) {
        int seat = leader, winner = leader, winSuit = 0, winRank = 0, led = 0;
        for (int pos = 0; pos < 4; ++pos, seat = NextHand(seat)) {
            int suit = 0, rank = 0;
            if (pos == 0) {
                for (int s = 0; s < SuitCount; ++s)
                    if (std::popcount(unsigned(masks[seat][s])) >
                        std::popcount(unsigned(masks[seat][suit])))
                        suit = s;
                rank = std::bit_width(unsigned(masks[seat][suit])) - 1;
                led = suit;
            } else {
                suit = masks[seat][led] ? led : -1;
                if (suit < 0)
                    for (int s = 0; s < SuitCount && suit < 0; ++s)
                        if (masks[seat][s]) suit = s;
                rank = LowestRank(masks[seat][suit]);
            }
            masks[seat][suit] &= ~(1 << rank);
            grid[trick][seat] = cardText(MakeCardCode(suit, rank));
            const bool wins = pos == 0 || (suit == winSuit && rank > winRank) ||
                              (suit == trump && winSuit != trump);
            if (wins) {
                winner = seat;
                winSuit = suit;
                winRank = rank;
            }
        }
        leader = winner;
    }
    return grid;
}

} // namespace rq::test
