/*
 * Tests TFillRecord, which takes one board's tag values through FillRow and derives hands,
 * contract, declarer, score, play and double-dummy tricks, writing hand facts into the seat array
 * it shares with the test. The same file tests the score-text helpers. The fixture builds each row
 * from a map over one fixed deal where every hand holds 10 HCP, adding ID, Deal, Dealer and
 * Vulnerable unless a test gives them. Several tests fill twice in a row to check what carries
 * over from one board to the next and what does not.
 */
#include "engine/seat.h"
#include "files/fill_record.h"
#include "files/score_text.h"
#include "resources/texts.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace rq {
namespace {

// Each seat holds four cards of one suit from the top: every hand has 10 HCP.
const std::string kDeal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

// A row of a board query, by tag name; the tags not given are "?".
class BoardRow {
public:
    explicit BoardRow(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    // A column the row does not hold reads as "?", the unknown value of a PBN tag.
    std::string operator()(std::string_view column) const {
        const auto found = values_.find(std::string(column));
        return found == values_.end() ? "?" : found->second;
    }

private:
    std::map<std::string, std::string> values_;
};

class FillRecord : public ::testing::Test {
protected:
    void fill(std::map<std::string, std::string> values) {
        // emplace keeps a value the test already gave, so these only fill tags a test leaves out.
        values.emplace("ID", "1");
        values.emplace("Deal", kDeal);
        values.emplace("Dealer", "N");
        values.emplace("Vulnerable", "None");
        record.FillRow(BoardRow(std::move(values)));
    }

    test::FakeUserPort port;
    TSeatArray seats = MakeSeatArray();
    // Declared after seats and port, which it is built from; members are constructed in
    // declaration order, so moving it above them would bind it to objects not yet made.
    TFillRecord record{seats, port};
};

TEST_F(FillRecord, StartsWithEveryGameTagUnknown) {
    EXPECT_EQ(record.Tags[tpEvent], "?");
    EXPECT_EQ(record.Tags[tpDDLead], "?");
    EXPECT_EQ(record.Tags[tpID], "");
    EXPECT_FALSE(record.Valid);
}

TEST_F(FillRecord, ParseDealRefusesWhatIsNoDealText) {
    const std::vector<std::string> refused = {
        "",
        "?",
        "n" + kDeal.substr(1),        // lower-case first seat
        kDeal.substr(0, 68),          // one character short
        "N: " + kDeal.substr(2),      // blank after ":"
        "N" + kDeal.substr(2) + " 5", // no ":"
        "X" + kDeal.substr(1),        // no seat
    };
    for (const std::string& text : refused) {
        // A sentinel mask shows that each refused text leaves the seat hands untouched.
        seats[0].Suits[spade].RankMask = 123;
        EXPECT_FALSE(record.ParseDeal(text)) << text;
        EXPECT_EQ(seats[0].Suits[spade].RankMask, 123) << text;
    }
}

TEST_F(FillRecord, ParseDealFillsHandsFromTheFirstSeat) {
    // With the dealer tag unknown, the seat before the colon becomes the dealer.
    record.Dealer = "?";
    // The same deal written from East: East's hand comes first.
    const std::string fromEast =
        "E:T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432";
    ASSERT_TRUE(record.ParseDeal(fromEast));
    EXPECT_EQ(record.DealerSeat, East);
    EXPECT_EQ(record.HandText[North], "AKQJ.T98.765.432");
    EXPECT_EQ(record.HandText[East], "T98.765.432.AKQJ");
    EXPECT_EQ(record.CardCounts[North][spade], 4);
    EXPECT_EQ(record.CardCounts[North][club], 3);
    // Ranks are bits by value, ace at 14 down to jack at 11, so North's AKQJ of spades sets those
    // four.
    EXPECT_EQ(record.RankMasks[North][spade], (1 << 14) | (1 << 13) | (1 << 12) | (1 << 11));
    // West's hand in fromEast is 432.AKQJ.T98.765; the parse writes the seat array as well as the
    // record.
    EXPECT_EQ(seats[West].Suits[heart].RankMask, (1 << 14) | (1 << 13) | (1 << 12) | (1 << 11));
    EXPECT_EQ(record.Deal, fromEast);
}

TEST_F(FillRecord, DealIsValidOnlyWithEachCardOnce) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {kDeal, true},
        {"N:akqj.t98.765.432 t98.765.432.akqj 765.432.akqj.t98 432.akqj.t98.765", true},
        // Voids written as nothing, and the same deal with "-", which counts
        // as a card.
        {"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432", true},
        {"N:AKQJT98765432.-.-.- -.AKQJT98765432.-.- -.-.AKQJT98765432.- -.-.-.AKQJT98765432",
         false},
        // Three copies of the spade three and no spade four: the sums of the
        // suit masks are those of a complete deal.
        {"N:AKQJ.T98.765.432 T983.765.432.AKQ 7653.432.AKQ.T98 32.AKQJ.JT98.765J", false},
        // A card named twice in one hand, another missing.
        {"N:AKQJ.T98.765.433 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765", false},
        // Each card once, but hands of twelve and fourteen cards.
        {"N:AKQJ.T98.765.43 T98.765.432.AKQJ2 765.432.AKQJ.T98 432.AKQJ.T98.765", false},
    };
    for (const auto& [deal, valid] : cases) {
        // Set straight on the record without ParseDeal, so each case is judged on its text alone.
        record.Deal = deal;
        EXPECT_EQ(record.DealIsValid(), valid) << deal;
    }
}

TEST_F(FillRecord, FillDerivesTheFactsOfABoard) {
    fill({{"Contract", "4NT"},
          {"Declarer", "S"},
          {"Result", "11"},
          {"Score", ""},
          {"Room", "Closed"},
          {"Scoring", "MatchPoints;Cross"},
          {"ScorePercentage", "-45"},
          {"Lead", "SA"},
          {"Play", "?"},
          {"OptimumResultTable", "9ABCD"
                                 "01234"
                                 "5678a"
                                 "DDDDD"},
          {"Board", ""}});
    ASSERT_TRUE(record.Valid);
    EXPECT_EQ(record.Board, "1");
    EXPECT_EQ(record.Contract, "4N");
    EXPECT_EQ(record.Tags[tpContract], "4N");
    EXPECT_EQ(record.ContractCode, MakeContract(4, NT, 0));
    EXPECT_EQ(record.BidLevel, 4);
    EXPECT_EQ(record.TrumpStrain, NT);
    EXPECT_EQ(record.DeclarerSeat, South);
    // 4NT with 11 tricks, not vulnerable: 40+30+30+30 = 130 for the contract, 30 for the overtrick
    // and 300 for game give 460.
    EXPECT_EQ(record.ComputedScore, 460);
    EXPECT_TRUE(record.ScoreComputed);
    EXPECT_EQ(record.Score, "460");
    EXPECT_EQ(record.ContractResultText, "4!N S +1");
    EXPECT_TRUE(record.ClosedRoom);
    EXPECT_TRUE(record.MatchpointScoring);
    // A minus sign reads as East-West's share: -45 becomes 100 - 45 = 55.
    EXPECT_DOUBLE_EQ(record.ScorePctValue, 55);

    // The lead card becomes the play, led by the seat after the declarer.
    EXPECT_EQ(record.Play, "W,SA");
    EXPECT_EQ(record.Lead, "");
    EXPECT_EQ(record.PlayGrid[0][West], "SA");
    EXPECT_EQ(record.PlayGrid[0][North], "-");

    // Rows are seats North, East, South, West and columns clubs to notrump, one character per
    // count: North's "9ABCD" gives 9 in clubs and 13 in notrump, West's "DDDDD" 13 everywhere, and
    // South's lower-case "a" is read as -1.
    EXPECT_EQ(record.DDTable[North][club], 9);
    EXPECT_EQ(record.DDTable[North][NT], 13);
    EXPECT_EQ(record.DDTable[South][NT], -1); // "a" is no trick count
    EXPECT_EQ(record.DDTable[West][spade], 13);

    for (int seat = North; seat <= West; ++seat) {
        EXPECT_EQ(seats[static_cast<std::size_t>(seat)].HCP, 10);
        EXPECT_EQ(record.SeatPoints[static_cast<std::size_t>(seat)], 10);
        EXPECT_EQ(seats[static_cast<std::size_t>(seat)].TrumpForTP, NT);
    }
}

TEST_F(FillRecord, ATableTextOfTheWrongLengthGivesNoTricks) {
    // Nineteen characters instead of four rows of five: the text is dropped and every count stays
    // zero.
    fill({{"OptimumResultTable", "9999999999999999999"}});
    ASSERT_TRUE(record.Valid);
    EXPECT_EQ(record.OptimumResultTable, "");
    for (const auto& seat : record.DDTable)
        for (int tricks : seat)
            EXPECT_EQ(tricks, 0);
}

TEST_F(FillRecord, ARowWithoutAUsableDealChangesNothing) {
    fill({{"Contract", "3H"}, {"Declarer", "E"}});
    ASSERT_TRUE(record.Valid);
    const int before = seats[North].Suits[spade].RankMask;
    // A "?" deal makes the row invalid; the 3H contract and the seat hands of the board before
    // stay as they were.
    fill({{"Deal", "?"}, {"Contract", "7N"}});
    EXPECT_FALSE(record.Valid);
    EXPECT_EQ(record.ContractCode, MakeContract(3, heart, 0));
    EXPECT_EQ(seats[North].Suits[spade].RankMask, before);
}

TEST_F(FillRecord, AnIdThatIsNoNumberDoesNotStopTheFill) {
    fill({{"ID", "12b"}});
    EXPECT_TRUE(record.Valid);
    // An ID that is no number leaves IDNumber at 0 while the board stays valid.
    EXPECT_EQ(record.IDNumber, 0);
}

TEST_F(FillRecord, AMissingDeclarerComesFromTheBoardsOwnTricks) {
    // East-West make 4 spades (West), North-South 3 clubs: West declares.
    fill({{"Declarer", ""},
          {"OptimumResultTable", "95000"
                                 "30000"
                                 "95000"
                                 "000A0"}});
    EXPECT_EQ(record.DeclarerSeat, West);
    // The next board's table decides for it, not the one before.
    fill({{"Declarer", "?"},
          {"OptimumResultTable", "00000"
                                 "00000"
                                 "00000"
                                 "00000"}});
    EXPECT_EQ(record.DeclarerSeat, North); // nobody makes anything: the dealer
    fill({{"Declarer", ""},
          {"Dealer", "E"},
          {"OptimumResultTable", "00009"
                                 "00000"
                                 "00000"
                                 "00009"}});
    EXPECT_EQ(record.DeclarerSeat, West); // 3NT both ways: West comes before North
}

TEST_F(FillRecord, ParResultsAreRead) {
    struct Case {
        std::string result;
        BidCode contract;
        int tricks;
        int declarer;
        int score;
    };
    const std::vector<Case> cases = {
        {"4S NS+1", MakeContract(4, spade, 0), 11, North, 450},
        {"4SX NS-2", MakeContract(4, spade, 1), 8, North, 450},
        {"3N EW", MakeContract(3, NT, 0), 9, East, 450},
        {"3N W", MakeContract(3, NT, 0), 9, West, 450},
        {"4S NS+x", MakeContract(4, spade, 0), 10, North, 450}, // no number: nothing added
        {"4S", PassCode, 0, East, 0},                           // too short: no par
    };
    for (const Case& c : cases) {
        // OptimumScore is "NS 450" in every case, and ParScore takes it only when the result is
        // read as a contract; with no contract the par declarer is the dealer, East.
        fill({{"OptimumResult", c.result}, {"OptimumScore", "NS 450"}, {"Dealer", "E"}});
        EXPECT_EQ(record.ParContract, c.contract) << c.result;
        if (c.contract != PassCode) {
            EXPECT_EQ(record.ParTricks, c.tricks) << c.result;
        }
        EXPECT_EQ(record.ParDeclarerSeat, c.declarer) << c.result;
        EXPECT_EQ(record.ParScore, c.score) << c.result;
    }
    // The last case read no par contract, so ParText is empty.
    EXPECT_EQ(record.ParText, "");
    fill({{"OptimumResult", "4S NS+1"}});
    EXPECT_EQ(record.ParText, "4!S NS+1");
    EXPECT_TRUE(port.messages.empty());

    // Thirty tricks down is reported once through the port: the error text followed by the result
    // exactly as given.
    fill({{"OptimumResult", "1CX NS-30"}});
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], Tx(TextId::fs_parerror) + "1CX NS-30");
}

TEST_F(FillRecord, ParDeclarerOfASideHasTheMorePointsOrTheLongerTrumps) {
    // Equal points everywhere; North and South hold three hearts each.
    fill({{"OptimumResult", "4H NS"}});
    // With equal points and three hearts each, the seat written first in the side text declares:
    // "NS" gives North, "SN" South.
    EXPECT_EQ(record.ParDeclarerSeat, North);
    fill({{"OptimumResult", "4H SN"}});
    EXPECT_EQ(record.ParDeclarerSeat, South);
    fill({{"OptimumResult", "4D NS"}});
    EXPECT_EQ(record.ParDeclarerSeat, South); // South has four diamonds, North three
}

TEST_F(FillRecord, AnalyseAuctionFindsContractAndDeclarer) {
    record.DealerSeat = North;
    const BidCode contract =
        record.AnalyseAuction({"N", "1S", "pass", "2S", "pass", "4S", "X", "pass", "pass", "pass"});
    // The code returned is the undoubled contract plus 36 when doubled, and plus 72 when redoubled
    // below.
    EXPECT_EQ(contract, MakeContract(4, spade, 0) + 36);
    // The first element names the dealer and calls follow in turn from there; North named spades
    // first for North-South, so North declares.
    EXPECT_EQ(record.DeclarerSeat, North);
    EXPECT_EQ(record.Declarer, "N");
    EXPECT_EQ(record.Doubling, 1);

    record.DealerSeat = East;
    EXPECT_EQ(
        record.AnalyseAuction({"E", "P", "1H", "P", "2C", "P", "2H", "X", "XX", "P", "P", "P"}),
        MakeContract(2, heart, 0) + 72);
    // South bid hearts first for its side, so South declares 2H redoubled.
    EXPECT_EQ(record.Declarer, "S");
    // "AP" is no bid.
    EXPECT_EQ(record.AnalyseAuction({"E", "1N", "AP"}), MakeContract(1, NT, 0));
    EXPECT_EQ(record.Declarer, "E");
    EXPECT_EQ(record.AnalyseAuction({"E", "P", "P", "P", "P"}), PassCode);
    EXPECT_EQ(record.Declarer, "E");
}

TEST(ScoreText, ValuesFromNorthSouthsView) {
    // An upper-case EW prefix negates the value, while "ew 420" stays 420; text that is no number,
    // and a value beyond double range such as 1e400, give 0.
    const std::vector<std::pair<std::string, double>> scores = {
        {"", 0},      {"NS 620", 620},   {"EW 420", -420}, {"EW", 0},       {"+620", 620},
        {"-50", -50}, {"NS,52.5", 52.5}, {"x y", 0},       {"ew 420", 420}, {"NS 1e400", 0}};
    for (const auto& [text, value] : scores)
        EXPECT_DOUBLE_EQ(ScoreValue(text), value) << text;

    EXPECT_EQ(ScoreInt("2.5"), 2); // halves to even
    EXPECT_EQ(ScoreInt("3.5"), 4);
    // EW 0.5 is -0.5, which the same rule rounds to 0.
    EXPECT_EQ(ScoreInt("EW 0.5"), 0);
    // A value past int range is clamped to INT_MAX instead of overflowing.
    EXPECT_EQ(ScoreInt("9e99"), INT_MAX);

    // EW and a minus sign both read as East-West's share, so EW 0 gives 100 and -45 gives 55; a
    // trailing % is accepted.
    EXPECT_DOUBLE_EQ(PercentValue("EW 0"), 100);
    EXPECT_DOUBLE_EQ(PercentValue("-45"), 55);
    EXPECT_DOUBLE_EQ(PercentValue("62.5%"), 62.5);
    EXPECT_DOUBLE_EQ(PercentValue("0"), 0);
}

TEST(ScoreText, MatchpointScoring) {
    // MP, MPs and MatchPoints followed by more text count as matchpoints, but a bare MatchPoints
    // does not.
    EXPECT_TRUE(IsMatchpointScoring("MP"));
    EXPECT_TRUE(IsMatchpointScoring("MatchPoints;Cross"));
    EXPECT_TRUE(IsMatchpointScoring("MPs"));
    EXPECT_FALSE(IsMatchpointScoring("MatchPoints"));
    EXPECT_FALSE(IsMatchpointScoring("IMP"));
    EXPECT_FALSE(IsMatchpointScoring(""));
}

TEST(ScoreText, ContractResultTexts) {
    struct Case {
        BidCode code;
        std::string score;
        int tricks;
        int declarer;
        std::string text;
    };
    const std::vector<Case> cases = {
        {MakeContract(4, spade, 0), "450", 11, North, "4!S N +1"},
        {MakeContract(3, NT, 0), "400", 9, South, "3!N S ="},
        {MakeContract(4, heart, 1), "500", 8, East, "4!HX E -2"},
        {MakeContract(3, NT, 2), "-400", 7, West, "3!NXX W -2"},
        {MakeContract(1, club, 0), "0", 7, West, "1!C"},
        {MakeContract(1, club, 0), "?", 7, West, "-"},
        {MakeContract(1, club, 0), "", 7, West, "-"},
        {PassCode, "", 0, North, "Pass out"},
        {NoCallCode, "50", 0, North, "-"},
        {NoBidCode, "50", 0, North, "-"},
    };
    // Tricks against level plus six give "+n", "=" or "-n", and doubling adds X or XX; a score of
    // "0" shows the contract alone, "?" or an empty score shows "-", PassCode reads "Pass out",
    // and NoCallCode and NoBidCode give "-".
    for (const Case& c : cases)
        EXPECT_EQ(ContractResultText(c.code, c.score, c.tricks, c.declarer), c.text) << c.text;
}

TEST(ScoreText, FixedRealTextIgnoresTheLocale) {
    // Width 5 pads on the left, and a longer result such as "33.3333" is not cut; the decimal
    // point is "." whatever the locale.
    EXPECT_EQ(FixedRealText(70, 5, 2), "70.00");
    EXPECT_EQ(FixedRealText(5.5, 5, 2), " 5.50");
    EXPECT_EQ(FixedRealText(33.333333, 5, 4), "33.3333");
}

} // namespace
} // namespace rq
