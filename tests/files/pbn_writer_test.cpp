/*
 * Checks the lines the PBN writer produces. Each test stores boards in the fixture's project,
 * exports it as "pbn" and matches the exported lines, or the raw file text, against the expected
 * output. plainBoard supplies a board with deal, dealer, number, vulnerability and date.
 * auctionText builds stored auction text through TBoardData::AuctionToText, and section cuts a tag
 * and the lines after it out of the export.
 */
#include "files/pbn_writer.h"

#include "files/deal_files_fixture.h"

#include <gmock/gmock.h>

namespace rq {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kWriterDeal =
    "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

// The fixed date makes the Date tag predictable; every other field keeps TBoardData's default.
TBoardData plainBoard(int number = 1) {
    TBoardData board;
    board.deal = kWriterDeal;
    board.dealer = "N";
    board.boardnumber = number;
    board.vulnerability = "None";
    board.date = "2024.05.17";
    return board;
}

// Rounds fill the auction array from round 0; cells past the given rounds stay empty from value
// initialisation, and noteRounds line up with the calls cell for cell.
std::string auctionText(std::vector<std::array<std::string, 4>> rounds,
                        std::vector<std::array<std::string, 4>> noteRounds = {}) {
    TAuctionArray calls{}, notes{};
    for (std::size_t r = 0; r < rounds.size(); ++r)
        calls[r] = rounds[r];
    for (std::size_t r = 0; r < noteRounds.size(); ++r)
        notes[r] = noteRounds[r];
    return TBoardData::AuctionToText(calls, notes);
}

// The lines of the file from the first line that starts with `from`, `count` of them.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& from,
                                 std::size_t count) {
    // Fewer than `count` lines come back when the file ends first, and none when no line starts
    // with `from`, so a missing tag fails the matcher instead of reading past the end.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(from))
            return {lines.begin() + static_cast<long>(i),
                    lines.begin() + static_cast<long>(std::min(lines.size(), i + count))};
    return {};
}

class PbnWriter : public test::DealFilesFixture {};

TEST_F(PbnWriter, ABoardIsOneBlockOfTagsInTheStandardOrder) {
    TBoardData board = plainBoard(7);
    board.event = "Club";
    board.site = "Rio";
    board.west = "W1";
    board.north = "N1";
    board.east = "E1";
    board.south = "S1";
    board.dealer = "S";
    board.vulnerability = "All";
    board.scoring = "IMP";
    board.declarer = "E";
    board.contract = "3N";
    board.result = 9;
    board.score = "NS -600";
    board.room = "Open";
    board.scoreimp = -2.5;
    board.lead = "SQ";
    board.optimumscore = "-600";
    addBoard(board);
    // The three % lines head the file, then the tags come in this fixed order. "3N" is written
    // "3NT", and scoreimp -2.5 and optimumscore "-600" gain the "NS" side.
    EXPECT_THAT(exportLines("pbn"),
                ElementsAre("% PBN 2.1", "% Export", "% Rodizi Quillon PBN writer",
                            "[Event \"Club\"]", "[Site \"Rio\"]", "[Date \"2024.05.17\"]",
                            "[Board \"7\"]", "[West \"W1\"]", "[North \"N1\"]", "[East \"E1\"]",
                            "[South \"S1\"]", "[Dealer \"S\"]", "[Vulnerable \"All\"]",
                            "[Deal \"" + kWriterDeal + "\"]", "[Scoring \"IMP\"]",
                            "[Declarer \"E\"]", "[Contract \"3NT\"]", "[Result \"9\"]",
                            "[Room \"Open\"]", "[Score \"NS -600\"]", "[ScoreIMP \"NS -2.5\"]",
                            "[Lead \"SQ\"]", "[OptimumScore \"NS -600\"]"));
}

TEST_F(PbnWriter, AProjectWithoutBoardsIsTheHeaderOnly) {
    ASSERT_TRUE(exportAs("pbn"));
    // An empty project still gets the header, each line ended by CR LF.
    EXPECT_EQ(fileText(dir / "out.txt"),
              "% PBN 2.1\r\n% Export\r\n% Rodizi Quillon PBN writer\r\n");
}

TEST_F(PbnWriter, RepeatedValuesAreWrittenAsHash) {
    for (const char* event : {"Club", "Club", "Other"}) {
        TBoardData board = plainBoard();
        board.event = event;
        addBoard(board);
    }
    addBoard(plainBoard());
    addBoard(plainBoard());
    std::vector<std::string> events, sites;
    for (const std::string& line : exportLines("pbn")) {
        if (line.starts_with("[Event ")) events.push_back(line);
        if (line.starts_with("[Site ")) sites.push_back(line);
    }
    // The events Club, Club, Other, empty, empty are written Club, #, Other, ?, #. A value equal
    // to the previous board's becomes "#", and an empty one first appears as "?". Every site is
    // empty, hence ? and then #.
    EXPECT_THAT(events, ElementsAre("[Event \"Club\"]", "[Event \"#\"]", "[Event \"Other\"]",
                                    "[Event \"?\"]", "[Event \"#\"]"));
    EXPECT_THAT(sites, ElementsAre("[Site \"?\"]", "[Site \"#\"]", "[Site \"#\"]", "[Site \"#\"]",
                                   "[Site \"#\"]"));
}

TEST_F(PbnWriter, BoardsAreSeparatedByOneEmptyLine) {
    addBoard(plainBoard(1));
    addBoard(plainBoard(2));
    const auto lines = exportLines("pbn");
    const auto second = std::find(lines.begin(), lines.end(), "[Board \"2\"]");
    ASSERT_NE(second, lines.end());
    // Four lines before board 2 stand the separator and the Event, Site and Date tags, so each
    // block opens with Event; the file ends on a tag, not a blank line.
    EXPECT_EQ(*(second - 4), "");
    EXPECT_EQ(*(second - 3), "[Event \"#\"]");
    EXPECT_NE(lines.back(), "");
}

TEST_F(PbnWriter, TheAuctionIsWrittenInPaddedColumnsWithItsNotes) {
    TBoardData board = plainBoard();
    board.auction =
        auctionText({{"1C", "1S", "2N", "P"}, {"3N", "P", "P", "P"}}, {{"Precision", "", "", ""}});
    addBoard(board);
    // North deals, so the auction tag names N. "2N" and "P" are written "2NT" and "Pass", the note
    // mark follows its call, and the columns are padded to line up.
    EXPECT_THAT(section(exportLines("pbn"), "[Auction", 4),
                ElementsAre("[Auction \"N\"]", "1C =1= 1S   2NT  Pass", "3NT    Pass Pass Pass",
                            "[Note \"1:Precision\"]"));
}

TEST_F(PbnWriter, TheAuctionStartsWithTheDealerAndEndsWithoutPlusSigns) {
    TBoardData board = plainBoard();
    board.dealer = "W";
    // West deals; North's first cell is empty inside the auction.
    TAuctionArray calls{}, notes{};
    calls[0] = {"", "1H", "X", "1S"};
    calls[1] = {"XX", "P", "", ""};
    notes[1][1] = "two notes \"count\" 1";
    notes[0][2] = "takeout";
    board.auction = TBoardData::AuctionToText(calls, notes);
    addBoard(board);
    // Empty cells inside the auction are written "+", while empty cells after the last call are
    // left as blank padding. Notes are numbered as their calls appear in the written lines: the
    // takeout note, on X in the first line, is 1, though the code above sets the other note first.
    // Quotes in a note are escaped.
    EXPECT_THAT(section(exportLines("pbn"), "[Auction", 5),
                ElementsAre("[Auction \"W\"]", "1S +  1H       X =1=", "+  XX Pass =2=      ",
                            "[Note \"1:takeout\"]", "[Note \"2:two notes \\\"count\\\" 1\"]"));
}

TEST_F(PbnWriter, ThePlayStartsWithTheLeaderAndMarksAnUnfinishedPlay) {
    TBoardData board = plainBoard();
    board.declarer = "S";
    board.contract = "4S";
    board.result = 10;
    TPlayArray play{};
    play[0] = {"HK", "H2", "H5", "HA"};
    play[1] = {"", "D2", "DA", "D3"};
    board.play = TBoardData::PlayToText(play);
    addBoard(board);
    // South declares, so West leads and each trick is written from West. Read with cells in North,
    // East, South, West order, play[0] comes out "HA HK H2 H5". North's empty card in the second
    // trick is "-", and "*" marks the play as unfinished.
    EXPECT_THAT(section(exportLines("pbn"), "[Play", 4),
                ElementsAre("[Play \"W\"]", "HA HK H2 H5", "D3 -  D2 DA", "*"));
}

TEST_F(PbnWriter, ThirteenTricksEndWithoutStarAndAnUnknownDeclarerMakesEastLead) {
    TBoardData board = plainBoard();
    TPlayArray play{};
    for (auto& trick : play)
        trick = {"C2", "C3", "C4", "C5"};
    board.play = TBoardData::PlayToText(play);
    addBoard(board);
    const auto lines = section(exportLines("pbn"), "[Play", 15);
    // Asking for 15 lines and getting 14 shows the tag and thirteen tricks with no "*" after them;
    // with no declarer the play starts from East.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "[Play \"E\"]");
    EXPECT_EQ(lines[13], "C3 C4 C5 C2");
}

TEST_F(PbnWriter, TheTrickTableHasTwentyLinesAndABrokenTableIsLeftOut) {
    TBoardData board = plainBoard();
    board.optimumresulttable = "9123456789ABCD012345";
    addBoard(board);
    board.optimumresulttable = "91234";
    addBoard(board);
    board.optimumresulttable = "9123456789ABCDX12345";
    addBoard(board);
    const auto lines = exportLines("pbn");
    // The 20 characters give one value per declarer N, E, S, W and denomination C, D, H, S, NT, a
    // letter standing for a two-digit count ("A" comes out as 10). The 5-character table and the
    // one holding "X" are not written, so the tag appears once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]"),
              1);
    EXPECT_THAT(section(lines, "[OptimumResultTable", 21),
                ElementsAre(::testing::_, "N  C  9", "N  D  1", "N  H  2", "N  S  3", "N NT  4",
                            "E  C  5", "E  D  6", "E  H  7", "E  S  8", "E NT  9", "S  C 10",
                            "S  D 11", "S  H 12", "S  S 13", "S NT  0", "W  C  1", "W  D  2",
                            "W  H  3", "W  S  4", "W NT  5"));
}

TEST_F(PbnWriter, ContractAndResultTagsUseTheStandardForms) {
    struct Case {
        std::string contract, declarer, score;
        int result;
        std::string contractTag, resultTag;
    };
    const std::vector<Case> cases = {
        {"", "", "", 9, "?", "?"},     // no contract: no result either
        {"P", "", "", 0, "Pass", "?"}, // passed out, no result
        {"7NXX", "N", "NS 2980", 13, "7NTXX", "13"},
        {"4S", "S", "", 0, "4S", "?"},        // no result: the field's 0 is not written
        {"4S", "S", "NS -500", 0, "4S", "0"}, // ten down: the score says so
        {"weird", "S", "", 5, "weird", "5"},  // no contract text: kept as stored
    };
    for (const Case& c : cases) {
        TBoardData board = plainBoard();
        board.contract = c.contract;
        board.declarer = c.declarer;
        board.score = c.score;
        board.result = c.result;
        addBoard(board);
    }
    std::vector<std::string> contracts, results;
    for (const std::string& line : exportLines("pbn")) {
        // The offsets drop the 11 characters of `[Contract "` and the closing `"]`, 13 in all; the
        // Result line likewise drops 9 and 11.
        if (line.starts_with("[Contract ")) contracts.push_back(line.substr(11, line.size() - 13));
        if (line.starts_with("[Result ")) results.push_back(line.substr(9, line.size() - 11));
    }
    ASSERT_EQ(contracts.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(contracts[i], cases[i].contractTag) << i;
        EXPECT_EQ(results[i], cases[i].resultTag) << i;
    }
}

TEST_F(PbnWriter, ValuesAreEscapedAndKeptToOneLine) {
    TBoardData board = plainBoard();
    board.event = "The \"Open\" \\ Pairs";
    board.north = "Line\nbreak";
    addBoard(board);
    const auto lines = exportLines("pbn");
    EXPECT_THAT(lines, Contains("[Event \"The \\\"Open\\\" \\\\ Pairs\"]"));
    // A line break inside a value becomes a space, keeping each tag on one line; PbnEscape turns a
    // tab into a space too.
    EXPECT_THAT(lines, Contains("[North \"Line break\"]"));
    EXPECT_EQ(PbnEscape("a\"b\\c\td"), "a\\\"b\\\\c d");
}

TEST_F(PbnWriter, ATextFromTheDatabaseIsWrittenAsItsUtf8Bytes) {
    TBoardData board = plainBoard();
    board.event = "Coupe d'\xC3\xA9t\xC3\xA9 \xE2\x99\xA0";
    addBoard(board);
    EXPECT_THAT(exportLines("pbn"), Contains("[Event \"Coupe d'\xC3\xA9t\xC3\xA9 \xE2\x99\xA0\"]"));
    // No UTF-8 byte order mark is written ahead of the text.
    EXPECT_THAT(fileText(dir / "out.txt"), Not(HasSubstr("\xEF\xBB\xBF")));
}

} // namespace
} // namespace rq
