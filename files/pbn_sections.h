#pragma once
// Helpers the PBN and LIN readers of the game store share: the section kind of
// a tag and the stored text of a double-dummy trick table.

#include <array>
#include <string>
#include <string_view>

namespace rq {

// 3..9 for Auction, Play, OptimumPlayTable, OptimumResultTable, PlayTimeTable,
// ScoreTable, TotalScoreTable (any case); 10 when the first "Table" in the
// name ends it and is not the whole name; 0 otherwise.
int PbnSectionKind(std::string_view tagName);

// 0..9 as the digit, 10..12 as "A".."C", anything larger "D"; below 0 "0".
char TrickChar(int tricks);

using TDDTricks = std::array<std::array<int, 5>, 4>; // seats N..W, strains C..NT

// The 20-character table text: seats North..West, strains clubs..no trump.
std::string TricksTableText(const TDDTricks& tricks);

// A call of a stored auction without its note, annotations and alert mark
// ("1S=1=", "X$1", "2H $15" give "1S", "X", "2H"), as ContractFromText reads it.
std::string CallWithoutNotes(std::string_view entry);

} // namespace rq
