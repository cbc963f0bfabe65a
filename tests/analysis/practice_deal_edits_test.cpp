/*
 * Checks the commands that change the cards of practice boards: rotating the current deal,
 * exchanging two seats' hands over a range of positions, storing a typed-in deal, and resetting
 * double-dummy results and par. The fixture builds a new database with three sample boards in
 * project 1 and drives a TProjectBoards list positioned with at(). It reads each result back
 * through a second list, so the checks see what was written rather than the record in memory. A
 * scripted user port records each question and supplies yes or no answers, and the write tests end
 * by checking that no transaction is left open. The last two tests need no database: they cover
 * the fault text and the reader of typed cards.
 */
#include "analysis/practice_deal_edits.h"
#include "analysis/practice_state.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"
#include "storage/storage_test_support.h"
#include "support/fake_dd_solver.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rq {
namespace {

// Shared state: a temporary directory holding the database file, the connection, the board list
// under test, and a practice state whose DDResetDone flag the commands set.
class PracticeDealEdits : public ::testing::Test {
protected:
    void SetUp() override { open("edits.db3"); }
    // Three sample boards, each with an auction and a play, in a new file.
    void open(const std::string& file) {
        // The list built on the previous connection is dropped before the assignment below
        // replaces that connection.
        boards.reset();
        db = test::NewDatabase(dir / file);
        test::InsertBoards(*db, 1, 3);
        boards = std::make_unique<TProjectBoards>(*db);
        boards->SetProject(1);
        boards->LoadBoardList();
    }
    // Positions are counted from 1 in the tests and from 0 by SetIndex. The returned record is the
    // one the list now holds, so changes to it act on the board the commands treat as current.
    TBoardData& at(int position) {
        boards->SetIndex(position - 1);
        return *boards->ReloadBoard();
    }
    // The board as stored, read afresh.
    TBoardData stored(int position) {
        // A separate list on the same connection, so reading does not move the index or replace
        // the record cached in boards.
        TProjectBoards reader(*db);
        reader.SetProject(1);
        reader.LoadBoardList();
        reader.SetIndex(position - 1);
        return *reader.ReloadBoard();
    }
    // These are the fields every change of cards must clear: the double-dummy flag, the par table,
    // score and result, auction, play and leads. The pattern counts return to four zeros.
    static void expectClearedForNewDeal(const TBoardData& board) {
        EXPECT_FALSE(board.hasddscores);
        EXPECT_EQ(board.optimumresulttable, "");
        EXPECT_EQ(board.optimumscore, "");
        EXPECT_EQ(board.optimumresult, "");
        EXPECT_EQ(board.auction, "");
        EXPECT_EQ(board.play, "");
        EXPECT_EQ(board.ddleads, "");
        EXPECT_EQ(board.patno, "0~0~0~0");
    }
    // Builds each seat's holdings in club, diamond, heart, spade order, the order used by
    // StoreEditedDeal and by the literal deals further down.
    static TDealHoldings holdingsOf(const TBoardData& board) {
        TDealHoldings holdings;
        for (int seat = 0; seat < SeatCount; ++seat) {
            const THandData& hand = board.HandRecords[static_cast<std::size_t>(seat)];
            holdings[static_cast<std::size_t>(seat)] = {hand.c, hand.d, hand.h, hand.s};
        }
        return holdings;
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<TProjectBoards> boards;
    TPracticeState state;
};

// Rotating board 2 once gives each seat the previous seat's cards, with the hand's derived facts,
// while dealer and board number stay. Three more turns bring back the original deal, strains and
// points.
TEST_F(PracticeDealEdits, RotationMovesEveryHandClockwiseAndFourRestoreTheDeal) {
    const TBoardData original = at(2);
    test::FakeUserPort port;
    // The port has no scripted answer here, yet the call succeeds and one question is recorded, so
    // the port's default answer lets the rotation go ahead.
    EXPECT_TRUE(RotateThisDeal(*boards, state, port));
    const TBoardData once = stored(2);
    EXPECT_EQ(once.deal, "N:432.AKQJ.T98.765 AKQJ.T98.765.432 T98.765.432.AKQJ "
                         "765.432.AKQJ.T98");
    EXPECT_EQ(once.HandRecords[East].hcp, original.HandRecords[North].hcp)
        << "the facts move with the cards";
    EXPECT_EQ(once.HandRecords[North].hcp, original.HandRecords[West].hcp);
    EXPECT_EQ(once.pattrump, "H~S~~N") << "each hand keeps the strain of its points";
    EXPECT_EQ(once.dealer, original.dealer);
    EXPECT_EQ(once.boardnumber, original.boardnumber);
    expectClearedForNewDeal(once);
    EXPECT_TRUE(state.DDResetDone);
    EXPECT_EQ(stored(1).auction, original.auction) << "only the current board changes";

    // The first turn cleared the auction, so the next three turns ask nothing, which keeps the
    // question count at one.
    for (int turn = 0; turn < 3; ++turn)
        EXPECT_TRUE(RotateThisDeal(*boards, state, port));
    EXPECT_EQ(port.questions.size(), 1u) << "only the first turn found an auction";
    const TBoardData fourTimes = stored(2);
    EXPECT_EQ(fourTimes.deal, original.deal);
    EXPECT_EQ(fourTimes.pattrump, original.pattrump);
    for (int seat = 0; seat < SeatCount; ++seat)
        EXPECT_EQ(fourTimes.HandRecords[seat].hcp, original.HandRecords[seat].hcp);
    // Each command must commit or roll back its own transaction before it returns.
    EXPECT_FALSE(db->inTransaction());
}

// Exchanging North and South on positions 2 to 3 swaps whole hands (spades are checked as a
// sample) and leaves East alone. Position 1 lies outside the range, so it keeps its deal and its
// double-dummy results.
TEST_F(PracticeDealEdits, SwitchExchangesTwoSeatsOnTheRangeOnly) {
    const TBoardData original = at(1);
    test::FakeUserPort port;
    // Arguments: the first and last position, then the two seats to exchange.
    EXPECT_TRUE(SwitchHands(*boards, 2, 3, North, South, state, port));
    for (int position : {2, 3}) {
        const TBoardData board = stored(position);
        EXPECT_EQ(board.HandRecords[North].s, original.HandRecords[South].s);
        EXPECT_EQ(board.HandRecords[South].s, original.HandRecords[North].s);
        EXPECT_EQ(board.HandRecords[East].s, original.HandRecords[East].s);
        // The same expected deal for both positions follows from comparing each of them with
        // position 1's original hands.
        EXPECT_EQ(board.deal, "N:765.432.AKQJ.T98 T98.765.432.AKQJ AKQJ.T98.765.432 "
                              "432.AKQJ.T98.765");
        EXPECT_EQ(board.pattrump, "N~~S~H");
        expectClearedForNewDeal(board);
    }
    EXPECT_EQ(stored(1).deal, original.deal);
    EXPECT_TRUE(stored(1).hasddscores);
    EXPECT_TRUE(state.DDResetDone);
    EXPECT_FALSE(db->inTransaction());
}

// Hands that change seats take the auction and play made with them: where a
// board in reach holds one, a question names how many boards lose theirs,
// and No leaves every board as it was. Board 3 holds neither.
TEST_F(PracticeDealEdits, MovedHandsTakeAnAuctionOnlyAfterAQuestion) {
    // One command with its expected effect. asked is the count the question must name; zero means
    // the command must go ahead without asking.
    struct Case {
        const char* what;
        std::function<bool(UserPort&)> command;
        std::vector<int> moved; // the positions whose hands move
        int asked;              // the boards the question names; 0: no question
    };
    // rotate makes the position current first, because RotateThisDeal acts on the board the list
    // shows.
    const auto rotate = [this](int position) {
        return [this, position](UserPort& port) {
            at(position);
            return RotateThisDeal(*boards, state, port);
        };
    };
    // exchange reloads the list before each call, so the call after a No starts again from the
    // list.
    const auto exchange = [this](int fromDeal, int toDeal) {
        return [this, fromDeal, toDeal](UserPort& port) {
            boards->LoadBoardList();
            return SwitchHands(*boards, fromDeal, toDeal, North, South, state, port);
        };
    };
    // Worked case: switching over 1 to 3 moves the hands of all three boards, but board 3 has no
    // auction, so the question names 2.
    const Case cases[] = {
        {"rotate a board with an auction", rotate(2), {2}, 1},
        {"rotate a board without", rotate(3), {3}, 0},
        {"switch on boards with and without", exchange(1, 3), {1, 2, 3}, 2},
        {"switch on a board without", exchange(3, 3), {3}, 0},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file, so every board starts again with the sample auction and
        // play.
        open("moved" + std::to_string(++file) + ".db3");
        // Board 3 loses its auction and play to give the board without one. The commit closes the
        // transaction, so the end-of-case check that no transaction is open applies to the command
        // alone.
        db->execute("update boardplayed set auction = '', play = '' where sequenceid = 3");
        db->commit();
        // The state is reset so that DDResetDone reflects only this case.
        state = {};
        // Snapshots taken before the command, used to show that a No left every board unchanged.
        const std::vector<TBoardData> before = {stored(1), stored(2), stored(3)};
        ASSERT_NE(before[0].auction, "");
        ASSERT_NE(before[1].play, "");
        test::FakeUserPort port;
        // No: asked or not, the answer that would leave everything.
        port.answers = {false};
        // With the answer No, a command that must ask returns false; one that need not ask never
        // reads the answer and returns true.
        const bool done = c.command(port);
        if (c.asked == 0) {
            EXPECT_TRUE(done);
            EXPECT_TRUE(port.questions.empty());
        } else {
            EXPECT_FALSE(done);
            EXPECT_EQ(port.questions, std::vector<std::string>{
                                          "Boards whose hands change seats under an auction: " +
                                          std::to_string(c.asked) +
                                          ". Their auctions and play will be deleted. Move "
                                          "the hands? No leaves every board as it was."});
            for (int position = 1; position <= 3; ++position) {
                const TBoardData board = stored(position);
                const TBoardData& was = before[static_cast<std::size_t>(position - 1)];
                EXPECT_EQ(board.deal, was.deal);
                EXPECT_EQ(board.auction, was.auction);
                EXPECT_EQ(board.play, was.play);
                EXPECT_EQ(board.hasddscores, was.hasddscores);
            }
            // A rotation works on the board the tab shows: its hands stay too.
            if (c.moved.size() == 1) {
                EXPECT_EQ(boards->GetBoardData().deal,
                          before[static_cast<std::size_t>(c.moved[0] - 1)].deal);
            }
            EXPECT_FALSE(state.DDResetDone);
            // The second run answers Yes and must now finish, so the checks after this branch see
            // the moved boards in both kinds of case.
            port.answers = {true};
            EXPECT_TRUE(c.command(port));
        }
        for (int position = 1; position <= 3; ++position) {
            const TBoardData board = stored(position);
            const TBoardData& was = before[static_cast<std::size_t>(position - 1)];
            // A position in c.moved must have a new deal and an empty auction and play; any other
            // position keeps all three.
            const bool moved = std::find(c.moved.begin(), c.moved.end(), position) != c.moved.end();
            EXPECT_EQ(board.deal != was.deal, moved) << "board " << position;
            EXPECT_EQ(board.auction, moved ? "" : was.auction) << "board " << position;
            EXPECT_EQ(board.play, moved ? "" : was.play) << "board " << position;
        }
        EXPECT_FALSE(db->inTransaction());
    }
}

// Three edits on position 1. A deal that is short of a card is refused before the facts callback
// runs. The same cards typed in another order report Unchanged and write nothing. A real exchange
// of two cards is stored, keeping the auction but dropping a play that no longer fits.
TEST_F(PracticeDealEdits, AnEditedDealIsStoredOnlyWhenItIsADeal) {
    const TBoardData original = at(1);
    TDealHoldings holdings = holdingsOf(original);

    // North gives the club 2 to nobody: twelve cards.
    holdings[North][club] = "43";
    int factsMade = 0;
    // The callback counts its calls and writes values the test can recognise. This shows whether
    // StoreEditedDeal asked for facts of the new deal and stored what the callback set.
    const auto facts = [&](TBoardData& board) {
        ++factsMade;
        board.patno = "0~0~0~0";
        board.HandRecords[North].hcp = 99;
        return true;
    };
    // Refused leaves the record in the list untouched as well as the stored row, which the
    // GetBoardData check below shows.
    EXPECT_EQ(StoreEditedDeal(*boards, holdings, facts, state), TDealEdit::Refused);
    EXPECT_EQ(factsMade, 0);
    EXPECT_FALSE(state.DDResetDone);
    EXPECT_EQ(boards->GetBoardData().deal, original.deal) << "the record is untouched";
    EXPECT_TRUE(stored(1).hasddscores);

    // The deal it was, its cards typed in another order: it keeps its
    // results, auction and facts, and nothing is written.
    holdings = holdingsOf(original);
    holdings[North][spade] = "JQKA";
    holdings[East][club] = "QAJK";
    // The trigger aborts any update of board, so an Unchanged result that tried to write would
    // fail. It is dropped right after, because the next edit must write.
    db->execute("create trigger refuse before update on board begin select raise(abort, "
                "'written'); end");
    db->commit();
    EXPECT_EQ(StoreEditedDeal(*boards, holdings, facts, state), TDealEdit::Unchanged);
    db->execute("drop trigger refuse");
    db->commit();
    EXPECT_EQ(factsMade, 0);
    EXPECT_FALSE(state.DDResetDone);
    const TBoardData kept = stored(1);
    EXPECT_TRUE(kept.hasddscores);
    EXPECT_EQ(kept.optimumresulttable, original.optimumresulttable);
    EXPECT_EQ(kept.auction, original.auction);
    EXPECT_EQ(kept.patno, original.patno);

    // North and East exchange their club 2 and spade 10, typed in any order.
    holdings = holdingsOf(original);
    holdings[North][club] = "34";
    holdings[North][spade] = "AKQJT";
    holdings[East][spade] = "98";
    // Worked exchange: North's clubs go from 432 to 43 and spades from AKQJ to AKQJT, while East's
    // clubs go from AKQJ to AKQJ2 and spades from T98 to 98. Each hand still holds 13 cards.
    holdings[East][club] = "AKQJ2";
    // The sample's play has North lead the heart king, which North never held.
    ASSERT_EQ(StoreEditedDeal(*boards, holdings, facts, state), TDealEdit::StoredWithoutPlay);
    // The callback ran once, for the stored deal, and its 99 reached the stored North hand.
    EXPECT_EQ(factsMade, 1);
    EXPECT_TRUE(state.DDResetDone);
    const TBoardData edited = stored(1);
    EXPECT_EQ(edited.deal, "N:AKQJT.T98.765.43 98.765.432.AKQJ2 765.432.AKQJ.T98 "
                           "432.AKQJ.T98.765");
    EXPECT_EQ(edited.HandRecords[North].hcp, 99) << "the facts of the new deal";
    EXPECT_FALSE(edited.hasddscores);
    EXPECT_EQ(edited.optimumresulttable, "");
    EXPECT_EQ(edited.optimumscore, "");
    EXPECT_EQ(edited.optimumresult, "");
    EXPECT_EQ(edited.ddleads, "");
    EXPECT_EQ(edited.patno, "0~0~0~0");
    EXPECT_EQ(edited.auction, original.auction) << "an auction does not hang on one card";
    EXPECT_EQ(edited.play, "");
    EXPECT_FALSE(db->inTransaction());
}

// An edited deal keeps its auction with its alerts, and its play while every
// card of it lies in the hand that played it.
TEST_F(PracticeDealEdits, AnEditedDealKeepsItsAuctionAndAPlayItsHandsHold) {
    // North and East exchange their club 2 and spade 10.
    TDealHoldings holdings = holdingsOf(at(1));
    // The same exchange of club 2 and spade 10, built once and reused by every case.
    holdings[North][club] = "43";
    holdings[North][spade] = "AKQJT";
    holdings[East][spade] = "98";
    holdings[East][club] = "AKQJ2";
    // firstTrick holds the cards of the first trick by seat; edit is the result StoreEditedDeal
    // must report.
    struct Case {
        const char* what;
        std::array<std::string, SeatCount> firstTrick; // North, East, South, West
        TDealEdit edit;
    };
    // North keeps HT, so that play stays. The club 2 now belongs to East, so North's lead of it
    // drops the play. The spade 10 is now North's, and the other three cards are still held by
    // their players, so North leading it keeps the play.
    const Case cases[] = {
        {"a play of cards that stayed", {"HT", "H7", "H4", "HA"}, TDealEdit::Stored},
        {"a card that moved to another hand",
         {"C2", "CA", "C8", "C7"},
         TDealEdit::StoredWithoutPlay},
        {"a card that moved into the hand", {"ST", "S9", "S7", "S4"}, TDealEdit::Stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first restores the sample deal and hands, because the previous case may have
        // stored the edited deal.
        TBoardData& board = at(1);
        board.deal = test::SampleBoard(1).deal;
        board.HandRecords = test::SampleBoard(1).HandRecords;
        TPlayArray play{};
        play[0] = c.firstTrick;
        board.play = TBoardData::PlayToText(play);
        const std::string played = board.play;
        // The trick is saved before the edit, so StoreEditedDeal judges the stored play against
        // the new hands.
        boards->SaveBoard(false);
        const std::string auction = stored(1).auction;
        ASSERT_NE(auction, "");

        // No facts callback is passed. The auction must survive in every case, whatever becomes of
        // the play.
        EXPECT_EQ(StoreEditedDeal(*boards, holdings, {}, state), c.edit);
        const TBoardData edited = stored(1);
        EXPECT_EQ(edited.auction, auction);
        EXPECT_EQ(edited.play, c.edit == TDealEdit::Stored ? played : "");
    }
}

// The message of a refused edit says what is wrong, in the seat names and
// the card language of the user.
TEST(EditedDeal, TheFaultIsNamed) {
    // [seat][clubs, diamonds, hearts, spades]
    const TDealHoldings deal = {{{"432", "765", "T98", "AKQJ"},
                                 {"AKQJ", "432", "765", "T98"},
                                 {"T98", "AKQJ", "432", "765"},
                                 {"765", "T98", "AKQJ", "432"}}};
    // One holding replaced in one seat and suit.
    struct Change {
        int seat, suit;
        const char* holding;
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        TLang lang;
        std::string fault;
    };
    // The lang values are TLang values. The expected texts show 0 in English, 3 naming the jack V,
    // and 9 writing the ten as 10. Removing North's spade J both leaves North short and leaves
    // that card in no hand, and several faults are joined with newlines. Moving a card from North
    // to East reports only the two counts, since every card is still held once.
    const Case cases[] = {
        {"a deal", {}, 0, ""},
        {"a card dropped",
         {{North, spade, "AKQ"}},
         0,
         "North holds 12 cards\nNo hand holds \u2660J"},
        {"in French", {{North, spade, "AKQ"}}, 3, "North holds 12 cards\nNo hand holds \u2660V"},
        {"a card given twice", {{West, spade, "A432"}}, 0, "\u2660A is given twice"},
        {"a ten twice", {{South, heart, "T432"}}, 9, "\u266510 is given twice"},
        {"a card moved",
         {{North, spade, "AKQ"}, {East, spade, "JT98"}},
         0,
         "North holds 12 cards\nEast holds 14 cards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDealHoldings holdings = deal;
        for (const Change& change : c.changes)
            holdings[static_cast<std::size_t>(change.seat)][static_cast<std::size_t>(change.suit)] =
                change.holding;
        EXPECT_EQ(EditedDealFault(holdings, SeatNameTable, c.lang), c.fault);
    }
}

// A letter or digit that is no card is named with the hand and suit it was
// typed in, also where the other cards would make a deal.
TEST(EditedDeal, ACharacterThatIsNoCardIsNamed) {
    // [seat][clubs, diamonds, hearts, spades] as shown in English.
    const TDealHoldings shown = {{{"4 3 2", "7 6 5", "10 9 8", "A K Q J"},
                                  {"A K Q J", "4 3 2", "7 6 5", "10 9 8"},
                                  {"10 9 8", "A K Q J", "4 3 2", "7 6 5"},
                                  {"7 6 5", "10 9 8", "A K Q J", "4 3 2"}}};
    TDealHoldings typed = shown;
    TDealHoldings holdings;
    // An empty result means the whole deal was read. The ten shown as 10 is stored as T, the form
    // the holdings use.
    EXPECT_EQ(ReadTypedDeal(typed, 0, SeatNameTable, holdings), "");
    EXPECT_EQ(holdings[North][heart], "T98");

    // Punctuation between cards is dropped as blanks are.
    typed[South][heart] = "A,K,Q,J";
    typed[East][spade] = "10.9;8/";
    EXPECT_EQ(ReadTypedDeal(typed, 0, SeatNameTable, holdings), "");
    EXPECT_EQ(holdings[South][heart], "AKQJ");
    EXPECT_EQ(holdings[East][spade], "T98");

    // Each character that is no card is reported with its seat and suit, one per line, in seat
    // order.
    typed[North][spade] = "A K Q J Z";
    typed[West][club] = "7 6 5 x";
    EXPECT_EQ(ReadTypedDeal(typed, 0, SeatNameTable, holdings),
              "North \u2660: \"Z\" is not a card\nWest \u2663: \"x\" is not a card");
    EXPECT_EQ(holdings[North][spade], "AKQJ") << "the cards around it are read";
}

TEST_F(PracticeDealEdits, ResetAndParSaveOnlyWhenAsked) {
    // Makes position 1 current, so the reset and the par act on that board.
    at(1);
    // With both flags false the reset only marks the state; the stored row keeps its double-dummy
    // results.
    ResetDDCalculation(*boards, false, false, state);
    EXPECT_TRUE(state.DDResetDone);
    EXPECT_TRUE(stored(1).hasddscores) << "not saved";

    test::FakeDDSolver solver;
    solver.parScore = "NS 620";
    TBoardData& board = at(1);
    board.optimumresulttable = "666A666666666A666666";
    // The par is computed from the table set on the current record and, with both flags true,
    // saved: the solver's NS 620 is stored as +620.
    RedoParCalculation(*boards, solver, true, true);
    EXPECT_EQ(stored(1).optimumscore, "+620");
    EXPECT_FALSE(db->inTransaction());
}

} // namespace
} // namespace rq
