#pragma once
// What the pattern editor does to a pattern line apart from its widgets: the
// forms in which it writes lengths, cards, shapes and relative lengths, and
// the exchange of two suits.

#include "engine/vocabulary.h"

#include <array>
#include <string>
#include <string_view>

namespace rq {

class TPatternFields;

// A suit length as written: "lo-hi" also for one value ("5" gives "5-5").
std::string LengthFieldText(std::string_view rangeText);

// Fields 32 and 33: the number of the last non-empty included and excluded
// shape field, empty when there is none.
void SetShapeExtents(TPatternFields& fields);

// The relative-length code of one suit pair from its three boxes (">", "=",
// "<"): 0 none, 1 longer, 2 longer or equal, 3 equal, 4 shorter or equal,
// 5 shorter.
int RelativeLengthCode(bool longer, bool equal, bool shorter);
// The boxes of a code; a code outside 1..5 checks none.
std::array<bool, 3> RelativeLengthBoxes(int code);
// The code with longer and shorter exchanged.
int FlippedRelativeLength(int code);

// Cards as stored (English letters, no separator) from a box's text in the
// card language, and back; characters that are no card are dropped.
std::string StoredCards(std::string_view shown, TLang lang);
std::string ShownCards(std::string_view stored, TLang lang);

// Exchanges the two suits of pair k (kSuitPairs) throughout the line: lengths,
// top honours, always and never cards, singleton rules, the trump for total
// points, exact shape codes, and the suit-pair fields that name one of them.
// The partnership lengths stay where they are.
void SwapSuitsInLine(TPatternFields& fields, int pair);

} // namespace rq
