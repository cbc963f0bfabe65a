/*
 * Tests TDDPlay, which loads a recorded play from a board for a contract and declarer, steps
 * through it card by card, refuses cards that cannot be played and asks a solver for the result of
 * each card the hand to play may play. The fixture wraps the real solver in CountingSolver, which
 * records each SolvePosition call and its mode and can fail on request. A fake user port collects
 * the messages, and the tests check them. The tests call Init first, then move with PlayCard,
 * PlayNextRecordedCard or UndoCard, and call Solve before reading CardResult.
 */
#include "analysis/dd_play.h"
#include "engine/dds_codes.h"
#include "engine/deal_text.h"
#include "storage/board_data.h"
#include "support/fake_user_port.h"
#include "support/played_board.h"
#include "support/real_dd_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace rq {
namespace {

using test::boardOf;
using test::cardText;
using test::legalPlay;
using test::Masks;
using test::oneSuitEach;
using test::shuffledDeal;

// The real solver, counting its calls and able to fail on demand.
class CountingSolver : public DDSolver {
public:
    // Keeps a reference to the wrapped solver, so that solver must outlive this object; in the
    // fixture, binding is declared before solver.
    explicit CountingSolver(DDSolver& real) : real_(real) {}
    // Only SolvePosition is counted; the other three calls pass straight through to the real
    // solver.
    int calls = 0;
    // Any value other than kDDSSuccess makes SolvePosition return that value at once, without
    // calling the real solver.
    int failWith = kDDSSuccess;
    // The mode of each SolvePosition call in call order, including calls made to fail.
    std::vector<int> modes;
    int CalcTablesWithPar(std::span<const std::string> deals, int vulnerability,
                          std::vector<DDTableResult>& results) override {
        return real_.CalcTablesWithPar(deals, vulnerability, results);
    }
    int SolveLeads(std::span<const std::string> deals, int trump, int first,
                   std::vector<futureTricks>& results) override {
        return real_.SolveLeads(deals, trump, first, results);
    }
    int SolvePosition(const deal& position, int target, int solutions, int mode,
                      futureTricks& result) override {
        ++calls;
        modes.push_back(mode);
        // The result is cleared before the failure is returned, so any result that survives a
        // failed Solve must be one the stepper kept itself.
        if (failWith != kDDSSuccess) {
            result = {};
            return failWith;
        }
        return real_.SolvePosition(position, target, solutions, mode, result);
    }
    int CalcPar(const ddTableResults& table, int vulnerability, parResults& result) override {
        return real_.CalcPar(table, vulnerability, result);
    }

private:
    DDSolver& real_;
};

class DDPlay : public ::testing::Test {
protected:
    // The board with a recorded legal play of 4S by South.
    TBoardData playedBoard(const std::string& contract = "4S", int trump = spade) {
        TBoardData board = boardOf(deal, "S", contract);
        // The recorded play is made for the trump passed in, so a board for 4H needs heart here.
        board.play = TBoardData::PlayToText(legalPlay(deal, South, trump));
        return board;
    }

    // The best result the hand to play can reach with a card it may play.
    int bestResult() const {
        const int seat = play.HandToPlay();
        const bool declaring = SideOfSeat(seat) == SideOfSeat(play.Declarer());
        // The start values lie beyond any result, so the first playable card always replaces them;
        // the declaring side keeps the highest result and the defence the lowest.
        int best = declaring ? -99 : 99;
        for (int suit = 0; suit < SuitCount; ++suit)
            for (int rank = 2; rank <= 14; ++rank)
                if ((play.HoldingMask(seat, suit) >> rank & 1) && play.MayPlaySuit(seat, suit)) {
                    const int r = play.CardResult(MakeCardCode(suit, rank));
                    best = declaring ? std::max(best, r) : std::min(best, r);
                }
        return best;
    }

    // The test support's solver, also called directly in the first test to get the table it
    // compares with.
    DDSBinding& binding = test::RealSolver();
    CountingSolver solver{binding};
    test::FakeUserPort port;
    // Declared after solver and port, so both exist when play is constructed with them.
    TDDPlay play{1, solver, port};
    Masks deal = shuffledDeal(24);
};

TEST_F(DDPlay, RecordedPlayOf52CardsIsLoadedAndFollowedToTheEnd) {
    const TBoardData board = playedBoard();
    // South declares, so West is on lead and the first recorded card is West's.
    play.Init(board, ContractFromText("4S"), South);
    EXPECT_EQ(play.RecordedPlayLength(), 52);
    EXPECT_EQ(play.HandToPlay(), West);
    EXPECT_EQ(play.CardsPlayed(), 0);
    EXPECT_EQ(play.Leader(), West);
    for (int i = 0; i < 52; ++i)
        EXPECT_NE(play.PlayListAt(i).Card, 0) << i;

    // The result the solver gives a card is the result of the position that
    // card leads to: the best card of the next hand to play (the highest for
    // the declaring side, the lowest for the defence) and, at the end, the
    // tricks taken. At the start it is the table's value of 4S by South.
    ASSERT_TRUE(play.Solve());
    // The table comes straight from the binding, so these calls are not counted in solver.calls.
    std::vector<DDTableResult> table;
    ASSERT_EQ(binding.CalcTablesWithPar(std::vector<std::string>{board.deal}, 0, table),
              kDDSSuccess);
    const int southSpades = table[0].table.resTable[DDSStrain(spade)][South];
    // Results count against the tricks the contract needs: 4S needs 10, so a table value of 11 for
    // South in spades gives a best result of 1, and 9 gives -1.
    EXPECT_EQ(bestResult(), southSpades - 10);
    for (int i = 0; i < 52; ++i) {
        int seat = -1;
        // RecordedCardAt sets seat to the seat of the next recorded card; that seat must be the
        // one to play.
        const CardCode card = play.RecordedCardAt(seat);
        ASSERT_EQ(seat, play.HandToPlay());
        // The card's result is read before it is played; once it is played and solved again, it
        // must equal the best result of the next hand to play.
        const int expected = play.CardResult(card);
        ASSERT_TRUE(play.PlayCard(card)) << i;
        ASSERT_TRUE(play.Solve());
        // After the 52nd card there is no hand to play, so the last card's result is compared with
        // South's side tricks less 10.
        if (!play.Finished())
            ASSERT_EQ(bestResult(), expected) << "card " << i;
        else
            EXPECT_EQ(play.SideTricks(South) - 10, expected);
    }
    EXPECT_TRUE(play.Finished());
    // North and East are on opposite sides, so their side tricks together make all 13 tricks.
    EXPECT_EQ(play.SideTricks(North) + play.SideTricks(East), 13);
    EXPECT_EQ(play.RecordedPlayLength(), 52);
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DDPlay, TheRecordedPlayCountsForTheSameDeclarerAndStrainOnly) {
    TBoardData board = playedBoard("4H", heart);
    struct Case {
        const char* contract;
        int declarer;
        int loaded;
    };
    // The board records a 4H play by South. The same declarer in the same strain loads all 52
    // cards at any level or doubling (3H, 7HX); another strain (4S) or another declarer (North)
    // loads none.
    for (const Case& c : {Case{"4S", South, 0}, Case{"3H", South, 52}, Case{"4H", North, 0},
                          Case{"7HX", South, 52}}) {
        play.Init(board, ContractFromText(c.contract), c.declarer);
        EXPECT_EQ(play.RecordedPlayLength(), c.loaded) << c.contract << " by " << c.declarer;
    }
}

TEST_F(DDPlay, ReadingStopsAtTheFirstCardThatRevokesOrIsNotHeld) {
    TPlayArray grid = legalPlay(deal, South, spade);
    TBoardData board = boardOf(deal);
    board.play = TBoardData::PlayToText(grid);
    play.Init(board, ContractFromText("4S"), South);
    // Four recorded cards finish trick 1, so HandToPlay is now the leader of trick 2.
    for (int i = 0; i < 4; ++i)
        play.PlayNextRecordedCard();
    // The second card of trick 2 becomes one of another suit while its seat
    // still holds the suit led.
    const int second = NextHand(play.HandToPlay());
    // Grid rows are tricks and columns are seats, so grid[1] at the leader's seat is the lead of
    // trick 2.
    const int led = CardSuit(CardFromText(grid[1][play.HandToPlay()]));
    ASSERT_NE(play.HoldingMask(second, led), 0) << "the seed must leave the suit led";
    int other = -1;
    for (int s = 0; s < SuitCount; ++s)
        if (s != led && play.HoldingMask(second, s)) other = s;
    ASSERT_GE(other, 0);
    // The seat's lowest card of another suit while it holds the suit led: a revoke.
    grid[1][second] = cardText(MakeCardCode(other, LowestRank(play.HoldingMask(second, other))));
    board.play = TBoardData::PlayToText(grid);
    play.Init(board, ContractFromText("4S"), South);
    // Trick 1's four cards and trick 2's lead load; reading stops at the revoke, which is the
    // sixth card.
    EXPECT_EQ(play.RecordedPlayLength(), 5);

    // South playing North's card of trick 1 (West, North, East, South).
    grid = legalPlay(deal, South, spade);
    // South is given North's card, which South does not hold; West, North and East play before
    // South in trick 1, so three cards load.
    grid[0][South] = grid[0][North];
    board.play = TBoardData::PlayToText(grid);
    play.Init(board, ContractFromText("4S"), South);
    EXPECT_EQ(play.RecordedPlayLength(), 3);

    // An empty cell in trick 4.
    grid = legalPlay(deal, South, spade);
    grid[3][East].clear();
    board.play = TBoardData::PlayToText(grid);
    play.Init(board, ContractFromText("4S"), South);
    // Trick 4 holds cards 13 to 16, so how many load depends on where East falls in that trick's
    // order, which depends on who won trick 3.
    EXPECT_GE(play.RecordedPlayLength(), 12);
    EXPECT_LT(play.RecordedPlayLength(), 16);
}

TEST_F(DDPlay, AnotherCardDropsTheContinuationAndTakingItBackRestoresIt) {
    const TBoardData board = playedBoard();
    play.Init(board, ContractFromText("4S"), South);
    int seat = 0;
    const CardCode recorded = play.RecordedCardAt(seat);
    CardCode other = 0;
    // Finds the first card West holds that is not the recorded lead; the `!other` checks stop both
    // loops once one is found.
    for (int suit = 0; suit < SuitCount && !other; ++suit)
        for (int rank = 2; rank <= 14 && !other; ++rank)
            if ((deal[West][suit] >> rank & 1) && MakeCardCode(suit, rank) != recorded)
                other = MakeCardCode(suit, rank);
    ASSERT_TRUE(play.PlayCard(other));
    // A card off the recorded path drops the rest of the record; only the card just played
    // remains.
    EXPECT_EQ(play.RecordedPlayLength(), 1);
    EXPECT_EQ(play.PlayListAt(0).Card, other);
    play.UndoCard();
    // Taking the card back brings the whole recorded play back, not just the dropped part.
    EXPECT_EQ(play.RecordedPlayLength(), 52);
    EXPECT_EQ(play.RecordedCardAt(seat), recorded);
}

TEST_F(DDPlay, TakingBackTheFirstCardOfATrickGivesTheTrickBack) {
    const TBoardData board = playedBoard();
    play.Init(board, ContractFromText("4S"), South);
    for (int i = 0; i < 4; ++i)
        play.PlayNextRecordedCard();
    // After trick 1 the winner leads.
    const int winner = play.Leader();
    EXPECT_EQ(play.SideTricks(winner), 1);
    play.PlayNextRecordedCard(); // the lead of trick 2
    // Taking back trick 2's lead leaves trick 1 complete, so its winner keeps the lead and the
    // trick.
    play.UndoCard();
    EXPECT_EQ(play.Leader(), winner);
    EXPECT_EQ(play.HandToPlay(), winner);
    EXPECT_EQ(play.SideTricks(winner), 1);
    // Taking back trick 1's last card reopens the trick: West leads again, the fourth position is
    // to play, the trick leaves the winner's side and three cards remain played.
    play.UndoCard(); // the last card of trick 1
    EXPECT_EQ(play.Leader(), West);
    EXPECT_EQ(play.Position(), 4);
    EXPECT_EQ(play.SideTricks(winner), 0);
    // NextHand(winner) is on the other side, so neither side has a trick.
    EXPECT_EQ(play.SideTricks(NextHand(winner)), 0);
    EXPECT_EQ(play.CardsPlayed(), 3);
}

TEST_F(DDPlay, TrumpsBeatOtherSuitsButNoTrumpNever) {
    // North spades, East hearts, South diamonds, West clubs. With West on
    // lead (declarer South), West leads a club; the others discard.
    const TBoardData board = boardOf(oneSuitEach(), "S", "4H");
    struct Case {
        const char* contract;
        int winner;
    };
    // In hearts, East's heart 2 ruffs; in no trump, no one follows the club, so West's lead wins;
    // in spades, North's spade ace ruffs.
    for (const Case& c : {Case{"4H", East}, Case{"3N", West}, Case{"4S", North}}) {
        play.Init(board, ContractFromText(c.contract), South);
        // The cards are played in the order West, North, East, South.
        for (CardCode card : {MakeCardCode(club, 2), MakeCardCode(spade, 14),
                              MakeCardCode(heart, 2), MakeCardCode(diamond, 14)})
            ASSERT_TRUE(play.PlayCard(card));
        EXPECT_EQ(play.Leader(), c.winner) << c.contract;
        EXPECT_EQ(play.SideTricks(c.winner), 1);
    }
}

TEST_F(DDPlay, PlayCardRefusesCardsThatCannotBePlayed) {
    const TBoardData board = playedBoard();
    play.Init(board, ContractFromText("4S"), South);
    int seat = 0;
    const CardCode lead = play.RecordedCardAt(seat);
    // North's card while West is on lead.
    CardCode north = MakeCardCode(spade, std::bit_width(unsigned(deal[North][spade])) - 1);
    if (!deal[North][spade]) north = MakeCardCode(heart, LowestRank(deal[North][heart]));
    EXPECT_FALSE(play.PlayCard(north));
    ASSERT_EQ(port.messages.size(), 1u);
    // rfind with position 0 only matches at the start, so this tests that the message begins with
    // the text and North's letter.
    EXPECT_EQ(port.messages[0].rfind("This player is not to play: N ", 0), 0u) << port.messages[0];

    ASSERT_TRUE(play.PlayCard(lead));
    // West no longer holds the card, so playing it again is refused.
    EXPECT_FALSE(play.PlayCard(lead)) << "played already";
    // North does not follow suit while it holds the suit led.
    const int led = CardSuit(lead);
    for (int suit = 0; suit < SuitCount; ++suit)
        if (suit != led && deal[North][suit] && deal[North][led]) {
            EXPECT_FALSE(play.PlayCard(MakeCardCode(suit, LowestRank(deal[North][suit]))));
            EXPECT_EQ(port.messages.back().rfind("This card does not follow suit: N ", 0), 0u);
            break;
        }
    // The refused cards left the play as it was: one card played and North to play.
    EXPECT_EQ(play.CardsPlayed(), 1);
    EXPECT_EQ(play.HandToPlay(), North);
}

TEST_F(DDPlay, EqualCardsShareTheirResult) {
    // North holds the spades K to 2 and the heart ace, East the spade ace and
    // the hearts K to 2: the solver lists North's king with its equals, and
    // every one of them gets the king's result.
    Masks masks = oneSuitEach();
    // The spade ace goes to East and the heart ace to North, so each seat still holds 13 cards.
    masks[North][spade] &= ~(1 << 14);
    masks[North][heart] |= 1 << 14;
    masks[East][heart] &= ~(1 << 14);
    masks[East][spade] |= 1 << 14;
    const TBoardData board = boardOf(masks, "W", "1N");
    // West declares, so North leads.
    play.Init(board, ContractFromText("1N"), West); // North leads
    ASSERT_TRUE(play.Solve());
    const int king = play.CardResult(MakeCardCode(spade, 13));
    EXPECT_EQ(play.CardResult(MakeCardCode(spade, 12)), king);
    EXPECT_EQ(play.CardResult(MakeCardCode(spade, 11)), king);
    EXPECT_EQ(play.CardResult(MakeCardCode(spade, 2)), king);
}

TEST_F(DDPlay, NoSolverCallAfterTheLastCardAndAnErrorKeepsTheResults) {
    const TBoardData board = playedBoard();
    play.Init(board, ContractFromText("4S"), South);
    ASSERT_TRUE(play.Solve());
    // One Solve makes one solver call, with mode 1.
    EXPECT_EQ(solver.modes, std::vector<int>{1});
    int seat = 0;
    const CardCode lead = play.RecordedCardAt(seat);
    const int before = play.CardResult(lead);

    // Any code other than kDDSSuccess fails the call; the message must carry this code.
    solver.failWith = -12;
    EXPECT_FALSE(play.Solve());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(
        port.messages[0].rfind("Something went wrong calling the DDS dll. Error code: -12", 0), 0u);
    // The failed call did not overwrite the results from the earlier Solve.
    EXPECT_EQ(play.CardResult(lead), before);

    solver.failWith = kDDSSuccess;
    play.PlayNextRecordedCard();
    ASSERT_TRUE(play.Solve());
    // The failed call also recorded its mode, so there are three entries: the first Solve, the
    // failed one and the Solve after the lead. Inside a trick the mode stays 1.
    EXPECT_EQ(solver.modes, (std::vector<int>{1, 1, 1}))
        << "the solver's table reuse gives wrong results inside a trick";
    while (!play.Finished())
        play.PlayNextRecordedCard();
    // Once all 52 cards are played, Solve succeeds without a solver call and adds no message.
    const int calls = solver.calls;
    EXPECT_TRUE(play.Solve());
    EXPECT_EQ(solver.calls, calls);
    EXPECT_EQ(port.messages.size(), 1u);
}

TEST_F(DDPlay, ButtonsFollowThePlay) {
    const TBoardData unplayed = boardOf(deal);
    play.Init(unplayed, ContractFromText("4S"), South);
    // With no recorded play and no card played, these flags turn on only StartPlay and NextBoard.
    TDDPlayButtons b = DDPlayButtons(play, false, true);
    EXPECT_TRUE(b.StartPlay);
    EXPECT_FALSE(b.NextCard || b.NextTrick || b.PrevCard || b.PrevTrick || b.PrevBoard);
    EXPECT_TRUE(b.NextBoard);

    play.Init(playedBoard(), ContractFromText("4S"), South);
    // Sixteen cards complete four tricks.
    for (int i = 0; i < 16; ++i)
        play.PlayNextRecordedCard();
    // Start of trick 5: Prior Trick takes back one card and shows trick 4
    // with three cards; again, it takes back four.
    b = DDPlayButtons(play, true, false);
    EXPECT_TRUE(b.PrevCard && b.PrevTrick && b.NextCard && b.NextTrick && b.PrevBoard);
    int position = 0;
    // TrickPosition sets position to the number of cards to take back; at the start of trick 5
    // that is 1, leaving trick 4 with three cards.
    play.TrickPosition(position);
    for (int i = 0; i < position; ++i)
        play.UndoCard();
    EXPECT_EQ(play.CardsPlayed(), 15);
    EXPECT_EQ(play.Position(), 4);
    play.TrickPosition(position);
    // The second step takes back the other three cards of trick 4 and the last card of trick 3,
    // leaving 11 cards played.
    for (int i = 0; i < position; ++i)
        play.UndoCard();
    EXPECT_EQ(play.CardsPlayed(), 11);
}

} // namespace
} // namespace rq
