#include "storage/boards_at_stake.h"

#include "engine/user_port.h"
#include "resources/format_text.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"

#include <string>

namespace rq {
namespace {

constexpr int kLeadsMode = 0;
constexpr int kBiddingDecisionsMode = 1;
constexpr int kPracticeHandsMode = 2;

bool madeBySampleRun(const TProjectSettings& settings) {
    const int made = settings.BoardsCreatedMode;
    return settings.MainMode != kPracticeHandsMode &&
           (made == kLeadsMode || made == kBiddingDecisionsMode);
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
