#pragma once
// The rules of the contract selector apart from its widgets: the level items,
// the contract code and text of a choice, and how a contract text is read into
// the four boxes.

#include "engine/call_codes.h"

#include <string>
#include <string_view>
#include <vector>

namespace rq {

// What the four boxes hold.
struct BidChoice {
    int Lev = 0; // -1 none chosen, 0 pass, 1..7
    int Trp = 0; // strain 0 clubs .. 4 no trump
    int Dcl = 0; // declarer 0 North .. 3 West
    int Dbl = 0; // 0 undoubled, 1 doubled, 2 redoubled
    bool operator==(const BidChoice&) const = default;
};

// Items of the level box: "  " when levMin < 0, " P" when levMin <= 0, then " 1".." 7".
std::vector<std::string> BidLevelItems(int levMin);
// The level of a level item: "  " -1, " P" 0, otherwise its digit.
int LevelOfItem(std::string_view item);
// The level box's item of a level.
inline int LevelItemIndex(int lev, int levMin) {
    return lev - levMin;
}

// The contract code of a choice: 111 when no level is chosen.
BidCode EncodeContractCode(const BidChoice& choice);
// The contract text of a choice: empty, the pass word, or the contract with
// suit markup followed by the declarer's letter ("4!HXS").
std::string EncodeContractText(const BidChoice& choice, const std::string& passText);
// A pass hides the strain, double and declarer boxes, except when levels only are offered.
inline bool PassChosen(int lev, int levMin) {
    return levMin != 1 && lev == 0;
}

// The stored form of a contract text: "!" removed and "NT" written "N" ("4HXS").
std::string StoredContractText(std::string_view contractText);

// How a contract text is shown in the boxes.
struct BoxContract {
    int Lev = 0;
    // Only for Lev >= 1: the strain, double state and declarer to select.
    int Trp = 0;
    int Dbl = 0;
    int Dcl = 0;
};
// Reads "4!HXS", "3NW", "pass", ... A short text stands for the box's default
// by levMin: -1 nothing, 0 pass, 1 one club by East, else pass.
BoxContract ReadBoxContract(std::string_view text, int levMin);

} // namespace rq
