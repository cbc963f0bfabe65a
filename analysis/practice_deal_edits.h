#pragma once
// Changes to the deals of practice boards: a deal edited by hand, a deal
// rotated, two seats' hands exchanged. A changed deal loses what was worked
// out for the old one: its double-dummy results and par, its lead items and
// the pattern numbers its hands were dealt by are cleared, so that
// "Calculate DD" solves it again. Hands that change seats lose their auction
// and play too; an edited deal keeps its auction, and its play where the
// hands still hold every card of it.

#include "engine/vocabulary.h"

#include <array>
#include <functional>
#include <string>

namespace rq {

class DDSolver;
class TBoardData;
class TProjectBoards;
class UserPort;
struct TPracticeState;

// The sixteen holdings of a deal in internal letters, [seat][suit clubs..spades].
using TDealHoldings = std::array<std::array<std::string, SuitCount>, SeatCount>;

// On the list's current board (its record): the double-dummy results and par
// cleared (DDResetDone set), or the par again from the stored table. With
// Save the board is saved in full; with Batch as well, in a transaction of
// its own (never inside another batch).
void ResetDDCalculation(TProjectBoards& boards, bool Save, bool Batch, TPracticeState& state);
void RedoParCalculation(TProjectBoards& boards, DDSolver& solver, bool Save, bool Batch);

// The sixteen holdings as typed in the card language `lang` read into
// `holdings` (internal letters). Why they are no deal when some character is
// no card: one line for each holding with one, naming the seat, the suit and
// the first such character. Empty when every character is a card.
std::string ReadTypedDeal(const TDealHoldings& typed, TLang lang, const tPlayerNames& seatNames,
                          TDealHoldings& holdings);

// Why the holdings typed are no deal, one line for each fault the deal reader
// finds: a card given twice, or the hands without 13 cards and the cards no
// hand holds. Seats by `seatNames`, cards in the card language `lang`. Empty
// for a deal.
std::string EditedDealFault(const TDealHoldings& holdings, const tPlayerNames& seatNames,
                            TLang lang);

enum class TDealEdit {
    Refused,   // no deal of 52 different cards (or no hand facts): nothing changed
    Unchanged, // the deal it was, in any order of the cards: it keeps everything
    Stored,
    StoredWithoutPlay, // stored; its play, some card of which a hand no longer holds, is gone
};

// The current board with the holdings typed in. Another deal is stored with
// the hand facts `makeHandFacts` fills in, in one transaction.
TDealEdit StoreEditedDeal(TProjectBoards& boards, const TDealHoldings& holdings,
                          const std::function<bool(TBoardData&)>& makeHandFacts,
                          TPracticeState& state);

// Every hand of the list's current board one seat on clockwise (the new East
// hand is the old North hand); dealer, vulnerability and number stay. Saved
// at once. Where the board holds an auction or a play, the question asks
// first, and No changes nothing. True when the hands moved.
bool RotateThisDeal(TProjectBoards& boards, TPracticeState& state, UserPort& port);

// The hands of two seats exchanged on the boards at positions fromDeal to
// toDeal of the freshly loaded list, in one transaction. Where any of them
// holds an auction or a play, the question names how many, and No changes
// nothing. False when declined.
bool SwitchHands(TProjectBoards& boards, int fromDeal, int toDeal, int seatA, int seatB,
                 TPracticeState& state, UserPort& port);

} // namespace rq
