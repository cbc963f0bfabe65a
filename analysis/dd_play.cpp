/*
 * Replays one board card by card and asks the double-dummy solver for the result of each card the
 * hand to play may play. Init sets the contract and the hands as rank masks, and loads a recorded
 * play that is legal for that declarer and strain. PlayCard, UndoCard and PlayNextRecordedCard
 * then move through the shared play list, keeping holdings, the current trick, tricks won and the
 * leader in step. Solve builds the solver position from that state, and StoreResults turns the
 * solver's trick counts into contract results per card. TDDController replaces the play for each
 * new board or contract.
 */
#include "analysis/dd_play.h"

#include "engine/dd_solver.h"
#include "engine/dds_codes.h"
#include "engine/user_port.h"
#include "engine/vocabulary.h"
#include "resources/texts.h"
#include "storage/board_data.h"

namespace rq {
namespace {

// Bit r stands for rank r, the same layout as the holding masks, so ranks 2..14 use bits 2..14.
int rankBit(CardCode card) {
    return 1 << CardRank(card);
}

std::string seatCardText(int seat, CardCode card) {
    return SeatLetterTable[seat] + " " + CardName(card);
}

} // namespace

TDDPlay::TDDPlay(int tag, DDSolver& solver, UserPort& port)
    : tag_(tag), solver_(solver), port_(port) {}

void TDDPlay::Init(const TBoardData& board, BidCode code, int declarer) {
    strain_ = ContractStrain(code);
    level_ = ContractLevel(code);
    declarer_ = declarer & 3;
    nsTricks_ = ewTricks_ = 0;
    for (int seat = 0; seat < SeatCount; ++seat)
        for (int suit = 0; suit < SuitCount; ++suit)
            holdings_[seat][suit] = HoldingToMask(HoldingOf(board.HandRecords[seat], suit)) & ~3;
    playList_.fill({});
    cardResults_ = {};
    trick_ = {};
    suitLed_ = 0;
    LoadRecordedPlay(board);
    // The opening lead comes from the seat after the declarer.
    leader_ = handToPlay_ = NextHand(declarer_);
    position_ = 1;
    cardsPlayed_ = 0;
    lastTrickWinner_ = leader_;
}

void TDDPlay::LoadRecordedPlay(const TBoardData& board) {
    recorded_.fill({});
    if (board.play.empty() || board.declarer.empty() || board.contract.empty()) return;
    if (HandFromString(board.declarer) != declarer_) return;
    // Only the strain must agree: a play of 4H also shows how 3H goes.
    if (ContractStrain(ContractFromText(board.contract)) != strain_) return;

    TPlayArray grid;
    TBoardData::TextToPlay(board.play, grid);
    auto held = holdings_;
    int seat = NextHand(declarer_);
    TrickState trick;
    int count = 0;
    // Cards are checked against a copy of the holdings, so a bad record leaves holdings_
    // untouched; loading stops at the first missing card, card not held or revoke, and keeps the
    // cards before it.
    for (int t = 0; t < 13; ++t) {
        for (int pos = 1; pos <= 4; ++pos) {
            const CardCode card = CardFromText(grid[t][seat]);
            if (card == 0) return;
            const int suit = CardSuit(card);
            if (!(held[seat][suit] & rankBit(card))) return;
            if (pos > 1 && suit != trick.SuitLed && held[seat][trick.SuitLed] != 0) return;
            recorded_[count] = playList_[count] = {card, seat};
            ++count;
            held[seat][suit] &= ~rankBit(card);
            UpdateTrickWinner(trick, pos, seat, card);
            // After the fourth card, the trick's winner leads the next trick.
            seat = pos == 4 ? trick.WinnerSeat : NextHand(seat);
        }
    }
}

bool TDDPlay::PlayCard(CardCode card) {
    const int holder = HolderOfCard(card);
    if (holder < 0) {
        port_.ShowMessage(Tx(TextId::dd_cardnotheld) + CardName(card));
        return false;
    }
    if (holder != handToPlay_) {
        port_.ShowMessage(Tx(TextId::dd_nottoplay) + seatCardText(holder, card));
        return false;
    }
    const int suit = CardSuit(card);
    if (!MayPlaySuit(holder, suit)) {
        port_.ShowMessage(Tx(TextId::dd_mustfollow) + seatCardText(holder, card));
        return false;
    }
    holdings_[holder][suit] &= ~rankBit(card);
    TPlayEntry& entry = playList_[cardsPlayed_];
    entry.Seat = holder;
    // Playing a card other than the one the play list expects drops the rest of the list, so Next
    // Card cannot follow a line that no longer fits.
    if (entry.Card != 0 && entry.Card != card)
        for (int i = cardsPlayed_; i < kCardsInDeal; ++i)
            playList_[i].Card = 0;
    entry.Card = card;
    UpdateTrickWinner(trick_, position_, holder, card);
    suitLed_ = trick_.SuitLed;
    if (position_ == 4) {
        ScoreTrick();
        leader_ = handToPlay_ = trick_.WinnerSeat;
        position_ = 1;
    } else {
        handToPlay_ = NextHand(holder);
        ++position_;
    }
    ++cardsPlayed_;
    return true;
}

void TDDPlay::UndoCard() {
    if (cardsPlayed_ == 0) return;
    // Four or more cards played with position 1 means the last card closed a trick: its point is
    // taken from the winner's side, and the lead goes back to the seat that led it, four entries
    // back.
    if (cardsPlayed_ >= 4 && position_ == 1) {
        (SideOfSeat(lastTrickWinner_) == 1 ? nsTricks_ : ewTricks_) -= 1;
        leader_ = playList_[cardsPlayed_ - 4].Seat;
    }
    const TPlayEntry last = playList_[cardsPlayed_ - 1];
    holdings_[last.Seat][CardSuit(last.Card)] |= rankBit(last.Card);
    --cardsPlayed_;
    handToPlay_ = last.Seat;
    // Position 1 goes back to 4, otherwise one step back; RebuildTrickState then replays the cards
    // still in the trick to restore the winner and the suit led.
    position_ = position_ == 1 ? 4 : position_ - 1;
    RebuildTrickState();

    // While the cards still played follow the recorded play, its continuation
    // (the card just taken back included) is what Next Card plays again.
    if (recorded_[cardsPlayed_].Card == 0) return;
    // Example: ten cards played, all as recorded, after the eleventh is taken back; entries from
    // index 10 on are copied back from the recording.
    for (int i = 0; i < cardsPlayed_; ++i)
        if (playList_[i].Card != recorded_[i].Card) return;
    for (int i = cardsPlayed_; i < kCardsInDeal; ++i)
        playList_[i] = recorded_[i];
}

void TDDPlay::PlayNextRecordedCard() {
    if (cardsPlayed_ < kCardsInDeal && playList_[cardsPlayed_].Card != 0)
        PlayCard(playList_[cardsPlayed_].Card);
}

void TDDPlay::UpdateTrickWinner(TrickState& trick, int positionInTrick, int seat,
                                CardCode card) const {
    const int suit = CardSuit(card);
    // The first card sets both the suit led and the winner.
    if (positionInTrick == 1) {
        trick = {seat, suit, card, suit};
        return;
    }
    const bool higherOfSuit =
        suit == trick.WinnerSuit && CardRank(card) > CardRank(trick.WinnerCard);
    // A trump beats the winner only when the winner is not a trump yet; a higher trump over a
    // trump is caught by higherOfSuit, and a card of another plain suit never wins.
    const bool firstTrump = strain_ != NT && suit == strain_ && trick.WinnerSuit != strain_;
    if (higherOfSuit || firstTrump) {
        trick.WinnerSeat = seat;
        trick.WinnerSuit = suit;
        trick.WinnerCard = card;
    }
}

void TDDPlay::ScoreTrick() {
    (SideOfSeat(trick_.WinnerSeat) == 1 ? nsTricks_ : ewTricks_) += 1;
    lastTrickWinner_ = trick_.WinnerSeat;
}

void TDDPlay::RebuildTrickState() {
    trick_ = {};
    if (position_ == 1) {
        // At the start of a trick, the state is the finished trick just before it (the last four
        // entries), so lastTrickWinner_ is right for a later UndoCard.
        if (cardsPlayed_ >= 4) {
            for (int pos = 1; pos <= 4; ++pos) {
                const TPlayEntry& e = playList_[cardsPlayed_ - 5 + pos];
                UpdateTrickWinner(trick_, pos, e.Seat, e.Card);
            }
            lastTrickWinner_ = trick_.WinnerSeat;
        }
    } else {
        // first is the index of the current trick's lead; for example, 9 cards played at position
        // 2 gives 8.
        const int first = cardsPlayed_ - (position_ - 1);
        for (int pos = 1; pos < position_; ++pos) {
            const TPlayEntry& e = playList_[first + pos - 1];
            UpdateTrickWinner(trick_, pos, e.Seat, e.Card);
        }
    }
    suitLed_ = trick_.SuitLed;
}

bool TDDPlay::Solve() {
    // No card is left after the last trick: there is nothing to ask.
    if (Finished()) return true;
    FillDeal();
    // Mode 1 every time: the solver's table reuse (mode 2) gives wrong results
    // for positions inside a trick.
    futureTricks result{};
    const int code = solver_.SolvePosition(position_deal_, 0, 3, 1, result);
    if (code != kDDSSuccess) {
        port_.ShowMessage(Tx(TextId::dd_solvererror) + std::to_string(code) + " (" +
                          DDSErrorText(code) + ")");
        return false;
    }
    solved_ = result;
    StoreResults();
    return true;
}

void TDDPlay::FillDeal() {
    position_deal_ = {};
    position_deal_.first = leader_;
    position_deal_.trump = DDSStrain(strain_);
    // The cards already played to this trick go into currentTrick in order; at position 1 the loop
    // adds none.
    const int first = cardsPlayed_ - (position_ - 1);
    for (int i = 0; i + 1 < position_; ++i) {
        const CardCode card = playList_[first + i].Card;
        position_deal_.currentTrickSuit[i] = DDSStrain(CardSuit(card));
        position_deal_.currentTrickRank[i] = CardRank(card);
    }
    for (int seat = 0; seat < SeatCount; ++seat)
        for (int suit = 0; suit < SuitCount; ++suit)
            position_deal_.remainCards[seat][DDSStrain(suit)] =
                static_cast<unsigned>(holdings_[seat][suit]);
}

void TDDPlay::StoreResults() {
    // At most 13 entries are read, and a listed card outside the suit and rank range is skipped.
    for (int i = 0; i < solved_.cards && i < 13; ++i) {
        const int suit = DDSStrain(solved_.suit[i]);
        const int rank = solved_.rank[i];
        if (suit < 0 || suit >= SuitCount || rank < 2 || rank > 14) continue;
        // score counts tricks from here on for the side of the hand to play; TotalTricks adds that
        // side's tricks so far.
        const int result = TotalTricks(handToPlay_, solved_.score[i]);
        cardResults_[suit][rank] = result;
        for (int r = 2; r <= 14; ++r)
            if (solved_.equals[i] & (1 << r)) cardResults_[suit][r] = result;
    }
}

int TDDPlay::TrickPosition(int& position) const {
    position = position_;
    return handToPlay_;
}

int TDDPlay::SideTricks(int seat) const {
    return SideOfSeat(seat) == 1 ? nsTricks_ : ewTricks_;
}

int TDDPlay::HolderOfCard(CardCode card) const {
    const int rank = CardRank(card);
    if (rank < 2 || rank > 14) return -1;
    for (int seat = 0; seat < SeatCount; ++seat)
        if (holdings_[seat][CardSuit(card)] & (1 << rank)) return seat;
    return -1;
}

int TDDPlay::OwnerOfCard(CardCode card) const {
    for (int i = 0; i < cardsPlayed_; ++i)
        if (playList_[i].Card == card) return playList_[i].Seat;
    const int holder = HolderOfCard(card);
    return holder < 0 ? West : holder;
}

CardCode TDDPlay::CardOfHandInTrick(int seat) const {
    const int first = cardsPlayed_ - (position_ - 1);
    for (int i = first; i < cardsPlayed_; ++i)
        if (playList_[i].Seat == seat) return playList_[i].Card;
    return 0;
}

CardCode TDDPlay::RecordedCardAt(int& seat) const {
    // playList_ has kCardsInDeal + 1 entries, so after the last card this reads the empty entry at
    // the end.
    const TPlayEntry& entry = playList_[cardsPlayed_];
    seat = entry.Seat;
    return entry.Card;
}

int TDDPlay::RecordedPlayLength() const {
    for (int i = cardsPlayed_; i < kCardsInDeal; ++i)
        if (playList_[i].Card == 0) return i;
    return kCardsInDeal;
}

int TDDPlay::CardResult(CardCode card) const {
    const int rank = CardRank(card);
    if (rank < 2 || rank > 14) return 0;
    return cardResults_[CardSuit(card)][rank];
}

int TDDPlay::TotalTricks(int seat, int score) const {
    const int side = SideTricks(seat) + score;
    // Example: North declares at level 4, North-South have 6 tricks, and North is to play with
    // score 4, giving 10 - 10 = 0, just made; for an East-West seat, 13 minus the count gives the
    // declaring side's.
    const int declaringSide = SideOfSeat(seat) == SideOfSeat(declarer_) ? side : 13 - side;
    return declaringSide - (level_ + 6);
}

std::string TDDPlay::Holding(int seat, int suit) const {
    return MaskToHolding(holdings_[seat][suit]);
}

bool TDDPlay::MayPlaySuit(int seat, int suit) const {
    // Only the hand to play is bound by the suit led, and only from position 2 on.
    return !(seat == handToPlay_ && position_ >= 2 && suit != suitLed_ &&
             holdings_[seat][suitLed_] != 0);
}

TDDPlayButtons DDPlayButtons(const TDDPlay& play, bool hasPrior, bool hasNext) {
    const int n = play.CardsPlayed();
    const int p = play.Position();
    const int length = play.RecordedPlayLength();
    TDDPlayButtons b;
    b.PrevCard = n > 0;
    b.PrevTrick = n >= 4;
    b.NextCard = length > n;
    // The play list must reach the end of the current trick, n + 5 - p cards; for example, 6
    // played at position 3 needs 8.
    b.NextTrick = length >= n + 5 - p;
    b.PrevBoard = hasPrior;
    b.NextBoard = hasNext;
    return b;
}

TDDController::TDDController(DDSolver& solver, UserPort& port)
    : solver_(solver), port_(port), play_(std::make_unique<TDDPlay>(1, solver, port)) {}

TDDPlay& TDDController::NewPlay() {
    play_ = std::make_unique<TDDPlay>(1, solver_, port_);
    return *play_;
}

TDDPlay& TDDController::StartPlay(const TBoardData& board, BidCode code, int declarer) {
    NewPlay();
    // Only the board's address is kept, so the board must stay alive while Board() is used.
    board_ = &board;
    play_->Init(board, code, declarer);
    return *play_;
}

} // namespace rq
