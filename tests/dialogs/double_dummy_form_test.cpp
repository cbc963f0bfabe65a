/*
 * Tests the double dummy player dialog against a real solver. Each test fills a board with a
 * shuffled deal, a four spades contract by South and a recorded play, opens the form, and then
 * drives it through its buttons, card panels, bid box and auction grid. SetUp sets TrickPauseMs to
 * 0, so stepping through tricks happens at once unless a test sets a pause itself. Tests change
 * the board before calling open(), which hands it to SetBoard. The fake user port collects
 * messages, so a test can check that none were raised.
 */
#include "controls/bid_box.h"
#include "controls/panel_card.h"
#include "controls/rodizi_grid.h"
#include "dialogs/double_dummy_form.h"
#include "engine/engine_state.h"
#include "support/fake_user_port.h"
#include "support/gallery.h"
#include "support/played_board.h"
#include "support/real_dd_solver.h"
#include "support/time_limit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace rq {
namespace {

class DoubleDummyForm : public ::testing::Test {
protected:
    void SetUp() override {
        // South declares four spades on the shuffled deal, and the recorded play is built for
        // South in spades, so Next Card and Next Trick have cards to replay.
        board = test::boardOf(deal, "S", "4S");
        board.play = TBoardData::PlayToText(test::legalPlay(deal, South, spade));
        board.boardnumber = 7;
        board.dealer = "S";
        board.vulnerability = "NS";
        board.result = 10;
        board.score = "NS 620";
        // With a zero pause, a fourth card completes its trick at once; only the pause test raises
        // the value.
        form.TrickPauseMs = 0;
    }
    void open() {
        // ASSERT in a helper returns from the helper only: a failed SetBoard is recorded and the
        // form is not shown, but the test goes on.
        ASSERT_TRUE(form.SetBoard(&board, false));
        form.show();
    }
    // The cards whose labels may be clicked.
    int activeCards() {
        int n = 0;
        for (const auto& seat : form.Cards)
            for (TPanelCard* card : seat)
                if (card->isVisible() && card->property("Tag").toInt() > 0) ++n;
        return n;
    }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Members are built in declaration order, so binding, engine and port exist before form takes
    // references to them.
    DDSBinding& binding = test::RealSolver();
    test::Masks deal = test::shuffledDeal(24);
    TBoardData board;
    TEngineState engine;
    test::FakeUserPort port;
    TDoubleDummyForm form{binding, port, engine};
};

TEST_F(DoubleDummyForm, ShowsTheBoardWithTheResultOfEveryCardTheLeaderMayPlay) {
    open();
    EXPECT_EQ(form.windowTitle(), "Double Dummy Player");
    EXPECT_EQ(form.lblBoard->text().toStdString(), "Board 7. S / N-S");
    EXPECT_EQ(form.lblResult->text(), "Result: 10 tricks");
    EXPECT_EQ(form.lblScore->text(), "Score: NS 620");
    // The bid box writes level, strain and declarer, so 4S by South reads "4SS".
    EXPECT_EQ(form.ABox->GetContract(), "4SS");
    // West leads: its 13 cards are active, each with its result label.
    EXPECT_EQ(activeCards(), 13);
    for (TPanelCard* card : form.Cards[West]) {
        EXPECT_EQ(card->objectName().left(2), "WC");
        // 99 is the value this test treats as no solver result, so each West card must have a real
        // trick count.
        EXPECT_NE(card->DDTricks(), 99) << card->objectName().toStdString();
    }
    // North is not on lead, so its cards carry a negative Tag.
    for (TPanelCard* card : form.Cards[North])
        EXPECT_LT(card->property("Tag").toInt(), 0);
    EXPECT_TRUE(form.btNextCard->isEnabled());
    EXPECT_FALSE(form.btPrevCard->isEnabled());
    click(form.btNextCard);
    // The picture is taken after one card has been played, and the save must succeed.
    EXPECT_TRUE(test::SaveToGallery(form, "double_dummy_player"));
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DoubleDummyForm, SeatLabelsShowThePlayersNameAlone) {
    board.north = "Ann North";
    board.east = "<b>Bo</b>";
    board.south = "";
    board.west = "Wes";
    open();
    // A board without a name for the seat keeps the seat's own.
    const std::array<const char*, 4> labels = {"Ann North", "<b>Bo</b>", "South", "Wes"};
    for (int seat = 0; seat < 4; ++seat) {
        // The label text is plain, so "<b>Bo</b>" shows literally, and the empty south name falls
        // back to "South".
        EXPECT_EQ(form.SeatLabels[seat]->text(), labels[seat]) << seat;
        EXPECT_EQ(form.SeatLabels[seat]->textFormat(), Qt::PlainText) << seat;
    }
}

TEST_F(DoubleDummyForm, WithoutARecordedPlayTheUserPlaysByClicking) {
    // With no recorded play, the step buttons have nothing to replay and stay disabled.
    board.play.clear();
    open();
    EXPECT_FALSE(form.btNextCard->isEnabled());
    EXPECT_FALSE(form.btNextTrick->isEnabled());

    // A silver card of North does nothing; a card of West is played.
    click(form.Cards[North][0]);
    EXPECT_EQ(form.Play().CardsPlayed(), 0);
    TPanelCard* lead = form.Cards[West][0];
    const int card = lead->property("Tag").toInt();
    click(lead);
    ASSERT_EQ(form.Play().CardsPlayed(), 1);
    EXPECT_EQ(form.Play().PlayListAt(0).Card, card);
    // After West's lead, the turn passes to North.
    EXPECT_EQ(form.Play().HandToPlay(), North);
    // On the table, clicked, it takes the play back to before it.
    TPanelCard* onTable = form.PanelOf(card);
    ASSERT_NE(onTable, nullptr);
    // PanelOf finds the panel now showing the card, and its centre must lie inside the table area.
    EXPECT_TRUE(form.Table->geometry().contains(onTable->geometry().center()));
    click(onTable);
    EXPECT_EQ(form.Play().CardsPlayed(), 0);
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DoubleDummyForm, PriorTrickShowsThePreviousTrickWithThreeCards) {
    open();
    for (int i = 0; i < 4; ++i)
        click(form.btNextTrick);
    ASSERT_EQ(form.Play().CardsPlayed(), 16);
    // Four tricks give 16 cards. The first Prev Trick goes back only to 15, leaving three cards of
    // the fourth trick on the table. The second goes back to 11, three cards into the third trick.
    click(form.btPrevTrick);
    EXPECT_EQ(form.Play().CardsPlayed(), 15);
    int onTable = 0;
    for (int seat = 0; seat < 4; ++seat)
        onTable += form.Play().CardOfHandInTrick(seat) != 0;
    EXPECT_EQ(onTable, 3);
    click(form.btPrevTrick);
    EXPECT_EQ(form.Play().CardsPlayed(), 11);
}

TEST_F(DoubleDummyForm, NextCardLeavesTheFullTrickOnTheTableForAMoment) {
    // A 40 ms pause lets the test see the full trick before it is gathered.
    form.TrickPauseMs = 40;
    open();
    for (int i = 0; i < 3; ++i)
        click(form.btNextCard);
    int seat = 0;
    // The card is read before the click, so its panel can be found on the table afterwards.
    const CardCode fourth = form.Play().RecordedCardAt(seat);
    click(form.btNextCard);
    // While waiting, the fourth card stays on the table and the play still counts 3 cards.
    EXPECT_TRUE(form.Waiting());
    ASSERT_NE(form.PanelOf(fourth), nullptr);
    EXPECT_TRUE(form.Table->geometry().contains(form.PanelOf(fourth)->geometry().center()));
    click(form.btPrevCard); // ignored while the trick is shown
    EXPECT_EQ(form.Play().CardsPlayed(), 3);
    // qWaitFor processes events until the pause ends or the limit passes; after that the trick
    // counts 4 cards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Waiting(); }, test::kWaitLimitMs));
    EXPECT_EQ(form.Play().CardsPlayed(), 4);
    // Next Trick completes a trick without the pause.
    click(form.btNextCard);
    // One more Next Card makes 5 cards, then Next Trick finishes the second trick at 8 with no
    // wait.
    click(form.btNextTrick);
    EXPECT_FALSE(form.Waiting());
    EXPECT_EQ(form.Play().CardsPlayed(), 8);
}

TEST_F(DoubleDummyForm, AnotherContractInTheBoxAndBackToTheBoardsOwn) {
    open();
    click(form.btNextCard);
    // 3NN is three no trump by North; a new contract resets the play to no cards played.
    form.ABox->SetContract("3NN");
    EXPECT_EQ(form.Play().Strain(), NT);
    EXPECT_EQ(form.Play().Level(), 3);
    EXPECT_EQ(form.Play().Declarer(), North);
    EXPECT_EQ(form.Play().CardsPlayed(), 0);
    EXPECT_EQ(form.Play().RecordedPlayLength(), 0) << "the board's play was made in spades";
    // Start Play returns to the board's own contract, 4S by South.
    click(form.btStartPlay);
    EXPECT_EQ(form.Play().Strain(), spade);
    EXPECT_EQ(form.Play().Declarer(), South);
    EXPECT_EQ(form.ABox->GetContract(), "4SS");
}

TEST_F(DoubleDummyForm, TheWholePlayEndsWithTheTrickCounts) {
    open();
    // Thirteen Next Trick clicks play all 52 cards, so the two trick counts must add up to 13.
    for (int i = 0; i < 13; ++i)
        click(form.btNextTrick);
    EXPECT_TRUE(form.Play().Finished());
    EXPECT_EQ(form.ebTricksNS->text().toInt() + form.ebTricksEW->text().toInt(), 13);
    EXPECT_EQ(activeCards(), 0);
    // With every card played, Next Card is disabled, but Prev Card can still step back.
    EXPECT_FALSE(form.btNextCard->isEnabled());
    EXPECT_TRUE(form.btPrevCard->isEnabled());
    EXPECT_TRUE(port.messages.empty());
}

// Players, score and notes come from deal files: shown as the text they are.
TEST_F(DoubleDummyForm, TheBoardsTextsAreShownAsPlainText) {
    board.north = "<b>Ann</b>";
    board.score = "<a href=\"file:///etc/passwd\">620</a>";
    TAuctionArray calls{}, notes{};
    // Calls are stored by seat in each row, so with dealer North, index 1 of row 0 is East's 1H,
    // and the note on it is markup.
    calls[0] = {"P", "1H", "P", "P"};
    notes[0][East] = "<img src=\"file:///tmp/p.png\">";
    calls[1] = {"P", "", "", ""};
    board.auction = TBoardData::AuctionToText(calls, notes);
    board.dealer = "N";
    open();
    form.BidGrid->SetCurrentCell(2, 1); // East's 1H
    form.BidGridClick();
    // The note is shown exactly as stored, markup included.
    EXPECT_EQ(form.AlertText->text().toStdString(), "<img src=\"file:///tmp/p.png\">");
    const QLabel* shown[] = {form.AlertText, form.SeatLabels[North], form.lblScore};
    for (const QLabel* label : shown)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    // The label may carry more text before the name, hence endsWith.
    EXPECT_TRUE(form.SeatLabels[North]->text().endsWith("<b>Ann</b>"));
}

TEST_F(DoubleDummyForm, TheAuctionStartsInTheDealersColumnWithItsNotes) {
    board.dealer = "E";
    TAuctionArray calls{}, notes{};
    calls[0] = {"P", "1H", "X", "2NT"}; // round 1: East 1H, South X, West 2NT, North P
    notes[0][West] = "-";
    notes[0][East] = "5+ !h";
    board.auction = TBoardData::AuctionToText(calls, notes);
    open();
    // Grid columns run West, North, East, South, and row 1 is the first round. East's 1H lands at
    // column 2, West and North wrap to row 2, and West's cell in row 1 stays empty. A noted call
    // gets " *", while a note of "-" gives " #".
    EXPECT_EQ(form.BidGrid->Cells(2, 1), "1!H *");
    EXPECT_EQ(form.BidGrid->Cells(3, 1), "X");
    EXPECT_EQ(form.BidGrid->Cells(0, 1), "");
    EXPECT_EQ(form.BidGrid->Cells(0, 2), "2!N #");
    EXPECT_EQ(form.BidGrid->Cells(1, 2), "P");
    form.BidGrid->SetCurrentCell(0, 2);
    form.BidGridClick();
    // A "-" note has no text to show; for 1H the suit mark !h in the note is shown as the letter
    // H.
    EXPECT_EQ(form.AlertText->text(), "No explanation available");
    form.BidGrid->SetCurrentCell(2, 1);
    form.BidGridClick();
    EXPECT_EQ(form.AlertText->text(), "5+ H");

    // The board is reloaded with its auction cleared, and the form is shown again so the grid is
    // checked as it opens.
    board.auction.clear();
    form.SetBoard(&board, false);
    form.hide();
    form.show();
    EXPECT_FALSE(form.BidGrid->isEnabled());
}

} // namespace
} // namespace rq
