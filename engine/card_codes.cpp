/*
 * Packs a card into one int, with the suit in the two low bits and the rank as a single bit from 2
 * to 14. It also converts rank masks to and from holding text.
 */
#include "engine/card_codes.h"

#include "engine/vocabulary.h"

#include <bit>

namespace rq {

CardCode MakeCardCode(int suit, int rank) {
    // Ranks from 2 up leave bits 0 and 1 free for the suit: suit 1, rank 14 gives 16384 | 1 =
    // 16385.
    return (1 << rank) | suit;
}

int CardSuit(CardCode code) {
    return code & 3;
}

int LowestRank(int value) {
    // Clearing the two suit bits leaves only the rank bits, so the lowest set bit is the rank.
    const unsigned ranks = static_cast<unsigned>(value) & ~3u;
    return ranks == 0 ? 0 : std::countr_zero(ranks);
}

int CardRank(CardCode code) {
    return LowestRank(code);
}

CardCode CardFromText(std::string_view text) {
    if (text.size() < 2) return 0;
    const int suit = StrainFromChar(text);
    const std::size_t pos = std::string_view("123456789TJQKA").find(text[1]);
    // The rank is the index plus one: '2' sits at 1 and gives 2, and 'A' at 13 gives 14. '1' gives
    // 1, which the check below rejects.
    const int rank = pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
    if (suit > spade || rank < 2) return 0;
    return MakeCardCode(suit, rank);
}

std::string CardName(CardCode code) {
    const int rank = CardRank(code);
    if (rank < 2 || rank > 14) return "";
    return std::string(1, RankAlphabet[rank]) + StrainLetterTable[CardSuit(code)];
}

int RankFromChar(char c) {
    if (c >= '2' && c <= '9') return c - '0';
    switch (c) {
    case 'T':
        return 10;
    case 'J':
        return 11;
    case 'Q':
        return 12;
    case 'K':
        return 13;
    case 'A':
        return 14;
    default:
        return 0;
    }
}

bool BeatsTrickWinner(int suit, int trump, const TTrickState& trick) {
    // A card of the winner's suit wins only with a higher rank; a card of any other suit wins only
    // as trump.
    if (suit == trick.WinnerSuit) return trick.PlayedRank > trick.WinnerRank;
    return suit == trump;
}

std::string MaskToHolding(int mask) {
    std::string holding;
    AppendHolding(holding, mask);
    return holding;
}

void AppendHolding(std::string& text, int mask) {
    // Gathered first: one append is cheaper than thirteen.
    char ranks[13];
    std::size_t count = 0;
    for (int rank = 14; rank >= 2; --rank)
        if (mask & (1 << rank)) ranks[count++] = RankAlphabet[rank];
    text.append(ranks, count);
}

int RankBit(char c) {
    // Bit 1 lies below every rank, so a '-' among letters adds nothing that MaskToHolding shows.
    if (c == '-') return 1;
    const int rank = RankFromChar(c);
    return rank == 0 ? 0 : 1 << rank;
}

int HoldingToMask(std::string_view holding) {
    if (holding == "-") return 0;
    int mask = 0;
    for (char c : holding)
        mask |= RankBit(c); // a repeated letter must not carry into the next rank
    return mask;
}

std::string MergeHoldings(std::string_view a, std::string_view b) {
    return MaskToHolding(HoldingToMask(a) | HoldingToMask(b));
}

} // namespace rq
