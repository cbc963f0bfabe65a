#include "engine/dds_deal_check.h"

#include "engine/card_codes.h"
#include "engine/dds_records.h"

#include <array>
#include <cctype>

namespace rq {

int CheckDDSDeal(std::string_view deal) {
    // The solver finds the first seat within the first three characters.
    std::size_t at = 0;
    while (at < 3 && at < deal.size() &&
           std::string_view("NESWnesw").find(deal[at]) == std::string_view::npos)
        ++at;
    if (at >= 3 || at + 1 >= deal.size() || deal[at + 1] != ':') return RETURN_PBN_FAULT;

    std::array<int, kDDSHands> handLength{};
    std::array<int, kDDSSuits> seen{}; // rank masks by suit, spades first
    int hand = 0;
    int suit = 0;
    for (char c : deal.substr(at + 2)) {
        if (c == '.') {
            ++suit;
        } else if (c == ' ') {
            ++hand;
            suit = 0;
        } else if (c == '-') {
            continue; // a void written out
        } else {
            const int rank =
                RankFromChar(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            if (rank == 0 || hand >= kDDSHands || suit >= kDDSSuits) return RETURN_PBN_FAULT;
            const int bit = 1 << rank;
            if (seen[static_cast<std::size_t>(suit)] & bit) return RETURN_DUPLICATE_CARDS;
            seen[static_cast<std::size_t>(suit)] |= bit;
            ++handLength[static_cast<std::size_t>(hand)];
        }
    }
    if (handLength[0] == 0 && handLength[1] == 0 && handLength[2] == 0 && handLength[3] == 0)
        return RETURN_ZERO_CARDS;
    for (int length : handLength)
        if (length != handLength[0]) return RETURN_CARD_COUNT;
    return kDDSSuccess;
}

} // namespace rq
