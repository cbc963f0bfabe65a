/*
 * Tests TBoardData's text forms. In the auction and play grids, cells are joined by \x01 and rows
 * by \x02, and \x03 divides calls from notes. The number of rows written follows the call grid
 * only. Readers clear the whole grid first and drop cells past its size. The file also covers
 * TildeField splitting, SortableHolding letter swaps, the card normalization done by CheckDeal,
 * and the dotted DealText format.
 */
#include "storage/board_data.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(BoardTexts, AuctionWithEmptyFirstCellReadsBackToTheSameGrids) {
    TAuctionArray calls{}, notes{};
    calls[0] = {"", "1C", "Pass", "Pass"}; // dealer East: North's cell stays empty
    const std::string text = TBoardData::AuctionToText(calls, notes);
    // One row of calls, then \x03, then that row's four empty notes, which become three bare
    // separators.
    EXPECT_EQ(text, std::string("\x01"
                                "1C\x01Pass\x01Pass\x03\x01\x01\x01"));

    TAuctionArray readCalls, readNotes;
    // A stale cell before reading checks that TextToAuction clears the whole grid.
    readCalls[5][2] = "stale";
    TBoardData::TextToAuction(text, readCalls, readNotes);
    EXPECT_EQ(readCalls, calls);
    EXPECT_EQ(readNotes, notes);
}

TEST(BoardTexts, OnlyTheCallGridDecidesTheRowsOfTheAuction) {
    TAuctionArray calls{}, notes{};
    notes[2][0] = "alert";
    // Notes beyond the call rows are not written: notes[4][3] is lost, while notes[1][1] and
    // notes[2][0] survive inside rows 0 to 3.
    EXPECT_EQ(TBoardData::AuctionToText(calls, notes), ""); // notes without calls vanish
    TAuctionArray readCalls, readNotes;
    TBoardData::TextToAuction("", readCalls, readNotes);
    EXPECT_EQ(TBoardData::AuctionRowCount(readCalls), 0);
    EXPECT_EQ(TBoardData::AuctionRowCount(readNotes), 0);

    for (int row = 0; row < 4; ++row)
        calls[static_cast<std::size_t>(row)][1] = "Pass";
    notes[1][1] = "kept";
    notes[4][3] = "lost";
    TBoardData::TextToAuction(TBoardData::AuctionToText(calls, notes), readCalls, readNotes);
    EXPECT_EQ(readCalls, calls);
    EXPECT_EQ(readNotes[1][1], "kept");
    EXPECT_EQ(readNotes[4][3], "");
    EXPECT_EQ(readNotes[2][0], "alert");
}

TEST(BoardTexts, PlayWritesOnlyTwoCharacterCardsButCountsEveryRow) {
    TPlayArray play{};
    play[0] = {"SA", "S2", "S3", "S4"};
    play[12] = {"-", "-", "-", "-"};
    const std::string text = TBoardData::PlayToText(play);
    // Thirteen rows give twelve row separators; "-" is not two characters, so row 12 is written as
    // empty cells.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\x02'), 12);
    EXPECT_EQ(text.substr(text.size() - 4), std::string("\x02\x01\x01\x01"));

    TPlayArray read;
    TBoardData::TextToPlay(text, read);
    EXPECT_EQ(read[0], play[0]);
    EXPECT_EQ(read[12], (std::array<std::string, 4>{}));
    // Only row 0 holds cards after reading.
    EXPECT_EQ(TBoardData::PlayRowCount(read), 1);
}

TEST(BoardTexts, ReadersStayInsideTheGridsWhateverTheText) {
    std::string rows;
    for (int row = 0; row < 30; ++row)
        rows += "a\x01"
                "b\x01"
                "c\x01"
                "d\x01"
                "e\x01"
                "f\x02";
    TAuctionArray calls, notes;
    // Thirty six-cell rows are cut to a 20-row, 4-column auction grid and a 13-row play grid.
    TBoardData::TextToAuction(rows + "\x03" + rows, calls, notes);
    EXPECT_EQ(calls[19][3], "d");
    EXPECT_EQ(notes[19][0], "a");
    TPlayArray play;
    TBoardData::TextToPlay(rows, play);
    EXPECT_EQ(play[12][3], "d");
    // A row with fewer than four cells leaves the rest empty.
    TBoardData::TextToAuction("1S\x01\"quoted\x01 x ", calls, notes); // kept verbatim
    EXPECT_EQ(calls[0][1], "\"quoted");
    EXPECT_EQ(calls[0][2], " x ");
    EXPECT_EQ(calls[0][3], "");
}

// A field past the last tilde, or between two tildes, reads as empty.
TEST(BoardTexts, TildeFields) {
    const struct {
        const char* text;
        int index;
        const char* field;
    } cases[] = {
        {"3~12~1~7", 0, "3"}, {"3~12~1~7", 1, "12"}, {"3~12~1~7", 3, "7"},
        {"3~12~1~7", 4, ""},  {"~~5", 2, "5"},       {"~~5", 0, ""},
        {"", 0, ""},          {"S~~N~H", 1, ""},     {"S~~N~H", 3, "H"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TildeField(c.text, c.index), c.field) << c.text;
}

// Swapping A to W, K to R and T to B makes plain character order follow card rank: "KQ" becomes
// "RQ", which sorts below "W2", and "T9" becomes "B9", below "J2".
TEST(BoardTexts, SortableHoldingReplacesTheFirstAceKingAndTen) {
    EXPECT_EQ(SortableHolding("AKT2"), "WRB2");
    EXPECT_EQ(SortableHolding("QJ9"), "QJ9");
    EXPECT_EQ(SortableHolding(""), "");
    EXPECT_EQ(SortableHolding("TKAATK"), "BRWATK");          // only the first of each
    EXPECT_LT(SortableHolding("KQ"), SortableHolding("A2")); // orders by the top card
    EXPECT_LT(SortableHolding("T9"), SortableHolding("J2"));
}

// Gives one suit field of each seat; the other suits stay empty.
TBoardData dealOfSuits(const char* north, const char* east, const char* south, const char* west) {
    // Each seat holds all thirteen cards of one suit: spades, hearts, diamonds, clubs.
    TBoardData board;
    board.HandRecords[North].s = north;
    board.HandRecords[East].h = east;
    board.HandRecords[South].d = south;
    board.HandRecords[West].c = west;
    return board;
}

TEST(BoardTexts, CheckDealWritesHoldingsCanonically) {
    // Lower case, out-of-order and "-" inputs all come back as upper-case AKQJT98765432.
    TBoardData board = dealOfSuits("akqj1098765432", "2345678tjqka", "AKQJT98765432", "-");
    board.HandRecords[East].h += "9";              // 13 hearts, out of order and lower case
    board.HandRecords[West].c = "x AKQJT98765432"; // the x is no card and is skipped
    EXPECT_TRUE(board.CheckDeal());
    EXPECT_EQ(board.HandRecords[North].s, "AKQJT98765432");
    EXPECT_EQ(board.HandRecords[East].h, "AKQJT98765432");
    EXPECT_EQ(board.HandRecords[West].c, "AKQJT98765432");
    EXPECT_EQ(board.HandRecords[West].s, "");
}

TEST(BoardTexts, CheckDealStopsAtAHandWithoutThirteenCards) {
    // North holds only twelve spades, so CheckDeal fails there and rewrites no later seat.
    TBoardData board = dealOfSuits("AKQJT9876543", "akqjt98765432", "AKQJT98765432", "x");
    EXPECT_FALSE(board.CheckDeal());
    EXPECT_EQ(board.HandRecords[East].h, "akqjt98765432"); // untouched after the short hand

    TBoardData twice =
        dealOfSuits("AKQJT98765432", "AKQJT98765432", "AKQJT98765432", "AKQJT98765432");
    twice.HandRecords[West].c = "AKQJT9876543";
    // Every hand holds thirteen cards, so the duplicate two of diamonds fails CheckDeal by itself.
    twice.HandRecords[West].d = "2"; // the two of diamonds twice, the two of clubs missing
    EXPECT_FALSE(twice.CheckDeal());
}

// DealText writes "N:" and then the seats in order. Seats are separated by spaces and suits by
// dots, so North's heart void gives "AKQJ..T98765.432".
TEST(BoardTexts, DealTextShowsAVoidAsTwoPoints) {
    TBoardData board;
    const char* hands[4][4] = {{"AKQJ", "", "T98765", "432"},
                               {"T98", "AKQJ", "432", "765"},
                               {"765", "T98765", "AKQ", "J"},
                               {"432", "432", "J", "AKQT98"}};
    for (int seat = 0; seat < 4; ++seat) {
        THandData& hand = board.HandRecords[static_cast<std::size_t>(seat)];
        hand.s = hands[seat][0];
        hand.h = hands[seat][1];
        hand.d = hands[seat][2];
        hand.c = hands[seat][3];
    }
    EXPECT_EQ(board.DealText(),
              "N:AKQJ..T98765.432 T98.AKQJ.432.765 765.T98765.AKQ.J 432.432.J.AKQT98");
}

} // namespace
} // namespace rq
