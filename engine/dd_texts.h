#pragma once
// The stored text forms of a board's double-dummy results: the 20-character
// trick table, the par score and the par contracts, made from the solver's
// records (and the table read back, to compute a par again).

#include "engine/dds_records.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rq {

// Declarers North, East, South, West, each with clubs, diamonds, hearts, spades,
// no trump: "0".."9", "A".."D" for 10..13.
std::string DDSTableToText(const ddTableResults& table);

// The reverse. False with the table untouched unless the text has 20
// characters; false at the first character that is no trick count (the entries
// before it are written).
bool TextToDDSTable(std::string_view text, ddTableResults& table);

// The solver's North-South par score field ("NS -1430", up to its first zero
// character) as "-1430"; "+" is put before a score that has no "-".
std::string DDSParScoreToText(std::string_view field);

// The solver's North-South par contracts field ("NS:NS 4S,EW 5Dx", up to its
// first zero character) as "NS(4)S#EW(5)Dx".
std::string DDSParContractsToText(std::string_view field);

// The whole of a fixed-size field of a solver record.
template <std::size_t N> std::string_view DDSField(const char (&field)[N]) {
    return std::string_view(field, N);
}

} // namespace rq
