#include "analysis/practice_deal_edits.h"

#include "analysis/practice_numbering.h"
#include "analysis/practice_state.h"
#include "engine/card_codes.h"
#include "engine/deal_text.h"
#include "engine/display_texts.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"

#include <bit>

namespace rq {

namespace {

using TSeatMap = std::array<int, SeatCount>; // the new seat of each old seat

constexpr const char* kNoPatterns = "0~0~0~0";

// What was worked out for the old deal goes: its lead results and the
// pattern numbers its hands were dealt by. The total-point strains stay with
// the hands they were worked out for.
void clearDealFacts(TBoardData& board, const TSeatMap& newSeat) {
    board.ddleads.clear();
    board.patno = kNoPatterns;
    if (!board.pattrump.empty()) {
        std::array<std::string, SeatCount> strains;
        for (int seat = 0; seat < SeatCount; ++seat)
            strains[static_cast<std::size_t>(newSeat[static_cast<std::size_t>(seat)])] =
                TildeField(board.pattrump, seat);
        board.pattrump = strains[0] + '~' + strains[1] + '~' + strains[2] + '~' + strains[3];
    }
}

// Whole hands change seats: the auction and play made with them go too.
void moveHands(TBoardData& board, const TSeatMap& newSeat) {
    const std::array<THandData, SeatCount> hands = board.HandRecords;
    for (std::size_t seat = 0; seat < hands.size(); ++seat)
        board.HandRecords[static_cast<std::size_t>(newSeat[seat])] = hands[seat];
    board.deal = board.DealText();
    clearDealFacts(board, newSeat);
    board.auction.clear();
    board.play.clear();
}

// Every card of the play lies in the hand of the seat that played it.
bool playFitsHands(const TBoardData& board) {
    TPlayArray play;
    TBoardData::TextToPlay(board.play, play);
    for (const auto& trick : play)
        for (std::size_t seat = 0; seat < trick.size(); ++seat) {
            if (trick[seat].empty()) continue;
            const CardCode card = CardFromText(trick[seat]);
            const int rank = CardRank(card);
            if (card == 0 || rank == 0) return false;
            const std::string& holding = HoldingOf(board.HandRecords[seat], CardSuit(card));
            if (holding.find(RankAlphabet[static_cast<std::size_t>(rank)]) == std::string::npos)
                return false;
        }
    return true;
}

void saveCurrentBoard(TProjectBoards& boards, bool batch) {
    if (!batch) {
        boards.SaveBoard(false);
        return;
    }
    TBoardBatch run(boards);
    boards.SaveBoard(false);
    run.Commit();
}

// A card as the user reads it: the suit symbol and the rank in the card language.
std::string cardName(int suit, int rank, TLang lang) {
    return SuitSymbolTable[static_cast<std::size_t>(suit)] +
           HoldingDisplayText(std::string(1, RankAlphabet[static_cast<std::size_t>(rank)]), false,
                              lang);
}

// The cards nobody holds, highest suit and rank first; a long list is cut.
std::string missingCards(const TDealReading& reading, TLang lang) {
    constexpr int kShown = 13;
    std::string names;
    int listed = 0;
    for (int suit = spade; suit >= club; --suit) {
        int held = 0;
        for (const auto& hand : reading.Masks)
            held |= hand[static_cast<std::size_t>(suit)];
        for (int rank = 14; rank >= 2; --rank) {
            if (held & (1 << rank)) continue;
            if (listed == kShown) return names + " ...";
            names += (listed++ > 0 ? " " : "") + cardName(suit, rank, lang);
        }
    }
    return names;
}

} // namespace

std::string ReadTypedDeal(const TDealHoldings& typed, TLang lang, const tPlayerNames& seatNames,
                          TDealHoldings& holdings) {
    std::string reasons;
    for (std::size_t seat = 0; seat < typed.size(); ++seat) {
        // As the hand is shown: spades first.
        for (int suit = spade; suit >= club; --suit) {
            const auto at = static_cast<std::size_t>(suit);
            std::string noCard;
            holdings[seat][at] = HoldingFromDisplay(typed[seat][at], lang, &noCard);
            if (noCard.empty()) continue;
            reasons +=
                (reasons.empty() ? "" : "\n") +
                FormatText(Tx(TextId::sb_nocard), {seatNames[seat], SuitSymbolTable[at], noCard});
        }
    }
    return reasons;
}

std::string EditedDealFault(const TDealHoldings& holdings, const tPlayerNames& seatNames,
                            TLang lang) {
    // The deal reader knows what is wrong with a deal text: the holdings as one.
    std::string text = "N:";
    for (int seat = 0; seat < SeatCount; ++seat) {
        const auto& hand = holdings[static_cast<std::size_t>(seat)];
        text += (seat > 0 ? " " : "") + hand[spade] + '.' + hand[heart] + '.' + hand[diamond] +
                '.' + hand[club];
    }
    const TDealReading reading = ReadPbnDeal(text);
    switch (reading.Fault) {
    case TDealFault::None:
        return {};
    case TDealFault::Duplicate:
        return FormatText(Tx(TextId::sb_cardtwice),
                          {cardName(CardSuit(reading.Card), CardRank(reading.Card), lang)});
    case TDealFault::CardCount: {
        // Every hand that is wrong, then the cards that are left over.
        std::string reasons;
        for (int seat = 0; seat < SeatCount; ++seat) {
            int count = 0;
            for (const int mask : reading.Masks[static_cast<std::size_t>(seat)])
                count += std::popcount(static_cast<unsigned>(mask));
            if (count == 13) continue;
            reasons +=
                (reasons.empty() ? "" : "\n") +
                FormatText(Tx(TextId::sb_handcount),
                           {seatNames[static_cast<std::size_t>(seat)], std::to_string(count)});
        }
        if (const std::string missing = missingCards(reading, lang); !missing.empty())
            reasons += "\n" + FormatText(Tx(TextId::sb_cardmissing), {missing});
        return reasons;
    }
    default:
        return {};
    }
}

void ResetDDCalculation(TProjectBoards& boards, bool Save, bool Batch, TPracticeState& state) {
    ResetDDCalculation(boards.GetBoardData());
    if (Save) saveCurrentBoard(boards, Batch);
    state.DDResetDone = true;
}

void RedoParCalculation(TProjectBoards& boards, DDSolver& solver, bool Save, bool Batch) {
    RedoParCalculation(boards.GetBoardData(), solver);
    if (Save) saveCurrentBoard(boards, Batch);
}

TDealEdit StoreEditedDeal(TProjectBoards& boards, const TDealHoldings& holdings,
                          const std::function<bool(TBoardData&)>& makeHandFacts,
                          TPracticeState& state) {
    TBoardData edited = boards.GetBoardData();
    if (edited.boardplayedid == 0) return TDealEdit::Refused;
    for (std::size_t seat = 0; seat < holdings.size(); ++seat) {
        THandData& hand = edited.HandRecords[seat];
        hand.c = holdings[seat][club];
        hand.d = holdings[seat][diamond];
        hand.h = holdings[seat][heart];
        hand.s = holdings[seat][spade];
    }
    if (!edited.CheckDeal()) return TDealEdit::Refused;
    // The deal held, its holdings put in order as the edited ones are.
    TBoardData stored = boards.GetBoardData();
    if (stored.CheckDeal() && stored.DealText() == edited.DealText()) return TDealEdit::Unchanged;
    edited.deal = edited.DealText();
    // The auction does not hang on where a card lies; a play may.
    clearDealFacts(edited, {North, East, South, West});
    const bool playGoes = !edited.play.empty() && !playFitsHands(edited);
    if (playGoes) edited.play.clear();
    if (makeHandFacts && !makeHandFacts(edited)) return TDealEdit::Refused;

    TBoardBatch batch(boards);
    boards.GetBoardData() = std::move(edited);
    ResetDDCalculation(boards, false, false, state);
    boards.SaveBoard(false);
    batch.Commit();
    return playGoes ? TDealEdit::StoredWithoutPlay : TDealEdit::Stored;
}

bool RotateThisDeal(TProjectBoards& boards, TPracticeState& state, UserPort& port) {
    const int position = boards.GetIndex() + 1;
    if (!AgreeToLoseAuctions(AuctionsHeld(boards, {position}), TextId::sb_pd_handsdeleteauctions,
                             port))
        return false;
    // The board asked about, as stored.
    TBoardData* board = boards.ReloadBoard();
    if (!board || board->boardplayedid == 0) return false;
    moveHands(*board, {East, South, West, North});
    ResetDDCalculation(boards, true, true, state);
    return true;
}

bool SwitchHands(TProjectBoards& boards, int fromDeal, int toDeal, int seatA, int seatB,
                 TPracticeState& state, UserPort& port) {
    if (!AgreeToLoseAuctions(AuctionsHeld(boards, PositionRange(fromDeal, toDeal)),
                             TextId::sb_pd_handsdeleteauctions, port))
        return false;
    TSeatMap newSeat = {North, East, South, West};
    newSeat[static_cast<std::size_t>(seatA)] = seatB;
    newSeat[static_cast<std::size_t>(seatB)] = seatA;
    TBoardBatch batch(boards);
    for (int position = fromDeal; position <= toDeal; ++position) {
        boards.SetIndex(position - 1);
        TBoardData* board = boards.ReloadBoard();
        if (!board) continue;
        moveHands(*board, newSeat);
        ResetDDCalculation(boards, true, false, state);
    }
    batch.Commit();
    return true;
}

} // namespace rq
