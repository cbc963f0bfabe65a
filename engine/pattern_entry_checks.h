#pragma once
// The checks of what a user types into the text boxes of the pattern editor:
// top honours, shape codes and the cards a pattern always or never deals.
// Each check gives the text to show and, for a refusal, the message.

#include "engine/vocabulary.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class UserPort;

// A top-honour code: empty, or two digits "XY" (X of the top Y cards) with
// 11 <= XY <= 55 or XY <= 5, and Y >= X.
bool HonorTextOK(std::string_view text);
// "Invalid Honor requirement: <text>".
std::string HonorRefusal(std::string_view text);

struct TShapeCheck {
    std::string Shown;   // what the box shows afterwards
    std::string Message; // empty when the code is accepted
};

// A shape code as typed (any case): four characters of digits and "x" for
// the suits spades..clubs, or one to three digits for lengths in any suits.
// Checks stop at the first refusal, so each code gets one message.
TShapeCheck CheckShapeText(std::string_view text);

struct TCardEntryCheck {
    int Mask = 0;                      // the cards read
    std::string Shown;                 // shown again in the card language
    std::vector<std::string> Messages; // empty when accepted
    bool Clash = false;                // a card is also in the partner box
};

// An Always Deal or Never Deal entry of one suit, read in the card language;
// partnerText is the other box of the same suit. A character that is no card
// sounds a tone on the port (when given) and is dropped. Each card in both
// boxes is reported once, by its rank.
TCardEntryCheck CheckCardEntry(std::string_view text, std::string_view partnerText, TLang lang,
                               UserPort* port);

// The number of different cards named in the four Always Deal boxes.
int CountEntryCards(const std::array<std::string, SuitCount>& texts, TLang lang);

} // namespace rq
