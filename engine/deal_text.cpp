#include "engine/deal_text.h"

#include "engine/card_codes.h"

#include <algorithm>
#include <utility>

namespace rq {
namespace {

constexpr std::size_t kDealTextLength = 69;

// Built in one string: a run writes the deal of every board it stores.
void appendHand(std::string& text, const std::array<int, SuitCount>& suitMasks) {
    for (int suit = spade; suit >= club; --suit) {
        AppendHolding(text, suitMasks[suit]);
        text += suit == club ? ' ' : '.';
    }
}

std::string startDeal(THand first) {
    std::string text;
    text.reserve(kDealTextLength + 1);
    text += HandLetter(first);
    text += ':';
    return text;
}

// The deal is cut to its PBN length; an incomplete deal loses its trailing blank too.
std::string finishDeal(std::string text) {
    if (text.size() > kDealTextLength) text.resize(kDealTextLength);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

} // namespace

std::string HandMasksToPBN(const std::array<int, SuitCount>& suitMasks) {
    std::string text;
    appendHand(text, suitMasks);
    return text;
}

std::string DealToPBN(THand first, const TSeatArray& seats) {
    std::string text = startDeal(first);
    for (int i = 0; i < SeatCount; ++i) {
        const TSeat& seat = seats[(first + i) % SeatCount];
        appendHand(text, {seat.Suits[club].RankMask, seat.Suits[diamond].RankMask,
                          seat.Suits[heart].RankMask, seat.Suits[spade].RankMask});
    }
    return finishDeal(std::move(text));
}

std::string PBNDealFromMasks(THand first,
                             const std::array<std::array<int, SuitCount>, SeatCount>& masks) {
    std::string text = startDeal(first);
    for (int i = 0; i < SeatCount; ++i)
        appendHand(text, masks[(first + i) % SeatCount]);
    return finishDeal(std::move(text));
}

std::string HandOfDeal(std::string_view deal, THand seat) {
    if (deal.size() < 2 || deal[1] != ':') return {};
    const std::size_t first = std::string_view("NESW").find(deal[0]);
    if (first == std::string_view::npos) return {};
    std::array<std::string_view, SeatCount> hands;
    std::size_t count = 0;
    std::size_t at = 2;
    while (at < deal.size()) {
        if (deal[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(deal.find(' ', at), deal.size());
        if (count == hands.size()) return {};
        hands[count++] = deal.substr(at, end - at);
        at = end;
    }
    if (count != hands.size()) return {};
    return std::string(hands[(static_cast<std::size_t>(seat) + SeatCount - first) % SeatCount]);
}

} // namespace rq
