/*
 * Tests TDecisionRows, which fills the biddingdecision rows and each board's played contract from
 * the double-dummy tables, a hand measure and the choice between contract A and contract B. Each
 * test builds three solved boards through the fixture, fills, and reads stored columns back by
 * sequence. A fill rebuilds only when the settings text differs from the stored BD_created setting
 * or the state is marked stale. It reports Rebuilt, UpToDate, NotBuilt or Stopped.
 */
#include "analysis/decision_rows.h"
#include "decision_fixture.h"
#include "engine/adjustment_values.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

using test::TableText;

// Three boards of the sample deal (North 10 HCP): North takes 8, 10 and 11
// tricks in spades; par +420. Contract A 2S, B 4S, both by North.
class DecisionRows : public test::DecisionFixture {
protected:
    // Every test starts from the default adjustments, with A as 2S and B as 4S.
    void SetUp() override {
        DecisionFixture::SetUp();
        adjustments.SetFields(DefaultAdjustmentValues);
        choices.ABoxCode = ContractFromText("2S");
        choices.BBoxCode = ContractFromText("4S");
    }
    // Only North's spade entry differs between boards (8, 10 and 11 tricks); every other entry is
    // 6, and par is +420 on each.
    void makeThreeBoards() {
        makeBoards({TableText(6, {{North, spade, 8}}), TableText(6, {{North, spade, 10}}),
                    TableText(6, {{North, spade, 11}})},
                   420);
    }
    // A new object on each call lets tests change choices or patterns between fills.
    TDecisionRows rows() {
        return TDecisionRows({*boards, *dbProject, dealt, defined, adjustments, port}, choices);
    }
    TDecisionRowsEnd fill() { return rows().FillBiddingDecisions(state); }
    // The stored K-R values the next rebuild ranks.
    void storeKR(const std::vector<double>& values) {
        // Marking the state stale forces the next fill to rebuild with unchanged settings, so the
        // new K-R values get ranked.
        SqliteStatement update(*db, "update biddingdecision set kr = ?1 where projectid = 1 and "
                                    "sequenceid = ?2");
        for (std::size_t i = 0; i < values.size(); ++i) {
            update.bindDouble(1, values[i]);
            update.bindInt(2, static_cast<int>(i + 1));
            update.run();
        }
        db->commit();
        state.DecisionRowsStale = true;
    }
    std::string builtSetting() { return dbProject->GetSetting("BD_created", "1", "<none>"); }

    TSeatArray dealt = MakeSeatArray();
    TSeatArray defined = MakeSeatArray();
    TAdjustmentValues adjustments;
    test::FakeUserPort port;
    TDecisionChoices choices;
    TDecisionState state;
};

TEST_F(DecisionRows, RebuiltWhenTheSettingsTextChangesOnly) {
    makeThreeBoards();
    EXPECT_EQ(fill(), TDecisionRowsEnd::Rebuilt);
    EXPECT_EQ(builtSetting(), rows().GetBiddingDecisionsSettings());
    // The first rebuild after the boards were solved ranks only zeros.
    EXPECT_FALSE(state.KRPercentSeen);
    EXPECT_EQ(decisionColumn("frac"), std::vector<double>(3, 0));
    EXPECT_EQ(decisionColumn("hcp"), std::vector<double>(3, 10));
    EXPECT_EQ(decisionColumn("pts"), std::vector<double>(3, 10));
    EXPECT_FALSE(db->inTransaction());

    EXPECT_EQ(fill(), TDecisionRowsEnd::UpToDate) << "the same contracts again";
    choices.VulnerabilityIndex = Both;
    // The vulnerability is part of the settings text, so changing it alone triggers a rebuild.
    EXPECT_EQ(fill(), TDecisionRowsEnd::Rebuilt) << "only the vulnerability changed";
    EXPECT_EQ(fill(), TDecisionRowsEnd::UpToDate);
    state.DecisionRowsStale = true;
    EXPECT_EQ(fill(), TDecisionRowsEnd::Rebuilt) << "a project just opened";
    EXPECT_FALSE(state.DecisionRowsStale);
}

TEST_F(DecisionRows, KRFractionRanksBoardsOfEqualMeasure) {
    makeThreeBoards();
    fill();
    storeKR({1, 2, 3});
    EXPECT_EQ(fill(), TDecisionRowsEnd::Rebuilt);
    EXPECT_TRUE(state.KRPercentSeen);
    // Percentiles 0, 0.5 and 1; the last stops short of the next measure value.
    EXPECT_EQ(decisionColumn("frac"), (std::vector<double>{0, 0.5, 0.99}));
    EXPECT_EQ(decisionColumn("pts"), (std::vector<double>{10, 10.5, 10.99}));

    // Fewer losers is better: the LTC fraction lowers the measure.
    choices.GameTryType = gtLTC;
    storeKR({1, 2, 3});
    fill();
    // The LTC fraction is negative and half as wide: 0, -0.25, -0.49.
    EXPECT_EQ(decisionColumn("frac"), (std::vector<double>{0, -0.25, -0.49}));
    const std::vector<double> ltc = decisionColumn("ltc");
    EXPECT_DOUBLE_EQ(decisionColumn("pts")[2], ltc[2] - 0.49);
}

// Worked scores, nobody vulnerable: 2S with 8 tricks makes +110, with 10 tricks +170; 4S with 8
// tricks is down two, -100. On board 1 the measure 10 is below the accept value 10.5, so North
// stops in 3S, down one, -50.
TEST_F(DecisionRows, ScoresIMPsAndTheContractChosenByTheAcceptValue) {
    makeThreeBoards();
    fill();
    choices.SelectedAccept = 10.5;
    storeKR({1, 2, 3}); // measures 10, 10.5 and 10.99
    fill();
    EXPECT_EQ(decisionColumn("scorea"), (std::vector<double>{110, 170, 200}));
    EXPECT_EQ(decisionColumn("scorew"), (std::vector<double>{-50, 170, 200}));
    EXPECT_EQ(decisionColumn("scoreb"), (std::vector<double>{-100, 420, 450}));
    // IMPs of B - A, of A, W and B against par +420, and of W - A.
    EXPECT_EQ(decisionColumn("imp"), (std::vector<double>{-5, 6, 6}));
    // For example 110 - 420 = -310 gives -7 IMPs; for imp, -100 - 110 = -210 gives -5.
    EXPECT_EQ(decisionColumn("impa"), (std::vector<double>{-7, -6, -6}));
    EXPECT_EQ(decisionColumn("impw"), (std::vector<double>{-10, -6, -6}));
    EXPECT_EQ(decisionColumn("impwa"), (std::vector<double>{-4, 0, 0}));
    EXPECT_EQ(decisionColumn("impb"), (std::vector<double>{-11, 0, 1}));
    EXPECT_EQ(decisionColumn("acceptvalue"), std::vector<double>(3, 10.5));
    // North declines on the first board (3S), accepts on the others.
    EXPECT_EQ(playedColumn("contract"), (std::vector<std::string>{"3S", "4S", "4S"}));
    EXPECT_EQ(playedColumn("declarer"), (std::vector<std::string>{"N", "N", "N"}));
    EXPECT_EQ(playedColumn("result"), (std::vector<std::string>{"8", "10", "11"}));
    EXPECT_EQ(playedColumn("score"), (std::vector<std::string>{"NS -50", "NS 420", "NS 450"}));
}

// With the accept value at 0, North bids 4S everywhere; board 1's 8 tricks are down two, so B is
// scored doubled, -300 rather than -100.
TEST_F(DecisionRows, XIfDown2ScoresContractBDoubledWhenItGoesDownTwo) {
    makeThreeBoards();
    choices.XIfDown2 = true;
    fill(); // accept value 0: North always accepts
    EXPECT_EQ(decisionColumn("scoreb"), (std::vector<double>{-300, 420, 450}));
    EXPECT_EQ(decisionColumn("scorew"), (std::vector<double>{-50, 170, 200})) << "W undoubled";
    EXPECT_EQ(playedColumn("contract"), (std::vector<std::string>{"4SX", "4S", "4S"}));
    EXPECT_EQ(playedColumn("score"), (std::vector<std::string>{"NS -300", "NS 420", "NS 450"}));
}

// With the LTC try North accepts when the measure is at or below the threshold; with the HCP try,
// at or above it. Declining leaves 3S.
TEST_F(DecisionRows, AcceptRuleOfTheLTCTryIsAtMostTheThreshold) {
    makeThreeBoards();
    choices.GameTryType = gtLTC;
    choices.SelectedAccept = 7.5;
    TDecisionRows decision = rows();
    const BidCode fourSpades = ContractFromText("4S");
    EXPECT_EQ(decision.ChooseFinalContract(1, 7.25, 10, "").first, fourSpades);
    EXPECT_EQ(decision.ChooseFinalContract(1, 7.5, 10, "").first, fourSpades);
    EXPECT_EQ(decision.ChooseFinalContract(1, 7.75, 10, "").first, ContractFromText("3S"));
    choices.GameTryType = gtHCP;
    choices.SelectedAccept = 12.3;
    TDecisionRows hcp = rows();
    EXPECT_EQ(hcp.ChooseFinalContract(1, 12.3, 10, "").first, fourSpades) << "equal accepts";
    EXPECT_EQ(hcp.ChooseFinalContract(1, 12.29, 10, "").first, ContractFromText("3S"));
}

// The first argument picks North's pattern from 1: pattern 1 is 4S by South, down two with 8
// tricks and so doubled; pattern 2 is 3S by North, down two with 7 tricks but below B, so
// undoubled.
TEST_F(DecisionRows, AdvancedModeTakesNorthsPatternBid) {
    makeThreeBoards();
    choices.AdvancedMode = true;
    choices.XIfDown2 = true;
    choices.SelectedAccept = 99; // not used in Advanced Mode
    defined[North].Patterns.resize(2);
    defined[North].Patterns[0].AMBid = ContractFromText("4S");
    defined[North].Patterns[0].AMDeclarer = South;
    defined[North].Patterns[1].AMBid = ContractFromText("3S");
    defined[North].Patterns[1].AMDeclarer = North;
    TDecisionRows decision = rows();
    const std::string table = TableText(6, {{South, spade, 8}, {North, spade, 7}});
    // At or above B it passes through "X if -2"; below B it never does.
    EXPECT_EQ(decision.ChooseFinalContract(1, 0, 8, table),
              std::make_pair(ContractFromText("4SX"), static_cast<int>(South)));
    EXPECT_EQ(decision.ChooseFinalContract(2, 0, 8, table),
              std::make_pair(ContractFromText("3S"), static_cast<int>(North)));
    EXPECT_EQ(decision.ChooseFinalContract(3, 0, 8, table).first, PassCode) << "no such pattern";
}

// One board without double-dummy results stops the build before anything is stored. With
// escapeAfterEvents at 0 the fill stops at once, keeps the old rows and leaves no transaction
// open.
TEST_F(DecisionRows, NothingIsBuiltWhileABoardLacksResultsAndEscapeKeepsTheOldRows) {
    makeThreeBoards();
    db->execute("update board set hasddscores = 0 where projectid = 1 and sequenceid = 2");
    db->commit();
    EXPECT_EQ(fill(), TDecisionRowsEnd::NotBuilt);
    EXPECT_EQ(builtSetting(), "<none>");

    db->execute("update board set hasddscores = 1");
    db->commit();
    port.escapeAfterEvents = 0;
    EXPECT_EQ(fill(), TDecisionRowsEnd::Stopped);
    EXPECT_EQ(builtSetting(), "<none>");
    EXPECT_EQ(decisionColumn("hcp"), std::vector<double>(3, 0));
    EXPECT_EQ(playedColumn("contract"), std::vector<std::string>(3, ""));
    EXPECT_FALSE(db->inTransaction());
}

// An unparsable deal blanks only its own row, with HCP 0 and no contract, while the other boards
// are still built.
TEST_F(DecisionRows, ABoardWhoseDealIsNoDealKeepsItsRow) {
    makeThreeBoards();
    db->execute("update board set deal = 'N:AKQ' where projectid = 1 and sequenceid = 2");
    db->commit();
    EXPECT_EQ(fill(), TDecisionRowsEnd::Rebuilt);
    EXPECT_EQ(decisionColumn("hcp"), (std::vector<double>{10, 0, 10}));
    EXPECT_EQ(playedColumn("contract"), (std::vector<std::string>{"4S", "", "4S"}));
}

} // namespace
} // namespace rq
