/*
 * Builds and drives the card-entry half of the hand-definition dialog. build lays out the name
 * edit, four holding rows and the counter on the left and a grid of 52 card buttons on the right,
 * then sets the captions through Translate. Attach points the view at a TDefineSession, which
 * holds the chosen and taken cards. ReadCards and Store13Cards move the cards and the name between
 * that session and the labels, and styleButton colours each button from its state. Clicks, and
 * keys passed to HandleKey, move the current suit and toggle cards; the methods that change cards
 * do nothing while no session is attached.
 */
#include "dialogs/define_card_view.h"

#include "controls/form_theme.h"
#include "controls/rodizi_lab.h"
#include "dialogs/card_keys.h"
#include "dialogs/qt_texts.h"
#include "engine/define_session.h"
#include "engine/engine_state.h"
#include "engine/holding_text.h"
#include "engine/user_port.h"
#include "resources/texts.h"
#include "settings/color_schemes.h"
#include "settings/program_options.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rq {
namespace {

// The tone played when a typed key names no card.
constexpr int kBadKeyTone = 475; // Hz
constexpr int kBadKeyToneMs = 160;
// A chosen card gets a gradient that starts from this grey; a taken card is drawn dark, with this
// grey as its text.
constexpr TRGBColor kChosenColor{192, 192, 192};
constexpr TRGBColor kTakenColor{64, 64, 64};

// Caption markup for the suit symbols, indexed by suit value from club to spade.
const char* kCardSuitMarkup[SuitCount] = {"!c", "!d", "!h", "!s"};

} // namespace

TDefineCardView::TDefineCardView(const TDefineEnvironment& env, QWidget* parent)
    : QWidget(parent), env_(env) {
    setObjectName("CardPanel");
    build();
}

void TDefineCardView::build() {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->setSpacing(24);

    // Left: the name, the holdings, the counter and the clear button.
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    cardNameLabel_ = new QLabel(this);
    cardName_ = new QLineEdit(this);
    cardName_->setObjectName("CardName");
    cardNameLabel_->setBuddy(cardName_);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(cardNameLabel_);
    nameRow->addWidget(cardName_, 1);
    left->addLayout(nameRow);
    auto* hands = new QGridLayout;
    hands->setHorizontalSpacing(6);
    // Spades first: row 3 - suit puts spades in row 0 and clubs in row 3, each row holding one
    // symbol and one holding label.
    for (int suit = spade; suit >= club; --suit) {
        auto* symbol = new TRodiziLab(this, env_.Display);
        symbol->SetCaption(kCardSuitMarkup[suit]);
        symbol->setFixedSize(18, 20);
        rowSymbols_[suit] = symbol;
        auto* holding = new QLabel(this);
        holding->setObjectName(QStringLiteral("Suit%1").arg(suit));
        holding->setMinimumWidth(170);
        QFont font = holding->font();
        font.setFamilies({"Tahoma", "DejaVu Sans"});
        font.setPointSize(11);
        font.setBold(true);
        holding->setFont(font);
        holdings_[suit] = holding;
        hands->addWidget(symbol, 3 - suit, 0);
        hands->addWidget(holding, 3 - suit, 1);
    }
    left->addLayout(hands);
    totalCards_ = new QLabel(this);
    totalCards_->setObjectName("TotalCardsDealt");
    left->addWidget(totalCards_);
    clearAll_ = new QPushButton(this);
    clearAll_->setObjectName("ClearAllCardsBtn");
    clearAll_->setFocusPolicy(Qt::NoFocus);
    clearAll_->setAutoDefault(false);
    connect(clearAll_, &QPushButton::clicked, this, &TDefineCardView::ClearAllCards);
    left->addWidget(clearAll_, 0, Qt::AlignLeft);
    left->addStretch(1);
    outer->addLayout(left);

    // Right: the card grid, spades at the left and the ace on top.
    auto* gridPanel = new QWidget(this);
    gridPanel->setObjectName("CardGridPanel");
    auto* grid = new QGridLayout(gridPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    QFont cardFont = font();
    cardFont.setFamilies({"Tahoma", "DejaVu Sans"});
    cardFont.setPointSize(10);
    cardFont.setBold(true);
    for (int suit = club; suit <= spade; ++suit) {
        const int column = 3 - suit;
        // Row 0 holds the arrows that mark the keyboard's current suit; ChangeSuit keeps one of
        // them visible at a time.
        auto* arrow = new QLabel(QStringLiteral("\u25BC"), gridPanel);
        arrow->setObjectName(QStringLiteral("Arrow%1").arg(suit));
        arrow->setAlignment(Qt::AlignCenter);
        QSizePolicy policy = arrow->sizePolicy();
        // A hidden arrow keeps its size, so moving the marker does not shift the grid.
        policy.setRetainSizeWhenHidden(true);
        arrow->setSizePolicy(policy);
        arrow->setVisible(false);
        arrows_[suit] = arrow;
        grid->addWidget(arrow, 0, column, Qt::AlignHCenter);
        auto* symbol = new TRodiziLab(gridPanel, env_.Display);
        symbol->setObjectName(QStringLiteral("Suit%1").arg(7 - suit));
        symbol->SetCaption(kCardSuitMarkup[suit]);
        symbol->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        symbol->setFixedSize(44, 22);
        symbols_[suit] = symbol;
        grid->addWidget(symbol, 1, column, Qt::AlignHCenter);
        // Ace first: rank 14 lands in row 2 and rank 2 in row 14, under the arrow and symbol rows.
        for (int rank = 14; rank >= 2; --rank) {
            // n counts from the top left, column by column: the spade ace is QN1, the spade two
            // QN13, the club ace QN40 and the club two QN52.
            const int n = 13 * (3 - suit) + (14 - rank) + 1;
            auto* button = new QPushButton(gridPanel);
            button->setObjectName(QStringLiteral("QN%1").arg(n));
            // Tag numbers the cards from the other end: the club two is 0, the club ace 12 and the
            // spade ace 51.
            button->setProperty("Tag", 13 * suit + rank - 2);
            button->setProperty("themed", false);
            // Card buttons never take focus, so a typed key cannot press a focused card button;
            // keyboard entry goes through HandleKey instead.
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoDefault(false);
            button->setFixedSize(44, 24);
            button->setFont(cardFont);
            connect(button, &QPushButton::clicked, this,
                    [this, suit, rank] { CardButClick(suit, rank); });
            buttons_[suit][rank] = button;
            grid->addWidget(button, 2 + 14 - rank, column);
        }
    }
    outer->addWidget(gridPanel, 0, Qt::AlignTop);
    outer->addStretch(1);
    // currentSuit_ starts at spade, so this shows the spade arrow.
    Translate();
    ChangeSuit(spade);
}

// FormatHolding gets a holding with only the bit of one rank set (1 << rank), so each caption is
// that single rank as the card language writes it.
void TDefineCardView::Translate() {
    cardNameLabel_->setText(QTx(TextId::sb_name));
    clearAll_->setText(QTx(TextId::df_clearallcards));
    // Captions: the ranks in the card language, the ten as "10".
    for (int suit = club; suit <= spade; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            buttons_[suit][rank]->setText(
                QStr(FormatHolding(1 << rank, env_.Engine.Language, " ")));
}

// Returns null for a suit outside club..spade or a rank outside 2..14; slots 0 and 1 of each
// suit's row in buttons_ are never filled.
QPushButton* TDefineCardView::CardButton(int suit, int rank) const {
    if (suit < club || suit > spade || rank < 2 || rank > 14) return nullptr;
    return buttons_[suit][rank];
}

// Only the pointer is stored and nothing is redrawn; the cards appear once ReadCards runs.
void TDefineCardView::Attach(TDefineSession* session) {
    session_ = session;
}

// A taken card wins over a chosen one: it is disabled and drawn dark. A chosen card gets a
// top-to-bottom gradient from the chosen grey to greys 15 and 30 lighter, and any other card uses
// the scheme's button colours. Without a session, every card is enabled in the plain style.
void TDefineCardView::styleButton(int suit, int rank) {
    QPushButton* button = buttons_[suit][rank];
    const int scheme = env_.Options.ColorNumber;
    const bool taken = session_ && session_->IsTaken(suit, rank);
    const bool chosen = session_ && session_->IsChosen(suit, rank);
    button->setEnabled(!taken);
    QString background;
    QString text;
    if (taken) {
        background = CssColor(kTakenColor);
        text = CssColor(kChosenColor);
    } else if (chosen) {
        background = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                                    "stop:0.5 %2, stop:1 %3)")
                         .arg(CssColor(kChosenColor), CssColor(AdjustLightness(kChosenColor, 15)),
                              CssColor(AdjustLightness(kChosenColor, 30)));
        text = CssColor({0, 0, 0});
    } else {
        background = CssColor(env_.Colors.ButtonColor);
        text = CssColor(SchemeButtonTextColor(scheme));
    }
    button->setProperty("chosen", chosen);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px "
                                         "solid rgb(96, 96, 96); border-radius: 3px; }")
                              .arg(background, text));
}

void TDefineCardView::SetupButtons() {
    for (int suit = club; suit <= spade; ++suit)
        for (int rank = 2; rank <= 14; ++rank)
            styleButton(suit, rank);
}

// An empty name, or no session, hides both the name edit and its label. The name goes into the
// edit before Store13Cards runs, because Store13Cards writes the edit's text back into the seat.
void TDefineCardView::ReadCards() {
    const std::string& name = session_ ? session_->Seat().PatternSetName : std::string();
    cardName_->setText(QStr(name));
    const bool showName = !name.empty();
    cardName_->setVisible(showName);
    cardNameLabel_->setVisible(showName);
    SetupButtons();
    Store13Cards();
}

// Hands the chosen cards and the name edit's text to the session. It then refreshes the four
// holding labels from the ChosenCards bit masks and puts ChosenCount in place of XX in the counter
// text.
void TDefineCardView::Store13Cards() {
    if (!session_) return;
    session_->StoreCards(cardName_->text().toStdString());
    for (int suit = club; suit <= spade; ++suit)
        holdings_[suit]->setText(
            QStr(FormatHolding(session_->ChosenCards[suit], env_.Engine.Language, " ")));
    totalCards_->setText(
        QTx(TextId::sb_cardsdealt)
            .replace(QStringLiteral("XX"), QString::number(session_->ChosenCount())));
}

// suit indexes arrows_, so it must be club..spade. The old marker is hidden before the new one is
// shown, so exactly one arrow stays visible, even when the suit does not change.
void TDefineCardView::ChangeSuit(int suit) {
    arrows_[currentSuit_]->setVisible(false);
    currentSuit_ = suit;
    arrows_[currentSuit_]->setVisible(true);
}

// A click also moves the keyboard's current suit to the clicked card. Only the clicked button is
// restyled, and only when ToggleCard reports a change; the labels and the counter are refreshed
// either way.
void TDefineCardView::CardButClick(int suit, int rank) {
    if (!session_) return;
    ChangeSuit(suit);
    if (session_->ToggleCard(suit, rank)) styleButton(suit, rank);
    Store13Cards();
}

// After the session clears the cards, ReadCards restyles all 52 buttons, not only the ones that
// were chosen.
void TDefineCardView::ClearAllCards() {
    if (!session_) return;
    session_->ClearCards();
    ReadCards();
}

// Returns false only for keys the card mapping ignores, so the caller passes those on. A rank key
// that names no card beeps. A card key toggles that rank in the current suit, and is consumed
// without effect when the button is disabled because the card is taken.
bool TDefineCardView::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
    const TCardKey action = CardKeyAction(key, modifiers, env_.Engine.Language);
    switch (action.What) {
    case TCardKey::Ignore:
        return false;
    case TCardKey::SuitUp:
        ChangeSuit(NextSuit(currentSuit_));
        return true;
    case TCardKey::SuitDown:
        ChangeSuit(PrevSuit(currentSuit_));
        return true;
    case TCardKey::NoCard:
        env_.Port.PlayBeep(kBadKeyTone, kBadKeyToneMs);
        return true;
    case TCardKey::Card:
        if (buttons_[currentSuit_][action.Rank]->isEnabled())
            CardButClick(currentSuit_, action.Rank);
        return true;
    }
    return false;
}

} // namespace rq
