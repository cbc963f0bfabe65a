#pragma once
// "Copy deals": boards of another project of the database appended to the
// open project, chosen by a list of positions or at random.

#include "storage/store_result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class TProjectBoards;

// A random integer in 0..n-1 (the program's random generator; tests script it).
using TRandomBelow = std::function<std::uint32_t(std::uint32_t n)>;

// The 1-based positions a list such as "1, 3-5, 8" names, in its order, among
// `boardCount` boards. Blanks are ignored, "." counts as "," and a comma at
// the end adds nothing. The whole list is refused, with a message naming the
// first fault, for an empty item ("1,,2"), an item that is no number or
// forward range, a position beyond the boards (or below 1) and a position
// named twice: nothing is copied on a guess.
struct TBoardListReading {
    std::vector<int> Positions;
    std::string Error; // empty when the list is right
};
TBoardListReading ParseBoardList(std::string_view text, int boardCount);

// `text` positions (all of them when it asks for more) drawn without repeats
// from 1..boardCount, in the order drawn; none when text is no integer.
std::vector<int> RandomBoards(std::string_view text, int boardCount, const TRandomBelow& below);

enum TSelectionType : int { stRandom = 0, stSpecific = 1 };

// Whether the boards at these positions of the source may be appended (the
// target's list freshly loaded); none: they may.
using TAgreeToCopy = std::function<bool(const std::vector<int>& sourcePositions)>;

// Appends the chosen boards of `source` (freshly loaded) to `target`, whose
// list is loaded afresh before and after; all of them or, with the message,
// none (a list of positions with a fault included). Refused without a
// message when `agree` declines: nothing is appended.
StoreResult AddDeals(TProjectBoards& source, TProjectBoards& target, int selectionType,
                     std::string_view randomText, std::string_view listText,
                     const TRandomBelow& below, const TAgreeToCopy& agree = {});

} // namespace rq
