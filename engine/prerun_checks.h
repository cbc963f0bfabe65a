#pragma once
// The checks run before a deal run: they find definitions that can never be
// dealt and work out the per-seat bounds the dealer needs. Each check shows its
// first failure on the port and returns false; the caller stops at the first
// false. Every seat must have been compiled since its last change.

#include <string>

namespace rq {

struct TEngineState;
class TSeat;
class UserPort;

inline constexpr int kMaxPatterns = 50;

// One seat: thirteen cards in cards mode; in pattern mode at most 50 lines,
// every value readable, and suit lengths that can add up to 13 in every
// included line. Sets MinHCP, MaxHCP, Min/MaxSuitLength, the tightened
// LengthRange and SingletonHonour of the included records. The cards-mode
// messages are shown only when `report`; the pattern-mode ones always. A
// seat without cards is told to take cards, or patterns where it may
// (`mayUsePatterns`: not South in the Leads mode).
bool CheckHandDefinition(TEngineState& state, int seat, bool report, UserPort& port,
                         bool mayUsePatterns = true);

// Each suit's length bounds over the four seats can add up to 13.
bool CheckSuitCardCounts(const TEngineState& state, UserPort& port);

// The ranks a compiled seat claims in a suit: its fixed cards, or in pattern
// mode the cards every one of its patterns needs.
int ClaimedRanks(const TSeat& seat, int suit);

// No card is fixed for, or needed in every pattern of, two seats.
bool CheckDuplicateCards(const TEngineState& state, UserPort& port);

// No card that one seat needs in some pattern is needed by another seat in
// every pattern. Looks at every pair of seats both ways and reports each
// conflict.
bool CheckRequiredCardConflicts(const TEngineState& state, UserPort& port);

// The suit symbol and rank letter of a deck character ("♥K").
std::string DeckCharName(char c);

} // namespace rq
