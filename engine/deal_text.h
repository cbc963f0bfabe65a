#pragma once
// The PBN deal text: "N:" then the four hands clockwise, each as its spade,
// heart, diamond and club holdings joined by ".", hands separated by a blank.

#include "engine/seat.h"

#include <array>
#include <string>
#include <string_view>

namespace rq {

// One hand from its four suit masks (clubs..spades), followed by a blank.
std::string HandMasksToPBN(const std::array<int, SuitCount>& suitMasks);

// The deal of `seats` starting with `first` ("N:..." for North).
std::string DealToPBN(THand first, const TSeatArray& seats);

// The same from masks[seat][suit].
std::string PBNDealFromMasks(THand first,
                             const std::array<std::array<int, SuitCount>, SeatCount>& masks);

// The hand of `seat` in a deal text whose first seat may be any ("S:..."),
// as written there ("AKQ.T98.7.5432"); empty for a text that is no deal of
// four hands.
std::string HandOfDeal(std::string_view deal, THand seat);

} // namespace rq
