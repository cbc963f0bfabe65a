/*
 * Walks North's pattern lines, counts those whose Included field is "0" and asks
 * GetAdvancedModeBid for each one's bid. A pass refuses at once. Otherwise, either no counted line
 * has a bid or every one must have one. The second overload reports the result through
 * out-parameters and the port.
 */
#include "engine/advanced_mode.h"

#include "engine/call_codes.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"
#include "engine/user_port.h"

namespace rq {

TAdvancedModeCheck CheckAdvancedMode(const TSeat& north) {
    TAdvancedModeCheck check;
    int bids = 0;
    for (std::size_t line = 0; line < north.PatternLines.size(); ++line) {
        // Any Included value other than the text "0" skips the line without counting it.
        if (TPatternFields(north.PatternLines[line])[PatternField::Included] != "0") continue;
        ++check.NorthPatternCount;
        int bid = NoBidCode;
        int declarer = 0;
        GetAdvancedModeBid(north, static_cast<int>(line), bid, declarer);
        // A counted line without a bid still counts toward NorthPatternCount, so a mix of lines
        // with and without bids is caught below.
        if (bid == NoBidCode) continue;
        if (bid == PassCode) {
            check.OK = false;
            check.Refusal = TextId::sb_patternpasserror;
            return check;
        }
        ++bids;
    }
    check.AdvancedMode = bids > 0;
    // For example, three counted lines with two bids are refused with sb_patternerror. Three lines
    // with no bids are fine and leave AdvancedMode false.
    if (check.AdvancedMode && bids != check.NorthPatternCount) {
        check.OK = false;
        check.Refusal = TextId::sb_patternerror;
    }
    return check;
}

bool CheckAdvancedMode(const TSeat& north, bool& advancedMode, int& northPatternCount,
                       UserPort& port) {
    // The out-parameters are written even on a refusal, holding the count reached up to that
    // point.
    const TAdvancedModeCheck check = CheckAdvancedMode(north);
    advancedMode = check.AdvancedMode;
    northPatternCount = check.NorthPatternCount;
    if (check.Refusal) port.ShowMessage(Tx(*check.Refusal));
    return check.OK;
}

} // namespace rq
