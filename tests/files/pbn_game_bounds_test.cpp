#include "files/pbn_game_bounds.h"

#include <gmock/gmock.h>

namespace rq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The steps as short texts: "take Event 1", "repeat Dealer 3", "end 5 board".
class PbnGameBounds : public ::testing::Test {
protected:
    void tag(tPBNKey key, int line, const std::string& value = "v") {
        note(bounds.Tag({key, value, line}));
    }
    void text() { note(bounds.Text()); }
    void unclosed(tPBNKey key = tpData, int line = 0) { note(bounds.Unclosed(key, line)); }
    void endAt(int line) { note(bounds.EndAt(line)); }

    void note(const TPbnGameSteps& steps) {
        for (const TPbnGameStep& step : steps) {
            switch (step.Kind) {
            case TPbnGameStep::TKind::Take:
                seen.push_back("take " + PBNKeyNames[step.Tag.Key] + " " +
                               std::to_string(step.Tag.Line));
                break;
            case TPbnGameStep::TKind::Repeat:
                seen.push_back("repeat " + PBNKeyNames[step.Tag.Key] + " " +
                               std::to_string(step.Tag.Line));
                break;
            case TPbnGameStep::TKind::EndGame:
                seen.push_back("end " + std::to_string(step.EndLine) +
                               (step.IsBoard ? " board" : " no board"));
                break;
            }
        }
    }

    TPbnGameBounds bounds;
    std::vector<std::string> seen;
};

TEST_F(PbnGameBounds, AGameEndsAtAnEmptyLineAndIsABoardByWhatItGives) {
    tag(tpEvent, 1);
    tag(tpSite, 2);
    endAt(3);
    endAt(4); // a second empty line ends nothing
    tag(tpBoard, 5);
    endAt(6);
    tag(tpContract, 7);
    endAt(8);
    // A tag the board does not keep begins a game; one that is not closed makes it a board.
    bounds.OtherTag();
    endAt(9);
    unclosed();
    endAt(10);
    EXPECT_THAT(seen, ElementsAre("take Event 1", "take Site 2", "end 3 no board", "take Board 5",
                                  "end 6 board", "take Contract 7", "end 8 board", "end 9 no board",
                                  "end 10 board"));
}

TEST_F(PbnGameBounds, ATagGivenAgainIsHeldUntilWhatFollowsTellsWhereItBelongs) {
    tag(tpBoard, 1);
    tag(tpDeal, 2);
    tag(tpEvent, 3);
    tag(tpDealer, 4);
    tag(tpDealer, 5); // held, then repeated: the next tag is no repeat
    tag(tpContract, 6);
    tag(tpEvent, 7); // held over text and tags the board does not keep
    bounds.OtherTag();
    text();
    tag(tpSite, 8);
    tag(tpEvent, 9); // held, then opens the next game with the Deal
    tag(tpDeal, 10);
    tag(tpPlay, 11);
    tag(tpPlay, 12);
    endAt(13); // the held Play was repeated
    EXPECT_THAT(seen, ElementsAre("take Board 1", "take Deal 2", "take Event 3", "take Dealer 4",
                                  "repeat Dealer 5", "take Contract 6", "repeat Event 7",
                                  "take Site 8", "end 9 board", "take Event 9", "take Deal 10",
                                  "take Play 11", "repeat Play 12", "end 13 board"));
}

TEST_F(PbnGameBounds, ABoardTagOpensTheNextGameOnlyAfterTheDealOrWhatWasPlayed) {
    tag(tpBoard, 1);
    tag(tpDealer, 2);
    tag(tpBoard, 3); // nothing of the board yet: a repeat
    tag(tpDeal, 4);
    tag(tpBoard, 5);
    tag(tpAuction, 6);
    tag(tpBoard, 7);
    tag(tpDeal, 8); // a Deal opens the next game whatever else the game holds
    tag(tpDeal, 9);
    EXPECT_THAT(seen, ElementsAre("take Board 1", "take Dealer 2", "repeat Board 3", "take Deal 4",
                                  "end 5 board", "take Board 5", "take Auction 6", "end 7 board",
                                  "take Board 7", "take Deal 8", "end 9 board", "take Deal 9"));
}

TEST_F(PbnGameBounds, TheGamesOwnNumberAfterItsDealIsHeldUntilWhatFollowsTells) {
    tag(tpBoard, 1, "1");
    tag(tpDeal, 2);
    tag(tpBoard, 3, "1"); // the board's tags go on: a repeat
    tag(tpDeclarer, 4);
    tag(tpBoard, 5, " 01");
    text(); // a section line
    tag(tpBoard, 6, "1");
    endAt(7);
    EXPECT_THAT(seen,
                ElementsAre("take Board 1", "take Deal 2", "repeat Board 3", "take Declarer 4",
                            "repeat Board 5", "repeat Board 6", "end 7 board"));

    // A tag the game has, or a Deal, after it: the same board at another table.
    seen.clear();
    tag(tpBoard, 1, "1");
    tag(tpDeal, 2);
    tag(tpContract, 3);
    tag(tpEvent, 4);
    tag(tpEvent, 5); // held
    tag(tpBoard, 6, "1");
    bounds.OtherTag(); // decides nothing
    tag(tpContract, 7);
    tag(tpBoard, 8, "1");
    tag(tpDeal, 9);
    tag(tpBoard, 10, "2"); // another number opens the next game at once
    EXPECT_THAT(seen, ElementsAre("take Board 1", "take Deal 2", "take Contract 3", "take Event 4",
                                  "end 5 board", "take Event 5", "take Board 6", "take Contract 7",
                                  "end 8 board", "take Board 8", "take Deal 9", "end 10 board",
                                  "take Board 10"));
}

// A Board tag after the game's own number, directly or after the next game's
// Event: the number was the game's, repeated, and that Board tag opens the
// next game; without a Board tag the number opens it, as a tag the game has.
TEST_F(PbnGameBounds, ABoardTagAfterTheGamesOwnNumberOpensTheNextGame) {
    tag(tpEvent, 1);
    tag(tpBoard, 2, "1");
    tag(tpDeal, 3);
    tag(tpBoard, 4, "1");
    tag(tpBoard, 5, "2");
    tag(tpEvent, 6);
    tag(tpDeal, 7);
    tag(tpBoard, 8, "2");
    tag(tpEvent, 9);
    bounds.OtherTag(); // decides nothing
    tag(tpBoard, 10, "3");
    tag(tpDeal, 11);
    tag(tpBoard, 12, "3");
    tag(tpEvent, 13);
    text();
    endAt(14);
    EXPECT_THAT(seen, ElementsAre("take Event 1", "take Board 2", "take Deal 3", "repeat Board 4",
                                  "end 5 board", "take Board 5", "take Event 6", "take Deal 7",
                                  "repeat Board 8", "end 9 board", "take Event 9", "take Board 10",
                                  "take Deal 11", "end 12 board", "take Board 12", "take Event 13",
                                  "end 14 board"));
}

// A Room after the game's own number: the board at a table whose room the
// first table did not give.
TEST_F(PbnGameBounds, ARoomAfterTheGamesOwnNumberOpensTheOtherTable) {
    tag(tpBoard, 1, "1");
    tag(tpDeal, 2);
    tag(tpContract, 3);
    tag(tpBoard, 4, "1");
    tag(tpRoom, 5);
    tag(tpContract, 6);
    endAt(7);
    EXPECT_THAT(seen, ElementsAre("take Board 1", "take Deal 2", "take Contract 3", "end 4 board",
                                  "take Board 4", "take Room 5", "take Contract 6", "end 7 board"));
}

// A game with a tag left open is refused: a Board tag of another number opens
// the next game whatever the game holds, and so does a Deal after a Deal left
// open; the same number or another tag is still the game's own.
TEST_F(PbnGameBounds, AGameWithATagLeftOpenEndsAtTheNextBoard) {
    tag(tpBoard, 1, "3");
    tag(tpDealer, 2);
    unclosed(tpDeal);
    text(); // the rest of the Deal on the next line
    tag(tpBoard, 5, "3");
    tag(tpBoard, 6, "4");
    tag(tpDealer, 7);
    unclosed(tpDeal);
    tag(tpDeal, 9);
    tag(tpEvent, 10);
    unclosed(tpEvent);
    tag(tpEvent, 12);
    tag(tpDealer, 13);
    endAt(14);
    EXPECT_THAT(seen,
                ElementsAre("take Board 1", "take Dealer 2", "repeat Board 5", "end 6 board",
                            "take Board 6", "take Dealer 7", "end 9 board", "take Deal 9",
                            "take Event 10", "repeat Event 12", "take Dealer 13", "end 14 board"));
}

// A tag left open that a whole tag of its kind would open the next game with
// (a Deal after the deal, a Board after the deal or play, a tag after the
// game's own number given again) begins the next game, the faulty one.
TEST_F(PbnGameBounds, ATagLeftOpenThatOpensTheNextGameBeginsIt) {
    tag(tpBoard, 1, "3");
    tag(tpDeal, 2);
    unclosed(tpBoard, 3);
    tag(tpDealer, 4);
    tag(tpDeal, 5);
    unclosed(tpDeal, 6);
    endAt(7);
    tag(tpBoard, 8, "5");
    tag(tpDeal, 9);
    tag(tpContract, 10);
    tag(tpBoard, 11, "5");
    unclosed(tpContract, 12);
    endAt(13);
    EXPECT_THAT(seen, ElementsAre("take Board 1", "take Deal 2", "end 3 board", "take Dealer 4",
                                  "take Deal 5", "end 6 board", "end 7 board", "take Board 8",
                                  "take Deal 9", "take Contract 10", "end 11 board",
                                  "take Board 11", "end 13 board"));
}

TEST_F(PbnGameBounds, HeldTagsThatRepeatEachOtherOpenTheNextGameOnce) {
    tag(tpBoard, 1);
    tag(tpDeal, 2);
    tag(tpEvent, 3);
    tag(tpEvent, 4);
    tag(tpEvent, 5);
    tag(tpEvent, 6);
    tag(tpBoard, 7);
    EXPECT_THAT(seen,
                ElementsAre("take Board 1", "take Deal 2", "take Event 3", "end 4 board",
                            "take Event 4", "repeat Event 5", "repeat Event 6", "take Board 7"));
    seen.clear();
    unclosed();
    EXPECT_THAT(seen, IsEmpty());
}

} // namespace
} // namespace rq
