#include "files/fill_record.h"
#include "files/lin_reader.h"
#include "reader_test_support.h"
#include "resources/format_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace rq {
namespace {

using test::kSampleDeal;

// kSampleDeal with North the dealer, hands South, West and North given.
const std::string kLinDeal = "md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|";
const std::string kFourSpades = "mb|4S|mb|p|mb|p|mb|p|";

class LinReader : public test::ReaderFixture {
protected:
    // A message shows an entry of this message, value and line.
    bool Told(TextId message, const std::string& value, int line) const {
        const std::string entry =
            Tx(message) + value + "\n" + Tx(TextId::fs_readerlooknear) + std::to_string(line);
        for (const std::string& shown : port.messages)
            if (shown.find(entry) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LinReader, ABoardWithoutHeader) {
    Load("hand.lin", "pn|Sam,Wes,Nat,Eve|" + kLinDeal + "sv|b|mb|1N|mb|d|mb|1NT|mb|p|mb|p|mb|p|\n");
    EXPECT_TRUE(port.messages.empty());
    ASSERT_EQ(store->GameIDs(), std::vector<std::string>{"1"});
    EXPECT_EQ(Tag("1", tpBoard), "1");
    EXPECT_EQ(Tag("1", tpRoom), "Open");
    EXPECT_EQ(Tag("1", tpEvent), "Rodizi Base Online");
    EXPECT_EQ(Tag("1", tpSite), "BBO");
    EXPECT_EQ(Tag("1", tpScoring), "IMP");
    EXPECT_EQ(Tag("1", tpDealer), "N");
    EXPECT_EQ(Tag("1", tpDeal), kSampleDeal); // East holds the cards not given
    EXPECT_EQ(Tag("1", tpVulnerable), "All");
    EXPECT_EQ(Tag("1", tpNorth), "Nat");
    EXPECT_EQ(Tag("1", tpWest), "Wes");
    EXPECT_EQ(Tag("1", tpAuction), "N,1NT,X,1NT,Pass,Pass,Pass");
    EXPECT_EQ(Tag("1", tpContract), "1NT");
    EXPECT_EQ(Tag("1", tpDeclarer), "N"); // North named no trump first
    // Neither play nor claim: the result is not known.
    EXPECT_EQ(Tag("1", tpResult), "");
    EXPECT_EQ(Tag("1", tpScore), "?");
}

TEST_F(LinReader, AlertsExplanationsAndCommentary) {
    Load("hand.lin", "qx|o7|" + kLinDeal +
                         "nt|before the bidding|mb|2C!|an|strong|mb|X!|mb|2D!|"
                         "an|\\'waiting\\' \"relay\"|mb|p|mb|p|mb|p|pc|SA|nt|first tr\n"
                         "ick and more\n\nafter an empty line|pg||closing words\n");
    EXPECT_EQ(Tag("1", tpBoard), "7");
    EXPECT_EQ(Tag("1", tpAuction), "N,2C=1=,\"X $15\",2D=2=,Pass,Pass,Pass");
    EXPECT_EQ(Tag("1", tpContract), "2D");
    EXPECT_EQ(Data("1", "Note1"), "strong");
    EXPECT_EQ(Data("1", "Note2"), "'waiting' \\\"relay\\\"");
    EXPECT_EQ(Data("1", "_Auction"), "\"before the bidding\"");
    // A comment cut by a line end is one comment; an empty line begins
    // another. Text after the last bar of the file is commentary too.
    EXPECT_EQ(Data("1", "_Play"),
              "\"first trick and more\",\"after an empty line\",\"closing words\"");
}

TEST_F(LinReader, PlayClaimsAndResults) {
    std::string cards;
    for (const char* card : {"D2", "DA", "D8", "D5", "S7", "S4", "SA", "S8"})
        cards += std::string("pc|") + card + "|";
    Load("hand.lin", "qx|o1|" + kLinDeal + "sv|o|" + kFourSpades + cards + "mc|10|\n" + "qx|o2|" +
                         kLinDeal + kFourSpades + cards + "\n");
    // East leads against North; South wins the first trick and leads to the
    // second: the play is written trick by trick from East.
    EXPECT_EQ(Tag("1", tpPlay), "E,D2,DA,D8,D5,S8,S7,S4,SA,*");
    EXPECT_EQ(Tag("1", tpResult), "10");
    EXPECT_EQ(Tag("1", tpScore), "420");
    // Two tricks played and no claim: no result.
    EXPECT_EQ(Tag("2", tpResult), "");
    EXPECT_TRUE(port.messages.empty());
}

// Letters at a line start that are a tag name go on with the value before
// them where the text after them reads on as LIN only so: an alert's
// explanation keeps the calls after it, and with them the declarer and the
// leader; a comment cut after a blank, as "fold -s" cuts, is one comment.
TEST_F(LinReader, ExplanationsAndCommentsCutBeforeLettersThatAreATagName) {
    Load("cut.lin", "qx|o1|" + kLinDeal +
                        "mb|1N|mb|p|mb|2C!|an|Puppet Staym\n"
                        "an|mb|p|mb|2D|mb|p|mb|3N|mb|p|mb|p|mb|p|nt|the contract is 3 \n"
                        "nt|pg||pc|SA|nt|the one lead to beat 3\n \nnt|pg||\n");
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(Tag("1", tpAuction), "N,1NT,Pass,2C=1=,Pass,2D,Pass,3NT,Pass,Pass,Pass");
    EXPECT_EQ(Data("1", "Note1"), "Puppet Stayman");
    EXPECT_EQ(Tag("1", tpDeclarer), "N");
    EXPECT_EQ(Tag("1", tpPlay), "E,SA,-,-,-,*");
    EXPECT_EQ(Data("1", "_Auction"), "\"the contract is 3 nt\"");
    EXPECT_EQ(Data("1", "_Play"), "\"the one lead to beat 3 nt\"");
}

TEST_F(LinReader, TheRoomsOfABoardScoreImpsAgainstEachOther) {
    Load("match.lin", "qx|o1|" + kLinDeal + "sv|b|" + kFourSpades + "mc|10|\n" + "qx|c1|" +
                          kLinDeal + "sv|b|" + kFourSpades + "mc|9|\n" + "qx|o2|" + kLinDeal +
                          "sv|b|" + kFourSpades + "mc|10|\n" + "qx|o3|" + kLinDeal + "sv|b|" +
                          kFourSpades + "mc|10|\n");
    EXPECT_EQ(Tag("1", tpScore), "620");
    EXPECT_EQ(Tag("2", tpScore), "-100");
    EXPECT_EQ(Tag("2", tpRoom), "Closed");
    EXPECT_EQ(Tag("2", tpScoreIMP), "-12");
    EXPECT_EQ(Tag("1", tpScoreIMP), "12");
    // Boards 2 and 3 are different boards, even with the same vulnerability.
    EXPECT_EQ(Tag("3", tpScoreIMP), "?");
    EXPECT_EQ(Tag("4", tpScoreIMP), "?");
}

TEST_F(LinReader, GamesContinueAfterThoseOfTheStore) {
    TRodiziINI& store = Open("games.sql");
    store.StoreTag("1", "Board", "1");
    store.StoreTag("1", "Room", "Open");
    store.StoreTag("1", "Score", "620");
    store.WriteGame("1", store.FillRecord, true);
    TDealFileLines file;
    file.Lines = {"sv|b|qx|c1|" + kLinDeal + kFourSpades + "mc|9|"};
    ReadLinLines(file, store, "games.lin", "2024.05.06", store.FillRecord);
    EXPECT_EQ(store.GameIDs(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Tag("1", tpScore), "620");
    EXPECT_EQ(Tag("1", tpScoreIMP), "?"); // not paired with a game of another file
    EXPECT_EQ(Tag("2", tpDate), "2024.05.06");
    EXPECT_EQ(Tag("2", tpVulnerable), "All");
    EXPECT_EQ(Tag("2", tpScore), "-100");
}

TEST_F(LinReader, TheResultsListGivesContractsOfBoardsWithoutCalls) {
    Load("rs.lin", "rs|4SNX-2,,3NS=|" + kLinDeal + "sv|n|\n" + kLinDeal + "\n" + kLinDeal + "\n");
    EXPECT_EQ(Tag("1", tpContract), "4SX");
    EXPECT_EQ(Tag("1", tpDeclarer), "N");
    EXPECT_EQ(Tag("1", tpResult), "8");
    EXPECT_EQ(Tag("1", tpScore), "-500");
    EXPECT_EQ(Tag("2", tpContract), "P"); // passed out
    EXPECT_EQ(Tag("2", tpDeclarer), "W");
    EXPECT_EQ(Tag("3", tpContract), "3NT");
    EXPECT_EQ(Tag("3", tpDeclarer), "S");
    EXPECT_EQ(Tag("3", tpResult), "9");
}

TEST_F(LinReader, VulnerabilityLetters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"o", "None"}, {"0", "None"}, {"n", "NS"},  {"E", "EW"}, {"b", "All"},
        {"a", "All"},  {" n ", "NS"}, {"", "None"}, {"x", ""}};
    for (const auto& [letter, text] : cases) {
        Load("v.lin", "qx|o1|" + kLinDeal + "sv|" + letter + "|\n");
        EXPECT_EQ(Tag("1", tpVulnerable), text) << letter;
    }
}

TEST_F(LinReader, EventAndPlayersOfAVugraphFile) {
    Load("vugraph.lin", "vg|Final,Segment 1,I,1,16,Lions,3,Tigers,0|\n"
                        "pn|S1,W1,N1,E1,S2,W2,N2,E2|\n"
                        "qx|o1|" +
                            kLinDeal + kFourSpades + "mc|10|\nqx|c1|" + kLinDeal + kFourSpades +
                            "mc|10|\n");
    EXPECT_EQ(Tag("1", tpEvent), "Final");
    EXPECT_EQ(Data("1", "Round"), "Segment 1");
    EXPECT_EQ(Data("1", "TeamNS"), "Lions");
    EXPECT_EQ(Data("1", "CarryOver"), "3,0");
    EXPECT_EQ(Data("2", "CarryOver"), "<none>");
    EXPECT_EQ(Tag("1", tpSouth), "S1");
    EXPECT_EQ(Tag("2", tpSouth), "S2");
    EXPECT_EQ(Tag("2", tpEast), "E2");
    EXPECT_EQ(Tag("1", tpScoreIMP), "0");
}

// One bad value of each kind: its message, its line and what was kept.
TEST_F(LinReader, MalformedValuesAreReportedWithTheirLine) {
    struct Case {
        std::string secondLine;
        TextId message;
        std::string shown;
        tPBNKey key;
        std::string kept;
    };
    const std::string otherHands = "S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,";
    std::string playOf53, allSpadeAces;
    for (int card = 1; card <= 52; ++card) {
        playOf53 += "pc|SA|";
        allSpadeAces += ",SA";
    }
    playOf53 += "pc|S2|";
    const std::vector<Case> cases = {
        {"md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C43X2,|", TextId::fs_lindealchars,
         "X", tpDeal, kSampleDeal},
        {"mb|1Z|", TextId::fs_lincall, "1Z", tpAuction, "N,4S,Pass,Pass,Pass"},
        {"mc|14|", TextId::fs_linclaim, "14", tpResult, ""},
        {"vg|E,S,I,1,8,A,0,B,0,extra,more|", TextId::fs_linunknownvg, "extra,more", tpEvent,
         "Rodizi Base Online"},
        // A message quotes 80 characters of a value.
        {"mb|" + std::string(200, 'Z') + "|", TextId::fs_lincall, std::string(80, 'Z') + "...",
         tpAuction, "N,4S,Pass,Pass,Pass"},
        {"md|3" + otherHands + std::string(600000, 'X') + "|", TextId::fs_lindealchars,
         std::string(80, 'X') + "...", tpDeal, kSampleDeal},
        // The play keeps 13 tricks; the 53rd card is told.
        {playOf53, TextId::fs_linlongplay, "S2", tpPlay, "E" + allSpadeAces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondLine);
        port.messages.clear();
        Load("bad.lin", "qx|o1|\n" + c.secondLine + "\n" + (c.key == tpDeal ? "" : kLinDeal) +
                            kFourSpades + "\n");
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_TRUE(Told(c.message, c.shown, 2)) << port.messages[0];
        EXPECT_EQ(Tag("1", c.key), c.kept);
        EXPECT_EQ(Tag("1", tpContract), "4S"); // the rest of the board is read
    }

    port.messages.clear();
    Load("bad.lin", "rs|9ZQ|\n" + kLinDeal + "\n");
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(Told(TextId::fs_linresult, "9ZQ", 2));
    EXPECT_EQ(Tag("1", tpContract), "");
}

TEST_F(LinReader, ABoardWhoseDealGivesNoHandIsRefusedWithItsLine) {
    std::filesystem::copy_file(test::DataDir() / "lin" / "deal-without-hands.lin",
                               dir / "deal-without-hands.lin");
    Open("deal-without-hands.lin");
    EXPECT_TRUE(Told(TextId::fs_linnohand, "9S,,,", 2));
    ASSERT_EQ(port.messages.size(), 1u);
    // The closed room of board 1 is not kept, with nothing of it.
    EXPECT_EQ(store->GameIDs(), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Data("2", "_Auction"), "<none>");
    EXPECT_EQ(Tag("1", tpScore), "620");
    EXPECT_EQ(Tag("1", tpScoreIMP), "?"); // no other room to score against
    EXPECT_EQ(Tag("3", tpBoard), "2");
    EXPECT_EQ(Tag("3", tpDeal), kSampleDeal);

    // Without board headers each deal begins a board: the calls after a deal
    // without hands are never the board's before.
    port.messages.clear();
    Load("hands.lin", kLinDeal + "mb|1S|mb|p|mb|p|mb|p|\nmd|3,,,|mb|2H|mb|p|mb|p|mb|p|\n" +
                          kLinDeal + "mb|3N|mb|p|mb|p|mb|p|\nmd||mb|p|mb|p|mb|p|mb|p|\n");
    EXPECT_TRUE(Told(TextId::fs_linnohand, "3,,,", 2));
    EXPECT_TRUE(Told(TextId::fs_linnohand, "", 4));
    EXPECT_EQ(store->GameIDs(), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Tag("1", tpAuction), "N,1S,Pass,Pass,Pass");
    EXPECT_EQ(Tag("3", tpAuction), "N,3NT,Pass,Pass,Pass");

    // Under a board header that has its deal, a value without hands changes nothing.
    port.messages.clear();
    Load("again.lin", "qx|o1|" + kLinDeal + "md|3S,,,|" + kFourSpades + "\n");
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(Tag("1", tpDeal), kSampleDeal);
}

TEST_F(LinReader, AFileWithoutLinCommandsIsRefusedWithOneMessage) {
    const std::string refused = FormatText(Tx(TextId::fs_linnocommand), {"no-lin-command.lin"});
    std::filesystem::copy_file(test::DataDir() / "lin" / "no-lin-command.lin",
                               dir / "no-lin-command.lin");
    EXPECT_EQ(Open("no-lin-command.lin").GameCount(), 0);
    EXPECT_EQ(port.messages, std::vector<std::string>{refused});

    // Two megabytes of bytes of no text, "|" among them.
    std::string bytes(2 * 1024 * 1024, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    ASSERT_NE(bytes.find('|'), std::string::npos);
    port.messages.clear();
    EXPECT_EQ(Load("binary.lin", bytes).GameCount(), 0);
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(Tx(TextId::fs_linnocommand), {"binary.lin"})});
}

// Forms of LIN files as other programs and hand editors write them: the games
// each stores ("board vulnerability dealer deal north,east,south,west
// contract result") and the entries of its report.
struct LinEntry {
    std::string board; // as the report names it
    TextId message;
    std::string value;
    int line;
    std::string number = {}; // the number a message names
};

struct LinForm {
    const char* name; // what the form shows, its name in the test list
    std::string text;
    std::vector<std::string> games;
    std::vector<LinEntry> told;
    // A message that refuses the file as a whole.
    std::optional<TextId> refused = std::nullopt;
    // What the report tells first of how the file was read (as mail text).
    std::string notice = {};
};

// A failure names the form, not the bytes of the case.
void PrintTo(const LinForm& form, std::ostream* out) {
    *out << form.name;
}

class LinForms : public test::ReaderFixture, public ::testing::WithParamInterface<LinForm> {};

TEST_P(LinForms, StoreTheirBoardsAndTellWhatIsNotRead) {
    const LinForm& form = GetParam();
    Load("form.lin", form.text);
    std::vector<std::string> games;
    for (const std::string& id : store->GameIDs()) {
        const std::string deal = Tag(id, tpDeal);
        games.push_back(
            Tag(id, tpBoard) + " " + Tag(id, tpVulnerable) + " " + Tag(id, tpDealer) + " " +
            (deal == kSampleDeal ? "deal"
             : deal.empty()      ? "-"
                                 : deal) +
            " " + Tag(id, tpNorth) + "," + Tag(id, tpEast) + "," + Tag(id, tpSouth) + "," +
            Tag(id, tpWest) + " " + Tag(id, tpContract) + " " + Tag(id, tpResult));
    }
    EXPECT_EQ(games, form.games);
    if (form.refused) {
        EXPECT_EQ(port.messages,
                  std::vector<std::string>{FormatText(Tx(*form.refused), {"form.lin"})});
        return;
    }
    if (form.told.empty()) {
        EXPECT_EQ(port.messages, form.notice.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{form.notice});
        return;
    }
    ASSERT_EQ(port.messages.size(), 1u);
    const std::string& report = port.messages[0];
    EXPECT_TRUE(report.starts_with(form.notice)) << report;
    EXPECT_EQ(ReportEntries(report), form.told.size()) << report;
    for (const LinEntry& entry : form.told) {
        const std::string shown = Tx(TextId::fs_readerboard) + entry.board + "\n" +
                                  FormatText(Tx(entry.message), {entry.number}) + entry.value +
                                  "\n" + Tx(TextId::fs_readerlooknear) + std::to_string(entry.line);
        EXPECT_NE(report.find(shown), std::string::npos) << shown << "\nin\n" << report;
    }
}

const std::string kOtherHands = "S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,";
const std::string kPassedOut = "mb|p|mb|p|mb|p|mb|p|";
const std::string kOneSpade = "mb|1S|mb|p|mb|p|mb|p|";

INSTANTIATE_TEST_SUITE_P(
    Lin, LinForms,
    ::testing::Values(
        // Without board headers a board's title, vulnerability, players and
        // heading may stand before its deal.
        LinForm{"TitleAndVulnerabilityBeforeTheDeal",
                "rh||ah|Board 5|sv|n|" + kLinDeal + kPassedOut + "pg||\nrh||ah|Board 6|sv|e|" +
                    kLinDeal + kPassedOut + "pg||\n",
                {"5 NS N deal ,,, P 0", "6 EW N deal ,,, P 0"},
                {}},
        LinForm{"PlayersBeforeEachDeal",
                "pn|S1,W1,N1,E1|" + kLinDeal + kOneSpade + "\npn|S2,W2,N2,E2|" + kLinDeal +
                    kOneSpade + "\n",
                {"1  N deal N1,E1,S1,W1 1S ", "2  N deal N2,E2,S2,W2 1S "},
                {}},
        // A hand record: no calls, each title and vulnerability given once a board.
        LinForm{"TagsOfAHandRecordBeforeEachDeal",
                "ah|Board 1|sv|o|" + kLinDeal + "\nah|Board 2|sv|n|" + kLinDeal + "\n",
                {"1 None N deal ,,, P 0", "2 NS N deal ,,, P 0"},
                {}},
        // The form of single boards: the players before the deal, the title
        // and vulnerability after it.
        LinForm{"TitleAndVulnerabilityAfterTheDeal",
                "pn|S1,W1,N1,E1|st||" + kLinDeal + "rh||ah|Board 1|sv|o|" + kOneSpade +
                    "pg||\npn|S2,W2,N2,E2|st||" + kLinDeal + "rh||ah|Board 2|sv|n|" + kOneSpade +
                    "pg||\n",
                {"1 None N deal N1,E1,S1,W1 1S ", "2 NS N deal N2,E2,S2,W2 1S "},
                {}},
        // A line end closes the value before it.
        LinForm{"ALineWithoutItsLastBar",
                "qx|o1|" + kLinDeal + "mb|1S|mb|p|mb|p|mb|p\nqx|o2|" + kLinDeal +
                    "sv|n|mb|2H|mb|p|mb|p|mb|p\n",
                {"1  N deal ,,, 1S ", "2 NS N deal ,,, 2H "},
                {}},
        // Blanks at the end of such a line are no part of the value.
        LinForm{"ALineWithoutItsLastBarEndedByBlanks",
                "qx|o5 \t\n" + kLinDeal + "sv|n\t \nmb|1S|mb|p|mb|p|mb|p \t\nmc|7\t\n",
                {"5 NS N deal ,,, 1S 7"},
                {}},
        LinForm{"TheLastValueOfTheFileWithoutItsBar",
                "qx|o1|" + kLinDeal + kOneSpade + "mc|7",
                {"1  N deal ,,, 1S 7"},
                {}},
        // A value that a line end cuts goes on in the next line, unless a tag,
        // an empty line or the end of the file follows.
        LinForm{"ValuesCutByLineEnds",
                "qx|o1|" + kLinDeal +
                    "sv|b|mb|1\nS|mb|p|mb|p|mb|p|\nqx|o2|md|3S765H432DAKQJCT98,S432HAKQ\n" +
                    "JDT98C765,SAKQJHT98D765C432,|" + kOneSpade + "mc|7\n\nqx|o3|" + kLinDeal +
                    kOneSpade + "mc|8",
                {"1 All N deal ,,, 1S ", "2  N deal ,,, 1S 7", "3  N deal ,,, 1S 8"},
                {}},
        // A wrap that leaves a blank at each line end it makes: the blank is
        // no part of a name, a call, a card, a deal or a claim it cuts.
        LinForm{"AWrapThatAddsABlankAtItsLineEnds",
                "qx|o1 \n|md|3S765H432DAKQJ \nCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|s \nv|b|m "
                "\nb|1N \nT|mb|p|mb|p|mb|p|pc|S \nT|mc|1 \n0|\n",
                {"1 All N deal ,,, 1NT 10"},
                {}},
        // At a line start only a tag name LIN has, in lower case, closes the
        // value before it: two other letters and a bar go on with the value.
        LinForm{"ANameCutBeforeTwoLettersAndABar",
                "pn|Ann Lee,Bo Chen,Cy Diaz,Di \nYu|qx|o1|" + kLinDeal + "sv|b|" + kOneSpade +
                    "\nqx|o2|" + kLinDeal + kOneSpade + "\n",
                {"1 All N deal Cy Diaz,Di Yu,Ann Lee,Bo Chen 1S ",
                 "2  N deal Cy Diaz,Di Yu,Ann Lee,Bo Chen 1S "},
                {}},
        // Where the text after them reads on as LIN only so, two letters and a
        // bar that are a tag name go on with the value before them: "rs|qx|o5|"
        // holds no result and no tag name "o5".
        LinForm{"ANameCutBeforeLettersThatAreATagName",
                "pn|Ann Lee,Bo Chen,Cy Diaz,Di Pete\nrs|qx|o5|" + kLinDeal + "sv|b|" + kOneSpade +
                    "\n",
                {"5 All N deal Cy Diaz,Di Peters,Ann Lee,Bo Chen 1S "},
                {}},
        LinForm{"NamesCutBeforeStAndSa",
                "pn|S1,W1,N1,Ern\nst|st||" + kLinDeal + kOneSpade + "\npn|S2,W2,N2,Ro\nsa|st||" +
                    kLinDeal + kOneSpade + "\n",
                {"1  N deal N1,Ernst,S1,W1 1S ", "2  N deal N2,Rosa,S2,W2 1S "},
                {}},
        // "rs|pg|" then a line that lost its last bar reads on as LIN both ways,
        // but a value that is a tag name is no value of LIN.
        LinForm{"ANameCutBeforeATagAndALineWithoutItsLastBar",
                "pn|S1,W1,N1,Di Pete\nrs|pg|\nqx|o1|" + kLinDeal + "sv|b|" + kOneSpade + "\n",
                {"1 All N deal N1,Di Peters,S1,W1 1S "},
                {}},
        LinForm{"ANameCutBeforeAnThenTheVulnerability",
                "pn|S1,W1,N1,Di Ry\nan|sv|e|" + kLinDeal + kOneSpade + "\n",
                {"1 EW N deal N1,Di Ryan,S1,W1 1S "},
                {}},
        // A comment that lost its last bar ends where a board header follows.
        LinForm{"ACommentWithoutItsBarBeforeAHeader",
                "qx|o1|" + kLinDeal + kOneSpade + "nt|well played\nqx|o2|" + kLinDeal + kOneSpade +
                    "\n",
                {"1  N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {}},
        // A character that a wrap counting bytes cut in two is whole again.
        LinForm{"ACharacterCutInTwoByALineEnd",
                "pn|S1,W1,N1,Jos\xC3\n\xA9 Garc\xC3\xAD"
                "a|" +
                    kLinDeal + kOneSpade + "\r\npn|S2,W2,N2,\xE7\r\n\x8E\x8B\xE4\xBC\x9F|" +
                    kLinDeal + kOneSpade + "\r\n",
                {"1  N deal N1,Jos\xC3\xA9 Garc\xC3\xAD"
                 "a,S1,W1 1S ",
                 "2  N deal N2,\xE7\x8E\x8B\xE4\xBC\x9F,S2,W2 1S "},
                {}},
        LinForm{"ADealCutBeforeItsLastTwoCards",
                "qx|o1|md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,ST98H765D432CAK\n"
                "QJ|sv|n|" +
                    kOneSpade + "\nqx|o2|" + kLinDeal + kOneSpade + "\n",
                {"1 NS N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {}},
        LinForm{"ACallCutBeforeNT",
                "qx|o1|" + kLinDeal + "mb|2\nNT|mb|p|mb|p|mb|p|\nqx|o2|" + kLinDeal + kOneSpade +
                    "\n",
                {"1  N deal ,,, 2NT ", "2  N deal ,,, 1S "},
                {}},
        LinForm{"ANameCutBeforeLettersThatAreNoTag",
                "pn|Sam,Wes,Nat,E\nva|" + kLinDeal + kOneSpade + "\n",
                {"1  N deal Nat,Eva,Sam,Wes 1S "},
                {}},
        // "fold -s" leaves the blank of a value on a line of its own where the
        // word before it fills the line: that line is no empty line.
        LinForm{"AValueCutAtALineOfBlanks",
                "pn|Ann Lee,Bo\n \nChen,Cy Diaz,Di Yu|" + kLinDeal + "ah|Board\n \n7|" + kOneSpade +
                    "\n",
                {"7  N deal Cy Diaz,Di Yu,Ann Lee,Bo Chen 1S "},
                {}},
        // A card or a call whose rest is a tag name goes on in the next line.
        LinForm{"ACallCutBeforeNTInLowerCase",
                "qx|o1|" + kLinDeal + "mb|1\nnt|mb|p|mb|p|mb|p|\nqx|o2|" + kLinDeal + kOneSpade +
                    "\n",
                {"1  N deal ,,, 1NT ", "2  N deal ,,, 1S "},
                {}},
        LinForm{"ACallCutBeforeNTInAFileOfCapitals",
                "QX|o1|MD|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|MB|2\nNT|MB|p|"
                "MB|p|MB|p|\nQX|o2|" +
                    kLinDeal + kOneSpade + "\n",
                {"1  N deal ,,, 2NT ", "2  N deal ,,, 1S "},
                {}},
        LinForm{"ACardCutBeforeItsRankAndSuit",
                "qx|o1|" + kLinDeal + kOneSpade + "pc|\nsk|pc|s2|pc|s3|pc|s4|mc|7|\nqx|o2|" +
                    kLinDeal + kOneSpade + "\n",
                {"1  N deal ,,, 1S 7", "2  N deal ,,, 1S "},
                {}},
        // An empty value is closed by a line end as any other: lines "pg||"
        // that lost their last bar.
        LinForm{"LinesEndingInAnEmptyValueWithoutItsBar",
                "qx|o1|" + kLinDeal + kOneSpade + "pg|\nqx|o2|" + kLinDeal +
                    "mb|2S|mb|p|mb|p|mb|p|pg|\n",
                {"1  N deal ,,, 1S ", "2  N deal ,,, 2S "},
                {}},
        LinForm{"LinesEndingInAnEmptyValueWithoutHeaders",
                "pn|S1,W1,N1,E1|" + kLinDeal + kOneSpade + "pg|\n\npn|S2,W2,N2,E2|" + kLinDeal +
                    kOneSpade + "pg|\n",
                {"1  N deal N1,E1,S1,W1 1S ", "2  N deal N2,E2,S2,W2 1S "},
                {}},
        // A file that writes its tag names in capitals closes a value before
        // one of them at a line start.
        LinForm{"TagNamesInCapitals",
                "QX|o1|MD|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432,|SV|b|MB|1S|"
                "MB|p|MB|p|MB|p\nQX|o2|" +
                    kLinDeal + kOneSpade + "\n",
                {"1 All N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {}},
        // Text that is no tag, and a stray bar, are told and passed over:
        // the tags after them keep their names and values.
        LinForm{"TextThatIsNoTagAndStrayBars",
                "Club hands\nqx|o1|" + kLinDeal + "sv|b|mb|1S||mb|p|mb|p|mb|p|\nboard two\nqx|o2|" +
                    kLinDeal + "mb4S|" + kOneSpade + "\n",
                {"1 All N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {{"1", TextId::fs_linnotname, "Club hands", 1},
                 {"1", TextId::fs_linnotname, "|", 2},
                 {"1", TextId::fs_linnotname, "board two", 3},
                 {"2", TextId::fs_linnotname, "mb4S", 4}}},
        LinForm{"BlanksAroundTagNames",
                " qx|o1| " + kLinDeal + "sv |b| mb|1S|mb|p|mb|p|mb|p|\n  qx|o2|" + kLinDeal +
                    kOneSpade + "\n",
                {"1 All N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {}},
        LinForm{"BlanksAfterTheLastBar",
                "qx|o1|" + kLinDeal + kOneSpade + "  \nqx|o2|" + kLinDeal + kOneSpade + "\n",
                {"1  N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {}},
        // Tags given again just after the deal, or after the board's calls,
        // are the board's own when its calls or play follow them.
        LinForm{"TagsGivenAgainAfterTheDeal",
                "pn|S1,W1,N1,E1|rh||sv|o|" + kLinDeal + "pn|S1,W1,N1,E1|rh||sv|o|" + kOneSpade +
                    "pg||\npn|S2,W2,N2,E2|rh||sv|n|" + kLinDeal + "sv|n|" + kOneSpade + "pg||\n",
                {"1 None N deal N1,E1,S1,W1 1S ", "2 NS N deal N2,E2,S2,W2 1S "},
                {}},
        LinForm{"ATitleAfterTheCalls",
                kLinDeal + "sv|o|" + kOneSpade + "ah|Board 1|mc|7|pg||\nah|Board 2|sv|n|" +
                    kLinDeal + kOneSpade + "\n",
                {"1 None N deal ,,, 1S 7", "2 NS N deal ,,, 1S "},
                {}},
        // Under board headers, a board's tags after the play of the board
        // before and before its header are its own.
        LinForm{"TagsOfTheNextBoardBeforeItsHeader",
                "ah|Board 1|sv|o|qx|o1|" + kLinDeal + kOneSpade + "mc|7|pg||\nah|Board 2|sv|n|" +
                    "pn|S2,W2,N2,E2|qx|o2|" + kLinDeal + kOneSpade + "\n",
                {"1 None N deal ,,, 1S 7", "2 NS N deal N2,E2,S2,W2 1S "},
                {}},
        // A title before the board's header is the board's, the first one's
        // too: where it names another number, the header's holds, told.
        LinForm{"TitlesBeforeTheHeaders",
                "ah|Board 7|qx|o7|" + kLinDeal + kOneSpade + "\nah|Board 9|qx|o8|" + kLinDeal +
                    kOneSpade + "\n",
                {"7  N deal ,,, 1S ", "8  N deal ,,, 1S "},
                {{"8", TextId::fs_linheadingnumber, "Board 9", 2, "8"}}},
        // The number of a board is a number: its header's, else the one its
        // heading names, else its place in the file, told.
        LinForm{"HeadingsThatAreNotBoardAndANumber",
                "qx|o7|st||rh||ah|Board: 7|" + kLinDeal + kOneSpade + "\nqx|o8|ah|Board #8|" +
                    kLinDeal + kOneSpade + "\nqx|o9|ah|Bd 9|" + kLinDeal + kOneSpade +
                    "\nqx|o10|ah|Board 10 (2nd half)|" + kLinDeal + kOneSpade +
                    "\nqx|o11|ah|Board 12|" + kLinDeal + kOneSpade + "\n",
                {"7  N deal ,,, 1S ", "8  N deal ,,, 1S ", "9  N deal ,,, 1S ",
                 "10  N deal ,,, 1S ", "11  N deal ,,, 1S "},
                {{"11", TextId::fs_linheadingnumber, "Board 12", 5, "11"}}},
        LinForm{"HeadingsThatAreNotBoardAndANumberWithoutHeaders",
                "ah|Board: 7|" + kLinDeal + kOneSpade + "pg||\nah|Board #8|" + kLinDeal +
                    kOneSpade + "pg||\nah|Bd 9|" + kLinDeal + kOneSpade + "pg||\nah|Final|" +
                    kLinDeal + kOneSpade + "\n" + kLinDeal + kOneSpade + "\n",
                {"7  N deal ,,, 1S ", "8  N deal ,,, 1S ", "9  N deal ,,, 1S ", "4  N deal ,,, 1S ",
                 "5  N deal ,,, 1S "},
                {{"4", TextId::fs_linboardnonumber, "ah|Final", 4, "4"}}},
        // Headings that name no board ("Round 2", "Table 7", "2nd half",
        // "Top 16") give no number, whatever numbers they hold: the boards
        // are numbered by their place, told; under headers nothing is told.
        LinForm{
            "HeadingsThatNameNoBoard",
            "ah|Round 2|" + kLinDeal + kOneSpade + "pg||\nah|Table 7|" + kLinDeal + kOneSpade +
                "pg||\nah|2nd half|" + kLinDeal + kOneSpade + "pg||\nah|Top 16|" + kLinDeal +
                kOneSpade + "\n",
            {"1  N deal ,,, 1S ", "2  N deal ,,, 1S ", "3  N deal ,,, 1S ", "4  N deal ,,, 1S "},
            {{"1", TextId::fs_linboardnonumber, "ah|Round 2", 1, "1"},
             {"2", TextId::fs_linboardnonumber, "ah|Table 7", 2, "2"},
             {"3", TextId::fs_linboardnonumber, "ah|2nd half", 3, "3"},
             {"4", TextId::fs_linboardnonumber, "ah|Top 16", 4, "4"}}},
        LinForm{
            "HeadingsThatNameNoBoardUnderHeaders",
            "qx|o1|ah|Round 2|" + kLinDeal + kOneSpade + "\nqx|o2|ah|Table 7|" + kLinDeal +
                kOneSpade + "\nqx|o3|ah|2nd half|" + kLinDeal + kOneSpade + "\nqx|o4|ah|Top 16|" +
                kLinDeal + kOneSpade + "\n",
            {"1  N deal ,,, 1S ", "2  N deal ,,, 1S ", "3  N deal ,,, 1S ", "4  N deal ,,, 1S "},
            {}},
        LinForm{
            "HeadingsThatNameTheirBoard",
            "ah|Bd. 3|" + kLinDeal + kOneSpade + "pg||\nah|Brd 7|" + kLinDeal + kOneSpade +
                "pg||\nah|Deal 4|" + kLinDeal + kOneSpade + "pg||\nah|Board 1 of 24|" + kLinDeal +
                kOneSpade + "\n",
            {"3  N deal ,,, 1S ", "7  N deal ,,, 1S ", "4  N deal ,,, 1S ", "1  N deal ,,, 1S "},
            {}},
        // A word that merely ends in "board" names no board; nor is 0 a
        // board's number.
        LinForm{"AWordEndingInBoardNamesNone",
                "ah|Keyboard 5|" + kLinDeal + kOneSpade + "pg||\nah|Board 6|" + kLinDeal +
                    kOneSpade + "\n",
                {"1  N deal ,,, 1S ", "6  N deal ,,, 1S "},
                {{"1", TextId::fs_linboardnonumber, "ah|Keyboard 5", 1, "1"}}},
        LinForm{"BoardZero",
                "qx|o0|" + kLinDeal + kOneSpade + "\nqx|o2|" + kLinDeal + kOneSpade + "\n",
                {"1  N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {{"1", TextId::fs_linboardnonumber, "qx|o0", 1, "1"}}},
        LinForm{"HeadersThatGiveNoNumber",
                "qx|o|" + kLinDeal + kOneSpade + "\nqx|c|ah|Board 5|" + kLinDeal + kOneSpade +
                    "\nqx|o3x|" + kLinDeal + kOneSpade + "\n",
                {"1  N deal ,,, 1S ", "5  N deal ,,, 1S ", "3  N deal ,,, 1S "},
                {{"1", TextId::fs_linboardnonumber, "qx|o", 1, "1"},
                 {"3", TextId::fs_linboardnonumber, "qx|o3x", 3, "3"}}},
        // Files joined by "cat", each beginning with a byte order mark, the
        // second without a line end after its last tag.
        LinForm{"FilesJoinedWithTheirByteOrderMarks",
                "\xEF\xBB\xBFqx|o57|st||rh||ah|Board 57|sv|o|" + kLinDeal + kOneSpade +
                    "pg||\n\xEF\xBB\xBFqx|o58|st||rh||ah|Board 58|sv|n|" + kLinDeal + kOneSpade +
                    "pg||\xEF\xBB\xBFqx|o59|st||rh||ah|Board 59|sv|e|" + kLinDeal + kOneSpade +
                    "pg||\n",
                {"57 None N deal ,,, 1S ", "58 NS N deal ,,, 1S ", "59 EW N deal ,,, 1S "},
                {}},
        // A UTF-16 file joined to a UTF-8 file, each read as its mark says.
        LinForm{"AUtf16FileJoinedToAUtf8File",
                test::Utf16LEFile("qx|o26|" + kLinDeal + kOneSpade + "pg||\r\n") +
                    "\xEF\xBB\xBFqx|o27|" + kLinDeal + kOneSpade + "pg||\r\n",
                {"26  N deal ,,, 1S ", "27  N deal ,,, 1S "},
                {}},
        // Three files of three encodings, each with its mark: each board
        // its own, with its own calls.
        LinForm{"ThreeFilesInThreeEncodings",
                test::Utf16LEFile("qx|o1|" + kLinDeal + kOneSpade + "pg||\r\n") +
                    "\xEF\xBB\xBFqx|o2|" + kLinDeal + kFourSpades + "pg||\r\n" +
                    test::Utf16BEFile("qx|o3|" + kLinDeal + kPassedOut + "pg||\r\n"),
                {"1  N deal ,,, 1S ", "2  N deal ,,, 4S ", "3  N deal ,,, P 0"},
                {}},
        // A file in another encoding ends the file before where it stands,
        // and the value that file left open with it, as at a file's end.
        LinForm{"AFileCutInAValueThenAUtf16File",
                "qx|o1|" + kLinDeal + kOneSpade + "pc|S" +
                    test::Utf16LEFile("qx|o2|" + kLinDeal + kOneSpade + "pg||\r\n"),
                {"1  N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {{"1", TextId::fs_lincard, "S", 1}}},
        LinForm{"AFileCutInANameThenAUtf16File",
                "qx|o1|" + kLinDeal + kOneSpade + "p\r\n" +
                    test::Utf16LEFile("qx|o2|" + kLinDeal + kOneSpade + "pg||\r\n"),
                {"1  N deal ,,, 1S ", "2  N deal ,,, 1S "},
                {}},
        // A file without a mark too short to tell from UTF-16 text after a
        // UTF-16 file is read as UTF-16, and told.
        LinForm{"AUtf16FileThenAShortFileWithoutAMark",
                test::Utf16LEFile("qx|o26|" + kLinDeal + kOneSpade + "pg||\r\n") +
                    "md|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C432|",
                {"26  N deal ,,, 1S "},
                {},
                std::nullopt,
                FormatText(Tx(TextId::fs_doubtfulutf16end), {"2", "form.lin"})},
        // A file of ASCII text without a mark after a UTF-16 file is read as
        // 8-bit text, its board its own.
        LinForm{"AUtf16FileThenAnAsciiFileWithoutAMark",
                test::Utf16LEFile("qx|o26|" + kLinDeal + kOneSpade + "pg||\r\n") + "qx|o27|" +
                    kLinDeal + kOneSpade + "pg||\r\n",
                {"26  N deal ,,, 1S ", "27  N deal ,,, 1S "},
                {}},
        // A vulnerability that is none is told; the board is read as one
        // without it.
        LinForm{
            "AVulnerabilityThatIsNone",
            "qx|o1|" + kLinDeal + "sv|z|" + kOneSpade + "\nqx|o2|" + kLinDeal + "sv|NS|" +
                kOneSpade + "\n",
            {"1  N deal ,,, 1S ", "2  N deal ,,, 1S "},
            {{"1", TextId::fs_linvulnerable, "z", 1}, {"2", TextId::fs_linvulnerable, "NS", 2}}},
        // A file saved from a mail's source is read as written, its escapes
        // as they stand ("=3D" in an alert too), and the first line that
        // holds one is told.
        LinForm{"MailTextIsReadAsWritten",
                "qx|o2|" + kLinDeal + kOneSpade +
                    "pg||\nqx|o3|pn|Ren=C3=A9 M=C3=BCller,W1,N1,E1|st||" + kLinDeal +
                    "rh||ah|Board 3|sv|o|mb|2H!|an|2H=3Dweak|mb|p|mb|p|mb|p|mc|7|pg||\n",
                {"2  N deal ,,, 1S ", "3 None N deal N1,E1,Ren=C3=A9 M=C3=BCller,W1 2H 7"},
                {},
                std::nullopt,
                test::MailEscapesNotice(2, "form.lin")},
        // Mail text wrapped throughout (most of its lines end in "="): read
        // as written, what the reader cannot read told, and the first line
        // whose "=" cuts a value told as a mail program's wrap.
        LinForm{"MailTextWrappedThroughout",
                "pn|Ren=c3=a9e Morgan,W1,N1,E1|st||" + kLinDeal +
                    "sv|o|mb|1S|mb|=\np|mb|p|mb|p|pc|s=\n4|pc|s5|pc|s=\n6|pc|s7|mc|7|pg||\n",
                {"1 None N deal N1,E1,Ren=c3=a9e Morgan,W1 P 0"},
                {{"1", TextId::fs_lincall, "=p", 2},
                 {"1", TextId::fs_lincard, "s=4", 3},
                 {"1", TextId::fs_lincard, "s=6", 4}},
                std::nullopt,
                SoftBreakNotice(1, "form.lin")},
        // A soft break here and there is read as written: the reader tells
        // what it cannot read, and the first line that cuts a value.
        LinForm{"SoftBreaksThatCutADealAndACall",
                "qx|o1|md|3S765H432DAKQJCT98,S432HAKQJDT98C7=\n65,SAKQJHT98D765C432,|mb|1=\nS|"
                "mb|p|mb|p|mb|p|\nqx|o2|" +
                    kLinDeal + kOneSpade + "\nqx|o3|" + kLinDeal + kOneSpade + "\nqx|o4|" +
                    kLinDeal + kOneSpade + "\n",
                {"1  N deal ,,,  ", "2  N deal ,,, 1S ", "3  N deal ,,, 1S ", "4  N deal ,,, 1S "},
                {{"1", TextId::fs_lindealchars, "=", 2}, {"1", TextId::fs_lincall, "1=S", 3}},
                std::nullopt,
                SoftBreakNotice(1, "form.lin")},
        // A soft break right after a bar is no tag name: passed over, told.
        LinForm{"ASoftBreakRightAfterABar",
                "qx|o1|" + kLinDeal + "mb|1S|=\nmb|p|mb|p|mb|p|pg||\n",
                {"1  N deal ,,, 1S "},
                {{"1", TextId::fs_linnotname, "=", 1}},
                std::nullopt,
                SoftBreakNotice(1, "form.lin")},
        // An "=" at the end of a line inside a word: read as written, and
        // told, as a mail program's wrap cuts a name so.
        LinForm{"ANameCutByOneEqualsSign",
                "pn|Morgan-Pry=\nce,W1,N1,E1|" + kLinDeal + kOneSpade + "\n",
                {"1  N deal N1,E1,Morgan-Pry=ce,W1 1S "},
                {},
                std::nullopt,
                SoftBreakNotice(1, "form.lin")},
        LinForm{"ANameCutAfterAnEqualsSignByAWrap",
                "pn|North,East,South,Katarina Ljung-Moberg=\ngren|" + kLinDeal + kOneSpade + "\n",
                {"1  N deal South,Katarina Ljung-Moberg=gren,North,East 1S "},
                {},
                std::nullopt,
                SoftBreakNotice(1, "form.lin")},
        // Commentary typed over two lines, an "=" before the line end: read
        // as written, the board after it too; commentary runs over lines.
        LinForm{"CommentaryOverTwoLines",
                "qx|o1|" + kLinDeal + kOneSpade + "nt|Summer teams, best: EW 4H=\nNS 5C-2|pg||\n" +
                    "qx|o2|" + kLinDeal + kOneSpade + "mc|9|\n",
                {"1  N deal ,,, 1S ", "2  N deal ,,, 1S 9"},
                {}},
        // "=" at the end of commentary and alerts is the file's own ("4S=",
        // made exactly): read as written; an alert that goes on in the next
        // line is told as a wrap would be.
        LinForm{"CommentaryAndAlertsEndingInEquals",
                "qx|o1|" + kLinDeal + "mb|1N!|an|1NT=\n15-17|" + kPassedOut.substr(5) +
                    "mc|7|\n"
                    "nt|Open room 4S=\nqx|c1|" +
                    kLinDeal + kOneSpade + "mc|8|\nnt|Closed room 3NT=\n",
                {"1  N deal ,,, 1NT 7", "1  N deal ,,, 1S 8"},
                {},
                std::nullopt,
                SoftBreakNotice(1, "form.lin")},
        // An alert that ends in "=" whose closing bar begins the next line:
        // nothing of it goes on there, and no wrap is told.
        LinForm{"AnAlertEndingInEqualsClosedOnTheNextLine",
                "qx|o1|" + kLinDeal + "mb|1N!|an|=15-17=\n|mb|p|mb|p|mb|p|mc|7|\n",
                {"1  N deal ,,, 1NT 7"},
                {}},
        // A card that is none is told, as a call that is none is.
        LinForm{"ACardThatIsNone",
                "qx|o1|" + kLinDeal + kOneSpade + "pc|SZ|pc|S2|mc|7|\n",
                {"1  N deal ,,, 1S 7"},
                {{"1", TextId::fs_lincard, "SZ", 1}}},
        // A mail's source, its headers at the top: refused.
        LinForm{
            "AMailsSourceWithItsHeaders",
            "Subject: hands\nContent-Type: text/plain; charset=\"utf-8\"\n"
            "Content-Transfer-Encoding: quoted-printable\n\npn|Ren=C3=A9 M=C3=BCller,W1,N1,E1|" +
                kLinDeal + kOneSpade + "\n",
            {},
            {},
            TextId::fs_mailsource},
        // Tags after the last board's play that no deal follows make no board.
        LinForm{"TagsOfABoardThatNoDealFollows",
                "rh||ah|Board 5|sv|n|" + kLinDeal + kPassedOut + "pg||\nrh||ah|Board 6|sv|e|\n",
                {"5 NS N deal ,,, P 0"},
                {{"6", TextId::fs_linnodeal, "rh|", 2}}},
        LinForm{"TagsAfterTheLastBoardUnderHeaders",
                "qx|o1|" + kLinDeal + "sv|o|ah|Board 1|" + kOneSpade +
                    "mc|7|pg||\nah|Board 2|sv|e|\n",
                {"1 None N deal ,,, 1S 7"},
                {{"2", TextId::fs_linnodeal, "ah|Board 2", 2}}},
        // Players that fill neither one table nor two are told and not kept.
        LinForm{"FivePlayerNames",
                "pn|Smith, John,Wu,Ng,Lee|" + kLinDeal + kOneSpade + "\npn|S2,W2,N2,E2|" +
                    kLinDeal + kOneSpade + "\n",
                {"1  N deal ,,, 1S ", "2  N deal N2,E2,S2,W2 1S "},
                {{"1", TextId::fs_linplayers, "Smith, John,Wu,Ng,Lee", 1}}},
        LinForm{"FourPlayerNamesAndACommaAfterThem",
                "pn|S1,W1,N1,E1,|" + kLinDeal + kOneSpade + "\n",
                {"1  N deal N1,E1,S1,W1 1S "},
                {}},
        // A problem is told under the number the board is stored with: its
        // title's, also where the title follows the problem.
        LinForm{"ProblemsOfBoardsNamedByTheirTitles",
                "ah|Board 11|" + kLinDeal + kOneSpade + "\nah|Board 12|" + kLinDeal + "mb|1Z|" +
                    kOneSpade +
                    "\nmd|3S765H432DAKQJCT98,S432HAKQJDT98C765,SAKQJHT98D765C43X2,|rh||ah|Board "
                    "13|" +
                    kOneSpade + "\n",
                {"11  N deal ,,, 1S ", "12  N deal ,,, 1S ", "13  N deal ,,, 1S "},
                {{"12", TextId::fs_lincall, "1Z", 2}, {"13", TextId::fs_lindealchars, "X", 3}}},
        // A deal of one or two hands is refused with its board, as one of none is.
        LinForm{"ADealOfOneHand",
                "qx|o1|md|3SAKQJHAKQDAKQCAKQ,,,|sv|b|" + kOneSpade + "\nqx|o2|" + kLinDeal +
                    kOneSpade + "\n",
                {"2  N deal ,,, 1S "},
                {{"1", TextId::fs_linfewhands, "3SAKQJHAKQDAKQCAKQ,,,", 1}}},
        LinForm{"ADealOfTwoHandsWithoutHeaders",
                "md|3S765H432DAKQJCT98,S432HAKQJDT98C765,,|" + kOneSpade + "\n" + kLinDeal +
                    kOneSpade + "\n",
                {"2  N deal ,,, 1S "},
                {{"1", TextId::fs_linfewhands, "3S765H432DAKQJCT98,S432HAKQJDT98C765,,", 1}}},
        // A board header that no deal follows gives no board.
        LinForm{"BoardHeadersWithoutADeal",
                "qx|o1|sv|o|" + kOneSpade + "mc|7|pg||\nqx|o2|" + kLinDeal + kOneSpade +
                    "\nqx|o3|pg||\n",
                {"2  N deal ,,, 1S "},
                {{"1", TextId::fs_linnodeal, "qx|o1", 1}, {"3", TextId::fs_linnodeal, "qx|o3", 3}}},
        // A deal that is no deal of 52 cards, or that names no dealer, is
        // refused with its board.
        LinForm{"ADealShortOfACard",
                "qx|o1|md|3S753H53DAK973CAT6,SA9HQJ762DJT65CK8,SKJHAK84DQ4CJ9543,SQT8642HT9D82CQ7|"
                "sv|o|mb|1N|mb|p|mb|p|mb|p|\nqx|o2|" +
                    kLinDeal + kOneSpade + "\n",
                {"2  N deal ,,, 1S "},
                {{"1", TextId::fs_lindealcards,
                  "3S753H53DAK973CAT6,SA9HQJ762DJT65CK8,SKJHAK84DQ4CJ9543,SQT8642HT9D82CQ7", 1}}},
        LinForm{"ADealWithACardTwiceWithoutHeaders",
                "md|3S765H432DAKQJCT98,S432HAKQJDT98C76T,SAKQJHT98D765C432,|sv|b|" + kOneSpade +
                    "\n" + kLinDeal + kOneSpade + "\n",
                {"2  N deal ,,, 1S "},
                {{"1", TextId::fs_lindealcards,
                  "3S765H432DAKQJCT98,S432HAKQJDT98C76T,SAKQJHT98D765C432,", 1}}},
        LinForm{"ADealWithoutADealer",
                "qx|o1|md|7" + kOtherHands + "|" + kOneSpade + "\nqx|o2|" + kLinDeal + kOneSpade +
                    "\n",
                {"2  N deal ,,, 1S "},
                {{"1", TextId::fs_lindealer, "7", 1}}},
        // Without a header, a board that no deal follows is told by the
        // file's first tag.
        LinForm{"ABoardWithoutHeaderThatNoDealFollows",
                "pn|S1,W1,N1,E1|sv|b|" + kOneSpade + "mc|7|\n",
                {},
                {{"1", TextId::fs_linnodeal, "pn|S1,W1,N1,E1", 1}}},
        LinForm{"TagsBeforeTheFirstHeaderThatNoDealFollows",
                "st||sv|o|" + kOneSpade + "\nqx|o2|" + kLinDeal + kOneSpade + "\n",
                {"2  N deal ,,, 1S "},
                {{"1", TextId::fs_linnodeal, "st|", 1}}},
        // Under one header the board keeps its first deal.
        LinForm{"ASecondDealUnderOneHeader",
                "qx|o1|" + kLinDeal + "sv|b|\nmd|1" + kOtherHands + "|" + kOneSpade + "\n",
                {"1 All N deal ,,, 1S "},
                {{"1", TextId::fs_linseconddeal, "1" + kOtherHands, 2}}},
        LinForm{"TheSameDealTwiceUnderOneHeader",
                "qx|o1|" + kLinDeal + "sv|b|\n" + kLinDeal + kOneSpade + "\n",
                {"1 All N deal ,,, 1S "},
                {}},
        // A file that holds nothing is told.
        LinForm{"AnEmptyFile", "", {}, {}, TextId::fs_emptyfile},
        LinForm{"AFileOfBlankLines", "\n  \n\t\n", {}, {}, TextId::fs_emptyfile}),
    [](const ::testing::TestParamInfo<LinForm>& info) { return std::string(info.param.name); });

TEST_F(LinReader, SampleFile) {
    std::filesystem::copy_file(test::DataDir() / "lin" / "single-board.lin",
                               dir / "single-board.lin");
    TRodiziINI& store = Open("single-board.lin");
    EXPECT_TRUE(port.messages.empty());
    // Eight boards, one a line, without board headers.
    ASSERT_EQ(store.GameCount(), 8);
    auto games = store.SelectGames();
    int valid = 0;
    while (games->step()) {
        store.FillRecord.Fill(*games);
        valid += store.FillRecord.Valid ? 1 : 0;
    }
    EXPECT_EQ(valid, 8);

    EXPECT_EQ(Tag("1", tpBoard), "1");
    EXPECT_EQ(Tag("1", tpDealer), "N");
    EXPECT_EQ(Tag("1", tpDeal),
              "N:74.T8.K842.AQ743 JT832.J62.73.JT2 K.AKQ9754.96.K85 AQ965.3.AQJT5.96");
    EXPECT_EQ(Tag("1", tpAuction), "N,Pass,Pass,1H=1=,2H=2=,Pass,4S=3=,5H=4=,Pass,Pass,Pass");
    EXPECT_EQ(Data("1", "Note2"), "Michaels -- 5+ !S; 9+ total points; forcing ");
    EXPECT_EQ(Tag("1", tpContract), "5H");
    EXPECT_EQ(Tag("1", tpDeclarer), "S");
    EXPECT_EQ(Tag("1", tpResult), "12"); // all thirteen tricks played
    EXPECT_EQ(Tag("1", tpScore), "480");
    EXPECT_EQ(Tag("3", tpResult), "9"); // claimed
    EXPECT_EQ(Tag("8", tpBoard), "8");
    EXPECT_EQ(Tag("8", tpSouth), "playerS");
}

} // namespace
} // namespace rq
