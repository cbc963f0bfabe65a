#pragma once
// CardCode: one card as (1 << rank) | suit. A rank mask: bit r set when the
// card of rank r (2..14) is held in one suit. Holding text: the ranks of one
// suit highest first in the internal letters A K Q J T 9 .. 2; empty (or "-")
// for a void.

#include <string>
#include <string_view>

namespace rq {

using CardCode = int;

// Position r holds the letter of rank r.
inline constexpr std::string_view RankAlphabet = "vx23456789TJQKA";

CardCode MakeCardCode(int suit, int rank);
int CardSuit(CardCode code);
int CardRank(CardCode code);                  // 0 when the code holds no rank
int LowestRank(int value);                    // lowest set bit from bit 2 up; 0 below 2
CardCode CardFromText(std::string_view text); // "SA": suit letter then rank; 0 when invalid
std::string CardName(CardCode code);          // "AS": rank letter then suit letter
int RankFromChar(char c);                     // '2'..'9', 'T'..'A'; 0 otherwise

// The card being played and the card now winning the trick.
struct TTrickState {
    int WinnerSuit = 0;
    int WinnerRank = 0;
    int PlayedRank = 0;
};
// True when a card of `suit` with the played rank beats the trick's winner.
bool BeatsTrickWinner(int suit, int trump, const TTrickState& trick);

// The ranks of a suit mask, highest first ("AQT2").
std::string MaskToHolding(int mask);
// The same appended to `text`.
void AppendHolding(std::string& text, int mask);
inline std::string CardsOfMask(int mask) {
    return MaskToHolding(mask);
}
int RankBit(char c);
int HoldingToMask(std::string_view holding);
std::string MergeHoldings(std::string_view a, std::string_view b);

} // namespace rq
