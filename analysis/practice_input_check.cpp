#include "analysis/practice_input_check.h"

#include "analysis/practice_state.h"
#include "engine/numbers.h"

namespace rq {

std::optional<TextId> CheckPracticeInput(const TPracticeInput& input) {
    const int action = input.Action;
    if (action == paCopyDeals) {
        if (input.SourceBoardCount <= 0) return TextId::sb_pd_projectempty;
        // The text of the chosen kind of selection; the other may stay empty.
        if (input.SelectionType < 0 ||
            (input.SelectionType == 0 ? input.RandomText : input.ListText).empty())
            return TextId::sb_pd_randomempty;
        return std::nullopt;
    }
    int from = 0, to = 0;
    if (!TryTextToInt(input.DealFrom, from) || !TryTextToInt(input.DealTo, to))
        return TextId::sb_pd_deal_error;
    if (action == paBoardNumbers || action == paCreateSettings) {
        int first = 0, last = 0;
        if (!TryTextToInt(input.BoardsFrom, first) || !TryTextToInt(input.BoardsTo, last))
            return TextId::sb_pd_board_error;
    }
    if (action == paCreateSettings) {
        // The range is 1 to the number of deals to create, which is what is wrong.
        if (from > to || to < 1) return TextId::sb_atleast1;
        return std::nullopt;
    }
    if (from < 1 || from > to || to > input.BoardCount) return TextId::sb_pd_deal_error;
    if (action == paSwitchHands && input.SwitchSeatA == input.SwitchSeatB)
        return TextId::sb_pd_switch_error;
    return std::nullopt;
}

} // namespace rq
