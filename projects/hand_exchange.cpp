/*
 * Carries out the Exchange Hands command. ExchangeHands refuses a seat paired with itself and asks
 * before the project's deals are deleted. It then swaps the two definitions through
 * ExchangeSeatDefinitions and marks the project changed.
 */
#include "projects/hand_exchange.h"

#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/boards_at_stake.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"

#include <utility>

namespace rq {
namespace {

TextId exchangeQuestion(const TBoardsAtStake& atStake) {
    // Without sample deals one text is used; with them, AskFirst chooses between the text about
    // results and the one about deals.
    if (!atStake.SampleDeals) return TextId::sb_exchangedeleteskept;
    return atStake.AskFirst ? TextId::sb_exchangedeletesresults : TextId::sb_exchangedeletesdeals;
}

} // namespace

void ExchangeSeatDefinitions(TSeatArray& seats, int first, int second) {
    TSeat& a = seats.at(static_cast<std::size_t>(first));
    TSeat& b = seats.at(static_cast<std::size_t>(second));
    std::swap(a, b);
    // After the swap each seat still carries the other's identity, so each takes that of its index
    // anew.
    a.SetIdentity(static_cast<THand>(first));
    b.SetIdentity(static_cast<THand>(second));
}

TExchangeEnd ExchangeHands(TSeatArray& seats, TProjectState& state, TProjectBoards& boards,
                           UserPort& port, int first, int second) {
    if (first == second) {
        port.ShowMessage(Tx(TextId::sb_pd_switch_error));
        return TExchangeEnd::SameSeat;
    }
    const int deals = boards.GetCount();
    // With no deals nothing is lost, so the exchange goes ahead without a question.
    if (deals > 0 && !port.AskYesNo(FormatText(Tx(exchangeQuestion(BoardsAtStake(state, boards))),
                                               {std::to_string(deals)})))
        return TExchangeEnd::Declined;
    ExchangeSeatDefinitions(seats, first, second);
    state.ProjectChanged = true;
    // As after an edit in the hand-definition dialog: a save stores the seats.
    state.SettingsChanged = true;
    if (deals > 0) boards.DeleteAllBoards();
    return TExchangeEnd::Exchanged;
}

} // namespace rq
