#pragma once
// The lead items of a board (boardplayed column ddleads): one item per card
// the solver lists for South's opening lead, best lead for the defence first,
// each as suit letter, rank character, "_" and the declarer's tricks after
// that lead, joined by "," ("SK_9,H4_10,C2_10").

#include "engine/dds_records.h"

#include <string>
#include <string_view>

namespace rq {

// The items of the solver's answer for one board. Cards listed as equal to a
// listed card get no item of their own. Empty for an answer that lists no
// card or a card that does not exist.
std::string LeadItemsText(const futureTricks& leads);

// The declarer's tricks after the best lead: the first listed card's (0
// without one).
int LeadResult(const futureTricks& leads);

// The tricks of one item, its card ("SK") in `card`; -1 when the item is no
// lead item (the card is then empty).
int LeadTricks(std::string_view item, std::string& card);

} // namespace rq
