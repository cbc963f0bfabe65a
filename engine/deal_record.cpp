#include "engine/deal_record.h"

namespace rq {

TCardMask CardMaskOf(std::string_view deckChars) {
    TCardMask cards = 0;
    for (char c : deckChars) {
        const int i = c - 'A';
        if (i >= 0 && i < 52) cards |= TCardMask{1} << i;
    }
    return cards;
}

int SuitRanks(TCardMask cards, int suit) {
    return static_cast<int>((cards >> (13 * suit)) & 0x1FFF) << 2;
}

} // namespace rq
