#include "storage/boards_at_stake.h"

#include "engine/user_port.h"
#include "resources/format_text.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"

#include <string>

namespace rq {
namespace {

// Boards on the Practice Hands screen are practice boards, whatever made them.
bool madeBySampleRun(const TProjectSettings& settings) {
    return settings.MainMode != PracticeHandsMode && AreSampleDeals(settings.BoardsCreatedMode);
}

} // namespace

TBoardsAtStake BoardsAtStake(const TProjectState& state, TProjectBoards& boards) {
    const int count = boards.CountStored();
    if (count == 0) return {};
    return {count, !madeBySampleRun(state.Settings) || boards.CountWithDDResults() > 0};
}

bool AgreeToDeleteBoards(const TProjectState& state, TProjectBoards& boards, UserPort& port,
                         TextId question) {
    const TBoardsAtStake atStake = BoardsAtStake(state, boards);
    return !atStake.AskFirst ||
           port.AskYesNo(FormatText(Tx(question), {std::to_string(atStake.Count)}));
}

} // namespace rq
