#pragma once
// The texts of the hand panel: a seat defined by fixed cards shows its four
// holdings, a seat defined by patterns a one-line summary of them. Texts carry
// the suit markup ("!S", "!h", ...).

#include "engine/vocabulary.h"

#include <array>
#include <string>
#include <string_view>

namespace rq {

class TPatternFields;
class TSeat;

// One row of a seat's card grid: the suit mark and the holding.
struct THoldingRow {
    std::string Mark;    // "!S", "!H", "!D", "!C"
    std::string Holding; // in the card language, ranks separated by blanks
};

// Spades, hearts, diamonds, clubs of a seat's fixed cards (compiled).
std::array<THoldingRow, SuitCount> HoldingRows(const TSeat& seat, TLang lang);

// The label of a seat defined by patterns (compiled): with one pattern its
// summary, with more the set name and the number of patterns.
std::string PatternSummaryText(const TSeat& seat, TLang lang);

// "value label, " for a field that limits anything; the label in lower case
// for declarer points. Empty for an absent field or the full range.
std::string PatternItemSummary(const TPatternFields& fields, int field, std::string_view label);
// "!s>=!h, " for suit pair 0..5 and a relation 1..5.
std::string SuitRelationSummary(int pair, std::string_view relation);
// "!s&!h 8-10 HCP, " for suit pair 0..5.
std::string SuitHcpSummary(int pair, std::string_view value);

} // namespace rq
