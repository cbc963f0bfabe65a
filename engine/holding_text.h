#pragma once
// Holdings as the user reads and types them, in the honour letters of the card
// language.

#include "engine/vocabulary.h"

#include <string>
#include <string_view>

namespace rq {

class UserPort;

// The rank mask of a typed holding ("AK 10 x", "EDK", "D kn 10"). Every
// character that is no card is skipped with a short tone on `port` (if any).
int ParseHolding(std::string_view text, TLang lang, UserPort* port = nullptr);

// The holding highest first; `separator` is a blank (the ten then "10") or
// empty (the ten "T").
std::string FormatHolding(int mask, TLang lang, std::string_view separator);

} // namespace rq
