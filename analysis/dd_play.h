#pragma once
// TDDPlay: one play of one board, card by card, with the double-dummy result
// of every card the hand to play may play. It holds the cards still held, the
// cards played in order, the trick being played, the tricks won, and a play
// list: the cards played followed by the continuation "Next Card" follows (the
// board's recorded play, or cards taken back). TDDController owns the current
// play and replaces it for a new board or contract.

#include "engine/call_codes.h"
#include "engine/card_codes.h"
#include "engine/dds_records.h"

#include <array>
#include <memory>
#include <string>

namespace rq {

class DDSolver;
class TBoardData;
class UserPort;

inline constexpr int kCardsInDeal = 52;

// One entry of a play: a card and the seat that plays it; card 0 = none.
struct TPlayEntry {
    CardCode Card = 0;
    int Seat = 0;
};

class TDDPlay {
public:
    TDDPlay(int tag, DDSolver& solver, UserPort& port);

    int Tag() const { return tag_; }

    // Starts a play of the board's hands: the contract's strain and level,
    // the declarer, no card played, the board's recorded play loaded when it
    // was made by the same declarer in the same strain.
    void Init(const TBoardData& board, BidCode code, int declarer);
    // Reads the board's recorded play up to its first card that is missing,
    // not held by the seat to play or does not follow suit.
    void LoadRecordedPlay(const TBoardData& board);

    // Plays a card of the hand to play. Refused with a message, nothing
    // changed, when the card is not held, belongs to another seat or does not
    // follow suit.
    bool PlayCard(CardCode card);
    // Takes back the last card played; the recorded continuation comes back
    // while the play so far follows the recorded play.
    void UndoCard();
    // Plays the next card of the play list, if there is one.
    void PlayNextRecordedCard();

    // Solves the position and stores the result of every card the solver
    // lists. After the last card there is nothing to solve and nothing is
    // asked. A solver error is shown and leaves the results as they were;
    // false then.
    bool Solve();

    // ---- the play as it stands ----
    int Strain() const { return strain_; }
    int Level() const { return level_; }
    int Declarer() const { return declarer_; }
    // The hand to play; `position` gets the place of its card in the trick (1..4).
    int TrickPosition(int& position) const;
    int HandToPlay() const { return handToPlay_; }
    int Position() const { return position_; }
    int Leader() const { return leader_; }
    int SuitLed() const { return suitLed_; }
    int CardsPlayed() const { return cardsPlayed_; }
    int TricksDone() const { return cardsPlayed_ / 4; }
    bool Finished() const { return cardsPlayed_ == kCardsInDeal; }
    // Tricks won so far by the side of `seat`.
    int SideTricks(int seat) const;
    // The seat that played the card, else the seat holding it; West when none.
    int OwnerOfCard(CardCode card) const;
    // The seat still holding the card, -1 when nobody does.
    int HolderOfCard(CardCode card) const;
    // The card `seat` played to the current trick, 0 when it has not.
    CardCode CardOfHandInTrick(int seat) const;
    // The next play-list card (0 when none) and its seat.
    CardCode RecordedCardAt(int& seat) const;
    // Index of the first empty play-list entry from the current position on.
    int RecordedPlayLength() const;
    // The contract result of playing the card (overtricks positive).
    int CardResult(CardCode card) const;
    // The declaring side's result when the side of `seat` takes `score` more tricks.
    int TotalTricks(int seat, int score) const;
    // Ranks of a suit still held by a seat (bit r for rank r).
    int HoldingMask(int seat, int suit) const { return holdings_[seat][suit]; }
    std::string Holding(int seat, int suit) const;
    // False when the seat is to play to a trick led in another suit that it
    // still holds.
    bool MayPlaySuit(int seat, int suit) const;
    const TPlayEntry& PlayListAt(int index) const { return playList_[index]; }
    const TPlayEntry& RecordedAt(int index) const { return recorded_[index]; }
    // The position last handed to the solver.
    const deal& SolverPosition() const { return position_deal_; }

private:
    struct TrickState {
        int WinnerSeat = 0;
        int WinnerSuit = 0;
        CardCode WinnerCard = 0;
        int SuitLed = 0;
    };
    void UpdateTrickWinner(TrickState& trick, int positionInTrick, int seat, CardCode card) const;
    void ScoreTrick();
    void RebuildTrickState();
    void FillDeal();
    void StoreResults();

    int tag_;
    DDSolver& solver_;
    UserPort& port_;
    int strain_ = 4;
    int level_ = 0;
    int declarer_ = 0;
    int nsTricks_ = 0;
    int ewTricks_ = 0;
    TrickState trick_;
    int suitLed_ = 0;
    int position_ = 1;
    int leader_ = 0;
    int handToPlay_ = 0;
    int cardsPlayed_ = 0;
    int lastTrickWinner_ = 0;
    deal position_deal_{};
    futureTricks solved_{};
    // [suit][rank]
    std::array<std::array<int, 15>, 4> cardResults_{};
    std::array<TPlayEntry, kCardsInDeal + 1> recorded_{};
    std::array<TPlayEntry, kCardsInDeal + 1> playList_{};
    // [seat][suit] rank masks.
    std::array<std::array<int, 4>, 4> holdings_{};
};

// The Enabled state of the player's step buttons.
struct TDDPlayButtons {
    bool StartPlay = true;
    bool PrevCard = false;
    bool PrevTrick = false;
    bool NextCard = false;
    bool NextTrick = false;
    bool PrevBoard = false;
    bool NextBoard = false;
};
TDDPlayButtons DDPlayButtons(const TDDPlay& play, bool hasPrior, bool hasNext);

class TDDController {
public:
    TDDController(DDSolver& solver, UserPort& port);

    // Replaces the current play by a new, empty one.
    TDDPlay& NewPlay();
    // A new play of the board with that contract and declarer.
    TDDPlay& StartPlay(const TBoardData& board, BidCode code, int declarer);
    TDDPlay& Play() { return *play_; }
    const TBoardData* Board() const { return board_; }

private:
    DDSolver& solver_;
    UserPort& port_;
    std::unique_ptr<TDDPlay> play_;
    const TBoardData* board_ = nullptr;
};

} // namespace rq
