#pragma once
// Turns a seat's hand definition (fixed cards or pattern lines) into the
// records and card sets that the dealer tests deals against.

#include "engine/deal_record.h"

#include <string>
#include <string_view>

namespace rq {

class TSeat;
class TPatternFields;

// Compiles the seat: in cards mode its fixed cards and suit lengths; in pattern
// mode one record per line (the lines are first brought to 100 fields and
// their shape fields cleaned of "=" and "-"), the cards common to every line
// and the per-suit length bounds.
void CompileHandDefinition(TSeat& seat);

// Compiles one line's own conditions into a record. Leaves Unrestricted,
// SingletonHonour and the Advanced Mode bid alone.
void CompilePatternLine(const TPatternFields& fields, tDealRecord& record);

// Ranges: "lo-hi", "lo+" (up to the field's full range), a single number, or
// an empty value for the field's full range. A part that is no number reads as
// -99 (an unreadable top after "+" as 100). False when the text has a part
// that could not be read (an empty bottom, as in "-7", is allowed).
bool ParseIntRange(std::string_view text, std::string_view defaultText, TIntRange& range);
bool ParseRealRange(std::string_view text, std::string_view defaultText, TRealRange& range);
// The same for field `field` of a line, with the default range line's field.
bool ParseIntRange(const TPatternFields& fields, int field, TIntRange& range);
bool ParseRealRange(const TPatternFields& fields, int field, TRealRange& range);

// The HCP range of a suit pair: "lo-hi" or one number; a part that is no
// number reads as 0. False when it could not be read.
bool ParsePairHCPText(std::string_view text, TIntRange& range);

// The deck characters of a holding text in English letters (either case), in
// the text's order; "-", repeats and characters that are no card give none.
std::string HoldingToDeckChars(int suit, std::string_view text);

// The characters of b, in b's order, that occur in a; every character of b
// when keepAll.
std::string FilterCards(std::string_view a, std::string_view b, bool keepAll);

// True when the definition is one line equal to one of the three template
// lines. An empty pattern list first receives the default range line.
bool SeatIsUnrestricted(TSeat& seat);

// Field 35 of the seat's line: empty gives bid 111 and leaves declarer; "P..."
// gives 2 (pass) and leaves declarer; otherwise the contract of the text
// without its last character, declared by the seat that character names.
void GetAdvancedModeBid(const TSeat& seat, int line, int& bid, int& declarer);

} // namespace rq
