#pragma once
// The card view of the hand-definition dialog: 52 card buttons in four
// columns (spades at the left, the ace on top), the chosen holdings, the card
// counter and the keyboard entry into the current suit.

#include "dialogs/define_environment.h"
#include "engine/vocabulary.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rq {

class TDefineSession;
class TRodiziLab;

class TDefineCardView : public QWidget {
    Q_OBJECT
public:
    TDefineCardView(const TDefineEnvironment& env, QWidget* parent = nullptr);

    // The edit the view works on; none while the dialog is closed.
    void Attach(TDefineSession* session);

    // Shows the seat's cards and name.
    void ReadCards();
    // The chosen cards into the seat, the labels and the counter.
    void Store13Cards();
    void SetupButtons();
    void ClearAllCards();
    void CardButClick(int suit, int rank);
    void ChangeSuit(int suit);
    // A key typed in the view; false when the view leaves it to others.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The caption texts of the language in force.
    void Translate();

    int CurrentSuit() const { return currentSuit_; }
    QPushButton* CardButton(int suit, int rank) const;
    QLineEdit* CardName() const { return cardName_; }

private:
    void build();
    void styleButton(int suit, int rank);

    TDefineEnvironment env_;
    TDefineSession* session_ = nullptr;
    int currentSuit_ = spade;
    std::array<std::array<QPushButton*, 15>, SuitCount> buttons_{}; // [suit][rank]
    std::array<QLabel*, SuitCount> holdings_{};                     // Suit0..Suit3
    std::array<TRodiziLab*, SuitCount> symbols_{};                  // Suit4..Suit7
    std::array<TRodiziLab*, SuitCount> rowSymbols_{};
    std::array<QLabel*, SuitCount> arrows_{};
    QLabel* totalCards_ = nullptr;
    QLineEdit* cardName_ = nullptr;
    QLabel* cardNameLabel_ = nullptr;
    QPushButton* clearAll_ = nullptr;
};

} // namespace rq
