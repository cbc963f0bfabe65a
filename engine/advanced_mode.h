#pragma once
// North's Advanced Mode bids: each included pattern of North may name the call
// North makes with such a hand. Either every included pattern names one or
// none does, and a pass is never such a call.

#include "resources/texts.h"

#include <optional>

namespace rq {

class TSeat;
class UserPort;

struct TAdvancedModeCheck {
    bool OK = true;
    // The included patterns carry bids.
    bool AdvancedMode = false;
    // Included patterns counted; a pass stops the count where it got to.
    int NorthPatternCount = 0;
    // Why the bids were refused.
    std::optional<TextId> Refusal;
};

// Examines North's patterns in order; excluded patterns are skipped.
TAdvancedModeCheck CheckAdvancedMode(const TSeat& north);

// The check with its outcome stored and its refusal shown; false on a refusal.
bool CheckAdvancedMode(const TSeat& north, bool& advancedMode, int& northPatternCount,
                       UserPort& port);

} // namespace rq
