#pragma once
// "Double Dummy Player": plays the boards of the project card by card. The
// four hands lie around a table; under every card the hand to play may play,
// its label tells the contract's result with best play from then on (green
// overtricks, "=" made exactly, red undertricks). A card is played by a click
// or by dragging it onto the table; a card of the current trick, clicked,
// takes the play back to just before it. The steps follow the board's
// recorded play; the contract box replays the board in another contract. The
// window writes nothing back to the board.

#include "analysis/dd_play.h"
#include "dialogs/dialog_look.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <map>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QTimer;

namespace rq {

class DDSolver;
class TBidBox;
class TBoardData;
class TPanelCard;
class TProjectBoards;
class TRodiziGrid;
class TRodiziLab;
class UserPort;
struct TCardDeck;
struct TEngineState;

class TDoubleDummyForm : public QDialog {
    Q_OBJECT
public:
    TDoubleDummyForm(DDSolver& solver, UserPort& port, const TEngineState& engine,
                     TDialogLook look = {}, QWidget* parent = nullptr);
    ~TDoubleDummyForm() override;

    // Starts a play of the board: its own contract and declarer, or with
    // useBox (or when it has none) the contract of ABox. False without a board.
    bool SetBoard(TBoardData* board, bool useBox);
    // The list Prior Board and Next Board walk.
    void SetProjectBoards(TProjectBoards* boards) { boards_ = boards; }
    // The contract ABox starts with when a board names none ("3NS").
    void SetDefaultContract(const std::string& contractText) { defaultContract_ = contractText; }
    // How long the fourth card of a trick stays on the table after Next Card.
    int TrickPauseMs = 2000;

    TDDPlay& Play() { return controller_.Play(); }
    bool Waiting() const { return waiting_; }
    // The panel showing a card in its hand or on the table; null when none does.
    TPanelCard* PanelOf(CardCode card) const;

    // Solve, show the play and enable the buttons.
    void PrepareUI();
    // Handlers.
    void ABoxClick();
    void aCardClick(TPanelCard* panel);
    void btNextCardClick();
    void btNextTrickClick();
    void btPrevCardClick();
    void btPrevTrickClick();
    void btStartPlayClick();
    void btNextBoardClick();
    void btPrevBoardClick();
    void BidGridClick();

    // Controls, by the object names the tests find them by.
    TBidBox* ABox = nullptr;
    QPushButton* btPrevTrick = nullptr;
    QPushButton* btPrevCard = nullptr;
    QPushButton* btNextCard = nullptr;
    QPushButton* btNextTrick = nullptr;
    QPushButton* btStartPlay = nullptr;
    QPushButton* btPrevBoard = nullptr;
    QPushButton* btNextBoard = nullptr;
    QLineEdit* ebTricksNS = nullptr;
    QLineEdit* ebTricksEW = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* lblBoard = nullptr;
    TRodiziLab* lblContract = nullptr;
    QLabel* lblResult = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* lblScoreImp = nullptr;
    TRodiziGrid* BidGrid = nullptr;
    QLabel* AlertText = nullptr;
    QFrame* Table = nullptr;
    // [seat][1..13 - 1]: NC1 .. WC13
    std::array<std::array<TPanelCard*, 13>, 4> Cards{};
    // [seat][suit clubs..spades]: lblNC .. lblWS
    std::array<std::array<TRodiziLab*, 4>, 4> SuitLabels{};
    std::array<QLabel*, 4> SeatLabels{};

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct FaceStyle {
        bool Active = true;
        bool Bold = false;
    };
    void FormCreate();
    void PositionSuitSymbols();
    void GetTheCardLabels();
    void CallDDS();
    void DisplayBoard();
    // The seat's hand with only `card` active, that card on the table.
    void DisplayOneHand(int seat, CardCode card);
    void EnableUI();
    void DisplayGlobalInformation();
    void LoadAuction();
    void showCard(TPanelCard* panel, CardCode card, bool active, bool bold);
    void placeOnTable(TPanelCard* panel, int seat);
    QImage drawFace(int suit, int rank) const;
    void finishPause();

    DDSolver& solver_;
    UserPort& port_;
    const TEngineState& engine_;
    TDialogLook look_;
    TDDController controller_;
    std::unique_ptr<TCardDeck> deck_;
    TBoardData* board_ = nullptr;
    TProjectBoards* boards_ = nullptr;
    std::string defaultContract_ = "3NS";
    bool mute_ = false;
    bool waiting_ = false;
    QTimer* pauseTimer_ = nullptr;
    // How the deck draws each card's face now.
    std::map<CardCode, FaceStyle> faces_;
    std::map<CardCode, TPanelCard*> shown_;
    TAuctionArray notes_{};
    int dealer_ = West;
};

} // namespace rq
