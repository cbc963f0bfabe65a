/*
 * Checks MakeHandFactsCallBack: it parses the board's deal text into the seat array, writes the
 * deal back starting from North, resets the pattern numbers and strains, and calls the callback
 * once with the board. A deal text it cannot parse makes it return false without calling back or
 * touching the board.
 */
#include "engine/card_codes.h"
#include "files/board_hand_facts.h"
#include "files/fill_record.h"
#include "storage/board_data.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

class BoardHandFacts : public ::testing::Test {
protected:
    // The record holds the seat array and port, so both are declared before it.
    TSeatArray dealt = MakeSeatArray();
    test::FakeUserPort port;
    TFillRecord record{dealt, port};
    TBoardData board;
};

TEST_F(BoardHandFacts, AnImportedDealIsWrittenFromNorthWithoutPatterns) {
    // The deal text starts with East's hand, so the text written back is rotated to start with the
    // fourth hand listed.
    board.deal = "E:T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432";
    board.patno = "1~2~3~4";
    int calls = 0;
    const bool filled = MakeHandFactsCallBack(board, record, dealt, [&](TBoardData& facts) {
        ++calls;
        EXPECT_EQ(&facts, &board);
        // The facts are made from the parsed hands.
        EXPECT_EQ(dealt[North].Suits[spade].RankMask, HoldingToMask("AKQJ"));
        EXPECT_EQ(dealt[East].Suits[club].RankMask, HoldingToMask("AKQJ"));
    });
    EXPECT_TRUE(filled);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board.deal, "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    // The imported patterns are dropped: every seat gets pattern 0 and strain N.
    EXPECT_EQ(board.patno, "0~0~0~0");
    EXPECT_EQ(board.pattrump, "N~N~N~N");
}

TEST_F(BoardHandFacts, ATextThatIsNoDealLeavesTheBoardAlone) {
    board.deal = "X:garbage";
    board.patno = "1~2~3~4";
    bool called = false;
    EXPECT_FALSE(MakeHandFactsCallBack(board, record, dealt, [&](TBoardData&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(board.deal, "X:garbage");
    EXPECT_EQ(board.patno, "1~2~3~4");
}

} // namespace
} // namespace rq
