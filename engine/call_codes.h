#pragma once
// BidCode: the integer code of a call or contract, and its texts.
//   0 redouble, 1 double, 2 pass,
//   3..37 contracts ((level - 1) * 5 + 3 + strain), +36 doubled, +72 redoubled,
//   38 a text that is no call, 111 no bid chosen.

#include "engine/vocabulary.h"

#include <string>
#include <string_view>

namespace rq {

using BidCode = int;

inline constexpr BidCode RedoubleCode = 0;
inline constexpr BidCode DoubleCode = 1;
inline constexpr BidCode PassCode = 2;
inline constexpr BidCode NoCallCode = 38;
inline constexpr BidCode NoBidCode = 111;

// True for an undoubled, doubled or redoubled contract (3..37, 39..73, 75..109).
bool IsContractCode(BidCode code);

BidCode UndoubledContract(BidCode code);
BidCode DoubledContract(BidCode code);
int DoubleState(BidCode code);    // 0 undoubled, 1 doubled, 2 redoubled
int ContractLevel(BidCode code);  // 1..7, 0 when no contract
int ContractStrain(BidCode code); // 0..4, 4 when no contract
BidCode MakeContract(int level, int strain, int doubleState);

// "4S", "4!SX" (markup), "Pass", "Dbl", "RDbl", three em dashes for 38.
std::string ContractDisplayText(BidCode code, bool markup);
// The short form of files: "4SX", "3NT", "P", "X", "XX".
std::string ContractToText(BidCode code);
// "4!S S": contract with suit markup and the declarer's letter; a pass gives
// passOutText.
std::string ContractDeclarerText(BidCode code, int declarer, const tPlayerNames& seatLetters,
                                 const std::string& passOutText);
// "1H" becomes "1!H"; a text beginning with "P" becomes passText.
std::string BidMarkup(const std::string& text, const std::string& passText);
// Translates the seat letters behind the first blank of a par contract line.
std::string LocalizeSeatLetters(const std::string& text, const tPlayerNames& seatLetters);

// Reads the program's own, PBN and display forms of a call.
BidCode ContractFromText(std::string_view text);

} // namespace rq
