/*
 * Works on boards in memory: picks a suit's holding, writes the deal text, and brings holdings to
 * canonical form while checking the deal. It also builds sortable holdings, and TildeField splits
 * tilde lists.
 */
#include "storage/board_data.h"

#include "engine/card_codes.h"
#include "engine/holding_text.h"

#include <bitset>

namespace rq {

const std::string& HoldingOf(const THandData& hand, int suit) {
    switch (suit) {
    case club:
        return hand.c;
    case diamond:
        return hand.d;
    case heart:
        return hand.h;
    // Any suit value other than club, diamond and heart gives spades.
    default:
        return hand.s;
    }
}

namespace {

// Card language whose honour letters are the internal ones (J, Q, K, A).
constexpr TLang kInternalLetters = 6;

// Holdings of a hand in the order spades, hearts, diamonds, clubs, with the
// suit index of each.
std::array<std::pair<std::string*, int>, SuitCount> holdingsOf(THandData& hand) {
    return {{{&hand.s, spade}, {&hand.h, heart}, {&hand.d, diamond}, {&hand.c, club}}};
}

} // namespace

std::string TBoardData::DealText() const {
    std::string text = "N:";
    for (int seat = North; seat <= West; ++seat) {
        const THandData& hand = HandRecords[static_cast<std::size_t>(seat)];
        if (seat != North) text += ' ';
        // A void leaves two dots together, as in "AK..QJT98.765432".
        text += hand.s + '.' + hand.h + '.' + hand.d + '.' + hand.c;
    }
    return text;
}

bool TBoardData::CheckDeal() {
    std::bitset<52> seen;
    for (THandData& hand : HandRecords) {
        int count = 0;
        for (auto [holding, suit] : holdingsOf(hand)) {
            *holding = MaskToHolding(ParseHolding(*holding, kInternalLetters));
            for (const char card : *holding) {
                // A card held twice sets the same bit twice. Four 13-card hands with a duplicate
                // therefore leave a bit clear, and all() fails.
                seen.set(static_cast<std::size_t>(suit * 13 + RankFromChar(card) - 2));
                ++count;
            }
        }
        if (count != 13) return false;
    }
    return seen.all();
}

void TBoardData::ComputeSortableHoldings() {
    for (THandData& hand : HandRecords) {
        hand.ss = SortableHolding(hand.s);
        hand.hs = SortableHolding(hand.h);
        hand.ds = SortableHolding(hand.d);
        hand.cs = SortableHolding(hand.c);
    }
}

std::string TildeField(std::string_view text, int index) {
    int field = 0;
    std::size_t start = 0;
    while (field < index) {
        const auto tilde = text.find('~', start);
        if (tilde == std::string_view::npos) return {};
        start = tilde + 1;
        ++field;
    }
    const auto end = text.find('~', start);
    // Without a closing tilde, the field runs to the end. For "3~5~7", index 1 gives "5", index 2
    // gives "7" and index 3 gives an empty string.
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string SortableHolding(std::string_view holding) {
    // One pass: a run computes sixteen of these for every board it stores.
    std::string text(holding);
    bool ace = false, king = false, ten = false;
    for (char& c : text) {
        // In ASCII, W > R > Q > J > B > digits, which matches A K Q J T 9..2. For example, "AKT9"
        // becomes "WRB9".
        if (c == 'A' && !ace) {
            c = 'W';
            ace = true;
        } else if (c == 'K' && !king) {
            c = 'R';
            king = true;
        } else if (c == 'T' && !ten) {
            c = 'B';
            ten = true;
        }
    }
    return text;
}

} // namespace rq
