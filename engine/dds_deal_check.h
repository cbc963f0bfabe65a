#pragma once
// The solver reads a broken deal text past its tables (a card given to two
// seats makes it read outside its arrays), so every deal is checked first.

#include <string_view>

namespace rq {

// kDDSSuccess for a PBN deal text the solver can take: a first seat
// ("N:", "E:", ...), then up to four hands of up to four suits, each card once
// and every hand as long as the others. Otherwise the library's own code for
// the fault: RETURN_PBN_FAULT (unreadable), RETURN_DUPLICATE_CARDS,
// RETURN_CARD_COUNT (hands of different lengths) or RETURN_ZERO_CARDS.
int CheckDDSDeal(std::string_view deal);

} // namespace rq
