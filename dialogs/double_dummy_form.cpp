/*
 * Shows one board's four hands and lets the user play it out, with each playable card marked by
 * its double-dummy result. SetBoard chooses the contract and starts the play through controller_.
 * PrepareUI then solves (CallDDS), redraws (DisplayBoard) and enables the step buttons (EnableUI),
 * and the handlers that change the play end with that call. Each seat has 13 reusable TPanelCard
 * panels; shown_ maps each card to its panel, and faces_ tells drawFace how to paint it. waiting_
 * holds the handlers back while the solver runs or a finished trick pauses on the table, and mute_
 * silences the contract box while code sets it.
 */
#include "dialogs/double_dummy_form.h"

#include "analysis/practice_bidding.h"
#include "controls/bid_box.h"
#include "controls/form_theme.h"
#include "controls/markup_painter.h"
#include "controls/panel_card.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/qt_texts.h"
#include "engine/display_texts.h"
#include "engine/engine_state.h"
#include "engine/suit_markup.h"
#include "resources/format_text.h"
#include "settings/program_options.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace rq {
namespace {

constexpr int kCardWidth = 32;
constexpr int kCardHeight = 44;
// Cards of a suit overlap: each shows its left 20 pixels, rank and suit.
constexpr int kCardStep = 20;
// Each suit row is one card high plus 3 pixels of gap.
constexpr int kRowHeight = kCardHeight + 3;
constexpr int kSuitWidth = 16;
// A seat's name label sits above its spade row.
constexpr int kSeatLabelHeight = 18;
// Where each seat's hand starts (North, East, South, West) and the table.
constexpr std::array<QPoint, 4> kHandOrigins = {QPoint(290, 0), QPoint(578, 212), QPoint(290, 424),
                                                QPoint(0, 212)};
// The table rectangle lies inside the play area between the four hands; placeOnTable puts trick
// cards inside it.
const QRect kTableRect(300, 222, 268, 190);
constexpr QSize kPlayAreaSize(870, 630);
// Face colour of cards that may not be played now.
const QColor kInactiveFace(192, 192, 192);

// Never made the default button, so Enter does not trigger a play step.
QPushButton* stepButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The board's texts (players, score, alert notes) come from deal files.
QLabel* label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* trickCounter(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setMaximumWidth(36);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

// Returns the top of a suit's row in a seat's hand: spades come first, under the seat label, and
// each lower suit sits one row further down. At North, two suits below spades gives 0 + 18 + 2*47
// = 112.
int rowTop(int seat, int suit) {
    return kHandOrigins[seat].y() + kSeatLabelHeight + (spade - suit) * kRowHeight;
}

} // namespace

// The deck fixes the card size for every panel and asks this form for each face through drawFace,
// so the faces follow faces_.
TDoubleDummyForm::TDoubleDummyForm(DDSolver& solver, UserPort& port, const TEngineState& engine,
                                   TDialogLook look, QWidget* parent)
    : QDialog(parent), solver_(solver), port_(port), engine_(engine), look_(look),
      controller_(solver, port), deck_(std::make_unique<TCardDeck>()) {
    setObjectName(QStringLiteral("DoubleDummyForm"));
    setModal(true);
    deck_->Mode = 1;
    deck_->CardWidth = kCardWidth;
    deck_->CardHeight = kCardHeight;
    deck_->LabelFactor = 0.68;
    deck_->Language = engine.Language;
    deck_->Face = [this](int suit, int rank) { return drawFace(suit, rank); };
    // A single-shot timer for the pause before a finished trick is gathered.
    pauseTimer_ = new QTimer(this);
    pauseTimer_->setSingleShot(true);
    connect(pauseTimer_, &QTimer::timeout, this, &TDoubleDummyForm::finishPause);
    FormCreate();
}

TDoubleDummyForm::~TDoubleDummyForm() = default;

void TDoubleDummyForm::FormCreate() {
    auto* playArea = new QWidget(this);
    playArea->setObjectName(QStringLiteral("PlayArea"));
    playArea->setFixedSize(kPlayAreaSize);
    Table = new QFrame(playArea);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setGeometry(kTableRect);
    Table->setFrameShape(QFrame::StyledPanel);
    Table->setAutoFillBackground(true);
    QPalette felt = Table->palette();
    felt.setColor(QPalette::Window, QColor(40, 120, 70));
    Table->setPalette(felt);
    // Labels and card panels are children of the play area, placed at fixed coordinates rather
    // than by a layout.
    PositionSuitSymbols();
    GetTheCardLabels();

    ABox = new TBidBox(this);
    ABox->setObjectName(QStringLiteral("ABox"));
    ABox->SetLevMin(1);
    connect(ABox, &TBidBox::changed, this, &TDoubleDummyForm::ABoxClick);

    auto* counters = new QHBoxLayout;
    auto* lblTricksNS = label(this, "lblTricksNS");
    auto* lblTricksEW = label(this, "lblTricksEW");
    lblTricksNS->setText(QTx(TextId::dd_tricksns));
    lblTricksEW->setText(QTx(TextId::dd_tricksew));
    ebTricksNS = trickCounter(this, "ebTricksNS");
    ebTricksEW = trickCounter(this, "ebTricksEW");
    counters->addWidget(lblTricksNS);
    counters->addWidget(ebTricksNS);
    counters->addSpacing(12);
    counters->addWidget(lblTricksEW);
    counters->addWidget(ebTricksEW);
    counters->addStretch(1);

    GroupBox1 = new QGroupBox(QTx(TextId::dd_tableresults), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* results = new QVBoxLayout(GroupBox1);
    lblBoard = label(GroupBox1, "lblBoard");
    lblContract = new TRodiziLab(GroupBox1);
    lblContract->setObjectName(QStringLiteral("lblContract"));
    lblContract->setFont(font());
    lblResult = label(GroupBox1, "lblResult");
    lblScore = label(GroupBox1, "lblScore");
    lblScoreImp = label(GroupBox1, "lblScoreImp");
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblBoard, lblContract, lblResult, lblScore, lblScoreImp})
        results->addWidget(w);

    BidGrid = new TRodiziGrid(this);
    BidGrid->setObjectName(QStringLiteral("BidGrid"));
    // Sets four seat columns and a header row. LoadAuction writes rounds 1 to 20 to row round or
    // round + 1, so rows up to 21 are needed.
    BidGrid->SetColCount(4);
    BidGrid->SetRowCount(22);
    BidGrid->SetFixedRows(1);
    BidGrid->Sortable = false;
    for (int col = 0; col < 4; ++col) {
        BidGrid->SetColWidths(col, 56);
        BidGrid->SetCells(col, 0, QStr(engine_.SeatNames[GridColToHand(col)]));
    }
    BidGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The width is four 56-pixel columns, the always-shown scroll bar and 4 pixels of frame.
    BidGrid->setFixedWidth(4 * 56 + BidGrid->verticalScrollBar()->sizeHint().width() + 4);
    BidGrid->setMinimumHeight(180);
    connect(BidGrid, &QAbstractItemView::clicked, this, [this] { BidGridClick(); });
    AlertText = label(this, "AlertText");
    AlertText->setWordWrap(true);
    AlertText->setAutoFillBackground(true);
    AlertText->setMinimumHeight(44);
    AlertText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette white = AlertText->palette();
    white.setColor(QPalette::Window, Qt::white);
    AlertText->setPalette(white);

    auto* side = new QVBoxLayout;
    side->addWidget(ABox);
    side->addLayout(counters);
    side->addWidget(GroupBox1);
    side->addWidget(BidGrid, 1);
    side->addWidget(AlertText);

    btStartPlay = stepButton(this, "btStartPlay");
    btStartPlay->setText(QTx(TextId::dd_startplay));
    btStartPlay->setToolTip(QTx(TextId::dd_startplayhint));
    btPrevTrick = stepButton(this, "btPrevTrick");
    btPrevTrick->setText(QTx(TextId::dd_priortrick));
    btPrevCard = stepButton(this, "btPrevCard");
    btPrevCard->setText(QTx(TextId::dd_priorcard));
    btNextCard = stepButton(this, "btNextCard");
    btNextCard->setText(QTx(TextId::dd_nextcard));
    btNextTrick = stepButton(this, "btNextTrick");
    btNextTrick->setText(QTx(TextId::dd_nexttrick));
    btPrevBoard = stepButton(this, "btPrevBoard");
    btPrevBoard->setText(QTx(TextId::dd_priorboard));
    btNextBoard = stepButton(this, "btNextBoard");
    btNextBoard->setText(QTx(TextId::dd_nextboard));
    connect(btStartPlay, &QPushButton::clicked, this, &TDoubleDummyForm::btStartPlayClick);
    connect(btPrevTrick, &QPushButton::clicked, this, &TDoubleDummyForm::btPrevTrickClick);
    connect(btPrevCard, &QPushButton::clicked, this, &TDoubleDummyForm::btPrevCardClick);
    connect(btNextCard, &QPushButton::clicked, this, &TDoubleDummyForm::btNextCardClick);
    connect(btNextTrick, &QPushButton::clicked, this, &TDoubleDummyForm::btNextTrickClick);
    connect(btPrevBoard, &QPushButton::clicked, this, &TDoubleDummyForm::btPrevBoardClick);
    connect(btNextBoard, &QPushButton::clicked, this, &TDoubleDummyForm::btNextBoardClick);
    auto* steps = new QHBoxLayout;
    for (QPushButton* b : {btStartPlay, btPrevTrick, btPrevCard, btNextCard, btNextTrick})
        steps->addWidget(b);
    steps->addStretch(1);
    steps->addWidget(btPrevBoard);
    steps->addWidget(btNextBoard);

    auto* top = new QHBoxLayout;
    top->addWidget(playArea);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(steps);
    setWindowTitle(QTx(TextId::dd_formcaption));
}

void TDoubleDummyForm::PositionSuitSymbols() {
    QWidget* area = Table->parentWidget();
    for (int seat = 0; seat < SeatCount; ++seat) {
        SeatLabels[seat] = new QLabel(area);
        SeatLabels[seat]->setObjectName(QStr("lbl" + SeatNameTable[seat]));
        // Player names come from files.
        SeatLabels[seat]->setTextFormat(Qt::PlainText);
        // The seat name runs across the top of the hand; suit symbols go down the left edge, each
        // centred on its 44-pixel card row.
        SeatLabels[seat]->setGeometry(kHandOrigins[seat].x(), kHandOrigins[seat].y(), 290,
                                      kSeatLabelHeight);
        QFont bold = SeatLabels[seat]->font();
        bold.setBold(true);
        SeatLabels[seat]->setFont(bold);
        for (int suit = 0; suit < SuitCount; ++suit) {
            auto* symbol = new TRodiziLab(area, look_.Display);
            symbol->setObjectName(QStr("lbl" + SeatLetterTable[seat] + StrainLetterTable[suit]));
            symbol->SetCaption(QStr("!" + StrainLetterTable[suit]).toLower());
            symbol->setGeometry(kHandOrigins[seat].x(), rowTop(seat, suit) + (kCardHeight - 18) / 2,
                                kSuitWidth, 18);
            SuitLabels[seat][suit] = symbol;
        }
    }
}

void TDoubleDummyForm::GetTheCardLabels() {
    QWidget* area = Table->parentWidget();
    for (int seat = 0; seat < SeatCount; ++seat)
        for (int i = 0; i < 13; ++i) {
            auto* card = new TPanelCard(area, deck_.get());
            const QString number = QString::number(i + 1);
            card->setObjectName(QStr(SeatLetterTable[seat]) + "C" + number);
            card->NumberLabel()->setObjectName(QStr(SeatLetterTable[seat]) + "T" + number);
            QFont result = card->NumberLabel()->font();
            result.setPixelSize(10);
            result.setBold(true);
            card->NumberLabel()->setFont(result);
            card->resize(kCardWidth, kCardHeight);
            card->setProperty("Tag", 0);
            card->SetDropTarget(Table);
            card->hide();
            // Each panel reports a play through cardPlayed, which aCardClick handles.
            connect(card, &TPanelCard::cardPlayed, this, [this, card] { aCardClick(card); });
            Cards[seat][i] = card;
        }
}

// ---- the board and its play -------------------------------------------------

bool TDoubleDummyForm::SetBoard(TBoardData* board, bool useBox) {
    // A null board changes nothing and returns false.
    if (!board) return false;
    board_ = board;
    BidCode code = NoBidCode;
    int declarer = South;
    // The board's own contract is used when the box is not asked for, the board names a declarer
    // and its contract parses; the double is dropped and the box is set silently. Otherwise the
    // box's contract is used (defaultContract_ when the box has none), with the box's declarer.
    if (!useBox && !board->declarer.empty() && IsContractCode(ContractFromText(board->contract))) {
        code = UndoubledContract(ContractFromText(board->contract));
        declarer = HandFromString(board->declarer);
        mute_ = true;
        ABox->SetContract(StoredContractText(ContractToText(code)) + SeatLetterTable[declarer]);
        mute_ = false;
    } else {
        if (!IsContractCode(ABox->ContractCode)) {
            mute_ = true;
            ABox->SetContract(defaultContract_);
            mute_ = false;
        }
        code = ABox->ContractCode;
        declarer = ABox->Dcl();
    }
    controller_.StartPlay(*board, code, declarer);
    return true;
}

void TDoubleDummyForm::PrepareUI() {
    // The order matters: the solve gives the card results that DisplayBoard shows, and the state
    // that EnableUI reads.
    CallDDS();
    DisplayBoard();
    EnableUI();
}

void TDoubleDummyForm::CallDDS() {
    // The wait cursor and waiting_ last only for the solve; the handlers that test waiting_ ignore
    // clicks meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting_ = true;
    Play().Solve();
    waiting_ = false;
    QApplication::restoreOverrideCursor();
}

void TDoubleDummyForm::showCard(TPanelCard* panel, CardCode card, bool active, bool bold) {
    // The face style is recorded before LoadFace, which gets its image from drawFace.
    faces_[card] = {active, bold};
    panel->SetSuit(CardSuit(card));
    panel->SetRank(CardRank(card));
    panel->LoadFace();
    // Tag carries the card code, negated for a card that may not be played; aCardClick acts only
    // on positive tags.
    panel->setProperty("Tag", active ? card : -card);
    // A card that may not be played cannot be picked up either.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents, !active);
    // Reset here for every card; DisplayBoard sets the double-dummy result again on playable
    // cards.
    panel->SetDDTricks(99);
    panel->show();
    panel->raise();
    panel->update();
    shown_[card] = panel;
}

void TDoubleDummyForm::placeOnTable(TPanelCard* panel, int seat) {
    const QRect t = kTableRect;
    QPoint at;
    // North and South are centred horizontally near the top and bottom, West and East vertically
    // near the sides. For North, centre x 433 minus 16 gives x 417, and y is 222 + 8 = 230.
    switch (seat) {
    case North:
        at = QPoint(t.center().x() - kCardWidth / 2, t.top() + 8);
        break;
    case South:
        at = QPoint(t.center().x() - kCardWidth / 2, t.bottom() - kCardHeight - 8);
        break;
    case West:
        at = QPoint(t.left() + 24, t.center().y() - kCardHeight / 2);
        break;
    default:
        at = QPoint(t.right() - 24 - kCardWidth, t.center().y() - kCardHeight / 2);
        break;
    }
    panel->move(at);
    panel->raise();
}

void TDoubleDummyForm::DisplayBoard() {
    TDDPlay& play = Play();
    // shown_ is rebuilt from scratch on every redraw.
    shown_.clear();
    const int toPlay = play.HandToPlay();
    for (int seat = 0; seat < SeatCount; ++seat) {
        // used counts the panels taken from the seat's 13; cards beyond the thirteenth are not
        // shown.
        std::size_t used = 0;
        for (int suit = spade; suit >= club; --suit) {
            // Bit r of the mask is the card of rank r, 2 to 14. Walking from the top down makes
            // each suit read from high to low, left to right, 20 pixels apart.
            const int mask = play.HoldingMask(seat, suit);
            int x = kHandOrigins[seat].x() + kSuitWidth + 4;
            for (int rank = 14; rank >= 2; --rank) {
                if (!(mask >> rank & 1) || used >= 13) continue;
                const CardCode card = MakeCardCode(suit, rank);
                // A card is playable only for the hand to play, before the play is finished, and
                // in a suit that hand may play.
                const bool active =
                    !play.Finished() && seat == toPlay && play.MayPlaySuit(seat, suit);
                TPanelCard* panel = Cards[seat][used++];
                showCard(panel, card, active, false);
                panel->move(x, rowTop(seat, suit));
                if (active) panel->SetDDTricks(play.CardResult(card));
                x += kCardStep;
            }
        }
        // A card the seat has put into the current trick takes the next free panel and sits on the
        // table, in bold for the trick's leader.
        if (const CardCode inTrick = play.CardOfHandInTrick(seat); inTrick && used < 13) {
            TPanelCard* panel = Cards[seat][used++];
            showCard(panel, inTrick, true, seat == play.Leader());
            placeOnTable(panel, seat);
        }
        // Unused panels are hidden and tagged 0, so a stray click on one is ignored.
        for (std::size_t i = used; i < 13; ++i) {
            Cards[seat][i]->hide();
            Cards[seat][i]->setProperty("Tag", 0);
        }
    }
    // North's and East's counts stand for their sides.
    ebTricksNS->setText(QString::number(play.SideTricks(North)));
    ebTricksEW->setText(QString::number(play.SideTricks(East)));
}

void TDoubleDummyForm::DisplayOneHand(int seat, CardCode card) {
    // Redraws, greys every shown card not in the trick, then shows card as active in seat's place
    // on the table.
    DisplayBoard();
    std::set<CardCode> onTable;
    for (int s = 0; s < SeatCount; ++s)
        onTable.insert(Play().CardOfHandInTrick(s));
    // Walks a copy of shown_, since showCard writes into shown_.
    for (const auto& [shownCard, panel] : std::map<CardCode, TPanelCard*>(shown_))
        if (!onTable.contains(shownCard)) showCard(panel, shownCard, false, false);
    if (TPanelCard* panel = PanelOf(card)) {
        showCard(panel, card, true, false);
        placeOnTable(panel, seat);
    }
}

TPanelCard* TDoubleDummyForm::PanelOf(CardCode card) const {
    const auto it = shown_.find(card);
    return it == shown_.end() ? nullptr : it->second;
}

void TDoubleDummyForm::EnableUI() {
    // DDPlayButtons decides which step buttons apply; stepping boards also needs a board list with
    // a board on that side.
    const TDDPlayButtons b =
        DDPlayButtons(Play(), boards_ && boards_->HasPrior(), boards_ && boards_->HasNext());
    const int scheme = look_.Options ? look_.Options->ColorNumber : 0;
    SetButtonState(*btStartPlay, b.StartPlay, scheme);
    SetButtonState(*btPrevCard, b.PrevCard, scheme);
    SetButtonState(*btPrevTrick, b.PrevTrick, scheme);
    SetButtonState(*btNextCard, b.NextCard, scheme);
    SetButtonState(*btNextTrick, b.NextTrick, scheme);
    SetButtonState(*btPrevBoard, b.PrevBoard, scheme);
    SetButtonState(*btNextBoard, b.NextBoard, scheme);
}

QImage TDoubleDummyForm::drawFace(int suit, int rank) const {
    const auto it = faces_.find(MakeCardCode(suit, rank));
    // A card never shown gets the default style.
    const FaceStyle style = it == faces_.end() ? FaceStyle{} : it->second;
    QImage face(kCardWidth, kCardHeight, QImage::Format_ARGB32);
    face.fill(style.Active ? QColor(Qt::white) : kInactiveFace);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font;
    font.setFamilies({"DejaVu Sans", "Arial"});
    font.setPixelSize(14);
    font.setBold(style.Bold);
    painter.setFont(font);
    const MarkupSettings markup = MarkupSettingsOf(look_.Display);
    painter.setPen(Qt::black);
    // Draws the rank letter, in the user's language, at the top left and the suit symbol below it
    // in its colour, both within the 20-pixel strip left visible when cards overlap.
    const std::string rankText =
        HoldingDisplayText(std::string(1, RankAlphabet[rank]), false, engine_.Language);
    painter.drawText(QRect(2, 1, kCardStep - 2, 16), Qt::AlignLeft | Qt::AlignTop, QStr(rankText));
    painter.setPen(StrainColor(suit, markup));
    painter.drawText(QRect(2, 15, kCardStep - 2, 16), Qt::AlignLeft | Qt::AlignTop,
                     StrainSymbolText(suit, markup));
    return face;
}

// ---- the handlers ------------------------------------------------------------

void TDoubleDummyForm::ABoxClick() {
    if (mute_ || !board_) return;
    // The box tells of one change twice: the play restarts once.
    const TDDPlay& play = Play();
    // Same strain, level and declarer with no card played means the play is already in place, so
    // nothing restarts.
    if (ContractStrain(ABox->ContractCode) == play.Strain() &&
        ContractLevel(ABox->ContractCode) == play.Level() && ABox->Dcl() == play.Declarer() &&
        play.CardsPlayed() == 0)
        return;
    SetBoard(board_, true);
    PrepareUI();
}

void TDoubleDummyForm::aCardClick(TPanelCard* panel) {
    // A null panel counts as tag 0.
    const int tag = panel ? panel->property("Tag").toInt() : 0;
    if (waiting_ || tag <= 0) {
        DisplayBoard(); // a card dragged for nothing goes back
        return;
    }
    TDDPlay& play = Play();
    // Clicking a card of the hand to play plays it. Clicking a card of another hand undoes cards
    // until that hand is to play, or until none are left.
    const int owner = play.OwnerOfCard(tag);
    if (owner == play.HandToPlay()) {
        play.PlayCard(tag);
    } else {
        while (play.CardsPlayed() > 0 && play.HandToPlay() != owner)
            play.UndoCard();
    }
    PrepareUI();
}

void TDoubleDummyForm::btNextCardClick() {
    if (waiting_) return;
    int seat = 0;
    const CardCode card = Play().RecordedCardAt(seat);
    // Nothing is replayed when no recorded card is returned or the play is finished.
    if (card == 0 || Play().Finished()) return;
    // At Position 4 with a pause set, the card is shown on the table, the form waits, and
    // finishPause plays it and redraws.
    if (Play().Position() == 4 && TrickPauseMs > 0) {
        // The trick stays on the table a moment before it is gathered.
        waiting_ = true;
        DisplayOneHand(seat, card);
        repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        pauseTimer_->start(TrickPauseMs);
        return;
    }
    Play().PlayNextRecordedCard();
    PrepareUI();
}

void TDoubleDummyForm::finishPause() {
    // Returns at once if hideEvent has already ended the wait.
    if (!waiting_) return;
    QApplication::restoreOverrideCursor();
    waiting_ = false;
    Play().PlayNextRecordedCard();
    PrepareUI();
}

void TDoubleDummyForm::btNextTrickClick() {
    if (waiting_) return;
    // Replays 5 - Position() recorded cards; at position 1 that is four cards.
    const int cards = 5 - Play().Position();
    for (int i = 0; i < cards; ++i)
        Play().PlayNextRecordedCard();
    PrepareUI();
}

void TDoubleDummyForm::btPrevCardClick() {
    if (waiting_) return;
    Play().UndoCard();
    PrepareUI();
}

void TDoubleDummyForm::btPrevTrickClick() {
    if (waiting_) return;
    // Undoes Position() cards; at position 3 that is three.
    const int cards = Play().Position();
    for (int i = 0; i < cards; ++i)
        Play().UndoCard();
    PrepareUI();
}

void TDoubleDummyForm::btStartPlayClick() {
    if (waiting_) return;
    // Restarts the play from the board's own contract when it has one.
    SetBoard(board_, false);
    PrepareUI();
}

void TDoubleDummyForm::btNextBoardClick() {
    if (waiting_ || !boards_ || !boards_->HasNext()) return;
    SetBoard(boards_->NextBoard(), false);
    DisplayGlobalInformation();
    PrepareUI();
}

void TDoubleDummyForm::btPrevBoardClick() {
    if (waiting_ || !boards_ || !boards_->HasPrior()) return;
    SetBoard(boards_->PriorBoard(), false);
    DisplayGlobalInformation();
    PrepareUI();
}

// ---- the board's own facts ---------------------------------------------------

void TDoubleDummyForm::DisplayGlobalInformation() {
    if (!board_) return;
    const TBoardData& b = *board_;
    // Indexed by seat number in North, East, South, West order.
    const std::array<const std::string*, 4> players = {&b.north, &b.east, &b.south, &b.west};
    // The player's name; a board that names none keeps the seat's name, so
    // that the hand is still labelled.
    for (int seat = 0; seat < SeatCount; ++seat)
        SeatLabels[seat]->setText(
            QStr(players[seat]->empty() ? engine_.SeatNames[seat] : *players[seat]));
    lblBoard->setText(QStr(Tx(TextId::sb_board) + " " + std::to_string(b.boardnumber) + ". " +
                           SeatDisplayText(b.dealer) + " / " + VulDisplayText(b.vulnerability)));
    std::string contract = Tx(TextId::sb_contract) + ": ";
    // A passed-out contract shows only the pass text; any other shows the contract, "by" and the
    // declarer's name; an empty contract leaves just the heading.
    const std::string markup = b.contract.empty() ? "" : BidMarkup(b.contract, engine_.PassText);
    if (!markup.empty() && markup == engine_.PassText)
        contract += markup;
    else if (!markup.empty())
        contract += markup + Tx(TextId::dd_by) + engine_.SeatNames[HandFromString(b.declarer)];
    lblContract->SetCaption(QStr(contract));
    lblResult->setText(QStr(FormatText(Tx(TextId::dd_result), {std::to_string(b.result)})));
    lblScore->setText(QStr(Tx(TextId::sb_score) + ": " + b.score));
    // The IMP score is formatted with two decimals in the user's locale.
    lblScoreImp->setText(QStr(Tx(TextId::dd_impscore)) + QLocale().toString(b.scoreimp, 'f', 2));

    BidGrid->ClearCells(0);
    AlertText->clear();
    // With no auction the grid is disabled and stays empty.
    BidGrid->setEnabled(!b.auction.empty());
    if (!b.auction.empty()) LoadAuction();
}

void TDoubleDummyForm::LoadAuction() {
    TAuctionArray calls{};
    notes_ = {};
    TBoardData::TextToAuction(board_->auction, calls, notes_);
    dealer_ = HandFromString(board_->dealer);
    for (int round = 1; round <= 20; ++round)
        for (int seat = 0; seat < SeatCount; ++seat) {
            const std::string& call = calls[round - 1][seat];
            if (call.empty()) continue;
            const std::string& note = notes_[round - 1][seat];
            // Each call gets a mark for its note: " #" when the note is "-", " *" for any other
            // note, and none when there is no note.
            const std::string shown = CallDisplayText(call, false) + (note.empty()  ? ""
                                                                      : note == "-" ? " #"
                                                                                    : " *");
            const int col = HandToGridCol(seat);
            // Calls of seats that come before the dealer in the grid's row order move down one
            // row.
            BidGrid->SetCells(col, CellBeforeDealer(col, 1, dealer_) ? round + 1 : round,
                              QStr(shown));
        }
    // Selects the first call row of the first column and shows its note.
    BidGrid->SetCurrentCell(0, 1);
    BidGridClick();
}

void TDoubleDummyForm::BidGridClick() {
    // Maps the selected cell back to a round; a cell outside rounds 1 to 20, such as the header,
    // clears the note.
    const int round = CellRound(BidGrid->Col(), BidGrid->Row(), dealer_);
    if (round < 1 || round > 20) {
        AlertText->clear();
        return;
    }
    std::string note = StripSuitMarkup(notes_[round - 1][GridColToHand(BidGrid->Col())]);
    // A "-" note reads as the no-explanation text.
    if (note == "-") note = Tx(TextId::dd_noexplanation);
    AlertText->setText(QStr(note));
}

// ---- showing and hiding --------------------------------------------------------

void TDoubleDummyForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // mute_ keeps the box's signals from restarting the play while the board's texts and the look
    // are applied. PrepareUI then runs once, and the dialog is fitted and centred.
    mute_ = true;
    DisplayGlobalInformation();
    ApplyDialogLook(*this, look_);
    // Above 120 pixels per inch the box is switched with SetBoxStyle(true).
    if (look_.Display && look_.Display->Engine && look_.Display->Engine->MonitorScreenPPI > 120)
        ABox->SetBoxStyle(true);
    mute_ = false;
    PrepareUI();
    FitDialog(*this, look_, true);
}

void TDoubleDummyForm::hideEvent(QHideEvent* event) {
    // A pending trick pause is cancelled and its wait cursor restored, since finishPause will not
    // run; waiting_ is cleared so the next showing starts free.
    if (pauseTimer_->isActive()) {
        pauseTimer_->stop();
        QApplication::restoreOverrideCursor();
    }
    waiting_ = false;
    QDialog::hideEvent(event);
}

} // namespace rq
