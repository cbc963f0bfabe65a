#include "files/fill_record.h"
#include "files/pbn_readers_compared.h"
#include "files/store_pbn_reader.h"
#include "reader_test_support.h"
#include "storage/sqlite_statement.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

using test::kSampleDeal;

// A header the reader drops (2 lines) and a game whose lines follow it.
std::string pbnFile(const std::string& body) {
    return "% PBN 2.1\n% EXPORT\n[Event \"Club\"]\n[Board \"1\"]\n[Deal \"" + kSampleDeal +
           "\"]\n" + body;
}

// A game is stored when it has a deal; later games give theirs beside their
// Board tag, so that the lines keep their numbers.
const std::string kDealTag = " [Deal \"" + kSampleDeal + "\"]";

class StorePbnReader : public test::ReaderFixture {};

// A file of one board on a line or two is read as the PBN import reads it.
TEST_F(StorePbnReader, AShortFileIsReadAsAnyOther) {
    TRodiziINI& store = Load("short.pbn", "[Board \"1\"]" + kDealTag + "\n");
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(store.GameCount(), 1);
    EXPECT_EQ(Tag("1", tpDeal), kSampleDeal);
}

TEST_F(StorePbnReader, TagsOfGamesGoToGameAndData) {
    Load("club.pbn", pbnFile("[SITE \"Open Pairs\"]\n"
                             "[Annotator \"me\"] [ScoreIMP \"NS 3,5\"]\n"
                             "[Room \"o\"]\n[Table \"7\"]\n"
                             "\n"
                             "[Board \"2\"]" +
                             kDealTag + "\n[Room \"closed\"]\n"));
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(store->GameIDs(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Tag("1", tpSite), "Open Pairs");
    EXPECT_EQ(Tag("1", tpDeal), kSampleDeal);
    EXPECT_EQ(Tag("1", tpScoreIMP), "3.5");
    EXPECT_EQ(Tag("1", tpRoom), "Open");
    EXPECT_EQ(Data("1", "Annotator"), "me");
    EXPECT_EQ(Data("1", "Table"), "7"); // a table number, not a room
    // A new game starts from the defaults, not from the game before.
    EXPECT_EQ(Tag("2", tpEvent), "?");
    EXPECT_EQ(Tag("2", tpScoring), "IMP");
    EXPECT_EQ(Tag("2", tpRoom), "Closed");
}

TEST_F(StorePbnReader, RepetitionMarks) {
    Load("club.pbn", pbnFile("[Site \"##Club\"]\n[Annotator \"Ann\"]\n\n"
                             "[Board \"2\"]" +
                             kDealTag +
                             "\n[Annotator \"#\"]\n\n"
                             "[Board \"3\"]" +
                             kDealTag +
                             "\n[Site \"Home\"]\n[Annotator \"#\"]\n\n"
                             "[Board \"4\"]" +
                             kDealTag + "\n[Site \"#\"]\n"));
    EXPECT_EQ(Tag("1", tpSite), "Club");
    EXPECT_EQ(Tag("2", tpSite), "Club"); // repeated without being named
    EXPECT_EQ(Data("2", "Annotator"), "Ann");
    EXPECT_EQ(Tag("3", tpSite), "Home");
    EXPECT_EQ(Tag("4", tpSite), "Home"); // "#" takes the value last given
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(StorePbnReader, ScoreValuesAreNorthSouths) {
    Load("club.pbn", pbnFile("[Score \"EW 620\"]\n[ScorePercentage \"EW 40%\"]\n"
                             "[OptimumScore \"NS +90\"]\n[ScoreMP \"Pairs; EW 7\"]\n\n"
                             "[Board \"2\"]" +
                             kDealTag +
                             "\n[Auction \"N\"]\n1S 2H Pass 4H\nAP\n"
                             "[Score \"420\"]\n\n"
                             "[Board \"3\"]" +
                             kDealTag + "\n[Declarer \"N\"]\n[Score \"420\"]\n"));
    EXPECT_EQ(Tag("1", tpScore), "-620");
    EXPECT_EQ(Tag("1", tpScorePct), "60");
    EXPECT_EQ(Tag("1", tpOptScore), "90");
    EXPECT_EQ(Tag("1", tpScoreMP), "-7");
    // One number is the declarer's side's: East bid hearts first.
    EXPECT_EQ(Tag("2", tpContract), "4H");
    EXPECT_EQ(Tag("2", tpScore), "-420");
    EXPECT_EQ(Tag("3", tpScore), "420");
}

TEST_F(StorePbnReader, OldSolverFilesGiveOneNumberScoresToNorthSouth) {
    Load("old.pbn", "% PBN 2.1\n% EXPORT\n% DDS 15.03\n[Board \"1\"]" + kDealTag +
                        "\n[Declarer \"W\"]\n[Score \"420\"]\n[Event \"x\"]\n");
    EXPECT_EQ(Tag("1", tpScore), "420");
}

// One bad line of each kind: its message, its line (counted in the whole
// file) and what was kept. Reading goes on after it: [Site "S"] follows. A
// tag that is not closed, a call or a card that is none refuses the board, as
// the PBN import refuses it.
TEST_F(StorePbnReader, MalformedLinesAreReportedWithTheirLine) {
    const std::string refused = "<no game>";
    struct Case {
        std::string lines;
        TextId message;
        std::string shownLine;
        int lineNumber;
        tPBNKey key;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"[Declarer \"N\"] x", TextId::fs_pbnunknownline, "[Declarer \"N\"] x", 6, tpDeclarer, "N"},
        {"some words", TextId::fs_pbnunknownline, "some words", 6, tpDeclarer, ""},
        // The board's number gives the dealer the value does not.
        {"[Dealer \"#\"]", TextId::fs_pbnhashfeature, "[Dealer \"#\"]", 6, tpDealer, "N"},
        {"[Score \"lots\"]", TextId::fs_pbnnonnumericscore, "[Score \"lots\"]", 6, tpScore, "?"},
        {"[Score \"NS 12000\"]", TextId::fs_pbnnonnumericscore, "[Score \"NS 12000\"]", 6, tpScore,
         "?"},
        {"[Declarer \"N]", TextId::fs_pbnmissingquote, "[Declarer \"N]", 6, tpDeclarer, refused},
        {"[ \"N\"]", TextId::fs_pbnillegalkey, "[ \"N\"]", 6, tpDeclarer, refused},
        {"[Declarer \"N\"\n]", TextId::fs_pbnmissingbracket, "[Declarer \"N\"", 6, tpDeclarer,
         refused},
        {"[Auction \"N\"]\n1S 1Z Pass Pass\nPass", TextId::fs_pbnillegalcontract, "1S 1Z Pass Pass",
         7, tpAuction, refused},
        {"[Play \"E\"]\nS2 S3 S4 SZ\n*", TextId::fs_pbnplaycard, "S2 S3 S4 SZ", 7, tpPlay, refused},
    };
    for (const Case& c : cases) {
        port.messages.clear();
        Load("bad.pbn", pbnFile(c.lines + "\n[Site \"S\"]\n"));
        SCOPED_TRACE(c.lines);
        EXPECT_TRUE(HasError(c.message, c.shownLine, c.lineNumber));
        EXPECT_EQ(Tag("1", c.key), c.kept);
        if (c.kept != refused) {
            EXPECT_EQ(Tag("1", tpSite), "S");
        }
    }
}

TEST_F(StorePbnReader, FromSixErrorsTheListIsSavedBesideTheFile) {
    const auto file = [](int errors) {
        std::string body;
        for (int i = 0; i < errors; ++i)
            body += "bad line " + std::to_string(i) + "\n";
        return pbnFile(body);
    };
    Load("five.pbn", file(5));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "Error.txt"));
    EXPECT_TRUE(HasError(TextId::fs_pbnunknownline, "bad line 4", 10));

    port.messages.clear();
    Load("seven.pbn", file(7));
    ASSERT_EQ(port.messages.size(), 1u);
    const std::string& report = port.messages[0];
    const std::string head = "7" + Tx(TextId::fs_readertotalerrors) + "\nseven.pbn\n" +
                             Tx(TextId::fs_readererrorssaved) + "\n" +
                             (dir / "Error.txt").string() + "\n";
    EXPECT_EQ(report.substr(0, head.size()), head);
    EXPECT_TRUE(HasError(TextId::fs_pbnunknownline, "bad line 4", 10));
    EXPECT_FALSE(HasError(TextId::fs_pbnunknownline, "bad line 5", 11)); // five are shown
    const std::string saved = test::ReadTextFile(dir / "Error.txt");
    EXPECT_NE(saved.find("seven.pbn"), std::string::npos);
    EXPECT_NE(saved.find("bad line 6"), std::string::npos);

    // Our own list is replaced; somebody else's Error.txt is left alone.
    port.messages.clear();
    Load("seven.pbn", file(7));
    EXPECT_FALSE(std::filesystem::exists(dir / "Error (2).txt"));
    test::WriteTextFile(dir / "Error.txt", "my notes\n");
    port.messages.clear();
    Load("seven.pbn", file(7));
    EXPECT_EQ(test::ReadTextFile(dir / "Error.txt"), "my notes\n");
    EXPECT_NE(test::ReadTextFile(dir / "Error (2).txt").find("bad line 6"), std::string::npos);
    EXPECT_NE(port.messages[0].find((dir / "Error (2).txt").string()), std::string::npos);
}

// A link of the error list's name leads to someone else's file, whatever it
// holds: the list goes under the next name.
TEST_F(StorePbnReader, AnErrorListNeverGoesThroughALink) {
    std::string body;
    for (int i = 0; i < 7; ++i)
        body += "bad line " + std::to_string(i) + "\n";
    Load("seven.pbn", pbnFile(body));
    ASSERT_TRUE(std::filesystem::exists(dir / "Error.txt"));
    std::filesystem::create_directories(dir / "elsewhere");
    std::filesystem::rename(dir / "Error.txt", dir / "elsewhere" / "Error.txt");
    const std::string before = test::ReadTextFile(dir / "elsewhere" / "Error.txt");
    std::filesystem::create_symlink(dir / "elsewhere" / "Error.txt", dir / "Error.txt");
    port.messages.clear();
    Load("seven.pbn", pbnFile(body + "another bad line\n"));
    EXPECT_EQ(test::ReadTextFile(dir / "elsewhere" / "Error.txt"), before);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Error.txt"));
    EXPECT_NE(test::ReadTextFile(dir / "Error (2).txt").find("another bad line"),
              std::string::npos);
}

TEST_F(StorePbnReader, CommentsAreKeptWithTheTagBeforeThem) {
    Load("c.pbn", "% PBN 2.1\n{ before }\n[Event \"E\"] ; after event\n"
                  "[Site \"S\"] { a comment\nover two lines } [Board \"1\"]\n"
                  "%\n\n[Date \"2020.01.01\"]" +
                      kDealTag + "\n");
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(Data("1", "_HEADER"), "\"{ before }\"");
    EXPECT_EQ(Data("1", "_Event"), "\" after event\"");
    EXPECT_EQ(Data("1", "_Site"), "\"{ a comment\",\"over two lines }\"");
    EXPECT_EQ(Tag("1", tpBoard), "1");
    // A blank line right after a "%" line does not end the game.
    EXPECT_EQ(store->GameCount(), 1);
    EXPECT_EQ(Tag("1", tpDate), "2020.01.01");
}

TEST_F(StorePbnReader, APageWrappedInPreIsReadLikeTheFile) {
    for (const std::string start : {"<pre>\n% PBN 2.1\n", "<pre>% PBN 2.1\n", "\n <pre>\n"}) {
        port.messages.clear();
        Load("page.pbn",
             start + "[Event \"E\"]\n[Board \"3\"]\n[Deal \"" + kSampleDeal + "\"]\n</pre>\n\n");
        EXPECT_TRUE(port.messages.empty());
        EXPECT_EQ(Tag("1", tpBoard), "3");
        EXPECT_EQ(Tag("1", tpDeal), kSampleDeal);
    }
}

TEST_F(StorePbnReader, LinesEndingInCarriageReturnsAlone) {
    Load("mac.pbn", "% PBN\r[Event \"E\"]\r[Board \"5\"]" + kDealTag +
                        "\r[Declarer \"S\"]\r\r[Board \"6\"]" + kDealTag + "\r");
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(Tag("1", tpDeclarer), "S");
    EXPECT_EQ(Tag("2", tpBoard), "6");
}

TEST_F(StorePbnReader, ValuesInQuotes) {
    Load("q.pbn", pbnFile("[Annotator \"say \\\"hi\\\"\" ]\n[Site \"x\"][West \"W\"]\n"));
    EXPECT_EQ(Data("1", "Annotator"), "say \"hi\"");
    EXPECT_EQ(Tag("1", tpSite), "x");
    EXPECT_EQ(Tag("1", tpWest), "W");
}

TEST_F(StorePbnReader, NotesAndPlayNotes) {
    Load("n.pbn", pbnFile("[Note \"1: strong\"]\n[Note \"no number\"]\n[Play \"E\"]\n*\n"
                          "[Note \"2:lead\"]\n"));
    EXPECT_EQ(Data("1", "Note1"), "strong");
    EXPECT_EQ(Data("1", "Note99"), "no number");
    EXPECT_EQ(Data("1", "PlayNote2"), "lead");
}

TEST_F(StorePbnReader, TheAuctionSection) {
    Load("a.pbn", pbnFile("[Contract \"3C\"]\n[Auction \"N\"]\n1S Pass 2H AP\n\n"
                          "[Board \"2\"]" +
                          kDealTag +
                          "\n[Auction \"E\"]\n1S! Pass 3N =1=\nPass ?\n"
                          "[Note \"1:to play\"]\n\n"
                          "[Board \"3\"]" +
                          kDealTag +
                          "\n[Auction \"S\"]\n- 1D X! Pass -\n1H AP\n"
                          "[Annotator \"A\"]\n"));
    EXPECT_EQ(Tag("1", tpAuction), "N,1S,Pass,2H,P,P,P");
    EXPECT_EQ(Tag("1", tpContract), "2H"); // the auction's, not the tag's

    // An unfinished auction is stored as far as it goes; it gives no contract.
    EXPECT_EQ(Tag("2", tpAuction), "E,1S$1,Pass,3NT=1=,Pass$2");
    EXPECT_EQ(Data("2", "NAGs"), "01,02");
    EXPECT_EQ(Tag("2", tpContract), "");

    // "-" before the first call moves the first seat on; after it, nothing.
    EXPECT_EQ(Tag("3", tpAuction), "W,1D,X$1,Pass,1H,P,P,P");
    EXPECT_EQ(Tag("3", tpContract), "1H");
    // The auction names no declarer tag.
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::fs_missingdeclarers) + "\n1, 3"});
}

TEST_F(StorePbnReader, AnAuctionOpenAtTheEndOfTheFileIsStored) {
    Load("a.pbn", pbnFile("[Contract \"4NT\"]\n[Auction \"N\"]\n1NT Pass 3NT"));
    EXPECT_EQ(Tag("1", tpAuction), "N,1NT,Pass,3NT");
    EXPECT_EQ(Tag("1", tpContract), "4NT");
}

TEST_F(StorePbnReader, ThePlaySection) {
    std::string tricks;
    for (const char* trick :
         {"SA S2 S3 S4", "SK S5 S6 S7", "SQ S8 S9 ST", "SJ H2 H3 H4", "HA H5 H6 H7", "HK H8 H9 HT",
          "HQ HJ D2 D3", "DA D4 D5 D6", "DK D7 D8 D9", "DQ DT DJ C2", "CA C3 C4 C5", "CK C6 C7 C8",
          "CQ C9 CT CJ"})
        tricks += std::string(trick) + "\n";
    Load("p.pbn",
         pbnFile("[Play \"W\"]\n" + tricks + "[Score \"NS 0\"]\n\n[Board \"2\"]" + kDealTag +
                 "\n"
                 "[Play \"N\"]\nS2 {a comment} S3\nS4 S5\n[Result \"9\"]\n"
                 "[OptimumPlayTable \"x\"]\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n"
                 "13\n14\n15\n16\n"));
    const std::string play = Tag("1", tpPlay);
    EXPECT_EQ(play.substr(0, 12), "W,SA,S2,S3,S");
    EXPECT_EQ(play.back(), 'J'); // all 52 cards, no "*"
    EXPECT_EQ(Tag("2", tpPlay), "N,S2,S3,S4,S5,*");
    EXPECT_EQ(Data("2", "_Play"), "\"{a comment}\"");
    // Four cards played: the table is its header and 16 lines.
    EXPECT_EQ(Data("2", "OptimumPlayTable"), "x,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(StorePbnReader, TheOptimumResultTable) {
    std::string full;
    for (const char* seat : {"N", "E", "S", "W"})
        for (const char* strain : {"NT", "S", "H", "D", "C"})
            full += std::string(seat) + "  " + strain + "  " + (seat[0] == 'N' ? "13" : "7") + "\n";
    std::string faulty;
    for (int i = 0; i < 18; ++i)
        faulty += "N C 9\n";
    faulty += "N 9\nN Z 9\n";
    Load("o.pbn",
         pbnFile("[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n" + full +
                 "\n[Board \"2\"]" + kDealTag + "\n[OptimumResultTable \"x\"]\n" + faulty));
    EXPECT_EQ(Tag("1", tpOptTable), "DDDDD777777777777777");
    // Entries that no line names are not the game before's; a line of two
    // values counts as North in clubs with no tricks.
    EXPECT_EQ(Tag("2", tpOptTable), "00000000000000000000");
    EXPECT_TRUE(HasError(TextId::fs_pbnresulttablevalues, "N 9", 48));
    EXPECT_TRUE(HasError(TextId::fs_pbnresulttableentry, "N Z 9", 49));
}

TEST_F(StorePbnReader, OtherTablesKeepTheirLines) {
    Load("t.pbn", pbnFile("[ScoreTable \"PairId_NS\\2R;Contract\\4L\"]\n 1 4S\n 2 3NT\n 3 4H\n\n"
                          "[Board \"2\"]" +
                          kDealTag +
                          "\n[TotalScoreTable \"Rank;PairId\"]\n1 2\n[Site \"S\"]\n"
                          "[PlayTimeTable \"a, b, c\"]\n"));
    EXPECT_EQ(Data("1", "ScoreTable"), "PairId_NS\\2R;Contract\\4L\n1 4S\n2 3NT\n3 4H\n");
    EXPECT_EQ(Data("2", "TotalScoreTable"), "Rank;PairId\n1 2\n");
    EXPECT_EQ(Tag("2", tpSite), "S");
    EXPECT_EQ(Data("2", "PlayTimeTable"), "a, b, c"); // more than two items: one line
}

// A board's score table as the reader stores it gives the board evaluation
// record the result of the program's own player, and leaves the board as it
// is when the player is not in it.
TEST_F(StorePbnReader, ScoreTablesReachTheBoardEvaluationRecord) {
    Load("event.pbn",
         pbnFile("[Dealer \"N\"]\n[Vulnerable \"None\"]\n[Declarer \"S\"]\n[Contract \"3NT\"]\n"
                 "[Result \"9\"]\n"
                 "[ScoreTable \"PairId_NS\\2R;PairId_EW\\2R;Contract\\5L;Declarer\\1R;Result\\2R;"
                 "Score_NS\\6R;Score_EW\\6R;MP_NS\\4R;MP_EW\\4R;Names_NS\\30L\"]\n"
                 " 1  2 4S    N 10  420      -  7  3 \"Ann Smith - Bob Jones\"\n"
                 " 3  4 3NT   S  8    -    100  2  8 \"Cid Brown - Dee Green\"\n"));
    TFillRecord& record = store->FillRecord;
    const auto fill = [&] {
        record.ExtraTags = store->ReadData("1");
        auto games = store->SelectGames();
        ASSERT_TRUE(games->step());
        record.Fill(*games);
    };
    fill();
    EXPECT_TRUE(record.HasScoreTable);
    EXPECT_EQ(record.ScoreRows,
              (std::vector<std::string>{"1,2,4!S,N,10,420,-,7,3,\"Ann Smith - Bob Jones\"",
                                        "3,4,3!NT,S,8,-,100,2,8,\"Cid Brown - Dee Green\""}));
    EXPECT_EQ(record.ContractCode, ContractFromText("3NT"));
    EXPECT_EQ(record.ResultTricks, 9);

    record.OwnPlayerName = "bob jones";
    fill();
    EXPECT_EQ(record.ScoreRowFound, 1);
    EXPECT_EQ(record.ContractCode, ContractFromText("4S"));
    EXPECT_EQ(record.DeclarerSeat, North);
    EXPECT_EQ(record.ResultTricks, 10);
    EXPECT_EQ(record.ComputedScore, 420);
    EXPECT_EQ(record.North, "Ann Smith");
    EXPECT_EQ(record.South, "Bob Jones");
    EXPECT_EQ(record.ScorePercentage, "70.00");
}

// The sample files of other programs load completely: every game has a deal
// the board evaluation record accepts, and its facts as the file gives them.
TEST_F(StorePbnReader, SampleFiles) {
    struct Sample {
        std::string file;
        int games;
    };
    for (const Sample& sample :
         {Sample{"tournament-teams.pbn", 2}, Sample{"pbn21-notes-tables.pbn", 6},
          Sample{"inherited-tags.pbn", 20}, Sample{"comments.pbn", 1}, Sample{"dd-tags.pbn", 2}}) {
        SCOPED_TRACE(sample.file);
        port.messages.clear();
        std::filesystem::copy_file(test::DataDir() / "pbn" / sample.file, dir / sample.file,
                                   std::filesystem::copy_options::overwrite_existing);
        TRodiziINI& store = Open(sample.file);
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        EXPECT_EQ(store.GameCount(), sample.games);
        auto games = store.SelectGames();
        int valid = 0;
        while (games->step()) {
            store.FillRecord.Fill(*games);
            valid += store.FillRecord.Valid ? 1 : 0;
        }
        EXPECT_EQ(valid, sample.games);
    }

    // The second room of a board in "inherited-tags.pbn" gives only what
    // changed: it is the same board.
    Open("inherited-tags.pbn");
    EXPECT_EQ(Tag("2", tpBoard), "1");
    EXPECT_EQ(Tag("2", tpDeal), Tag("1", tpDeal));
    EXPECT_EQ(Tag("2", tpContract), "4SX");
    EXPECT_EQ(Tag("2", tpDeclarer), "N");

    Open("pbn21-notes-tables.pbn");
    EXPECT_EQ(Tag("1", tpContract), "P");
    EXPECT_EQ(Tag("2", tpAuction), "S,1C=1=,Pass,1NT=2=,Pass,Pass,Pass");
    EXPECT_EQ(Data("2", "Note1"), "11-13,17-19 or clubs");
    EXPECT_EQ(Tag("2", tpScoreIMP), "1");
    EXPECT_EQ(Tag("2", tpOptTable), "76677577667557757766");
    EXPECT_EQ(Tag("6", tpScore), "-150");

    Open("comments.pbn");
    EXPECT_EQ(Tag("1", tpContract), "5C");
    EXPECT_EQ(Data("1", "_VisitTeam"), "\" this is also a comment\"");
}

// Forms of PBN games as other programs and hand editors write them: the
// games each is stored as, with its own tags ("Key=value" for the tags given;
// deals as A and B; Data rows after the Game columns), and the entries of its
// report (their lines counted after the "% PBN" line the text follows). The
// games are the boards the PBN import keeps; a board it refuses is told.
const std::string kOtherDeal =
    "E:KQ52.A5.AT942.94 JT73.QT8743.65.T 9864.6.QJ7.AQJ76 A.KJ92.K83.K8532";

// North holds 12 cards.
const std::string kTwelveCardDeal =
    "N:AKQJ.T98.765.43 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

struct StoreEntry {
    TextId message;
    std::string line;
    int lineNumber;
    std::string board; // as the report names it; empty for an entry under no board
};

struct StorePbnForm {
    const char* name; // what the form shows, its name in the test list
    std::string text;
    std::vector<std::string> games;
    std::vector<StoreEntry> told = {};
    // What the report tells first of how the file was read (as mail text).
    std::string notice = {};
};

void PrintTo(const StorePbnForm& form, std::ostream* out) {
    *out << form.name;
}

class StorePbnForms : public test::ReaderFixture,
                      public ::testing::WithParamInterface<StorePbnForm> {
protected:
    std::string Game(const std::string& id) {
        std::string text;
        const auto add = [&text](const std::string& name, const std::string& value) {
            if (value.empty() || value == "?") return;
            text += (text.empty() ? "" : " ") + name + "=" + value;
        };
        for (tPBNKey key : {tpEvent, tpSite, tpBoard, tpDealer, tpDeal, tpDeclarer, tpContract,
                            tpResult, tpAuction, tpPlay, tpRoom}) {
            const std::string value = Tag(id, key);
            add(PBNKeyNames[key], value == kSampleDeal ? "A" : value == kOtherDeal ? "B" : value);
        }
        for (const auto& [key, value] : store->ReadData(id))
            add(key, value);
        return text;
    }
};

// The form's text with its deals after the "% PBN" line.
std::string formText(const StorePbnForm& form) {
    std::string text = "% PBN 2.1\n" + form.text;
    for (const auto& [letter, deal] : {std::pair{"\"A\"", kSampleDeal}, {"\"B\"", kOtherDeal}})
        for (std::size_t at = text.find(letter); at != std::string::npos; at = text.find(letter))
            text.replace(at, 3, "\"" + deal + "\"");
    return text;
}

TEST_P(StorePbnForms, StoreTheirGamesAndTellWhatIsNotKept) {
    const StorePbnForm& form = GetParam();
    Load("form.pbn", formText(form));
    std::vector<std::string> games;
    for (const std::string& id : store->GameIDs())
        games.push_back(Game(id));
    EXPECT_EQ(games, form.games);
    if (form.told.empty()) {
        EXPECT_EQ(port.messages, form.notice.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{form.notice});
        return;
    }
    ASSERT_EQ(port.messages.size(), 1u);
    const std::string& report = port.messages[0];
    EXPECT_TRUE(report.starts_with(form.notice)) << report;
    EXPECT_EQ(ReportEntries(report), form.told.size()) << report;
    for (const StoreEntry& entry : form.told) {
        // The whole entry as the report lists it, from its board line on.
        const std::string shown = "\n" + Tx(TextId::fs_readerboard) + entry.board + "\n" +
                                  Tx(entry.message) + "\n" + entry.line + "\n" +
                                  Tx(TextId::fs_readerlooknear) + std::to_string(entry.lineNumber);
        EXPECT_NE(report.find(shown), std::string::npos) << shown << "\nin\n" << report;
    }
}

// The PBN import keeps the same boards and tells its problems at the same
// lines.
TEST_P(StorePbnForms, ThePbnImportKeepsTheSameBoards) {
    const test::TPbnReadings readings = test::ReadWithBothPbnReaders(formText(GetParam()));
    EXPECT_EQ(readings.ImportBoards, readings.StoreBoards);
    EXPECT_TRUE(test::TellTheSameProblems(readings));
}

INSTANTIATE_TEST_SUITE_P(
    Pbn, StorePbnForms,
    ::testing::Values(
        // Games written one after the other without an empty line between them.
        StorePbnForm{"ANewDealOpensTheNextGame",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4H\"]\n"
                     "[Deal \"B\"]\n[Declarer \"E\"]\n[Contract \"3NT\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4H",
                      "Board=2 Dealer=E Deal=B Declarer=E Contract=3NT"}},
        // The next game may begin in the middle of a line.
        StorePbnForm{"ABoardOfAnotherNumberAfterTheDeal",
                     "[Event \"Pairs\"]\n[Board \"1\"] [Dealer \"N\"]\n"
                     "[Deal \"A\"] [Board \"2\"] [Dealer \"E\"]\n[Deal \"B\"]\n",
                     {"Event=Pairs Board=1 Dealer=N Deal=A", "Board=2 Dealer=E Deal=B"}},
        // Two games; neither gives a deal, so neither is kept.
        StorePbnForm{"ABoardOfAnotherNumberAfterWhatWasPlayed",
                     "[Board \"1\"]\n[Declarer \"S\"]\n[Contract \"4H\"]\n[Result \"10\"]\n"
                     "[Board \"2\"]\n[Declarer \"W\"]\n[Contract \"2S\"]\n",
                     {},
                     {{TextId::fs_pbnnodeal, "[Board \"1\"]", 2, "1"},
                      {TextId::fs_pbnnodeal, "[Board \"2\"]", 6, "2"}}},
        StorePbnForm{"TheGamesOwnNumberAndADealAreTheBoardAtAnotherTable",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4H\"]\n"
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4H",
                      "Board=1 Dealer=N Deal=A Declarer=N Contract=3NT"}},
        // A dealer "?" at the other table is the board's there too.
        StorePbnForm{"ADealerThatSaysNothingAtTheOtherTable",
                     "[Board \"3\"]\n[Dealer \"W\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n"
                     "[Contract \"4H\"]\n[Board \"3\"]\n[Dealer \"?\"]\n[Declarer \"S\"]\n"
                     "[Contract \"3NT\"]\n",
                     {"Board=3 Dealer=W Deal=A Declarer=N Contract=4H",
                      "Board=3 Dealer=W Deal=A Declarer=S Contract=3NT"}},
        // The second table gives no deal: it takes the board's from the game before.
        StorePbnForm{"TheGamesOwnNumberAndATagItHasAreTheBoardAtAnotherTable",
                     "[Board \"3\"]\n[Dealer \"S\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n"
                     "[Contract \"2S\"]\n[Board \"3\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n",
                     {"Board=3 Dealer=S Deal=A Declarer=N Contract=2S",
                      "Board=3 Dealer=S Deal=A Declarer=S Contract=4S"}},
        // A Room the first table does not give opens the other table too.
        StorePbnForm{"TheGamesOwnNumberAndARoomAreTheBoardAtAnotherTable",
                     "[Board \"1\"]\n[Dealer \"N\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n"
                     "[Contract \"4H\"]\n[Result \"10\"]\n[Board \"1\"]\n[Room \"Closed\"]\n"
                     "[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4H Result=10",
                      "Board=1 Dealer=N Deal=A Declarer=N Contract=3NT Result=9 Room=Closed"}},
        StorePbnForm{"BothTablesGiveTheirRoom",
                     "[Board \"1\"]\n[Room \"Open\"]\n[Dealer \"N\"]\n[Deal \"A\"]\n"
                     "[Declarer \"S\"]\n[Contract \"4H\"]\n[Result \"10\"]\n[Board \"1\"]\n"
                     "[Room \"Closed\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4H Result=10 Room=Open",
                      "Board=1 Dealer=N Deal=A Declarer=N Contract=3NT Result=9 Room=Closed"}},
        // The other room after the play, without a Board tag, is the other
        // table too; with nothing played after it, a tag given a second time.
        StorePbnForm{"AnotherRoomAfterThePlayIsTheOtherTable",
                     "[Board \"1\"]\n[Room \"Open\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n"
                     "[Contract \"4H\"]\n[Result \"10\"]\n[Room \"Closed\"]\n"
                     "[Declarer \"N\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n\n[Board \"2\"]\n"
                     "[Room \"Open\"]\n[Deal \"B\"]\n[Declarer \"W\"]\n[Contract \"2S\"]\n"
                     "[Room \"Closed\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4H Result=10 Room=Open",
                      "Board=1 Dealer=N Deal=A Declarer=N Contract=3NT Result=9 Room=Closed",
                      "Board=2 Dealer=E Deal=B Declarer=W Contract=2S Room=Open"},
                     {{TextId::fs_pbnrepeatedtag, "[Room \"Closed\"]", 18, "2"}}},
        // Before the deal, before the board's own tags and before the next
        // game's Board tag the number given again opens no game: it is a tag
        // given a second time, and the game keeps its first value.
        StorePbnForm{"TheGamesOwnNumberGivenAgainWhereItOpensNoGame",
                     "[Board \"1\"]\n[Board \"1\"]\n[Deal \"A\"]\n[Board \"1\"]\n[Declarer \"S\"]\n"
                     "[Contract \"4H\"]\n[Board \"1\"]\n[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4H", "Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnrepeatedtag, "[Board \"1\"]", 3, "1"},
                      {TextId::fs_pbnrepeatedtag, "[Board \"1\"]", 5, "1"},
                      {TextId::fs_pbnrepeatedtag, "[Board \"1\"]", 8, "1"}}},
        // A tag given a second time keeps the first value; so does a
        // section, whose lines are read and not stored, and the tags after
        // it are the game's.
        StorePbnForm{"ATagGivenASecondTimeKeepsTheFirstValue",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4H\"]\n"
                     "[Auction \"N\"]\nPass 1H Pass 4H\nAP\n[Contract \"3NT\"]\n"
                     "[Auction \"N\"]\n3NT AP\n[Result \"10\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4H Result=10 "
                      "Auction=N,Pass,1H,Pass,4H,P,P,P"},
                     {{TextId::fs_pbnrepeatedtag, "[Contract \"3NT\"]", 9, "1"},
                      {TextId::fs_pbnrepeatedtag, "[Auction \"N\"]", 10, "1"}}},
        // The auction stays with its game; a value marked "##" goes on.
        StorePbnForm{"TheNextGamesEventBeforeItsBoard",
                     "[Event \"First\"]\n[Site \"##Club\"]\n[Board \"1\"]\n[Deal \"A\"]\n"
                     "[Auction \"N\"]\n1S Pass 2S AP\n[Declarer \"N\"]\n"
                     "[Event \"Second\"]\n[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Event=First Site=Club Board=1 Dealer=N Deal=A Declarer=N Contract=2S "
                      "Auction=N,1S,Pass,2S,P,P,P",
                      "Event=Second Site=Club Board=2 Dealer=E Deal=B"}},
        // An empty line after a "%" line ends no game.
        StorePbnForm{
            "AnEmptyLineAfterARemark",
            "[Board \"1\"]\n[Deal \"A\"]\n% the next board\n\n[Board \"2\"]\n[Deal \"B\"]\n",
            {"Board=1 Dealer=N Deal=A _Deal=\"% the next board\"", "Board=2 Dealer=E Deal=B"}},
        // Tags that are no Game column and comments go with the game they follow.
        StorePbnForm{"OtherTagsAndCommentsStayWithTheirGame",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Annotator \"Ann\"]\n"
                     "[Board \"2\"] {second board}\n[Annotator \"Bob\"]\n[Deal \"B\"]\n",
                     {"Board=1 Dealer=N Deal=A Annotator=Ann",
                      "Board=2 Dealer=E Deal=B Annotator=Bob _Board=\"{second board}\""}},
        // A board whose Deal tag is broken over two lines is refused, as the
        // PBN import refuses it; the board after it, without an empty line
        // between them, is read.
        StorePbnForm{"ABrokenBoardBeforeAWholeOne",
                     "[Board \"3\"]\n[Dealer \"S\"]\n[Deal\n \"A\"]\n[Board \"4\"]\n"
                     "[Dealer \"W\"]\n[Deal \"B\"]\n",
                     {"Board=4 Dealer=W Deal=B"},
                     {{TextId::fs_pbnmissingbracket, "[Deal", 4, "3"},
                      {TextId::fs_pbnunknownline, "\"" + kSampleDeal + "\"]", 5, "3"}}},
        // A Board or Deal tag left open after a whole board begins the next
        // game, which is refused; the whole board before it keeps its tags.
        StorePbnForm{"ABrokenBoardTagAfterAWholeBoard",
                     "[Board \"3\"]\n[Dealer \"S\"]\n[Deal \"A\"]\n[Board \"4\n"
                     "[Dealer \"W\"]\n[Deal \"B\"]\n",
                     {"Board=3 Dealer=S Deal=A"},
                     {{TextId::fs_pbnmissingquote, "[Board \"4", 5, "4"}}},
        StorePbnForm{
            "ABrokenDealAfterAWholeBoard",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4H\"]\n"
            "[Result \"10\"]\n[Deal \"B\n\n[Board \"2\"]\n[Deal \"B\"]\n",
            {"Board=1 Dealer=N Deal=A Declarer=S Contract=4H Result=10", "Board=2 Dealer=E Deal=B"},
            {{TextId::fs_pbnmissingquote, "[Deal \"B", 7, "2"}}},
        // A problem of a game is told under the board the game is stored as,
        // also one read before its Board tag.
        StorePbnForm{"AProblemBeforeTheBoardTagIsToldUnderItsBoard",
                     "[Board \"1\"]\n[Deal \"A\"]\n\n[Event \"Club\"] x\n[Board \"2\"]\n"
                     "[Deal \"B\"]\n",
                     {"Board=1 Dealer=N Deal=A", "Event=Club Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnunknownline, "[Event \"Club\"] x", 5, "2"}}},
        // The Deal tag left open given again is the next board's.
        StorePbnForm{"ABrokenDealBeforeAWholeOne",
                     "[Deal \"A\n[Deal \"B\"]\n[West \"Wendy\"]\n[North \"Nick\"]\n",
                     {"Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnmissingquote, "[Deal \"A", 2, "1"}}},
        // Boards without a deal anywhere are refused and told.
        StorePbnForm{
            "ABoardAlone",
            "[Board \"1\"]\n[Deal \"A\"]\n\n[Board \"4\"]\n\n[Board \"5\"]\n[Deal \"B\"]\n",
            {"Board=1 Dealer=N Deal=A", "Board=5 Dealer=N Deal=B"},
            {{TextId::fs_pbnnodeal, "[Board \"4\"]", 5, "4"}}},
        StorePbnForm{"ABoardGivenOnlyByItsResult",
                     "[Board \"1\"]\n[Deal \"A\"]\n\n[Board \"2\"]\n[Result \"9\"]\n",
                     {"Board=1 Dealer=N Deal=A"},
                     {{TextId::fs_pbnnodeal, "[Board \"2\"]", 5, "2"}}},
        // "AP" ends the auction: three passes after a bid, four when passed out.
        StorePbnForm{"AllPassAfterAPass",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                     "3NT Pass AP\n\n[Board \"2\"]\n[Deal \"B\"]\n[Auction \"E\"]\nAP\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Contract=3NT Auction=N,3NT,Pass,P,P",
                      "Board=2 Dealer=E Deal=B Contract=P Auction=E,P,P,P,P"}},
        // Calls after "AP" are no part of the auction, as in the PBN import.
        StorePbnForm{"CallsAfterAllPass",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                     "1S AP 2S\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Contract=1S Auction=N,1S,P,P,P"}},
        // A note among the calls, as the import reads it: the auction goes on.
        StorePbnForm{"ANoteAmongTheCalls",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Auction \"N\"]\n"
                     "1S =1= Pass\n[Note \"1:strong\"]\n2S Pass Pass Pass\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=2S "
                      "Auction=N,1S=1=,Pass,2S,Pass,Pass,Pass Note1=strong"}},
        // A tag on a line of calls ends them there.
        StorePbnForm{"ATagAfterTheCallsOnTheirLine",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                     "1S Pass Pass Pass [Result \"8\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Contract=1S Result=8 "
                      "Auction=N,1S,Pass,Pass,Pass"}},
        // A "[" in a comment among the calls begins no tag.
        StorePbnForm{
            "ABracketInACommentAmongTheCalls",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
            "1S {see [Note]} Pass ; not [Result \"7\"]\nPass Pass [Result \"8\"]\n",
            {"Board=1 Dealer=N Deal=A Declarer=N Contract=1S Result=8 "
             "Auction=N,1S,Pass,Pass,Pass _Auction=\"{see [Note]}\",\" not [Result \"\"7\"\"]\""}},
        // A comment after the Play tag on its line ends no play.
        StorePbnForm{"ACommentOnThePlayTagsLine",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Play \"E\"] {lead}\n"
                     "S2 S3 S4 S5\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Play=E,S2,S3,S4,S5 _Play={lead}"}},
        // The calls had ended the auction before a comment over two lines:
        // what follows the comment is no call of it.
        StorePbnForm{"ACommentClosingAfterTheCallsEnd",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                     "1S Pass Pass Pass {a\nb}\n2S\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Contract=1S Auction=N,1S,Pass,Pass,Pass "
                      "_Auction={a,b}"},
                     {{TextId::fs_pbnunknownline, "2S", 8, "1"}}},
        // A dealer the game does not give is the seat its auction begins
        // with, else the board number's; the vulnerability too; "-" is none.
        StorePbnForm{
            "DealerAndVulnerabilityTheGameDoesNotGive",
            "[Board \"1\"]\n[Deal \"A\"]\n[Auction \"W\"]\nPass AP\n\n[Board \"2\"]\n"
            "[Vulnerable \"-\"]\n[Deal \"B\"]\n",
            {"Board=1 Dealer=W Deal=A Contract=P Auction=W,Pass,P,P,P", "Board=2 Dealer=E Deal=B"}},
        // Text before a remark on a tag's line is told; a tag after ";" is remark.
        StorePbnForm{"TextBeforeARemark",
                     "[Board \"1\"]\n[Deal \"A\"]\nx ; [Result \"9\"]\n",
                     {"Board=1 Dealer=N Deal=A _Deal=\" [Result \"\"9\"\"]\""},
                     {{TextId::fs_pbnunknownline, "x ; [Result \"9\"]", 4, "1"}}},
        // Boards given by their deals alone are numbered in file order; the
        // same deal again is the board before at another table.
        StorePbnForm{"DealsAloneAreNumberedInFileOrder",
                     "[Deal \"A\"]\n\n[Deal \"B\"]\n\n[Deal \"B\"]\n[West \"Wendy\"]\n\n"
                     "[Board \"?\"]\n[Deal \"A\"]\n",
                     {"Board=1 Dealer=N Deal=A", "Board=2 Dealer=E Deal=B",
                      "Board=2 Dealer=E Deal=B", "Board=3 Dealer=S Deal=A"}},
        // A game of Event, Site and Date only is no board: what it gives, its
        // comments too, holds for the games after it; one at the end is no
        // game either.
        // A comment never closed is read as ending with the line it opens
        // on: the games after it are read, and it is told.
        StorePbnForm{"ACommentNeverClosedAfterTheTags",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Event \"Club {x\"]\n{ never closed\n\n"
                     "[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Event=Club {x Board=1 Dealer=N Deal=A _Event=\"{ never closed\"",
                      "Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnopencomment, "{ never closed", 5, "1"}}},
        // The auction goes on after it: its contract is the auction's.
        StorePbnForm{"ACommentNeverClosedInAnAuction",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n"
                     "[Auction \"N\"]\nPass 1S {invitational\nPass 3S Pass 4S\nAP\n\n"
                     "[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4S "
                      "Auction=N,Pass,1S,Pass,3S,Pass,4S,P,P,P _Auction={invitational",
                      "Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnopencomment, "Pass 1S {invitational", 7, "1"}}},
        StorePbnForm{
            "ACommentNeverClosedAfterATag",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"] {never closed\n"
            "[Contract \"4S\"]\n[Result \"10\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n",
            {"Board=1 Dealer=N Deal=A Declarer=S Contract=4S Result=10 _Declarer=\"{never closed\"",
             "Board=2 Dealer=E Deal=B"},
            {{TextId::fs_pbnopencomment, "[Declarer \"S\"] {never closed", 4, "1"}}},
        // No "}" follows a comment never closed: every comment after it ends
        // with its line too, in a play and after the last game.
        StorePbnForm{"EveryCommentAfterOneNeverClosedEndsWithItsLine",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Play \"E\"]\nS2 S3 {x\n"
                     "S4 S5\n\n{ after the last game\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Play=E,S2,S3,S4,S5 _Play={x"},
                     {{TextId::fs_pbnopencomment, "S2 S3 {x", 6, "1"},
                      {TextId::fs_pbnopencomment, "{ after the last game", 9, "1"}}},
        // ";" comments out the rest of a line, also a line of its own and
        // after the calls of an auction; a "{" after it opens no comment.
        StorePbnForm{
            "SemicolonCommentsAfterCallsAndOnALineOfTheirOwn",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
            "Pass 1NT {a ; b} Pass 3NT ; to play\nAP\n; a line of its own\n[Play \"E\"]\n"
            "S2 S3 S4 S5 ; {not a comment\n\n[Board \"2\"]\n[Deal \"B\"]\n",
            {"Board=1 Dealer=N Deal=A Declarer=N Contract=3NT Auction=N,Pass,1NT,Pass,3NT,P,P,P "
             "Play=E,S2,S3,S4,S5 _Auction=\"{a ; b}\",\" to play\",\" a line of its own\" "
             "_Play=\" {not a comment\"",
             "Board=2 Dealer=E Deal=B"}},
        // A value a tag cannot have refuses the board, as the PBN import
        // refuses it; the first in the import's order is told.
        StorePbnForm{"AValueTheTagCannotHaveRefusesTheBoard",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Result \"^\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n"
                     "[Vulnerable \"Some\"]\n\n[Board \"3\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n"
                     "[Contract \"8S\"]\n[Result \"14\"]\n\n[Board \"4\"]\n[Deal \"B\"]\n",
                     {"Board=4 Dealer=W Deal=B"},
                     {{TextId::fs_pbnbadvalue, "[Result \"^\"]", 4, "1"},
                      {TextId::fs_pbnbadvalue, "[Vulnerable \"Some\"]", 8, "2"},
                      {TextId::fs_pbnbadvalue, "[Result \"14\"]", 14, "3"}}},
        // A deal that is none refuses its board, also at the other table
        // that takes it.
        StorePbnForm{"ADealThatIsNoneRefusesItsBoardAtEveryTable",
                     "[Board \"1\"]\n[Deal \"" + kTwelveCardDeal +
                         "\"]\n[Declarer \"S\"]\n[Contract \"4H\"]\n[Board \"1\"]\n"
                         "[Declarer \"N\"]\n[Contract \"3NT\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnbadvalue, "[Deal \"" + kTwelveCardDeal + "\"]", 3, "1"},
                      {TextId::fs_pbnbadvalue, "[Deal \"" + kTwelveCardDeal + "\"]", 3, "1"}}},
        // Rooms are named as the import names them; "?" names none.
        StorePbnForm{"RoomsAreOpenOrClosed",
                     "[Board \"1\"]\n[Room \"open\"]\n[Deal \"A\"]\n\n[Board \"2\"]\n"
                     "[Room \"closed\"]\n[Deal \"B\"]\n\n[Board \"3\"]\n[Room \"?\"]\n"
                     "[Deal \"A\"]\n",
                     {"Board=1 Dealer=N Deal=A Room=Open", "Board=2 Dealer=E Deal=B Room=Closed",
                      "Board=3 Dealer=S Deal=A"}},
        // Comments do not nest: the text after the first "}" is read, and
        // is no call: the board is refused, as the PBN import refuses it.
        StorePbnForm{"ABraceLeftOverFromACommentIsNoCall",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                     "1S { a { b } c } Pass Pass Pass\n",
                     {},
                     {{TextId::fs_pbnillegalcontract, "1S { a { b } c } Pass Pass Pass", 6, "1"}}},
        // A call or a card that is none refuses the board, as the PBN import
        // refuses it; calls and cards are read as the import reads them.
        StorePbnForm{
            "ACallOrACardThatIsNoneRefusesTheBoard",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
            "1S Dbl Pizza Pass\nPass Pass\n\n[Board \"2\"]\n[Deal \"B\"]\n"
            "[Declarer \"S\"]\n[Play \"W\"]\nS2 S3 SZ S5\n\n[Board \"3\"]\n"
            "[Deal \"A\"]\n[Declarer \"S\"]\n[Auction \"N\"]\n1S Dbl! Pass R\nAP\n"
            "[Play \"W\"]\nh10 HA H2 H3\n",
            {"Board=3 Dealer=N Deal=A Declarer=S Contract=1SXX Auction=N,1S,X$1,Pass,XX,P,P,P "
             "Play=W,HT,HA,H2,H3 NAGs=01"},
            {{TextId::fs_pbnillegalcontract, "1S Dbl Pizza Pass", 6, "1"},
             {TextId::fs_pbnplaycard, "S2 S3 SZ S5", 13, "2"}}},
        // "P" is the contract of a board passed out.
        StorePbnForm{"APassedOutBoard",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"P\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=P"}},
        // Values the board evaluation record would read otherwise are stored
        // as the PBN import stores them: seats in capitals, the contract and
        // the deal (a hand unknown) in their normal form.
        StorePbnForm{"SpellingsTheRecordReadsOtherwise",
                     "[Board \"1\"]\n[Dealer \"s\"]\n[Deal \"A\"]\n[Declarer \"e\"]\n"
                     "[Contract \"4 sx\"]\n[Result \"8\"]\n[Play \"s\"]\nHA H2 H3 H4\n\n"
                     "[Board \"2\"]\n[Deal \"N:AKQJ.T98.765.432 - 765.432.AKQJ.T98 "
                     "432.AKQJ.T98.765\"]\n[Declarer \"s\"]\n[Contract \"pass\"]\n",
                     {"Board=1 Dealer=S Deal=A Declarer=E Contract=4SX Result=8 Play=S,HA,H2,H3,H4",
                      "Board=2 Dealer=E Deal=A Declarer=S Contract=P"}},
        // Text outside tags, comments and sections is told, as the PBN
        // import tells it; the end mark "*" of a section is no such text.
        StorePbnForm{"TextOutsideTagsAndSectionsIsTold",
                     "[Board \"1\"]\n[Deal \"A\"]\nhello there\n[Declarer \"N\"] {a {b} c }\n"
                     "x [Result \"9\"] *\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Result=9 _Declarer=\"{a {b}\""},
                     {{TextId::fs_pbnunknownline, "hello there", 4, "1"},
                      {TextId::fs_pbnunknownline, "c }", 5, "1"},
                      {TextId::fs_pbnunknownline, "x [Result \"9\"] *", 6, "1"}}},
        // An auction cut short is stored as far as it goes: the board keeps
        // the contract its Contract tag gives.
        StorePbnForm{
            "AnAuctionCutShortKeepsTheContractTag",
            "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n"
            "[Auction \"N\"]\n1S Pass 2S\n[Result \"10\"]\n\n[Board \"2\"]\n"
            "[Deal \"B\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Auction \"N\"]\n"
            "1S Pass 2S *\n",
            {"Board=1 Dealer=N Deal=A Declarer=S Contract=4S Result=10 Auction=N,1S,Pass,2S",
             "Board=2 Dealer=N Deal=B Declarer=S Contract=4S Auction=N,1S,Pass,2S,*"}},
        // A comment may stand anywhere in a table's line, but not inside
        // its names in quotes.
        StorePbnForm{
            "CommentsInATablesLines",
            "[Board \"1\"]\n[Deal \"A\"]\n[ScoreTable \"Rank\\2R;Names\\20L\"]\n"
            "1 \"Ann {and} Bob; a pair\" {first}\n2 \"Cid\" ; second\n",
            {"Board=1 Dealer=N Deal=A ScoreTable=Rank\\2R;Names\\20L\n1 \"Ann {and} Bob; a pair\"\n"
             "2 \"Cid\"\n _ScoreTable={first},\" second\""}},
        // A tag not closed on its line refuses the board, as the PBN import
        // refuses it: a "]" on the next line does not close it.
        StorePbnForm{"ATagNotClosedOnItsLineRefusesTheBoard",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Site \"Home\"\n]\n\n[Board \"2\"]\n"
                     "[Deal \"B\"]\n[Contract \"4S\n\n[Board \"3\"]\n[Deal \"A\"]\n",
                     {"Board=3 Dealer=S Deal=A"},
                     {{TextId::fs_pbnmissingbracket, "[Site \"Home\"", 4, "1"},
                      {TextId::fs_pbnunknownline, "]", 5, "1"},
                      {TextId::fs_pbnmissingquote, "[Contract \"4S", 9, "2"}}},
        // Tags are read as the PBN import reads them: quotes inside a value
        // that are not escaped, a value right after the name, a tag
        // without value.
        StorePbnForm{"TagsAreReadAsTheImportReadsThem",
                     "[Event \"Club \"Monday\" Pairs\"]\n[Board \"1\"]\n[Deal\"A\"]\n"
                     "[Declarer \"N\"] \n[Annotator]\n",
                     {"Event=Club \"Monday\" Pairs Board=1 Dealer=N Deal=A Declarer=N"}},
        // A board number below 1 refuses its board, as the PBN import refuses it.
        StorePbnForm{"ABoardNumberBelowOne",
                     "[Board \"0\"]\n[Deal \"A\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnbadvalue, "[Board \"0\"]", 2, "0"}}},
        StorePbnForm{"AGameOfEventAndSiteOnlyIsNoBoard",
                     "[Event \"Monday\"]\n[Site \"Club\"] {scored by Ann}\n\n[Board \"1\"]\n"
                     "[Deal \"A\"]\n\n[Board \"2\"]\n[Deal \"B\"]\n\n[Event \"End of session\"]\n",
                     {"Event=Monday Site=Club Board=1 Dealer=N Deal=A _Site=\"{scored by Ann}\"",
                      "Event=Monday Site=Club Board=2 Dealer=E Deal=B"}},
        // Files joined by "cat", each beginning with a byte order mark, the
        // second without a line end after its last tag: the marks are no
        // text. One inside a game that no empty line ended may have been
        // pasted there: read as a join, it is told.
        StorePbnForm{
            "FilesJoinedWithTheirByteOrderMarks",
            "\xEF\xBB\xBF[Event \"Club\"]\n[Board \"1\"]\n[Deal \"A\"]\n\n"
            "\xEF\xBB\xBF[Board \"2\"]\n[Deal \"B\"]"
            "\xEF\xBB\xBF[Board \"3\"]\n[Deal \"A\"]\n",
            {"Event=Club Board=1 Dealer=N Deal=A", "Board=2 Dealer=E Deal=B",
             "Board=3 Dealer=S Deal=A"},
            {{TextId::fs_pbnmarkingame, "[Deal \"" + kOtherDeal + "\"][Board \"3\"]", 7, "2"}}},
        // "#" takes the value the games before gave the tag, also a game that
        // is no board.
        StorePbnForm{"RepeatMarksAfterAGameThatIsNoBoard",
                     "[Event \"Winter pairs\"]\n[Site \"Town hall\"]\n[Date \"2025.01.20\"]\n"
                     "[Scoring \"MP\"]\n\n[Event \"#\"]\n[Site \"#\"]\n[Date \"#\"]\n"
                     "[West \"#\"]\n[Scoring \"#\"]\n[Board \"1\"]\n[Deal \"A\"]\n\n"
                     "[Event \"#\"]\n[West \"Wendy\"]\n[Board \"2\"]\n[Deal \"B\"]\n\n"
                     "[Site \"#\"]\n[West \"#\"]\n[Board \"3\"]\n[Deal \"A\"]\n",
                     {"Event=Winter pairs Site=Town hall Board=1 Dealer=N Deal=A",
                      "Event=Winter pairs Site=Town hall Board=2 Dealer=E Deal=B",
                      "Event=Winter pairs Site=Town hall Board=3 Dealer=S Deal=A"}},
        // A file saved from a mail's source is read as written, its escapes
        // as they stand, and the first line that holds one is told.
        StorePbnForm{"MailTextIsReadAsWritten",
                     "[Event \"Caf=C3=A9\"]\n[Board \"1\"]\n[Deal \"A\"]\n"
                     "[Declarer \"N\"]\n[Auction \"N\"]\n1S Pass 2S Pass\nPass Pass\n"
                     "[Note \"1:=3D5 cards\"]\n",
                     {"Event=Caf=C3=A9 Board=1 Dealer=N Deal=A Declarer=N Contract=2S "
                      "Auction=N,1S,Pass,2S,Pass,Pass,Pass Note1==3D5 cards"},
                     {},
                     test::MailEscapesNotice(2, "form.pbn")},
        // "=" at the end of comments is the file's own ("4S=", made exactly,
        // a score): read as written, the tags after them too.
        StorePbnForm{"MadeExactlyAndScoresInComments",
                     "[Board \"1\"]\n[Deal \"A\"]\n; Open room 4S=\n[Contract \"4S\"]\n"
                     "{Table 1: 4H=\nTable 2: 4H+1\nTable 3: 3NT=\n}\n[Declarer \"S\"]\n"
                     "; NS +420=\n[Result \"10\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=4S Result=10 "
                      "_Contract=\"{Table 1: 4H=\",\"Table 2: 4H+1\",\"Table 3: 3NT=\",} "
                      "_Deal=\" Open room 4S=\" _Declarer=\" NS +420=\""}},
        // Deal tags that a mail program wrapped at 76 characters: not closed,
        // and the first line told as a wrap.
        StorePbnForm{
            "DealTagsWrappedByAMailProgram",
            "[Board \"1\"]\n[Deal \"" + kSampleDeal.substr(0, 67) + "=\n" + kSampleDeal.substr(67) +
                "\"]\n",
            {},
            {{TextId::fs_pbnmissingquote, "[Deal \"" + kSampleDeal.substr(0, 67) + "=", 3, "1"},
             {TextId::fs_pbnunknownline, kSampleDeal.substr(67) + "\"]", 4, "1"}},
            SoftBreakNotice(3, "form.pbn")},
        // A card or a call that a soft break cut is read as written, and
        // its line told as a wrap, once in the file.
        StorePbnForm{"APlayCutInACardBySoftBreak",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Play \"W\"]\n"
                     "HK SA D=\nQ C2 C3 C4\n\n[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnplaycard, "HK SA D=", 6, "1"}},
                     SoftBreakNotice(6, "form.pbn")},
        StorePbnForm{"AnAuctionCutInACallBySoftBreak",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Auction \"N\"]\n1S Pa=\nss 2S Pass\n"
                     "Pass Pass\n\n[Board \"2\"]\n[Deal \"B\"]\n[Auction \"E\"]\nPass 1=\n"
                     "NT Pass 3NT AP\n",
                     {},
                     {{TextId::fs_pbnillegalcontract, "1S Pa=", 5, "1"},
                      {TextId::fs_pbnillegalcontract, "Pass 1=", 12, "2"}},
                     SoftBreakNotice(5, "form.pbn")},
        StorePbnForm{"ATagACallAndACardCutInOneFile",
                     "[Event \"Spring=\nteams\"]\n\n[Board \"1\"]\n[Deal \"A\"]\n"
                     "[Declarer \"S\"]\n[Auction \"N\"]\n1S Pass 2S Pass =\n1= Pass Pass\n"
                     "[Play \"W\"]\nH=\nK HA H2 H3\n",
                     {},
                     {{TextId::fs_pbnmissingquote, "[Event \"Spring=", 2, "1"},
                      {TextId::fs_pbnunknownline, "teams\"]", 3, "1"},
                      {TextId::fs_pbnillegalcontract, "1= Pass Pass", 10, "1"}},
                     SoftBreakNotice(2, "form.pbn")},
        // An "=" typed at the end of an auction's or a play's line as a
        // result mark, an empty line or a tag after it, cuts nothing that
        // the next line goes on with: no wrap is told.
        StorePbnForm{"AResultMarkEndingAnAuctionBeforeAnEmptyLine",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                     "4S Pass Pass Pass =\n\n"
                     "[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Contract=4S Auction=N,4S,Pass,Pass,Pass=",
                      "Board=2 Dealer=E Deal=B"}},
        StorePbnForm{"AResultMarkEndingAPlayLineBeforeATag",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Play \"W\"]\n"
                     "HK H2 H3 HA =\n[Result \"9\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Result=9 Play=W,HK,H2,H3,HA"}},
        StorePbnForm{"AMarkThatIsNoNoteReferenceBeforeATag",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Auction \"N\"]\n"
                     "1S Pass =A=\n"
                     "[Contract \"1S\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Contract=1S Auction=N,1S,Pass=A="}},
        // An auction and a play whose lines end in note references, and
        // comments and remarks that end in "=", are the file's own.
        StorePbnForm{"SectionLinesEndingInNoteReferences",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"S\"]\n[Auction \"N\"]\n"
                     "Pass 1NT =1=\nPass 2C=2=\nPass 2D Pass 3NT! =12=\nX $1=1= XX {to play=}\n"
                     "Pass ; 3NT=\nAP\n[Note \"1:15-17\"]\n[Note \"2:Stayman\"]\n"
                     "[Note \"12:to play\"]\n[Play \"W\"]\nS2 S3 S4 SA =1=\n"
                     "HK H2 H3 H4=2= {made =\n}\n- - - *\n",
                     {"Board=1 Dealer=N Deal=A Declarer=S Contract=3NTXX Auction=N,Pass,1NT=1=,"
                      "Pass,2C=2=,Pass,2D,Pass,3NT=12=$1,X=1=$1,XX,Pass,P,P "
                      "Play=W,S2,S3,S4,SA,HK,H2,H3,H4=2=,-,-,-,* NAGs=01 Note1=15-17 "
                      "Note12=to play Note2=Stayman _Auction=\"{to play=}\",\" 3NT=\" "
                      "_Play=\"{made =\",}"}},
        // A remark at the end of a file without a line end ends at the mark
        // of the file joined after it, whose tags are its own; the mark
        // stands inside a game: told.
        StorePbnForm{"ARemarkAtTheEndOfAFileBeforeAJoinedFile",
                     "[Event \"Morning\"]\n[Board \"1\"]\n[Deal \"A\"]\n; last remark"
                     "\xEF\xBB\xBF[Event \"Evening\"]\n[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Event=Morning Board=1 Dealer=N Deal=A _Deal=\" last remark\"",
                      "Event=Evening Board=2 Dealer=E Deal=B"},
                     {{TextId::fs_pbnmarkingame, "; last remark[Event \"Evening\"]", 5, "1"}}},
        // A file in another encoding begins where it stands: the tag it cuts
        // refuses its board, the comment it cuts ends there, each told.
        StorePbnForm{"AFileCutInsideATagThenAUtf16File",
                     "[Event \"Morning\"]\n[Board \"5\"]\n[Deal \"A\"]\n[Contract \"3N" +
                         test::Utf16LEFile("[Event \"Evening\"]\r\n[Board \"2\"]\r\n[Deal \"" +
                                           kOtherDeal + "\"]\r\n{ scored by"),
                     {"Event=Evening Board=2 Dealer=E Deal=B _Deal=\"{ scored by\""},
                     {{TextId::fs_pbnmissingquote, "[Contract \"3N", 5, "5"},
                      {TextId::fs_pbnopencomment, "{ scored by", 8, "2"}}},
        StorePbnForm{"ACommentNeverClosedInItsFile",
                     "[Board \"1\"]\n{ scored by\n[Deal \"A\"]\n" +
                         test::Utf16LEFile("[Board \"2\"]\r\n[Deal \"" + kOtherDeal +
                                           "\"]\r\n{ a comment }\r\n"),
                     {"Board=1 Dealer=N Deal=A _Board=\"{ scored by\"",
                      "Board=2 Dealer=E Deal=B _Deal=\"{ a comment }\""},
                     {{TextId::fs_pbnopencomment, "{ scored by", 3, "1"}}},
        // A mark of the file's own encoding between two tags of a game is
        // read as the start of a joined file, and told there.
        StorePbnForm{"AMarkBetweenTwoTagsOfAGame",
                     "[Event \"Club\"]\n[Board \"7\"]\n[Dealer \"S\"]\n\xEF\xBB\xBF[Deal \"A\"]\n"
                     "[Declarer \"N\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N"},
                     {{TextId::fs_pbnmarkingame, "[Deal \"" + kSampleDeal + "\"]", 5, "7"},
                      {TextId::fs_pbnnodeal, "[Board \"7\"]", 3, "7"}}},
        // A joined file begins a game: its header game's tags are its own
        // boards', not the last board's before it. Its mark begins a line
        // after a whole game, where "cat" joined the files: no fault.
        StorePbnForm{"AJoinedFileBeginsAGame",
                     "[Event \"Morning\"]\n[Site \"Club\"]\n[Board \"1\"]\n[Deal \"A\"]\n"
                     "[Declarer \"N\"]\n[Auction \"N\"]\n1S Pass Pass Pass\n"
                     "\xEF\xBB\xBF[Event \"Evening club\"]\n[Site \"Room 2\"]\n"
                     "[Date \"2025.11.20\"]\n\n[Event \"#\"]\n[Site \"#\"]\n[Board \"1\"]\n"
                     "[Deal \"B\"]\n",
                     {"Event=Morning Site=Club Board=1 Dealer=N Deal=A Declarer=N Contract=1S "
                      "Auction=N,1S,Pass,Pass,Pass",
                      "Event=Evening club Site=Room 2 Board=1 Dealer=N Deal=B"},
                     {}},
        // So is one after the board at another table that takes the deal
        // of the game before it.
        StorePbnForm{"AJoinedFileAfterABoardAtAnotherTable",
                     "[Board \"1\"]\n[Deal \"A\"]\n[Declarer \"N\"]\n[Contract \"3NT\"]\n"
                     "[Result \"9\"]\n\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Result \"10\"]\n"
                     "\xEF\xBB\xBF[Board \"2\"]\n[Deal \"B\"]\n",
                     {"Board=1 Dealer=N Deal=A Declarer=N Contract=3NT Result=9",
                      "Board=1 Dealer=N Deal=A Declarer=S Contract=4S Result=10",
                      "Board=2 Dealer=E Deal=B"}},
        // A joined file is read as alone: what the file before gave holds
        // for none of its games, nor is its "%" header a comment.
        StorePbnForm{
            "AJoinedFileIsReadAsAlone",
            "[Event \"Morning\"]\n[Site \"Club\"]\n\n[Board \"5\"]\n[Deal \"A\"]\n\n"
            "[Event \"##Monday\"]\n[Board \"6\"]\n[Deal \"B\"]\n"
            "\xEF\xBB\xBF% PBN 2.1\n% EXPORT\n[Deal \"A\"]\n\n[Event \"#\"]\n[Deal \"B\"]\n",
            {"Event=Morning Site=Club Board=5 Dealer=N Deal=A",
             "Event=Monday Site=Club Board=6 Dealer=E Deal=B", "Board=1 Dealer=N Deal=A",
             "Board=2 Dealer=E Deal=B"},
            {}}),
    [](const ::testing::TestParamInfo<StorePbnForm>& info) {
        return std::string(info.param.name);
    });

// Sample files of games without an empty line between them: every board a
// game of its own, with its own tags.
TEST_F(StorePbnReader, SampleFilesWithoutEmptyLinesBetweenGames) {
    const auto games = [this](const std::string& file) {
        std::filesystem::copy_file(test::DataDir() / "pbn" / file, dir / file);
        Open(file);
        std::vector<std::string> stored;
        for (const std::string& id : store->GameIDs())
            stored.push_back(Tag(id, tpEvent) + "|" + Tag(id, tpBoard) + "|" + Tag(id, tpDealer) +
                             "|" + Tag(id, tpVulnerable) + "|" + Tag(id, tpDeal).substr(0, 6) +
                             "|" + Tag(id, tpDeclarer) + "|" + Tag(id, tpContract) + "|" +
                             Tag(id, tpResult));
        return stored;
    };
    EXPECT_EQ(games("no-empty-line.pbn"),
              (std::vector<std::string>{"Par contest|1|N|None|N:74.A||P|",
                                        "Par contest, second round|2|E|NS|E:KQ52|W|4S|10",
                                        "?|3|S|EW|S:K32.||2S|"}));
    // Only the last game's contract comes from its auction alone.
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::fs_missingdeclarers) + "\n3"});

    port.messages.clear();
    // Board 3 at its second table gives its deal and no dealer; board 5 at
    // its second table gives no deal and takes the board's. The game's own
    // number given again where it opens no game is told, as the import tells it.
    EXPECT_EQ(games("board-number-again.pbn"),
              (std::vector<std::string>{"Club|1|N|None|N:74.A|S|4H|10", "?|2|E|NS|E:KQ52|E|3NT|9",
                                        "?| 02|E|NS|E:KQ52|W|3NT|8", "?|3|S|EW|W:K32.|||",
                                        "?|3|S|EW|W:K32.|N|2S|8", "Club|4|W|All|W:T64.|W|1NT|7",
                                        "Club|5|N|NS|N:AK72|||", "Club|5|N|NS|N:AK72|E|4S|9"}));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(HasError(TextId::fs_pbnrepeatedtag, "[Board \"1\"]", 7));
    EXPECT_TRUE(HasError(TextId::fs_pbnrepeatedtag, "[Board \"3\"]", 35));
    EXPECT_TRUE(HasError(TextId::fs_pbnrepeatedtag, "[Board \"4\"]", 44));

    // The boards the import keeps: board 2 keeps its first number, and board
    // 3, which gives no deal, is refused.
    port.messages.clear();
    EXPECT_EQ(games("board-tag-twice.pbn"),
              (std::vector<std::string>{"Club|1|N|None|N:74.A|||", "?|2|E|NS|E:KQ52|S|4S|10",
                                        "?|4|W|All|W:K32.|||"}));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(HasError(TextId::fs_pbnrepeatedtag, "[Board \"1\"]", 4));
    EXPECT_TRUE(HasError(TextId::fs_pbnrepeatedtag, "[Board \"3\"]", 10));
    EXPECT_TRUE(HasError(TextId::fs_pbnnodeal, "[Board \"3\"]", 16));
}

} // namespace
} // namespace rq
