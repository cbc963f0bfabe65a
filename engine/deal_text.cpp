#include "engine/deal_text.h"

#include "engine/card_codes.h"

#include <algorithm>

namespace rq {
namespace {

constexpr std::size_t kDealTextLength = 69;

// The deal is cut to its PBN length; an incomplete deal loses its trailing blank too.
std::string finishDeal(std::string text) {
    if (text.size() > kDealTextLength) text.resize(kDealTextLength);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

} // namespace

std::string HandMasksToPBN(const std::array<int, SuitCount>& suitMasks) {
    return MaskToHolding(suitMasks[spade]) + "." + MaskToHolding(suitMasks[heart]) + "." +
           MaskToHolding(suitMasks[diamond]) + "." + MaskToHolding(suitMasks[club]) + " ";
}

std::string DealToPBN(THand first, const TSeatArray& seats) {
    std::string text = std::string(1, HandLetter(first)) + ":";
    for (int i = 0; i < SeatCount; ++i)
        text += seats[(first + i) % SeatCount].HandToPBN();
    return finishDeal(text);
}

std::string PBNDealFromMasks(THand first,
                             const std::array<std::array<int, SuitCount>, SeatCount>& masks) {
    std::string text = std::string(1, HandLetter(first)) + ":";
    for (int i = 0; i < SeatCount; ++i)
        text += HandMasksToPBN(masks[(first + i) % SeatCount]);
    return finishDeal(text);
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
