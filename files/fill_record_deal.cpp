// The deal of the board evaluation record: parsing the PBN deal text and
// checking that it is a complete deal.

#include "engine/ascii_text.h"
#include "engine/card_codes.h"
#include "files/fill_record.h"

#include <bit>

namespace rq {

bool TFillRecord::ParseDeal(const std::string& text) {
    for (auto& hand : HandText)
        hand.clear();
    CardCounts = {};
    RankMasks = {};
    Deal = AsciiUpper(text);

    constexpr std::size_t minimumLength = 69; // "N:" and four hands of 13 cards and 3 points
    if (text.empty() || text == "?") return false;
    if (text[0] != 'N' && text[0] != 'E' && text[0] != 'S' && text[0] != 'W') return false;
    if (text.size() < minimumLength || text[1] != ':' || text[2] == ' ') return false;

    if (Dealer == "?") DealerSeat = HandFromString(text);

    int seat = PrevHand(HandFromString(text));
    int suit = spade;
    int cards = 0;
    for (std::size_t i = 1; i < Deal.size() && cards < 52; ++i) {
        const char c = Deal[i];
        if (c == ':' || c == ' ') {
            seat = NextHand(seat);
            HandText[static_cast<std::size_t>(seat)] = Deal.substr(i + 1, 16);
            suit = spade;
        } else if (c == '.') {
            suit = PrevSuit(suit);
        } else {
            RankMasks[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)] |= RankBit(c);
            ++CardCounts[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)];
            ++cards;
        }
    }

    for (std::size_t s = 0; s < SeatCount; ++s)
        for (std::size_t u = 0; u < SuitCount; ++u)
            dealtSeats_[s].Suits[u].RankMask = RankMasks[s][u];
    return true;
}

bool TFillRecord::DealIsValid() {
    if (Deal.empty() || Deal == "?") return false;
    if (!ParseDeal(Deal)) return false;

    // Each card once: the hands' masks of a suit share no rank and together
    // hold 2..ace; a card named twice in one hand, or a character that is no
    // card, shows as more cards than ranks.
    constexpr int allRanks = 0x7FFC;
    for (std::size_t s = 0; s < SeatCount; ++s) {
        int cards = 0;
        for (int count : CardCounts[s])
            cards += count;
        if (cards != 13) return false;
    }
    for (std::size_t u = 0; u < SuitCount; ++u) {
        int held = 0;
        for (std::size_t s = 0; s < SeatCount; ++s) {
            const int mask = RankMasks[s][u];
            if ((mask & held) != 0) return false;
            if (std::popcount(static_cast<unsigned>(mask)) != CardCounts[s][u]) return false;
            held |= mask;
        }
        if (held != allRanks) return false;
    }
    return true;
}

} // namespace rq
