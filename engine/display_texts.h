#pragma once
// Stored vulnerabilities, seats, holdings, trick counts and par contracts as
// they are shown: in the interface language (text table) and the card
// language (honour letters).

#include "engine/vocabulary.h"

#include <string>
#include <string_view>

namespace rq {

// "None"; "N_S", "NS", "N-S"; "E_W", "EW", "E-W"; "Both", "All" (letter case
// matters) as the interface language shows them; anything else "".
std::string VulDisplayText(std::string_view vul);

// "N", "E", "S", "W" as the interface language shows them; anything else "".
std::string SeatDisplayText(std::string_view letter);

// An internal holding ("AKT2") in the card language: "A K 10 2" with blanks,
// "AK102" without; "-" when nothing is left.
std::string HoldingDisplayText(std::string_view holding, bool blanks, TLang lang);

// A holding shown or typed in the card language ("D kn 10", "A,K,4") in
// internal letters ("QJT", "AK4"), in the order typed. Blanks and punctuation
// (the "-" of a void too) are dropped between cards. A letter, digit or
// character of another script that is no card is dropped as well; the first
// of them (as typed, "kn" as one where the jack is no "kn") goes to `noCard`
// when it is given.
std::string HoldingFromDisplay(std::string_view text, TLang lang, std::string* noCard = nullptr);

// The tricks of one declarer and strain of a stored table text, or "-".
std::string DDTricksText(std::string_view table, int seat, int strain);

// Stored par contracts ("NS(4)S#EW(5)Dx") as shown, with suit markup and
// translated seat letters ("NS 4!S, EW 5!Dx").
std::string ParContractsText(std::string_view stored);

} // namespace rq
