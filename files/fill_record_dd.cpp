// The double-dummy facts of the board evaluation record: the trick table, the
// par result and the declarer derived from the tricks.

#include "engine/numbers.h"
#include "engine/user_port.h"
#include "files/fill_record.h"
#include "files/score_text.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {

void TFillRecord::LoadDDTable() {
    if (OptimumResultTable.size() == 20) {
        for (int seat = rq::North; seat <= rq::West; ++seat)
            for (int strain = club; strain <= NT; ++strain)
                DDTable[static_cast<std::size_t>(seat)][static_cast<std::size_t>(strain)] =
                    TricksFromDDTable(OptimumResultTable, seat, strain);
    } else {
        ClearDDTable();
        OptimumResultTable.clear();
    }
}

void TFillRecord::LoadParResults() {
    if (OptimumResult.size() < 4) {
        ParText.clear();
        OptimumResult.clear();
        OptimumScore.clear();
        ParDeclarerSeat = DealerSeat;
        ParContract = PassCode;
        ParScore = 0;
        return;
    }
    ParDeclarer();
}

// Reads "4S NS+1", "3N EW", "4SX NS-2": contract, doubling, the declaring
// seat or side and the over- or undertricks.
void TFillRecord::ParDeclarer() {
    const std::string& text = OptimumResult;
    if (text[0] == 'p' || text[0] == 'P')
        ParText = text;
    else
        ParText = text.substr(0, 1) + "!" + text.substr(1);

    ParContract = ContractFromText(text.substr(0, 3));
    ParTricks = ContractLevel(ParContract) + 6;
    ParScore = ScoreInt(OptimumScore);

    std::string rest;
    if (text.find('X') != std::string::npos) {
        rest = text.size() > 4 ? text.substr(4) : std::string();
        const std::size_t minus = rest.find('-');
        if (minus != std::string::npos) {
            int down = 0;
            if (!TryTextToInt(rest.substr(minus), down)) down = -10;
            ParTricks += down;
            rest.erase(minus);
        }
        if (ParTricks < -10) port_.ShowMessage(Tx(TextId::fs_parerror) + OptimumResult);
    } else {
        rest = text.size() > 3 ? text.substr(3) : std::string();
        const std::size_t plus = rest.find('+');
        if (plus != std::string::npos) {
            // An overtrick count that does not read adds nothing.
            int over = 0;
            TryTextToInt(rest.substr(plus + 1), over);
            ParTricks += over;
            rest.erase(plus);
        }
    }

    if (rest.size() == 1) {
        ParDeclarerSeat = HandFromString(rest);
        return;
    }
    const int p = HandFromString(rest.substr(0, 1));
    const int q = HandFromString(rest.size() > 1 ? rest.substr(1, 1) : std::string());
    const int pointsP = SeatPoints[static_cast<std::size_t>(p)];
    const int pointsQ = SeatPoints[static_cast<std::size_t>(q)];
    if (pointsP != pointsQ) {
        ParDeclarerSeat = pointsQ > pointsP ? q : p;
        return;
    }
    const int trump = ContractStrain(ParContract);
    const bool qLonger =
        trump < NT && CardCounts[static_cast<std::size_t>(q)][static_cast<std::size_t>(trump)] >
                          CardCounts[static_cast<std::size_t>(p)][static_cast<std::size_t>(trump)];
    ParDeclarerSeat = qLonger ? q : p;
}

int TFillRecord::DeriveDeclarer() const {
    struct SideBest {
        BidCode contract = -1; // none made
        int seat = rq::North;
    };
    // The highest contract a side makes double dummy, and who takes the tricks
    // (the side's first seat on a tie).
    const auto bestOfSide = [this](int first) {
        const int partner = PartnerOf(first);
        SideBest best{-1, first};
        for (int strain = club; strain <= NT; ++strain) {
            const int a =
                DDTable[static_cast<std::size_t>(first)][static_cast<std::size_t>(strain)];
            const int b =
                DDTable[static_cast<std::size_t>(partner)][static_cast<std::size_t>(strain)];
            const int tricks = std::max(a, b);
            if (tricks < 7) continue;
            const BidCode contract = MakeContract(tricks - 6, strain, 0);
            if (contract > best.contract) best = {contract, b > a ? partner : first};
        }
        return best;
    };
    const SideBest dealerSide = bestOfSide(DealerSeat);
    const SideBest otherSide = bestOfSide(NextHand(DealerSeat));
    if (dealerSide.contract != otherSide.contract)
        return dealerSide.contract > otherSide.contract ? dealerSide.seat : otherSide.seat;
    // Equal, also when neither side makes anything: the first of the two seats
    // clockwise from the dealer.
    const auto fromDealer = [this](int seat) {
        return (seat - DealerSeat + SeatCount) % SeatCount;
    };
    return fromDealer(dealerSide.seat) <= fromDealer(otherSide.seat) ? dealerSide.seat
                                                                     : otherSide.seat;
}

} // namespace rq
