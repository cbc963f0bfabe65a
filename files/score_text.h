#pragma once
// Score texts of PBN tags ("NS 620", "EW 420", "+620", "52.5%") read as
// numbers from North-South's view, and the short result text of a board.

#include "engine/call_codes.h"

#include <string>
#include <string_view>

namespace rq {

// The number of a score text: the second item when there are two or more
// (items split at commas and blanks), else the first; negated when the first
// of two or more items is "EW". 0 for an empty text or no number.
double ScoreValue(std::string_view text);

// ScoreValue rounded to the nearest integer, halves to even.
int ScoreInt(std::string_view text);

// A percentage from North-South's view: "%" is ignored, a negative value v
// gives 100 + v, and 0 gives 100 when the text names "EW".
double PercentValue(std::string_view text);

// The method of a Scoring tag is the text before its first ";", or its first
// two characters when it has none; matchpoints when that is "MP" or
// "MatchPoints".
bool IsMatchpointScoring(std::string_view scoring);

// "4!S N +1", "3!N S =", "4!HX E -2"; "Pass out" for a pass; "-" without a
// score or for a code that is no contract. The seat letter and result are left
// out when the score is "0".
std::string ContractResultText(BidCode code, std::string_view score, int resultTricks,
                               int declarerSeat);

// A real in fixed notation with "." whatever the locale, right-aligned to
// `width` characters ("%5.2f").
std::string FixedRealText(double value, int width, int decimals);

} // namespace rq
