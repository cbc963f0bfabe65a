#include "files/import_handler.h"

#include "engine/text_encoding.h"
#include "files/deal_file_text.h"
#include "files/deal_files_fixture.h"
#include "files/pbn_readers_compared.h"
#include "files/reader_test_support.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/sqlite_statement.h"
#include "support/recording_progress.h"

#include <gmock/gmock.h>

#include <map>

namespace rq {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

const std::string kImportDeal =
    "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

// One board as tag lines; `extra` lines follow the tags.
std::string board(int number, const std::string& extra = "",
                  const std::string& deal = kImportDeal) {
    return "[Board \"" + std::to_string(number) + "\"]\n[Dealer \"N\"]\n[Deal \"" + deal + "\"]\n" +
           extra;
}

// The calls of an auction text, round by round from North, empty cells as ".".
std::vector<std::string> rounds(const std::string& auction) {
    TAuctionArray calls, notes;
    TBoardData::TextToAuction(auction, calls, notes);
    std::vector<std::string> result;
    for (int r = 0; r < TBoardData::AuctionRowCount(calls); ++r) {
        std::string round;
        for (const std::string& call : calls[static_cast<std::size_t>(r)])
            round += (round.empty() ? "" : " ") + (call.empty() ? "." : call);
        result.push_back(round);
    }
    return result;
}

std::string noteOf(const std::string& auction, int round, int seat) {
    TAuctionArray calls, notes;
    TBoardData::TextToAuction(auction, calls, notes);
    return notes[static_cast<std::size_t>(round)][static_cast<std::size_t>(seat)];
}

class PbnImport : public test::DealFilesFixture {};

TEST_F(PbnImport, TheSampleFilesImportEveryBoardWithItsAuction) {
    struct Sample {
        std::string file;
        std::size_t boards;
    };
    for (const Sample& sample : std::vector<Sample>{{"comments.pbn", 1},
                                                    {"dd-tags.pbn", 2},
                                                    {"inherited-tags.pbn", 20},
                                                    {"pbn21-notes-tables.pbn", 6},
                                                    {"tournament-teams.pbn", 2}}) {
        boards->DeleteAllBoards();
        TImportResult result;
        EXPECT_TRUE(importFile(test::DataDir() / "pbn" / sample.file, &result)) << sample.file;
        EXPECT_THAT(result.Problems, IsEmpty()) << sample.file;
        EXPECT_EQ(result.BoardsRead, static_cast<int>(sample.boards)) << sample.file;
        EXPECT_THAT(storedBoards(), SizeIs(sample.boards)) << sample.file;
    }
    EXPECT_THAT(port.messages, IsEmpty());

    // The last file: two tables of board 1, dealer North.
    const auto teams = storedBoards();
    EXPECT_THAT(rounds(teams[0].auction), ElementsAre("1C 1S 2H 4S", "5H P P P"));
    EXPECT_EQ(teams[0].contract, "5H");
    EXPECT_EQ(teams[0].score, "NS -50");
    EXPECT_EQ(teams[0].site, "Vienna, Austria AUT");
    EXPECT_EQ(teams[0].room, "Open");
    EXPECT_EQ(teams[1].west, "Player 5");
    EXPECT_EQ(teams[1].contract, "4H");
    EXPECT_EQ(teams[1].score, "NS 420");
    EXPECT_EQ(teams[1].sequenceid, 2);
    EXPECT_EQ(teams[0].HandRecords[North].s, "T32");
    EXPECT_EQ(teams[0].patno, "0~0~0~0");
}

TEST_F(PbnImport, CommentsTablesAndInheritedGamesOfTheSampleFiles) {
    ASSERT_TRUE(importFile(test::DataDir() / "pbn" / "inherited-tags.pbn"));
    const auto games = storedBoards();
    ASSERT_THAT(games, SizeIs(20));
    // The second table of board 1 gives only its players and its play.
    EXPECT_EQ(games[1].boardnumber, 1);
    EXPECT_EQ(games[1].deal, games[0].deal);
    EXPECT_EQ(games[1].north, "Player 38");
    EXPECT_EQ(games[1].event, "World Championship");
    EXPECT_EQ(games[1].date, "2012.08.??");
    EXPECT_THAT(rounds(games[1].auction), ElementsAre("1N 2D 4D 4S", "X P P P"));
    // Rounds count from the dealer (East): North's pass ends the first one.
    EXPECT_THAT(rounds(games[2].auction), ElementsAre("P 1N P P"));
    EXPECT_EQ(games[6].vulnerability, "All"); // "Both"
    EXPECT_EQ(games[0].deal,
              "N:A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4 .AQJ85.986.JT973");

    boards->DeleteAllBoards();
    ASSERT_TRUE(importFile(test::DataDir() / "pbn" / "pbn21-notes-tables.pbn"));
    const auto notes = storedBoards();
    EXPECT_THAT(rounds(notes[1].auction), ElementsAre("1N P 1C P", ". . P P"));
    EXPECT_EQ(noteOf(notes[1].auction, 0, South), " 11-13,17-19 or clubs");
    EXPECT_EQ(noteOf(notes[1].auction, 0, North), " 9-11, no 4cM");
    EXPECT_EQ(notes[0].contract, "P");
    EXPECT_EQ(notes[0].score, "NS 0");
    EXPECT_DOUBLE_EQ(notes[0].scoreimp, 4);
    EXPECT_FALSE(notes[0].hasddscores);
    // A trick with three unknown cards keeps its seat for the one it knows.
    TPlayArray play;
    TBoardData::TextToPlay(notes[1].play, play);
    EXPECT_THAT(play[7], ElementsAre("", "", "", "H3"));
}

TEST_F(PbnImport, AFaultyBoardIsRefusedWithItsLinesAndTheOthersAreKept) {
    struct Case {
        std::string name, text, message;
    };
    const std::string good1 = board(1) + "\n";
    const std::string good3 = "\n" + board(3);
    // Each faulty board is board 2, lines 5 to 7 or more; the empty line after it is line 9
    // unless it is longer.
    const std::vector<Case> cases = {
        {"missing Deal", "[Board \"2\"]\n[Dealer \"N\"]\n[West \"w\"]\n",
         "before line 8: the tag Deal is missing or empty."},
        {"51 cards",
         board(2, "", "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.76"),
         "before line 8: line 7, West holds 12 cards in the deal."},
        {"duplicate card",
         board(2, "", "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.762"),
         "before line 8: line 7, the card C2 is dealt twice."},
        {"unknown hands", board(2, "", "N:AKQJ.T98.765.432 - - 432.AKQJ.T98.765"),
         "before line 8: line 7, 2 hands of the deal are unknown."},
        {"bad vulnerability", board(2, "[Vulnerable \"Neither\"]\n"),
         "before line 9: line 8, \"Neither\" is no vulnerability."},
        {"unterminated tag", board(2, "[Event \"Club\n"),
         "before line 9: line 8, a tag is not closed."},
        {"unterminated bracket", board(2, "[Event \"Club\" x]\n"),
         "before line 9: line 8, a tag is not closed."},
        {"bad dealer", "[Board \"2\"]\n[Dealer \"X\"]\n[Deal \"" + kImportDeal + "\"]\n",
         "before line 8: line 6, \"X\" is no seat of a dealer."},
        {"board number 0", "[Board \"0\"]\n[Dealer \"N\"]\n[Deal \"" + kImportDeal + "\"]\n",
         "before line 8: line 5, \"0\" is no board number."},
        {"level 8", board(2, "[Contract \"8S\"]\n"),
         "before line 9: line 8, \"8S\" is no contract."},
        {"three doubles", board(2, "[Contract \"4SXXX\"]\n"),
         "before line 9: line 8, \"4SXXX\" is no contract."},
        {"result 14", board(2, "[Contract \"4S\"]\n[Declarer \"S\"]\n[Result \"14\"]\n"),
         "before line 11: line 10, \"14\" is no number of tricks from 0 to 13."},
        {"bad declarer", board(2, "[Declarer \"NS\"]\n"),
         "before line 9: line 8, \"NS\" is no seat of a declarer."},
        {"bad call", board(2, "[Auction \"N\"]\n1C Pass 1Q Pass\n"),
         "before line 10: line 9, \"1Q\" is no call."},
        {"long bad call", board(2, "[Auction \"N\"]\n1C " + std::string(200, 'Q') + "\n"),
         "before line 10: line 9, \"" + std::string(80, 'Q') + "...\" is no call."},
        {"bad card", board(2, "[Declarer \"S\"]\n[Play \"W\"]\nSX\n"),
         "before line 11: line 10, \"SX\" is no card."},
        {"long room", board(2, "[Room \"" + std::string(1025, 'r') + "\"]\n"),
         "before line 9: line 8, the value of the tag Room is longer than 1024 bytes."},
        {"long note",
         board(2, "[Auction \"N\"]\n1S =1= AP\n[Note \"1:" + std::string(65537, 'n') + "\"]\n"),
         "before line 11: line 10, the value of the tag Note is longer than 65536 bytes."},
    };
    for (const Case& c : cases) {
        boards->DeleteAllBoards();
        port.messages.clear();
        TImportResult result;
        EXPECT_TRUE(importText(good1 + c.text + good3, &result)) << c.name;
        EXPECT_THAT(result.Problems, ElementsAre("Error in definition of the board " + c.message))
            << c.name;
        ASSERT_THAT(port.messages, SizeIs(1)) << c.name;
        EXPECT_THAT(port.messages[0], HasSubstr("2 of the 3 boards in the file were read."))
            << c.name;
        const auto kept = storedBoards();
        ASSERT_THAT(kept, SizeIs(2)) << c.name;
        EXPECT_EQ(kept[0].boardnumber, 1) << c.name;
        EXPECT_EQ(kept[1].boardnumber, 3) << c.name;
        EXPECT_EQ(kept[1].sequenceid, 2) << c.name;
    }
}

TEST_F(PbnImport, ABadDateIsReportedAndTheBoardKept) {
    TImportResult result;
    EXPECT_TRUE(importText(
        "[Date \"23/08/2021\"]\n" + board(1) + "\n[Date \"2021-08-24\"]\n" + board(2), &result));
    EXPECT_THAT(result.Problems,
                ElementsAre("Error in definition of the board before line 5: line 1, the date "
                            "\"23/08/2021\" is not written yyyy.mm.dd; the board keeps no date."));
    const auto kept = storedBoards();
    ASSERT_THAT(kept, SizeIs(2));
    EXPECT_EQ(kept[0].date, "");
    EXPECT_EQ(kept[1].date, "2021.08.24");
}

TEST_F(PbnImport, InheritedAndRepeatedTags) {
    TImportResult result;
    ASSERT_TRUE(importText(
        "[Event \"Club\"]\n" + board(1) + "\n" + board(2) + "\n" + "[Event \"##Open\"]\n" +
            board(3) + "\n" + board(4) + "\n" + "[Event \"Once\"]\n[Site \"#\"]\n[Dealer \"E\"]\n" +
            board(5) + "\n" + "[Dealer \"#\"]\n[Board \"6\"]\n[Deal \"" + kImportDeal + "\"]\n",
        &result));
    std::vector<std::string> events, dealers;
    for (const TBoardData& b : storedBoards()) {
        events.push_back(b.event);
        dealers.push_back(b.dealer);
    }
    EXPECT_THAT(events, ElementsAre("Club", "Club", "Open", "Open", "Once", "Once"));
    // Board 5 gives its dealer twice: the first one counts, and "#" carries it on.
    EXPECT_THAT(dealers, ElementsAre("N", "N", "N", "N", "E", "E"));
    EXPECT_THAT(result.Problems,
                ElementsAre("Error in definition of the board before line 25: line 23, the tag "
                            "Dealer is given a second time; the board keeps its first value."));
    const TBoardData first = storedBoards()[0];
    EXPECT_EQ(first.north, "P_North");
    EXPECT_EQ(first.site, "Import function");
    EXPECT_EQ(first.scoring, "IMP");
    EXPECT_EQ(first.vulnerability, "None");
}

TEST_F(PbnImport, ContractsAreNormalisedAndTheScoreComputed) {
    ASSERT_TRUE(importText(
        board(1, "[Contract \"3NT\"]\n[Declarer \"n\"]\n[Result \"9\"]\n[Score \"EW 999\"]\n") +
        "\n" + board(2, "[Contract \"Pass\"]\n") + "\n" +
        board(3, "[Contract \"7NTXX\"]\n[Declarer \"W\"]\n") + "\n" +
        board(4, "[Vulnerable \"NS\"]\n[Contract \"4S\"]\n[Declarer \"S\"]\n[Result \"10\"]\n") +
        "\n" + board(5, "[Contract \"4 sxx\"]\n[Vulnerable \"both\"]\n[Score \"NS 3\"]\n")));
    const auto kept = storedBoards();
    ASSERT_THAT(kept, SizeIs(5));
    EXPECT_EQ(kept[0].contract, "3N");
    EXPECT_EQ(kept[0].declarer, "N");
    EXPECT_EQ(kept[0].score, "NS 400");
    EXPECT_EQ(kept[1].contract, "P");
    EXPECT_EQ(kept[2].contract, "7NXX");
    EXPECT_EQ(kept[2].score, "");
    EXPECT_EQ(kept[3].score, "NS 620");
    EXPECT_EQ(kept[4].contract, "4SXX");
    EXPECT_EQ(kept[4].vulnerability, "All");
    EXPECT_EQ(kept[4].score, "NS 3"); // no result: the tag stays
    EXPECT_EQ(kept[4].result, 0);
}

TEST_F(PbnImport, AuctionsKeepEverySeat) {
    struct Case {
        std::string lines;
        std::vector<std::string> rounds;
    };
    const std::vector<Case> cases = {
        {"1C Pass 1S Pass\n2N Pass 3N AP\n", {"1C P 1S P", "2N P 3N P", "P P . ."}},
        {"1C 1S! 2H Pass\n3C $1 Pass 3NT! $2 AP\n", {"1C 1S 2H P", "3C P 3N P", "P P . ."}},
        {"1C - 2H +\nX XX D! R!\nDbl Rdbl AP\n", {"1C . 2H .", "X XX X XX", "X XX P P", "P . . ."}},
        {"Pass Pass\nAP\n", {"P P P P"}},
        {"1H\n1S\n2H\n*\n", {"1H 1S 2H ."}},
        {"1C=1= 1D\n", {"1C 1D . ."}},
    };
    std::string text;
    for (std::size_t i = 0; i < cases.size(); ++i)
        text += board(static_cast<int>(i) + 1, "[Auction \"N\"]\n" + cases[i].lines) + "\n";
    TImportResult result;
    ASSERT_TRUE(importText(text, &result));
    EXPECT_THAT(result.Problems, IsEmpty());
    const auto kept = storedBoards();
    ASSERT_THAT(kept, SizeIs(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rounds(kept[i].auction), cases[i].rounds) << cases[i].lines;
}

TEST_F(PbnImport, NotesBelongToTheirCalls) {
    ASSERT_TRUE(importText(board(1, "[Auction \"N\"]\n1S =1= Pass\n[Note \"1:Forcing\"]\n") + "\n" +
                           board(2, "[Auction \"N\"]\n1S =1= Pass\n[Note \"2:Other\"]\n") + "\n" +
                           board(3, "[Note \"1:Early\"]\n[Auction \"N\"]\n1S =1= X =2=\n"
                                    "[Note \"2:a \\\"quoted\\\" note\"]\n")));
    const auto kept = storedBoards();
    ASSERT_THAT(kept, SizeIs(3));
    EXPECT_EQ(noteOf(kept[0].auction, 0, North), "Forcing");
    EXPECT_EQ(noteOf(kept[0].auction, 0, East), "");
    EXPECT_EQ(noteOf(kept[1].auction, 0, North), "-");
    EXPECT_EQ(noteOf(kept[2].auction, 0, North), "-"); // before the auction: not its note
    EXPECT_EQ(noteOf(kept[2].auction, 0, East), "a \"quoted\" note");
}

TEST_F(PbnImport, TextsSurviveQuotesBackslashesAndCommas) {
    ASSERT_TRUE(importText("[Event \"The \\\"Open\\\", \\\\ 'Pairs'\"] ; a remark\n"
                           "[North \"O'Neil, Jr.\"]{comment}[South \"x\\\\\"]\n" +
                           board(1, "[Lead \"SA\"]\n[Room \"Closed\"]\n")));
    const TBoardData kept = storedBoards().at(0);
    EXPECT_EQ(kept.event, "The \"Open\", \\ 'Pairs'");
    EXPECT_EQ(kept.north, "O'Neil, Jr.");
    EXPECT_EQ(kept.south, "x\\");
    EXPECT_EQ(kept.lead, "SA");
    EXPECT_EQ(kept.ddleads, ""); // the played lead is no lead analysis
    EXPECT_EQ(kept.room, "Closed");
}

TEST_F(PbnImport, TheScoreInImpsIsNorthSouths) {
    struct Case {
        std::string tag, declarer;
        double imps;
    };
    const std::vector<Case> cases = {{"NS -2 EW 2", "W", -2},
                                     {"EW 3", "N", -3},
                                     {"3.5", "E", -3.5},
                                     {"3,5", "N", 3.5},
                                     {"nothing", "N", 0}};
    std::string text;
    for (std::size_t i = 0; i < cases.size(); ++i)
        text += board(static_cast<int>(i) + 1, "[ScoreIMP \"" + cases[i].tag + "\"]\n[Declarer \"" +
                                                   cases[i].declarer + "\"]\n") +
                "\n";
    ASSERT_TRUE(importText(text));
    const auto kept = storedBoards();
    ASSERT_THAT(kept, SizeIs(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_DOUBLE_EQ(kept[i].scoreimp, cases[i].imps) << cases[i].tag;
}

TEST_F(PbnImport, PlayStartsAfterTheDeclarer) {
    ASSERT_TRUE(
        importText(board(1, "[Declarer \"S\"]\n[Play \"W\"]\nHA! HK =1= H2 H5\n- D2 DA *\n*\n")));
    TPlayArray play;
    TBoardData::TextToPlay(storedBoards().at(0).play, play);
    EXPECT_THAT(play[0], ElementsAre("HK", "H2", "H5", "HA"));
    EXPECT_THAT(play[1], ElementsAre("D2", "DA", "", ""));
    EXPECT_EQ(TBoardData::PlayRowCount(play), 2);
}

// A play written two tricks a line is read whole, the tricks running on
// over the lines as the game store reads them; a card after the 13th trick,
// on the line of the last, is told.
TEST_F(PbnImport, EveryCardOfAPlayIsReadHoweverManyTricksALineHolds) {
    std::vector<std::string> cards;
    for (const char suit : std::string("CDHS"))
        for (const char rank : std::string("23456789TJQKA"))
            cards.push_back(std::string{suit, rank});
    std::string lines;
    for (std::size_t card = 0; card < cards.size(); ++card)
        lines += cards[card] + (card % 8 == 7 ? "\n" : " ");
    TImportResult result;
    ASSERT_TRUE(importText(board(1, "[Declarer \"S\"]\n[Play \"W\"]\n" + lines + "SA\n"), &result));
    TPlayArray play;
    TBoardData::TextToPlay(storedBoards().at(0).play, play);
    EXPECT_EQ(TBoardData::PlayRowCount(play), 13);
    // West leads each trick; the seats run North, East, South, West.
    EXPECT_THAT(play[1], ElementsAre("C7", "C8", "C9", "C6"));
    EXPECT_THAT(play[2], ElementsAre("CJ", "CQ", "CK", "CT"));
    EXPECT_THAT(play[12], ElementsAre("SQ", "SK", "SA", "SJ"));
    EXPECT_THAT(result.Problems,
                ElementsAre("Error in definition of the board before line 13: line 12, \"SA\" is "
                            "no tag and belongs to no auction, play or table; it is not read."));
}

TEST_F(PbnImport, ABoardIsAppendedAfterTheProjectsBoards) {
    addBoard(test::SampleBoard(1));
    addBoard(test::SampleBoard(2));
    ASSERT_TRUE(importText(board(9)));
    const auto kept = storedBoards();
    ASSERT_THAT(kept, SizeIs(3));
    EXPECT_EQ(kept[2].sequenceid, 3);
    EXPECT_EQ(kept[2].boardnumber, 9);
    EXPECT_EQ(boards->ListLength(), 3);
}

TEST_F(PbnImport, AFileWithoutBoardsOrThatCannotBeReadImportsNothing) {
    TImportResult result;
    EXPECT_FALSE(importText("% only a comment\n\njust text\n", &result));
    EXPECT_EQ(result.Message, "No boards were found in this file.");
    EXPECT_FALSE(importFile(dir / "missing.pbn", &result));
    EXPECT_THAT(result.Message, HasSubstr("missing.pbn"));
    EXPECT_FALSE(importText(board(1, "[Vulnerable \"x\"]\n"), &result));
    EXPECT_EQ(result.BoardsRead, 0);
    EXPECT_FALSE(TImportHandler::Import("lin", dir / "x.lin", *boards, false, handFacts(), port));
    // A mail's source: none of it.
    EXPECT_FALSE(
        importText("Content-Transfer-Encoding: quoted-printable\n\n[West \"Ren=C3=A9\"]\n" +
                       board(1, "[Auction \"N\"]\n1S =1= AP\n"),
                   &result));
    EXPECT_EQ(result.Message, FormatText(Tx(TextId::fs_mailsource), {"in.pbn"}));
    EXPECT_THAT(storedBoards(), IsEmpty());
}

TEST_F(PbnImport, ADatabaseFailureKeepsNoBoardOfTheFile) {
    addBoard(test::SampleBoard(1));
    db->execute("create trigger full before insert on boardplayed "
                "when (select count(*) from boardplayed) >= 2 "
                "begin select raise(abort, 'the disk is full'); end");
    db->commit();
    TImportResult result;
    EXPECT_FALSE(importText(board(1) + "\n" + board(2) + "\n" + board(3), &result));
    // The database's file, not SQLite's words with the statement.
    EXPECT_EQ(result.Message, FormatText(Tx(TextId::sb_dberror), {db->DatabaseName().string()}));
    EXPECT_THAT(port.messages, ElementsAre(result.Message));
    EXPECT_THAT(storedBoards(), SizeIs(1));
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(PbnImport, EncodingsAndLineEndsOfOtherPrograms) {
    // A byte order mark before the first tag, CR LF, and a Windows-1252 name.
    ASSERT_TRUE(importText("\xEF\xBB\xBF[Event \"Caf\xC3\xA9\"]\r\n" + board(1)));
    ASSERT_TRUE(importText("[Event \"Caf\xE9\"]\r" + board(2)));
    // One line that is not UTF-8 leaves the UTF-8 of the others as it is.
    ASSERT_TRUE(importText("[Event \"Caf\xC3\xA9\"]\n[Site \"M\xFCnchen\"]\n" + board(3)));
    // A Windows-1252 name after the mark, and a UTF-8 name with one stray byte.
    ASSERT_TRUE(importText(
        "\xEF\xBB\xBF[North \"M\xFCller\"]\r\n[South \"M\xC3\xBCller \xE9t\xE9\"]\r\n" + board(4)));
    const auto kept = storedBoards();
    ASSERT_THAT(kept, SizeIs(4));
    EXPECT_EQ(kept[0].event, "Caf\xC3\xA9");
    EXPECT_EQ(kept[1].event, "Caf\xC3\xA9");
    EXPECT_EQ(kept[2].event, "Caf\xC3\xA9");
    EXPECT_EQ(kept[2].site, "M\xC3\xBCnchen");
    EXPECT_EQ(kept[3].north, "M\xC3\xBCller");
    EXPECT_EQ(kept[3].south, "M\xC3\xBCller \xC3\xA9t\xC3\xA9");
    // Valid UTF-8 is what is stored, so it is what the export writes.
    const auto exported = exportLines("pbn");
    EXPECT_THAT(exported, Contains("[North \"M\xC3\xBCller\"]"));
    EXPECT_THAT(exported, Contains("[South \"M\xC3\xBCller \xC3\xA9t\xC3\xA9\"]"));
    for (const std::string& line : exported)
        EXPECT_TRUE(IsValidUtf8(line)) << line;
}

// A deal text as written from North: the hands of "E:..." turned round.
std::string fromNorth(const std::string& deal) {
    const std::size_t first = std::string("NESW").find(deal.at(0));
    std::vector<std::string> hands;
    std::istringstream in(deal.substr(2));
    for (std::string hand; in >> hand;)
        hands.push_back(hand);
    std::string text = "N:";
    for (std::size_t i = 0; i < hands.size(); ++i)
        text += (i == 0 ? "" : " ") + hands[(hands.size() - first + i) % hands.size()];
    return text;
}

// The values of the Deal tags of a file, in file order.
std::vector<std::string> dealTags(const std::filesystem::path& file) {
    std::vector<std::string> deals;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("[Deal \"")) deals.push_back(line.substr(7, line.find('"', 7) - 7));
    return deals;
}

TEST_F(PbnImport, FilesOfOtherProgramsImportEveryWholeDeal) {
    struct Board {
        int number;
        std::string dealer, vulnerable, west, north, east, south;
    };
    const std::vector<std::string> cycle = {"None", "NS",   "EW", "All", "NS",   "EW",
                                            "All",  "None", "EW", "All", "None", "NS",
                                            "All",  "None", "NS", "EW"};
    std::vector<Board> dealsOnly;
    for (int n = 1; n <= 24; ++n)
        dealsOnly.push_back({n, std::string(1, "NESW"[(n - 1) % 4]),
                             cycle[static_cast<std::size_t>(n - 1) % 16], "P_West", "P_North",
                             "P_East", "P_South"});
    struct File {
        std::string name;
        std::vector<Board> boards;
    };
    const std::vector<File> files = {
        // Nothing but Deal tags; the seat before the colon is only the first hand.
        {"deal-tags-only.pbn", dealsOnly},
        // "?" and empty values: players empty, number, dealer and vulnerability
        // as if absent; the fourth game is the third board at another table.
        {"unknown-players.pbn",
         {{1, "N", "None", "", "Ann North", "", ""},
          {2, "E", "NS", "", "", "", ""},
          {3, "S", "EW", "", "", "", ""},
          {3, "S", "EW", "Wendy West", "", "", ""},
          {7, "S", "All", "", "", "", ""},
          {8, "W", "None", "", "", "", ""}}},
        {"unescaped-quotes.pbn",
         {{1, "N", "None", "Ann", "Joe \"the Ace\" Bloggs", "O'Brien \"Junior\"", "Back\\slash"},
          {2, "E", "NS", "Ann", "Sam \"Slam\" Smith", "O'Brien \"Junior\"", "Back\\slash"}}},
    };
    for (const File& file : files) {
        boards->DeleteAllBoards();
        const auto path = test::DataDir() / "pbn" / file.name;
        TImportResult result;
        EXPECT_TRUE(importFile(path, &result)) << file.name;
        EXPECT_THAT(result.Problems, IsEmpty()) << file.name;
        const auto kept = storedBoards();
        const auto deals = dealTags(path);
        ASSERT_EQ(kept.size(), file.boards.size()) << file.name;
        ASSERT_EQ(deals.size(), file.boards.size()) << file.name;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const Board& want = file.boards[i];
            const std::string where = file.name + " game " + std::to_string(i + 1);
            EXPECT_EQ(kept[i].deal, fromNorth(deals[i])) << where;
            EXPECT_EQ(kept[i].boardnumber, want.number) << where;
            EXPECT_EQ(kept[i].dealer, want.dealer) << where;
            EXPECT_EQ(kept[i].vulnerability, want.vulnerable) << where;
            EXPECT_EQ(kept[i].west, want.west) << where;
            EXPECT_EQ(kept[i].north, want.north) << where;
            EXPECT_EQ(kept[i].east, want.east) << where;
            EXPECT_EQ(kept[i].south, want.south) << where;
        }
        if (file.name == "unknown-players.pbn") {
            // "?" for the contract: none played; the second board's is scored.
            EXPECT_EQ(kept[0].contract, "");
            EXPECT_EQ(kept[0].declarer, "");
            EXPECT_EQ(kept[0].event, "");
            EXPECT_EQ(kept[1].contract, "4H");
            EXPECT_EQ(kept[1].score, "NS 620");
        }
        if (file.name == "unescaped-quotes.pbn") {
            EXPECT_EQ(kept[1].event, "Club \"Monday\" Pairs");
        }
    }
    EXPECT_THAT(port.messages, IsEmpty());
}

TEST_F(PbnImport, EachGameOfFilesOfOtherProgramsIsFoundWhereverItEnds) {
    struct Game {
        int number;
        std::string dealer, vulnerable;
        std::vector<std::string> rounds;
        std::size_t deal; // the index of its Deal tag in the file
    };
    struct File {
        std::string name;
        std::vector<Game> games;
    };
    const std::vector<File> files = {
        // A passed-out board and the next ones without an empty line between them.
        {"no-empty-line.pbn",
         {{1, "N", "None", {"P P P P"}, 0},
          {2, "E", "NS", {"P P P 1S", "P 4S P P"}, 1},
          {3, "S", "EW", {"2S P 1S P", ". . P P"}, 2}}},
        // The second table of board 1 is a board; the closing Event alone is none.
        {"trailing-info-game.pbn",
         {{1, "N", "None", {}, 0}, {1, "N", "None", {}, 0}, {2, "E", "NS", {}, 1}}},
        // Each file opens with a game of Event, Site and Date only.
        {"joined-files.pbn",
         {{1, "N", "None", {}, 0},
          {2, "E", "NS", {}, 1},
          {1, "N", "None", {}, 2},
          {2, "E", "NS", {}, 3}}},
        {"cr-cr-lf.pbn",
         {{1, "N", "None", {}, 0},
          {2, "E", "NS", {}, 1},
          {3, "S", "EW", {"2H P 1H P", ". . P P"}, 2},
          {4, "W", "All", {}, 3}}},
        // Without a Dealer tag the Auction tag's seat deals; without either, the number.
        {"auction-without-dealer.pbn",
         {{1, "W", "None", {"1C P 1S P", "2C P 2S P", "P P . P"}, 0},
          {2, "S", "NS", {"1S P 1D P", "P P 2S P"}, 1},
          {3, "S", "EW", {}, 2}}},
        // "None" and "7.5" are no numbers: the boards are numbered in file order.
        {"board-none.pbn", {{1, "W", "All", {}, 0}, {2, "E", "NS", {}, 1}, {3, "S", "EW", {}, 2}}},
        {"board-not-a-number.pbn",
         {{6, "E", "EW", {}, 0},
          {7, "S", "All", {}, 1},
          {8, "W", "None", {}, 2},
          {9, "N", "EW", {}, 3},
          {10, "E", "All", {}, 4},
          {11, "S", "None", {}, 5}}},
    };
    // A number that is neither "None", "?" nor empty is told, once per board.
    const std::string before = "Error in definition of the board before line ";
    const std::string oneMore = ", one more than the board before it.";
    std::map<std::string, std::vector<std::string>> told = {
        {"board-none.pbn",
         {before + "12: line 10, board number \"7.5\" is no number: the board is numbered 3" +
          oneMore}},
        {"board-not-a-number.pbn",
         {before + "7: line 5, board number \"7x\" is no number: the board is numbered 7" + oneMore,
          before + "10: line 8, board number \"12x\" is no number: the board is numbered 8" +
              oneMore}}};
    for (const File& file : files) {
        boards->DeleteAllBoards();
        port.messages.clear();
        const auto path = test::DataDir() / "pbn" / file.name;
        TImportResult result;
        EXPECT_TRUE(importFile(path, &result)) << file.name;
        EXPECT_EQ(result.Problems, told[file.name]) << file.name;
        EXPECT_EQ(port.messages.size(), told[file.name].empty() ? 0u : 1u) << file.name;
        EXPECT_EQ(result.BoardsInFile, static_cast<int>(file.games.size())) << file.name;
        const auto kept = storedBoards();
        const auto deals = dealTags(path);
        ASSERT_EQ(kept.size(), file.games.size()) << file.name;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const Game& want = file.games[i];
            const std::string where = file.name + " game " + std::to_string(i + 1);
            EXPECT_EQ(kept[i].deal, fromNorth(deals.at(want.deal))) << where;
            EXPECT_EQ(kept[i].boardnumber, want.number) << where;
            EXPECT_EQ(kept[i].dealer, want.dealer) << where;
            EXPECT_EQ(kept[i].vulnerability, want.vulnerable) << where;
            EXPECT_EQ(rounds(kept[i].auction), want.rounds) << where;
        }
        std::vector<std::string> events;
        for (const TBoardData& b : kept)
            events.push_back(b.event + ", " + b.site + ", " + b.date);
        if (file.name == "no-empty-line.pbn") {
            // The tags before the next game's Board tag are that game's.
            EXPECT_THAT(events, ElementsAre("Par contest, Club, 2024.03.05",
                                            "Par contest, second round, Club, 2024.03.05",
                                            "Par contest, second round, Club, 2024.03.05"));
            EXPECT_EQ(kept[1].contract, "4S");
            EXPECT_EQ(kept[1].score, "NS -420");
        }
        if (file.name == "joined-files.pbn") {
            EXPECT_THAT(events, ElementsAre("Monday pairs, Club, 2024.03.04",
                                            "Monday pairs, Club, 2024.03.04",
                                            "Tuesday pairs, Town hall, 2024.03.05",
                                            "Tuesday pairs, Town hall, 2024.03.05"));
        }
        if (file.name == "trailing-info-game.pbn") {
            EXPECT_EQ(kept[1].room, "Closed");
            EXPECT_EQ(kept[1].contract, "4H");
            EXPECT_EQ(kept[1].west, "Wendy");
            EXPECT_EQ(kept[2].event, "Monday pairs");
        }
    }
}

TEST_F(PbnImport, GamesWithoutAnEmptyLineBetweenThemKeepTheirMessagesAndLines) {
    const std::string other =
        "N:T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432";
    const std::string deal = "[Deal \"" + kImportDeal + "\"]";
    const std::vector<std::string> lines = {
        "[Event \"Club\"]",         // 1
        "[Board \"1\"]",            // 2
        "[Dealer \"N\"]",           // 3
        "[Vulnerable \"Neither\"]", // 4
        deal,                       // 5
        "[Event \"Club\"]",         // 6: the next game's first line
        "[Board \"2\"]",            // 7
        "[Dealer \"E\"]",           // 8
        deal,                       // 9
        "[Dealer \"S\"]",           // 10
        "[Auction \"E\"]",          // 11
        "Pass Pass",                // 12
        "[Auction \"E\"]",          // 13
        "1C",                       // 14
        "[Deal \"" + other + "\"]", // 15: a game of its own
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    TImportResult result;
    ASSERT_TRUE(importText(text, &result));
    const std::string before = "Error in definition of the board before line ";
    const std::string second = " is given a second time; the board keeps its first value.";
    EXPECT_THAT(result.Problems, ElementsAre(before + "6: line 4, \"Neither\" is no vulnerability.",
                                             before + "15: line 10, the tag Dealer" + second,
                                             before + "15: line 13, the tag Auction" + second));
    EXPECT_EQ(result.BoardsInFile, 3);
    std::vector<std::string> kept;
    for (const TBoardData& b : storedBoards())
        kept.push_back(std::to_string(b.boardnumber) + " " + b.dealer + " " + b.vulnerability +
                       " " + b.deal + " [" + testing::PrintToString(rounds(b.auction)) + "]");
    EXPECT_THAT(kept, ElementsAre("2 E NS " + kImportDeal + " [{ \". P P .\" }]",
                                  "3 S EW " + other + " [{}]"));
}

TEST_F(PbnImport, ABoardTagGivenAgainBeforeTheDealOrPlayIsARepeatedTag) {
    TImportResult result;
    ASSERT_TRUE(
        importText("[Board \"1\"]\n[Board \"1\"]\n[Deal \"" + kImportDeal + "\"]\n", &result));
    EXPECT_EQ(result.BoardsInFile, 1);
    EXPECT_THAT(result.Problems,
                ElementsAre("Error in definition of the board before line 4: line 2, the tag Board "
                            "is given a second time; the board keeps its first value."));
    ASSERT_THAT(storedBoards(), SizeIs(1));

    // After the deal, or after what was played, a Board tag opens the next
    // game; board 3 has a contract and no deal.
    boards->DeleteAllBoards();
    const auto path = test::DataDir() / "pbn" / "board-tag-twice.pbn";
    ASSERT_TRUE(importFile(path, &result));
    const std::string before = "Error in definition of the board before line ";
    const std::string second = " is given a second time; the board keeps its first value.";
    EXPECT_THAT(result.Problems, ElementsAre(before + "8: line 4, the tag Board" + second,
                                             before + "16: line 10, the tag Board" + second,
                                             before + "19: the tag Deal is missing or empty."));
    EXPECT_EQ(result.BoardsInFile, 4);
    const auto deals = dealTags(path);
    std::vector<std::string> kept;
    for (const TBoardData& b : storedBoards())
        kept.push_back(std::to_string(b.boardnumber) + " " + b.dealer + " " + b.vulnerability +
                       " " + b.contract + " " + b.declarer + " " + std::to_string(b.result));
    EXPECT_THAT(kept, ElementsAre("1 N None   0", "2 E NS 4S S 10", "4 W All   0"));
    const auto stored = storedBoards();
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].deal, fromNorth(deals.at(i))) << i;
}

// After the deal the game's own number given again is a repeated tag when
// the tags of the board go on, or when the next game's Board tag follows it
// (directly or after the next game's Event), and the same board at another
// table when a Deal or a tag the game already has follows it (the table
// without a deal takes the board's); another number is the next board, as
// before.
TEST_F(PbnImport, TheGamesOwnBoardTagAfterTheDealIsARepeatOrTheNextTable) {
    const auto path = test::DataDir() / "pbn" / "board-number-again.pbn";
    TImportResult result;
    ASSERT_TRUE(importFile(path, &result));
    const auto repeated = [](int before, int line) {
        return "Error in definition of the board before line " + std::to_string(before) +
               ": line " + std::to_string(line) +
               ", the tag Board is given a second time; the board keeps its first value.";
    };
    EXPECT_THAT(result.Problems, ElementsAre(repeated(11, 7), repeated(36, 35), repeated(45, 44)));
    EXPECT_EQ(result.BoardsInFile, 8);
    std::vector<std::string> kept;
    for (const TBoardData& b : storedBoards())
        kept.push_back(std::to_string(b.boardnumber) + " " + b.dealer + " " + b.vulnerability +
                       " " + b.contract + " " + b.declarer + " " + std::to_string(b.result) + " " +
                       b.deal);
    const auto deals = dealTags(path);
    EXPECT_THAT(
        kept, ElementsAre(
                  "1 N None 4H S 10 " + fromNorth(deals[0]), "2 E NS 3N E 9 " + fromNorth(deals[1]),
                  "2 E NS 3N W 8 " + fromNorth(deals[2]), "3 S EW   0 " + fromNorth(deals[3]),
                  "3 S EW 2S N 8 " + fromNorth(deals[4]), "4 W All 1N W 7 " + fromNorth(deals[5]),
                  "5 N NS   0 " + fromNorth(deals[6]), "5 N NS 4S E 9 " + fromNorth(deals[6])));
}

// A board whose number is none takes the next number, or is the board before
// at another table (when it gives that board's deal, or no deal but what was
// played there); the message says which.
TEST_F(PbnImport, ABoardNumberThatIsNoneIsToldWithTheNumberGiven) {
    const std::string other =
        "N:T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432";
    TImportResult result;
    ASSERT_TRUE(importText("[Board \"x\"]\n[Deal \"" + kImportDeal + "\"]\n\n" +
                               "[Board \"y\"]\n[Deal \"" + kImportDeal + "\"]\n\n" +
                               "[Board \"z\"]\n[Contract \"4S\"]\n[Declarer \"N\"]\n\n" +
                               "[Board \"w\"]\n[Deal \"" + other + "\"]\n\n" +
                               // games of nothing else: no table of the board before
                               "[Board \"?\"]\n\n[Board \"v\"]\n",
                           &result));
    const std::string before = "Error in definition of the board before line ";
    const auto none = [](const char* value) {
        return std::string("board number \"") + value + "\" is no number: the board ";
    };
    EXPECT_THAT(result.Problems,
                ElementsAre(before + "3: line 1, " + none("x") +
                                "is numbered 1, as no board before it has a number.",
                            before + "6: line 4, " + none("y") +
                                "gives the deal of the board before it and is taken as that "
                                "board, number 1, at another table.",
                            before + "10: line 7, " + none("z") +
                                "gives no deal and is taken as the board before it, number 1, "
                                "at another table with its deal.",
                            before + "13: line 11, " + none("w") +
                                "is numbered 2, one more than the board before it.",
                            before + "15: the tag Deal is missing or empty.",
                            before + "17: line 16, " + none("v") +
                                "is numbered 4, one more than the board before it.",
                            before + "17: the tag Deal is missing or empty."));
    std::vector<std::string> kept;
    for (const TBoardData& b : storedBoards())
        kept.push_back(std::to_string(b.boardnumber) + " " + b.contract);
    EXPECT_THAT(kept, ElementsAre("1 ", "1 ", "1 4S", "2 "));
}

TEST_F(PbnImport, BrokenDealsAmongDealTagsAreRefusedAndTheNumbersGoOn) {
    TImportResult result;
    ASSERT_TRUE(importText(
        "[Deal \"" + kImportDeal + "\"]\n\n" +
            "[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.76\"]\n\n" +
            "[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.762\"]\n\n" +
            "[Deal \"E:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n\n" +
            "[Board \"9\"]\n[Dealer \"N\"]\n\n" + "[Deal \"" + kImportDeal + "\"]\n",
        &result));
    EXPECT_THAT(result.Problems,
                ElementsAre("Error in definition of the board before line 4: line 3, West holds 12 "
                            "cards in the deal.",
                            "Error in definition of the board before line 6: line 5, the card C2 "
                            "is dealt twice.",
                            "Error in definition of the board before line 11: the tag Deal is "
                            "missing or empty."));
    std::vector<std::string> kept;
    for (const TBoardData& b : storedBoards())
        kept.push_back(std::to_string(b.boardnumber) + " " + b.dealer + " " + b.vulnerability);
    EXPECT_THAT(kept, ElementsAre("1 N None", "4 W All", "10 E All"));
}

TEST_F(PbnImport, AValueTooLongIsRefusedWithItsBoardAndNotPassedOn) {
    // Board 1 gives an Event of 1,500 bytes: it is refused; boards 2 and 3
    // keep theirs without it.
    TImportResult result;
    ASSERT_TRUE(importFile(test::DataDir() / "pbn" / "long-inherited-event.pbn", &result));
    EXPECT_THAT(result.Problems,
                ElementsAre("Error in definition of the board before line 6: line 2, the value of "
                            "the tag Event is longer than 1024 bytes."));
    std::vector<std::string> kept;
    for (const TBoardData& b : storedBoards())
        kept.push_back(std::to_string(b.boardnumber) + " " + b.event);
    EXPECT_THAT(kept, ElementsAre("2 Rodizi quillon session", "3 Rodizi quillon session"));

    // Given by a game that is no board, or by "##", or taken with "#": one
    // message, and the boards keep the values given before.
    boards->DeleteAllBoards();
    const std::string longEvent(1025, 'e');
    ASSERT_TRUE(importText("[Event \"Club\"]\n" + board(1) + "\n" + "[Event \"" + longEvent +
                               "\"]\n[Site \"Hall\"]\n\n" + board(2) + "\n" + "[Site \"##" +
                               std::string(1030, 's') + "\"]\n" + board(3) + "\n" +
                               "[Site \"#\"]\n" + board(4) + "\n" + "[Event \"" +
                               std::string(1024, 'f') + "\"]\n" + board(5),
                           &result));
    const std::string tooLong = " is longer than 1024 bytes.";
    EXPECT_THAT(result.Problems,
                ElementsAre("Error in definition of the board before line 8: line 6, the value "
                            "of the tag Event" +
                                tooLong,
                            "Error in definition of the board before line 17: line 13, the value "
                            "of the tag Site" +
                                tooLong));
    kept.clear();
    for (const TBoardData& b : storedBoards())
        kept.push_back(std::to_string(b.boardnumber) + " " + b.event.substr(0, 4) + " " + b.site);
    EXPECT_THAT(kept,
                ElementsAre("1 Club Import function", "2 Club Hall", "4 Club Hall", "5 ffff Hall"));
}

TEST_F(PbnImport, NotesAreThoseOfTheirOwnGameTheFirstOfANumberCounts) {
    ASSERT_TRUE(importText(board(1, "[Auction \"N\"]\n1S =2= 2S =1= 3S =2= AP\n[Note \"2:first\"]\n"
                                    "[Note \"1:one\"]\n[Note \"2:second\"]\n") +
                           "\n" + board(2, "[Auction \"N\"]\n1S =1= 2S =2= AP\n")));
    const auto kept = storedBoards();
    ASSERT_THAT(kept, SizeIs(2));
    EXPECT_EQ(noteOf(kept[0].auction, 0, North), "first");
    EXPECT_EQ(noteOf(kept[0].auction, 0, East), "one");
    EXPECT_EQ(noteOf(kept[0].auction, 0, South), "first");
    EXPECT_EQ(noteOf(kept[1].auction, 0, North), "-");
    EXPECT_EQ(noteOf(kept[1].auction, 0, East), "-");
}

// Forms of PBN games as other programs and hand editors write them: the
// boards each stores ("number dealer vulnerability deal contract declarer
// result room", the deals as A and B, then the auction's rounds from North)
// and the problems it tells. The game store keeps the same boards (its own
// table of these forms: StorePbnForms).
struct PbnImportForm {
    const char* name; // what the form shows, its name in the test list
    std::string text;
    std::vector<std::string> boards;
    std::vector<std::string> told = {};
    // Where the form is about them, the boards' "event|site|date|west|scoring".
    std::vector<std::string> tags = {};
    // What the message tells first of how the file was read (as mail text).
    std::string notice = {};
};

void PrintTo(const PbnImportForm& form, std::ostream* out) {
    *out << form.name;
}

const std::string kOtherImportDeal =
    "N:T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432";

// What the import tells of text outside tags and sections.
// The rows of a ScoreTable, most of them ending in "=" as a Result column
// of a contract made exactly writes it.
std::string scoreTableRows() {
    std::string rows;
    for (int row = 1; row <= 15; ++row)
        rows += "3NT  S   400  =\n";
    return rows + "4S   N   420  +1\n";
}

// A line as a mail program wraps it at 76 characters: "=" ends each part.
std::string wrappedAt76(std::string line) {
    std::string wrapped;
    for (; line.size() > 76; line.erase(0, 75))
        wrapped += line.substr(0, 75) + "=\n";
    return wrapped + line;
}

// Told of a mark of the file's own encoding on line `line` inside a game.
std::string markInGame(int line) {
    return std::to_string(line) + ": " +
           FormatText(Tx(TextId::fs_pbn_markingame), {std::to_string(line)}) + ".";
}

// Told of a file whose line `line` ends in "=" where a tag goes on.
std::string softBreak(int line) {
    return SoftBreakNotice(static_cast<std::size_t>(line), "in.pbn");
}

std::string strayText(int line, const std::string& text) {
    return std::to_string(line) + ", \"" + text +
           "\" is no tag and belongs to no auction, play or table; it is not read.";
}

// The form's text with its deals.
std::string formText(const PbnImportForm& form) {
    std::string text = form.text;
    for (const auto& [letter, deal] :
         {std::pair{"\"A\"", kImportDeal}, std::pair{"\"B\"", kOtherImportDeal}})
        for (std::size_t at = text.find(letter); at != std::string::npos; at = text.find(letter))
            text.replace(at, 3, "\"" + deal + "\"");
    return text;
}

class PbnImportForms : public test::DealFilesFixture,
                       public ::testing::WithParamInterface<PbnImportForm> {};

TEST_P(PbnImportForms, StoreTheirBoardsAndTellWhatIsNotRead) {
    const PbnImportForm& form = GetParam();
    TImportResult result;
    EXPECT_EQ(importText(formText(form), &result), !form.boards.empty());
    std::vector<std::string> kept;
    for (const TBoardData& b : storedBoards()) {
        std::string board =
            std::to_string(b.boardnumber) + " " + b.dealer + " " + b.vulnerability + " " +
            (b.deal == kImportDeal        ? "A"
             : b.deal == kOtherImportDeal ? "B"
                                          : b.deal) +
            " " + b.contract + " " + b.declarer + " " + std::to_string(b.result) + " " + b.room;
        for (const std::string& round : rounds(b.auction))
            board += " | " + round;
        kept.push_back(board);
    }
    EXPECT_EQ(kept, form.boards);
    if (!form.tags.empty()) {
        std::vector<std::string> tags;
        for (const TBoardData& b : storedBoards())
            tags.push_back(b.event + "|" + b.site + "|" + b.date + "|" + b.west + "|" + b.scoring);
        EXPECT_EQ(tags, form.tags);
    }
    std::vector<std::string> told;
    for (const std::string& problem : form.told)
        told.push_back("Error in definition of the board before line " + problem);
    EXPECT_EQ(result.Problems, told);
    EXPECT_EQ(result.Notice, form.notice);
    EXPECT_TRUE(result.Message.starts_with(form.notice)) << result.Message;
}

// The game store's reader keeps the same boards and tells its problems at
// the same lines.
TEST_P(PbnImportForms, TheGameStoreKeepsTheSameBoards) {
    const test::TPbnReadings readings = test::ReadWithBothPbnReaders(formText(GetParam()));
    EXPECT_EQ(readings.StoreBoards, readings.ImportBoards);
    EXPECT_TRUE(test::TellTheSameProblems(readings));
}

INSTANTIATE_TEST_SUITE_P(
    Pbn, PbnImportForms,
    ::testing::Values(
        // The game's own number after the deal and a Room the first table
        // does not give: the board at the other table.
        PbnImportForm{"TheGamesOwnNumberAndARoomAreTheBoardAtAnotherTable",
                      "[Board \"1\"]\n[Dealer \"N\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n"
                      "[Contract \"4H\"]\n[Result \"10\"]\n[Board \"1\"]\n[Room \"Closed\"]\n"
                      "[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n",
                      {"1 N None A 4H S 10 ", "1 N None A 3N N 9 Closed"}},
        PbnImportForm{"BothTablesGiveTheirRoom",
                      "[Board \"1\"]\n[Room \"Open\"]\n[Dealer \"N\"]\n[Deal \"A\"]\n"
                      "[Declarer \"S\"]\n[Contract \"4H\"]\n[Result \"10\"]\n[Board \"1\"]\n"
                      "[Room \"Closed\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n",
                      {"1 N None A 4H S 10 Open", "1 N None A 3N N 9 Closed"}},
        // The other room after the play, without a Board tag, is the other
        // table too; with nothing played after it, a tag given a second time.
        PbnImportForm{
            "AnotherRoomAfterThePlayIsTheOtherTable",
            "[Board \"1\"]\n[Room \"Open\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n"
            "[Contract \"4H\"]\n[Result \"10\"]\n[Room \"Closed\"]\n"
            "[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n\n[Board \"2\"]\n"
            "[Room \"Open\"]\n[Deal \"B\"]\n[Declarer \"W\"]\n[Contract \"2S\"]\n"
            "[Room \"Closed\"]\n",
            {"1 N None A 4H S 10 Open", "1 N None A 3N N 9 Closed", "2 E NS B 2S W 0 Open"},
            {"18: line 17, the tag Room is given a second time; the board keeps its first "
             "value."}},
        // A board whose Deal tag is broken over two lines is refused; the
        // board after it is read, with or without an empty line between them.
        // The rest of the tag on the next line is told.
        PbnImportForm{"ABrokenBoardBeforeAWholeOne",
                      "[Board \"3\"]\n[Dealer \"S\"]\n[Deal\n \"A\"]\n[Board \"4\"]\n"
                      "[Dealer \"W\"]\n[Vulnerable \"All\"]\n[Deal \"B\"]\n",
                      {"4 W All B   0 "},
                      {"5: line 3, a tag is not closed.",
                       "5: line " + strayText(4, "\"" + kImportDeal + "\"]")}},
        PbnImportForm{"ABrokenBoardBeforeAnEmptyLine",
                      "[Board \"3\"]\n[Dealer \"S\"]\n[Deal\n \"A\"]\n\n[Board \"4\"]\n"
                      "[Dealer \"W\"]\n[Vulnerable \"All\"]\n[Deal \"B\"]\n",
                      {"4 W All B   0 "},
                      {"5: line 3, a tag is not closed.",
                       "5: line " + strayText(4, "\"" + kImportDeal + "\"]")}},
        // A Board or Deal tag left open after a whole board begins the next
        // board, which is refused; the whole board before it is read.
        PbnImportForm{"ABrokenBoardTagAfterAWholeBoard",
                      "[Board \"3\"]\n[Dealer \"S\"]\n[Deal \"A\"]\n[Board \"4\n"
                      "[Dealer \"W\"]\n[Deal \"B\"]\n",
                      {"3 S EW A   0 "},
                      {"7: line 4, a tag is not closed."}},
        PbnImportForm{"ABrokenDealAfterAWholeBoard",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4H\"]\n"
                      "[Result \"10\"]\n[Deal \"B\n\n[Board \"2\"]\n[Deal \"B\"]\n",
                      {"1 N None A 4H S 10 ", "2 E NS B   0 "},
                      {"7: line 6, a tag is not closed."}},
        // The Deal tag left open given again is the next board's.
        PbnImportForm{"ABrokenDealBeforeAWholeOne",
                      "[Deal \"A\n[Deal \"B\"]\n",
                      {"2 E NS B   0 "},
                      {"2: line 1, a tag is not closed."}},
        // Boards without a deal anywhere are refused.
        PbnImportForm{
            "ABoardAlone",
            "[Board \"1\"]\n[Deal \"A\"]\n\n[Board \"4\"]\n\n[Board \"5\"]\n[Deal \"B\"]\n",
            {"1 N None A   0 ", "5 N NS B   0 "},
            {"5: the tag Deal is missing or empty."}},
        PbnImportForm{"ABoardGivenOnlyByItsResult",
                      "[Board \"1\"]\n[Deal \"A\"]\n\n[Board \"2\"]\n[Result \"9\"]\n",
                      {"1 N None A   0 "},
                      {"6: the tag Deal is missing or empty."}},
        // "AP" ends the auction: three passes after a bid, four when passed out.
        PbnImportForm{"AllPassAfterAPass",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                      "3NT Pass AP\n\n[Board \"2\"]\n[Deal \"B\"]\n[Auction \"E\"]\nAP\n",
                      {"1 N None A  N 0  | 3N P P P", "2 E NS B   0  | P P P P"}},
        // Calls after "AP" are no part of the auction.
        PbnImportForm{"CallsAfterAllPass",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                      "1S AP 2S\n",
                      {"1 N None A  N 0  | 1S P P P"}},
        // Three passes end the auction and "*" the play: what later lines
        // give is no part of them, and is told.
        PbnImportForm{"CallsOnALineAfterTheAuctionsEnd",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                      "1S Pass Pass Pass\n2S Pass\n",
                      {"1 N None A  N 0  | 1S P P P"},
                      {"7: line " + strayText(6, "2S Pass")}},
        PbnImportForm{"CardsOnALineAfterThePlaysEnd",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Play \"E\"]\n"
                      "S2 S3 S4 S5 *\nH2 H3 H4 H5\n",
                      {"1 N None A  N 0 "},
                      {"7: line " + strayText(6, "H2 H3 H4 H5")}},
        // A comment never closed is read as ending with the line it opens
        // on: the boards after it are read, and it is told.
        PbnImportForm{
            "ACommentNeverClosedAfterTheTags",
            "[Board \"1\"]\n[Deal \"A\"]\n[Event \"Club {x\"]\n{ never closed\n\n"
            "[Board \"2\"]\n[Deal \"B\"]\n",
            {"1 N None A   0 ", "2 E NS B   0 "},
            {"5: line 4, a comment \"{\" is never closed; it is read as ending at the end "
             "of that line."}},
        // The auction goes on after it.
        PbnImportForm{
            "ACommentNeverClosedInAnAuction",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n"
            "[Auction \"N\"]\nPass 1S {invitational\nPass 3S Pass 4S\nAP\n\n"
            "[Board \"2\"]\n[Deal \"B\"]\n",
            {"1 N None A 4S S 0  | P 1S P 3S | P 4S P P | P . . .", "2 E NS B   0 "},
            {"9: line 6, a comment \"{\" is never closed; it is read as ending at the end "
             "of that line."}},
        PbnImportForm{
            "ACommentNeverClosedAfterATag",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"] {never closed\n"
            "[Contract \"4S\"]\n[Result \"10\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n",
            {"1 N None A 4S S 10 ", "2 E NS B   0 "},
            {"6: line 3, a comment \"{\" is never closed; it is read as ending at the end "
             "of that line."}},
        // No "}" follows a comment never closed: every comment after it ends
        // with its line too, in a play and after the last board.
        PbnImportForm{
            "EveryCommentAfterOneNeverClosedEndsWithItsLine",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Play \"E\"]\nS2 S3 {x\n"
            "S4 S5\n\n{ after the last game\n",
            {"1 N None A  N 0 "},
            {"7: line 5, a comment \"{\" is never closed; it is read as ending at the end "
             "of that line.",
             "9: line 8, a comment \"{\" is never closed; it is read as ending at the end "
             "of that line."}},
        // The forms of the game store's table: the same boards.
        PbnImportForm{"SemicolonCommentsAfterCallsAndOnALineOfTheirOwn",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                      "Pass 1NT {a ; b} Pass 3NT ; to play\nAP\n; a line of its own\n[Play \"E\"]\n"
                      "S2 S3 S4 S5 ; {not a comment\n\n[Board \"2\"]\n[Deal \"B\"]\n",
                      {"1 N None A  N 0  | P 1N P 3N | P P P .", "2 E NS B   0 "}},
        PbnImportForm{"AValueTheTagCannotHaveRefusesTheBoard",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Result \"^\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n"
                      "[Vulnerable \"Some\"]\n\n[Board \"3\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n"
                      "[Contract \"8S\"]\n[Result \"14\"]\n\n[Board \"4\"]\n[Deal \"B\"]\n",
                      {"4 W All B   0 "},
                      {"4: line 3, \"^\" is no number of tricks from 0 to 13.",
                       "8: line 7, \"Some\" is no vulnerability.",
                       "14: line 13, \"14\" is no number of tricks from 0 to 13."}},
        PbnImportForm{"ADealThatIsNoneRefusesItsBoardAtEveryTable",
                      "[Board \"1\"]\n[Deal \"N:AKQJ.T98.765.43 T98.765.432.AKQJ 765.432.AKQJ.T98 "
                      "432.AKQJ.T98.765\"]\n[Declarer \"S\"]\n[Contract \"4H\"]\n[Board \"1\"]\n"
                      "[Declarer \"N\"]\n[Contract \"3NT\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n",
                      {"2 E NS B   0 "},
                      {"5: line 2, North holds 12 cards in the deal.",
                       "8: line 2, North holds 12 cards in the deal."}},
        PbnImportForm{"RoomsAreOpenOrClosed",
                      "[Board \"1\"]\n[Room \"open\"]\n[Deal \"A\"]\n\n[Board \"2\"]\n"
                      "[Room \"closed\"]\n[Deal \"B\"]\n\n[Board \"3\"]\n[Room \"?\"]\n"
                      "[Deal \"A\"]\n",
                      {"1 N None A   0 Open", "2 E NS B   0 Closed", "3 S EW A   0 "}},
        // A call or a card that is none refuses the board; "Dbl", "R" and
        // "h10" are read.
        PbnImportForm{"ACallOrACardThatIsNoneRefusesTheBoard",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                      "1S Dbl Pizza Pass\nPass Pass\n\n[Board \"2\"]\n[Deal \"B\"]\n"
                      "[Declarer \"S\"]\n[Play \"W\"]\nS2 S3 SZ S5\n\n[Board \"3\"]\n"
                      "[Deal \"A\"]\n[Declarer \"S\"]\n[Auction \"N\"]\n1S Dbl! Pass R\nAP\n"
                      "[Play \"W\"]\nh10 HA H2 H3\n",
                      {"3 N EW A  S 0  | 1S X P XX | P P P ."},
                      {"7: line 5, \"Pizza\" is no call.", "13: line 12, \"SZ\" is no card."}},
        // Comments do not nest: the text after the first "}" is no call.
        PbnImportForm{"ABraceLeftOverFromACommentIsNoCall",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                      "1S { a { b } c } Pass Pass Pass\n",
                      {},
                      {"6: line 5, \"c\" is no call."}},
        PbnImportForm{"APassedOutBoard",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"P\"]\n",
                      {"1 N None A P S 0 "}},
        // Seats in small letters, a contract with a blank, a deal with a
        // hand unknown.
        PbnImportForm{"SpellingsTheRecordReadsOtherwise",
                      "[Board \"1\"]\n[Dealer \"s\"]\n[Deal \"A\"]\n[Declarer \"e\"]\n"
                      "[Contract \"4 sx\"]\n[Result \"8\"]\n[Play \"s\"]\nHA H2 H3 H4\n\n"
                      "[Board \"2\"]\n[Deal \"N:AKQJ.T98.765.432 - 765.432.AKQJ.T98 "
                      "432.AKQJ.T98.765\"]\n[Declarer \"s\"]\n[Contract \"pass\"]\n",
                      {"1 S None A 4SX E 8 ", "2 E NS A P S 0 "}},
        // Text outside tags, comments and sections is told; the end mark
        // "*" of a section is no such text.
        PbnImportForm{"TextOutsideTagsAndSectionsIsTold",
                      "[Board \"1\"]\n[Deal \"A\"]\nhello there\n[Declarer \"N\"] {a {b} c }\n"
                      "x [Result \"9\"] *\n",
                      {"1 N None A  N 9 "},
                      {"6: line " + strayText(3, "hello there"), "6: line " + strayText(4, "c }"),
                       "6: line " + strayText(5, "x")}},
        // An auction cut short keeps the contract the Contract tag gives.
        PbnImportForm{"AnAuctionCutShortKeepsTheContractTag",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n"
                      "[Auction \"N\"]\n1S Pass 2S\n[Result \"10\"]\n\n[Board \"2\"]\n"
                      "[Deal \"B\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Auction \"N\"]\n"
                      "1S Pass 2S *\n",
                      {"1 N None A 4S S 10  | 1S P 2S .", "2 N NS B 4S S 0  | 1S P 2S ."}},
        // The lines of a table are no text outside sections.
        PbnImportForm{"CommentsInATablesLines",
                      "[Board \"1\"]\n[Deal \"A\"]\n[ScoreTable \"Rank\\2R;Names\\20L\"]\n"
                      "1 \"Ann {and} Bob; a pair\" {first}\n2 \"Cid\" ; second\n",
                      {"1 N None A   0 "}},
        // A tag not closed on its line refuses the board: a "]" on the next
        // line does not close it.
        PbnImportForm{"ATagNotClosedOnItsLineRefusesTheBoard",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Site \"Home\"\n]\n\n[Board \"2\"]\n"
                      "[Deal \"B\"]\n[Contract \"4S\n\n[Board \"3\"]\n[Deal \"A\"]\n",
                      {"3 S EW A   0 "},
                      {"5: line 3, a tag is not closed.", "5: line " + strayText(4, "]"),
                       "9: line 8, a tag is not closed."}},
        // Quotes inside a value that are not escaped, a value right after the
        // name, a tag without value.
        PbnImportForm{"TagsAreReadAsTheImportReadsThem",
                      "[Event \"Club \"Monday\" Pairs\"]\n[Board \"1\"]\n[Deal\"A\"]\n"
                      "[Declarer \"N\"] \n[Annotator]\n",
                      {"1 N None A  N 0 "}},
        PbnImportForm{"ABoardNumberBelowOne",
                      "[Board \"0\"]\n[Deal \"A\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n",
                      {"2 E NS B   0 "},
                      {"3: line 1, \"0\" is no board number."}},
        // Boards given by their deals alone are numbered in file order; the
        // same deal again is the board before at another table.
        PbnImportForm{"DealsAloneAreNumberedInFileOrder",
                      "[Deal \"A\"]\n\n[Deal \"B\"]\n\n[Deal \"B\"]\n[West \"Wendy\"]\n\n"
                      "[Board \"?\"]\n[Deal \"A\"]\n",
                      {"1 N None A   0 ", "2 E NS B   0 ", "2 E NS B   0 ", "3 S EW A   0 "}},
        // Files joined by "cat", each beginning with a byte order mark, the
        // second without a line end after its last tag: the marks are no
        // text. One inside a game that no empty line ended may have been
        // pasted there: read as a join, it is told.
        PbnImportForm{"FilesJoinedWithTheirByteOrderMarks",
                      "\xEF\xBB\xBF[Event \"Club\"]\n[Board \"1\"]\n[Deal \"A\"]\n\n"
                      "\xEF\xBB\xBF[Board \"2\"]\n[Deal \"B\"]"
                      "\xEF\xBB\xBF[Board \"3\"]\n[Deal \"A\"]\n",
                      {"1 N None A   0 ", "2 E NS B   0 ", "3 S EW A   0 "},
                      {markInGame(6)}},
        // "#" takes the value the games before gave the tag, also a game that
        // is no board; none where none gave it.
        PbnImportForm{"RepeatMarksAfterAGameThatIsNoBoard",
                      "[Event \"Winter pairs\"]\n[Site \"Town hall\"]\n[Date \"2025.01.20\"]\n"
                      "[Scoring \"MP\"]\n\n[Event \"#\"]\n[Site \"#\"]\n[Date \"#\"]\n"
                      "[West \"#\"]\n[Scoring \"#\"]\n[Board \"1\"]\n[Deal \"A\"]\n\n"
                      "[Event \"#\"]\n[West \"Wendy\"]\n[Board \"2\"]\n[Deal \"B\"]\n\n"
                      "[Site \"#\"]\n[West \"#\"]\n[Board \"3\"]\n[Deal \"A\"]\n",
                      {"1 N None A   0 ", "2 E NS B   0 ", "3 S EW A   0 "},
                      {},
                      {"Winter pairs|Town hall|2025.01.20||MP",
                       "Winter pairs|Town hall|2025.01.20|Wendy|IMP",
                       "Winter pairs|Town hall|2025.01.20|Wendy|IMP"}},
        // A file saved from a mail's source is read as written, its escapes
        // as they stand, and the first line that holds one is told; a tag
        // that a soft break cuts is not closed on its line.
        PbnImportForm{"MailTextIsReadAsWritten",
                      "[Event \"Caf=C3=A9\"]\n[Site \"Z=C3=BCrich\"]\n[Date \"2025.01.20\"]\n"
                      "[West \"Ren=C3=A9 M=C3=BCller\"]\n[Board \"1\"]\n[Deal \"A\"]\n"
                      "[Declarer \"N\"]\n[Auction \"N\"]\n1S Pass 2S Pass\nPass Pass\n\n"
                      "[Board \"2\"]\n"
                      "[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98=\n"
                      " 432.AKQJ.T98.765\"]\n",
                      {"1 N None A  N 0  | 1S P 2S P | P P . ."},
                      {"15: line 13, a tag is not closed.",
                       "15: line " + strayText(14, "432.AKQJ.T98.765\"]")},
                      {"Caf=C3=A9|Z=C3=BCrich|2025.01.20|Ren=C3=A9 M=C3=BCller|IMP"},
                      test::MailEscapesNotice(1, "in.pbn") + "\n\n" + softBreak(13)},
        PbnImportForm{"TagsCutBySoftBreaksAlone",
                      "[Event \"Club\"]\r\n[Site \"Home\"]\r\n[Date \"2025.01.20\"]\r\n"
                      "[West \"Morgan-Pry=\r\nce\"]\r\n[Board \"1\"]\r\n[Deal \"A\"]\r\n\r\n"
                      "[Board \"2\"]\r\n[Deal \"B\"]\r\n",
                      {"2 E NS B   0 "},
                      {"8: line 4, a tag is not closed.", "8: line " + strayText(5, "ce\"]")},
                      {},
                      softBreak(4)},
        // Files that hold "=" as people write it are read as written: a
        // file that writes escapes in a comment keeps every tag and is told;
        // a tag typed over two lines, an "=" before the line end, is not
        // closed on its line and refuses its board, and the next board is
        // whole: the line is told as a mail program's wrap would be; a
        // name's escaped letters stand as written, told.
        PbnImportForm{"AFileThatWritesEscapesInAComment",
                      "{Note: in mail \"=\" turns into =3D and a trailing blank into =20}\n"
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"3NT\"] ; 3NT=\n"
                      "[Result \"9\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n[Declarer \"N\"]\n"
                      "[Contract \"3NT\"] ; 3NT=\n[Result \"9\"]\n",
                      {"1 N None A 3N S 9 ", "2 E NS B 3N N 9 "},
                      {},
                      {},
                      test::MailEscapesNotice(1, "in.pbn")},
        PbnImportForm{"AnEventTypedOverTwoLines",
                      "[Event \"Summer teams, best: EW 4H=\nNS 5C-2\"]\n[Board \"1\"]\n"
                      "[Deal \"A\"]\n[Declarer \"E\"]\n[Contract \"4H\"]\n[Result \"10\"]\n\n"
                      "[Board \"2\"]\n[Deal \"B\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n"
                      "[Result \"9\"]\n",
                      {"2 E NS B 3N N 9 "},
                      {"8: line 1, a tag is not closed.", "8: line " + strayText(2, "NS 5C-2\"]")},
                      {},
                      softBreak(1)},
        PbnImportForm{"AnEventCutByAWrapAfterAnEqualsSign",
                      "[Board \"1\"]\n[Event \"Heat 2H=\n3\"]\n[Deal \"A\"]\n\n"
                      "[Board \"2\"]\n[Deal \"B\"]\n",
                      {"2 E NS B   0 "},
                      {"5: line 2, a tag is not closed.", "5: line " + strayText(3, "3\"]")},
                      {},
                      softBreak(2)},
        PbnImportForm{"LettersEscapedAsMailDoes",
                      "[Event \"Club\"]\n[Site \"Home\"]\n[Date \"2025.01.20\"]\n"
                      "[West \"Andr=E9 Fr=E8re\"]\n[Board \"1\"]\n[Deal \"A\"]\n",
                      {"1 N None A   0 "},
                      {},
                      {"Club|Home|2025.01.20|Andr=E9 Fr=E8re|IMP"},
                      test::MailEscapesNotice(4, "in.pbn")},
        PbnImportForm{"ResultsOfEveryKindAtLineEnds",
                      "[Board \"1\"]\n[Deal \"A\"]\n{Open room 5DX=\nClosed room 3NTXX=\n"
                      "Other tables 4\xE2\x99\xA5=\n}\n[Declarer \"S\"]\n[Contract \"5DX\"]\n"
                      "[Result \"11\"]\n",
                      {"1 N None A 5DX S 11 "}},
        // A byte order mark pasted into a name is no text and begins no
        // file; the bytes of a UTF-16 mark in a Windows-1252 name are
        // letters.
        PbnImportForm{"AMarkPastedIntoAName",
                      "[Event \"Club\"]\n[Site \"Home\"]\n[Date \"2025.01.20\"]\n"
                      "[West \"\xEF\xBB\xBFSmith\"]\n[Board \"1\"]\n[Deal \"A\"]\n\n"
                      "[Board \"2\"]\n[Deal \"B\"]\n",
                      {"1 N None A   0 ", "2 E NS B   0 "},
                      {},
                      {"Club|Home|2025.01.20|Smith|IMP", "Club|Home|2025.01.20|Smith|IMP"}},
        PbnImportForm{"TheBytesOfAUtf16MarkInAWindows1252Name",
                      "[Event \"Club\"]\n[Site \"Home\"]\n[Date \"2025.01.20\"]\n"
                      "[West \"Sm\xFF\xFEth\"]\n[Board \"1\"]\n[Deal \"A\"]\n",
                      {"1 N None A   0 "},
                      {},
                      {"Club|Home|2025.01.20|Sm\xC3\xBF\xC3\xBEth|IMP"}},
        // In UTF-16 text the bytes of a UTF-8 mark are text.
        PbnImportForm{
            "TheBytesOfAUtf8MarkInUtf16Text",
            test::Utf16LEFile("[Event \"Club\"]\r\n[Site \"Home\"]\r\n"
                              "[Date \"2025.01.20\"]\r\n[West \"") +
                "\xEF\xBB\xBF\x41" +
                test::Utf16LEFile("\"]\r\n[Board \"1\"]\r\n[Deal \"" + kImportDeal + "\"]\r\n")
                    .substr(2),
            {"1 N None A   0 "},
            {},
            {"Club|Home|2025.01.20|\xEB\xAF\xAF\xE4\x86\xBF|IMP"}},
        // "=" at the end of a comment is the file's own ("4S=", made
        // exactly): read as written, the tags after it too.
        PbnImportForm{"MadeExactlyInCommentsBeforeTags",
                      "[Board \"1\"]\n[Deal \"A\"]\n; Open room 4S=\n[Contract \"4S\"]\n"
                      "[Declarer \"S\"]\n[Result \"10\"]\n\n[Board \"2\"]\n"
                      "{ Closed room 3NT=\n}\n[Dealer \"W\"]\n[Deal \"B\"]\n"
                      "; NS +420=\n[Declarer \"N\"]\n",
                      {"1 N None A 4S S 10 ", "2 W NS B  N 0 "}},
        // Files joined by "cat": a UTF-16 file, then a UTF-8 file with its
        // mark, each read as its mark says.
        PbnImportForm{"AUtf16FileJoinedToAUtf8File",
                      test::Utf16LEFile("[Board \"1\"]\r\n[Deal \"" + kImportDeal + "\"]\r\n") +
                          "\xEF\xBB\xBF[Board \"2\"]\r\n[Deal \"B\"]\r\n",
                      {"1 N None A   0 ", "2 E NS B   0 "}},
        // Ordinary files whose lines mostly end in "=" are read whole: a
        // results file's ScoreTable rows end in their Result column, a par
        // file's lines in a remark.
        PbnImportForm{"ScoreTableRowsEndingInTheResult",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"3NT\"]\n"
                      "[Result \"9\"]\n[ScoreTable \"Contract\\4L;Declarer\\1R;Score_NS\\5R;"
                      "Result\\3R\"]\n" +
                          scoreTableRows() + "\n[Board \"2\"]\n[Deal \"B\"]\n" +
                          "[ScoreTable \"Contract\\4L;Declarer\\1R;Score_NS\\5R;Result\\3R\"]\n" +
                          scoreTableRows(),
                      {"1 N None A 3N S 9 ", "2 E NS B   0 "}},
        PbnImportForm{"ParProblemsEndingInMadeExactly",
                      "% Par problems\n[Board \"1\"][Deal \"A\"] ; par NS 620 =\n\n"
                      "[Board \"2\"][Deal \"B\"] ; par NS 620 =\n",
                      {"1 N None A   0 ", "2 E NS B   0 "}},
        // Deal tags of 78 characters that a mail program wrapped at 76: each
        // tag is not closed, and the first line told as a wrap.
        PbnImportForm{"DealTagsWrappedByAMailProgram",
                      "[Board \"1\"]\n" + wrappedAt76("[Deal \"" + kImportDeal + "\"]") +
                          "\n\n[Board \"2\"]\n" +
                          wrappedAt76("[Deal \"" + kOtherImportDeal + "\"]") + "\n",
                      {},
                      {"4: line 2, a tag is not closed.", "4: line " + strayText(3, "5\"]"),
                       "8: line 6, a tag is not closed.", "8: line " + strayText(7, "2\"]")},
                      {},
                      softBreak(2)},
        // A card or a call that a soft break cut is read as written, and
        // its line told as a wrap, once in the file, whatever else a wrap
        // cut before.
        PbnImportForm{"APlayCutInACardBySoftBreak",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"3NT\"]\n"
                      "[Play \"W\"]\nHK SA D=\nQ C2 C3 C4\n\n[Board \"2\"]\n[Deal \"B\"]\n",
                      {"2 E NS B   0 "},
                      {"8: line 6, \"D=\" is no card."},
                      {},
                      softBreak(6)},
        PbnImportForm{"AnAuctionCutInACallBySoftBreak",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Auction \"N\"]\n1S Pa=\nss 2S Pass\n"
                      "Pass Pass\n\n[Board \"2\"]\n[Deal \"B\"]\n[Auction \"E\"]\nPass 1=\n"
                      "NT Pass 3NT AP\n",
                      {},
                      {"7: line 4, \"Pa=\" is no call.", "13: line 11, \"1=\" is no call."},
                      {},
                      softBreak(4)},
        PbnImportForm{"ATagACallAndACardCutInOneFile",
                      "[Event \"Spring=\nteams\"]\n\n[Board \"1\"]\n[Deal \"A\"]\n"
                      "[Declarer \"S\"]\n[Auction \"N\"]\n1S Pass 2S Pass =\n1= Pass Pass\n"
                      "[Play \"W\"]\nH=\nK HA H2 H3\n",
                      {},
                      {"3: line 1, a tag is not closed.", "3: line " + strayText(2, "teams\"]"),
                       "13: line 9, \"1=\" is no call."},
                      {},
                      softBreak(1)},
        // An "=" typed at the end of an auction's or a play's line as a
        // result mark, an empty line or a tag after it, cuts nothing that
        // the next line goes on with: no wrap is told.
        PbnImportForm{"AResultMarkEndingAnAuctionBeforeAnEmptyLine",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                      "4S Pass Pass Pass =\n\n"
                      "[Board \"2\"]\n[Deal \"B\"]\n",
                      {"1 N None A  N 0  | 4S P P P", "2 E NS B   0 "}},
        PbnImportForm{"AResultMarkEndingAPlayLineBeforeATag",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Play \"W\"]\n"
                      "HK H2 H3 HA =\n[Result \"9\"]\n",
                      {"1 N None A  S 9 "}},
        PbnImportForm{"AMarkThatIsNoNoteReferenceBeforeATag",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                      "1S Pass =A=\n"
                      "[Contract \"1S\"]\n",
                      {"1 N None A 1S N 0  | 1S P . ."}},
        // An auction and a play whose lines end in note references, and
        // comments and remarks that end in "=", are the file's own.
        PbnImportForm{"SectionLinesEndingInNoteReferences",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Auction \"N\"]\n"
                      "Pass 1NT =1=\nPass 2C=2=\nPass 2D Pass 3NT! =12=\nX $1=1= XX {to play=}\n"
                      "Pass ; 3NT=\nAP\n[Note \"1:15-17\"]\n[Note \"2:Stayman\"]\n"
                      "[Note \"12:to play\"]\n[Play \"W\"]\nS2 S3 S4 SA =1=\n"
                      "HK H2 H3 H4=2= {made =\n}\n- - - *\n",
                      {"1 N None A  S 0  | P 1N P 2C | P 2D P 3N | X XX P P | P . . ."}},
        // A file whose last line is a remark without a line end, then a file
        // with a mark: the remark ends at the mark, and the file after it is
        // read as alone. The mark stands inside a game: told.
        PbnImportForm{
            "ARemarkAtTheEndOfAFileBeforeAJoinedFile",
            "[Event \"Morning\"]\n[Site \"Club\"]\n[Date \"2025.11.19\"]\n"
            "[Board \"1\"]\n[Deal \"A\"]\n; last remark\xEF\xBB\xBF[Event \"Evening\"]\n"
            "[Site \"Room 2\"]\n[Date \"2025.11.20\"]\n[Board \"2\"]\n[Deal \"B\"]\n",
            {"1 N None A   0 ", "2 E NS B   0 "},
            {markInGame(6)},
            {"Morning|Club|2025.11.19|P_West|IMP", "Evening|Room 2|2025.11.20|P_West|IMP"}},
        // A file in another encoding begins wherever it stands: inside a tag
        // it cuts, which refuses that board, and inside a comment, which
        // ends there; each is told.
        PbnImportForm{"AFileCutInsideATagThenAUtf16File",
                      "[Event \"Morning\"]\n[Board \"5\"]\n[Deal \"A\"]\n[Contract \"3N" +
                          test::Utf16LEFile("[Event \"Evening\"]\r\n[Site \"Room 2\"]\r\n"
                                            "[Date \"2025.11.20\"]\r\n[Board \"2\"]\r\n"
                                            "[Deal \"" +
                                            kOtherImportDeal + "\"]\r\n"),
                      {"2 E NS B   0 "},
                      {"4: line 4, a tag is not closed."},
                      {"Evening|Room 2|2025.11.20|P_West|IMP"}},
        PbnImportForm{"AFileCutInsideACommentThenAUtf16File",
                      "[Board \"1\"]\n[Deal \"A\"]\n{ scored by" +
                          test::Utf16LEFile("[Board \"2\"]\r\n[Deal \"" + kOtherImportDeal +
                                            "\"]\r\n{ a comment }\r\n"),
                      {"1 N None A   0 ", "2 E NS B   0 "},
                      {"3: line 3, a comment \"{\" is never closed; it is read as ending at the "
                       "end of that line."}},
        // A comment that no "}" closes in its file ends with its line, as in
        // a file alone, though the file after it closes one.
        PbnImportForm{"ACommentNeverClosedInItsFile",
                      "[Board \"1\"]\n{ scored by\n[Deal \"A\"]\n" +
                          test::Utf16LEFile("[Board \"2\"]\r\n[Deal \"" + kOtherImportDeal +
                                            "\"]\r\n{ a comment }\r\n"),
                      {"1 N None A   0 ", "2 E NS B   0 "},
                      {"4: line 2, a comment \"{\" is never closed; it is read as ending at the "
                       "end of that line."}},
        // Three files of three encodings, each with its mark: each board its
        // own, the one between the UTF-16 files too.
        PbnImportForm{"ThreeFilesInThreeEncodings",
                      test::Utf16LEFile("[Board \"1\"]\r\n[Deal \"" + kImportDeal + "\"]\r\n") +
                          "\xEF\xBB\xBF[Board \"2\"]\r\n[Deal \"B\"]\r\n" +
                          test::Utf16BEFile("[Board \"3\"]\r\n[Deal \"" + kImportDeal + "\"]\r\n"),
                      {"1 N None A   0 ", "2 E NS B   0 ", "3 S EW A   0 "}},
        // A mark of the file's own encoding between two tags of a game is
        // read as the start of a joined file, and told there.
        PbnImportForm{"AMarkBetweenTwoTagsOfAGame",
                      "[Event \"Club\"]\n[Board \"7\"]\n[Dealer \"S\"]\n\xEF\xBB\xBF[Deal \"A\"]\n"
                      "[Auction \"S\"]\n1NT Pass Pass Pass\n",
                      {"1 S None A   0  | P P 1N P"},
                      {markInGame(4), "4: the tag Deal is missing or empty."}},
        // A joined file begins a game, with or without a line end before its
        // mark: its header game's tags are its own boards', not the last
        // board's before it. A mark that begins a line after a whole game is
        // where "cat" joined the files, and no fault; one in a line is told.
        PbnImportForm{
            "AJoinedFileBeginsAGame",
            "[Event \"Morning\"]\n[Site \"Club\"]\n[Date \"2025.11.19\"]\n"
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
            "1S Pass Pass Pass\n\xEF\xBB\xBF[Event \"Evening club\"]\n"
            "[Site \"Room 2\"]\n[Date \"2025.11.20\"]\n\n[Event \"#\"]\n[Site \"#\"]\n"
            "[Date \"#\"]\n[Board \"1\"]\n[Deal \"B\"]\n",
            {"1 N None A  N 0  | 1S P P P", "1 N None B   0 "},
            {},
            {"Morning|Club|2025.11.19|P_West|IMP", "Evening club|Room 2|2025.11.20|P_West|IMP"}},
        // So is one after the board at another table that takes the deal
        // of the game before it.
        PbnImportForm{"AJoinedFileAfterABoardAtAnotherTable",
                      "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n"
                      "[Result \"9\"]\n\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"10\"]\n"
                      "\xEF\xBB\xBF[Board \"2\"]\n[Deal \"B\"]\n",
                      {"1 N None A 3N N 9 ", "1 N None A 4S S 10 ", "2 E NS B   0 "}},
        // A joined file is read as alone: the values of the file before
        // (its players, the number of its last board) hold for none of its
        // boards.
        PbnImportForm{"AJoinedFileIsReadAsAlone",
                      "[Event \"Morning\"]\n[Site \"Club\"]\n[Date \"2025.11.19\"]\n"
                      "[West \"Ann\"]\n[Board \"5\"]\n[Deal \"A\"]\n\n\xEF\xBB\xBF% PBN 2.1\n"
                      "[Event \"Evening\"]\n[Site \"Room 2\"]\n[Date \"2025.11.20\"]\n"
                      "[Deal \"B\"]\n",
                      {"5 N NS A   0 ", "1 N None B   0 "},
                      {},
                      {"Morning|Club|2025.11.19|Ann|IMP", "Evening|Room 2|2025.11.20|P_West|IMP"}},
        PbnImportForm{
            "AJoinedFileBeginsAGameWithoutALineEndBeforeIt",
            "[Event \"Morning\"]\n[Site \"Club\"]\n[Date \"2025.11.19\"]\n"
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
            "1S Pass Pass Pass\xEF\xBB\xBF[Event \"Evening club\"]\n"
            "[Site \"Room 2\"]\n[Date \"2025.11.20\"]\n\n[Event \"#\"]\n"
            "[Board \"1\"]\n[Deal \"B\"]\n",
            {"1 N None A  N 0  | 1S P P P", "1 N None B   0 "},
            {markInGame(8)},
            {"Morning|Club|2025.11.19|P_West|IMP", "Evening club|Room 2|2025.11.20|P_West|IMP"}}),
    [](const ::testing::TestParamInfo<PbnImportForm>& info) {
        return std::string(info.param.name);
    });

TEST_F(PbnImport, ProgressCountsTheBoardsAndEscapeKeepsNoneOfTheFile) {
    const auto file = dir / "three.pbn";
    std::ofstream(file) << board(1) + "\n" + board(2) + "\n" + board(3);
    test::RecordingProgress progress;
    TImportResult result;
    ASSERT_TRUE(
        TImportHandler::Import("pbn", file, *boards, true, handFacts(), port, &result, &progress));
    EXPECT_EQ(progress.startedWith, 3);
    EXPECT_EQ(progress.caption, "Reading deals from the PBN file");
    // The event loop runs after the first board, then every 50 ms.
    ASSERT_THAT(progress.positions, Not(IsEmpty()));
    EXPECT_EQ(progress.positions[0], 1);
    EXPECT_GE(port.processEventsCalls, 1);
    EXPECT_EQ(progress.stops, 1);
    EXPECT_TRUE(progress.timing);
    EXPECT_EQ(progress.stoppedWith, 3);

    // Escape: the boards read so far go too, and the message says so.
    port.escapeAfterEvents = port.processEventsCalls + 1;
    test::RecordingProgress stopped;
    EXPECT_FALSE(
        TImportHandler::Import("pbn", file, *boards, true, handFacts(), port, &result, &stopped));
    EXPECT_EQ(result.Message, "The import was stopped: no board of this file was kept.");
    EXPECT_THAT(port.messages, ElementsAre(result.Message));
    EXPECT_EQ(result.BoardsRead, 0);
    EXPECT_EQ(stopped.stops, 1);
    EXPECT_FALSE(stopped.timing);
    EXPECT_THAT(storedBoards(), SizeIs(3));
    EXPECT_FALSE(db->inTransaction());
}

} // namespace
} // namespace rq
