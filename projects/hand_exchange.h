#pragma once
// Exchange Hands: two seats trade their complete hand definitions (cards,
// patterns, set name, cards-or-patterns choice), e.g. to move a definition
// made for North to East.

#include "engine/seat.h"

namespace rq {

class TProjectBoards;
class UserPort;
struct TProjectState;

// The definitions at `first` and `second` trade places; each then takes the
// identity of its new seat (index, partner, neighbours, name). Anything else
// a seat holds travels with its definition.
void ExchangeSeatDefinitions(TSeatArray& seats, int first, int second);

enum class TExchangeEnd {
    Exchanged,
    SameSeat, // one seat chosen twice: told so, nothing changed
    Declined, // the user kept the project's deals: nothing changed
};

// The command after the dialog's OK: the same seat twice is refused with a
// message; deals of the project are deleted only after the user agrees
// (the question says only what goes: sample deals dealt for the hands, with
// their double-dummy results where they have them, or deals that no run
// makes again), since they do not fit the definitions exchanged. The project
// counts as changed afterwards.
TExchangeEnd ExchangeHands(TSeatArray& seats, TProjectState& state, TProjectBoards& boards,
                           UserPort& port, int first, int second);

} // namespace rq
