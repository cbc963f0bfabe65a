/*
 * Encodes the solver's futureTricks answer for South's lead as the lead item text, and reads
 * single items back. Every listed card is validated before any text is written, so the text is
 * either complete or empty. Scores are converted from the defence's tricks to the declarer's by
 * subtracting from 13.
 */
#include "engine/lead_items.h"

#include "engine/card_codes.h"
#include "engine/dds_codes.h"
#include "engine/numbers.h"
#include "engine/suit_markup.h"
#include "engine/vocabulary.h"

namespace rq {

namespace {

constexpr int kTricksPerDeal = 13;

bool isListedCard(const futureTricks& leads, int i) {
    return leads.suit[i] >= 0 && leads.suit[i] < SuitCount && leads.rank[i] >= 2 &&
           leads.rank[i] <= 14 && leads.score[i] >= 0 && leads.score[i] <= kTricksPerDeal;
}

} // namespace

std::string LeadItemsText(const futureTricks& leads) {
    std::string text;
    // A deal has 13 tricks, so a sound answer lists 1 to 13 cards.
    if (leads.cards < 1 || leads.cards > kTricksPerDeal) return text;
    for (int i = 0; i < leads.cards; ++i)
        if (!isListedCard(leads, i)) return {};
    for (int i = 0; i < leads.cards; ++i) {
        if (i > 0) text += ',';
        // The library counts suits from spades; its score is the tricks of
        // the side on lead.
        text += StrainLetterTable[static_cast<std::size_t>(DDSStrain(leads.suit[i]))];
        text += RankAlphabet[static_cast<std::size_t>(leads.rank[i])];
        text += '_';
        // A defence score of 4 gives "_9".
        text += std::to_string(kTricksPerDeal - leads.score[i]);
    }
    return text;
}

int LeadResult(const futureTricks& leads) {
    return leads.cards > 0 && isListedCard(leads, 0) ? kTricksPerDeal - leads.score[0] : 0;
}

int LeadTricks(std::string_view item, std::string& card) {
    card.clear();
    int tricks = 0;
    // The layout is a suit letter at 0, a rank at 1, "_" at 2 and the tricks from 3 on.
    // StrainFromLetter above spade rejects NT and unknown letters, and the tricks must be 0..13.
    if (item.size() < 4 || item[2] != '_' || StrainFromLetter(item[0]) > spade ||
        RankFromChar(item[1]) == 0 || !TryTextToInt(item.substr(3), tricks) || tricks < 0 ||
        tricks > kTricksPerDeal)
        return -1;
    // The card is set only on success; every failure returns -1 with the card cleared above.
    card = item.substr(0, 2);
    return tricks;
}

} // namespace rq
