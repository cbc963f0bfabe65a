/*
 * Tests the LIN exporter by parsing each written line back into fields, dealer and per-suit rank
 * masks, then comparing them with the board and PBN deal it came from. readLin splits on "|" and
 * decodes the md value; linBoard builds a board record whose hands are derived from a PBN deal
 * string. The fixture's addBoard and exportLines drive the export, and LinDealAndVul is also
 * checked on its own for dealer digits and vulnerability letters.
 */
#include "files/lin_writer.h"

#include "engine/card_codes.h"
#include "engine/deal_text.h"
#include "files/deal_files_fixture.h"

#include <gmock/gmock.h>

#include <map>

namespace rq {
namespace {

// A LIN line read as a LIN viewer reads it: "|"-separated key/value pairs.
// Gives the board, the dealer seat and the four hands as rank masks.
struct LinBoard {
    std::map<std::string, std::string> fields;
    int dealer = -1;
    std::array<std::array<int, SuitCount>, SeatCount> hands{};
};

LinBoard readLin(const std::string& line) {
    LinBoard board;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto bar = line.find('|', start);
        // When no bar is left, substr with npos takes the rest of the line, so the final piece is
        // still kept: "a|b|" gives "a", "b" and "".
        parts.push_back(line.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // Pieces are paired two by two, so an odd trailing piece such as the empty one after a final
    // bar is dropped, and a repeated key keeps its last value.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        board.fields[parts[i]] = parts[i + 1];
    const std::string md = board.fields["md"];
    if (md.empty()) return board;
    // LIN seats from South: 1 South, 2 West, 3 North, 4 East; hands S, W, N, E.
    const int linToSeat[] = {South, West, North, East};
    // The first md character is the dealer digit: '3' minus '1' is 2, which picks North.
    board.dealer = linToSeat[md[0] - '1'];
    int hand = 0, suit = -1;
    // A comma moves to the next hand in S, W, N, E order and clears the suit. A letter found in
    // "CDHS" sets the suit to its index there. Any other character is a rank, added only after a
    // suit has been seen.
    for (char c : md.substr(1)) {
        if (c == ',') {
            ++hand;
            suit = -1;
        } else if (const auto s = std::string_view("CDHS").find(c); s != std::string_view::npos) {
            suit = static_cast<int>(s);
        } else if (suit >= 0) {
            board
                .hands[static_cast<std::size_t>(linToSeat[hand])][static_cast<std::size_t>(suit)] |=
                1 << RankFromChar(c);
        }
    }
    return board;
}

TBoardData linBoard(const std::string& deal, const std::string& dealer, const std::string& vul,
                    int number) {
    TBoardData board;
    board.deal = deal;
    board.dealer = dealer;
    board.vulnerability = vul;
    board.boardnumber = number;
    const TDealReading reading = ReadPbnDeal(deal);
    // For each seat from North through West, the rank masks from the PBN reading are turned into
    // holdings, one per suit.
    for (int seat = North; seat <= West; ++seat) {
        THandData& hand = board.HandRecords[static_cast<std::size_t>(seat)];
        const auto& masks = reading.Masks[static_cast<std::size_t>(seat)];
        hand.c = MaskToHolding(masks[club]);
        hand.d = MaskToHolding(masks[diamond]);
        hand.h = MaskToHolding(masks[heart]);
        hand.s = MaskToHolding(masks[spade]);
    }
    return board;
}

class LinWriter : public test::DealFilesFixture {};

TEST_F(LinWriter, EachBoardOpensAsTheSameDealInALinReader) {
    const std::string deal =
        "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";
    addBoard(linBoard(deal, "N", "NS", 7));
    addBoard(linBoard("N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765", "W",
                      "Both", 8));
    addBoard(linBoard(deal, "S", "EW", 9));
    boards->SetIndex(0);
    const auto lines = exportLines("lin");
    // One byte-order-mark line, then one line for each of the three boards.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF");
    // Dealer "N" gives digit 3, and South's hand comes first, starting with spades.
    EXPECT_THAT(lines[1], ::testing::StartsWith("qx|o7|st||md|3S"));
    EXPECT_THAT(lines[1], ::testing::EndsWith("|sv|n|mb||pc||pg||"));
    EXPECT_THAT(lines[1], ::testing::HasSubstr(",SHAQJ85D986CJT973,")); // West's spade void

    const LinBoard first = readLin(lines[1]);
    EXPECT_EQ(first.fields.at("qx"), "o7");
    EXPECT_EQ(first.dealer, North);
    ASSERT_EQ(ReadPbnDeal(deal).Fault, TDealFault::None);
    EXPECT_EQ(first.hands, ReadPbnDeal(deal).Masks);
    const LinBoard second = readLin(lines[2]);
    EXPECT_EQ(second.dealer, West);
    EXPECT_EQ(second.fields.at("sv"), "o"); // "Both" is none of the four texts
    const LinBoard third = readLin(lines[3]);
    EXPECT_EQ(third.dealer, South);
    EXPECT_EQ(third.fields.at("sv"), "e");
    // The list is left on the last board written.
    EXPECT_EQ(boards->GetIndex(), 2);
}

TEST_F(LinWriter, AProjectWithoutBoardsIsTheByteOrderMarkLine) {
    ASSERT_TRUE(exportAs("lin"));
    // With no boards, the file holds only the byte-order mark and a CRLF.
    EXPECT_EQ(fileText(dir / "out.txt"), "\xEF\xBB\xBF\r\n");
}

TEST(LinDealAndVul, DealerDigitsCountFromSouth) {
    TBoardData board;
    for (const auto& [dealer, digit] : std::vector<std::pair<std::string, char>>{
             {"N", '3'}, {"E", '4'}, {"S", '1'}, {"W", '2'}, {"", '3'}}) {
        board.dealer = dealer;
        EXPECT_EQ(LinDealAndVul(board)[3], digit) << dealer;
    }
    board.vulnerability = "All";
    EXPECT_THAT(LinDealAndVul(board), ::testing::EndsWith("|sv|b"));
}

} // namespace
} // namespace rq
