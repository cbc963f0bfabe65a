#pragma once
// "Copy deals": boards of another project of the database appended to the
// open project, chosen by a list of positions or at random.

#include "storage/store_result.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace rq {

class TProjectBoards;

// A random integer in 0..n-1 (the program's random generator; tests script it).
using TRandomBelow = std::function<std::uint32_t(std::uint32_t n)>;

// The 1-based positions a list such as "1, 3-5, 8" names, in its order, among
// `boardCount` boards. Blanks are ignored and "." counts as ","; an item that
// is no number or range, or whose range runs backwards or starts below 1, adds
// nothing; a range stops at the last board. A position named twice is added
// twice.
std::vector<int> ParseBoardList(std::string_view text, int boardCount);

// `text` positions (all of them when it asks for more) drawn without repeats
// from 1..boardCount, in the order drawn; none when text is no integer.
std::vector<int> RandomBoards(std::string_view text, int boardCount, const TRandomBelow& below);

enum TSelectionType : int { stRandom = 0, stSpecific = 1 };

// Appends the chosen boards of `source` (freshly loaded) to `target`, whose
// list is loaded afresh before and after; all of them or, with the message,
// none.
StoreResult AddDeals(TProjectBoards& source, TProjectBoards& target, int selectionType,
                     std::string_view randomText, std::string_view listText,
                     const TRandomBelow& below);

} // namespace rq
