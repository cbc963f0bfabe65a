/*
 * Tests EnableRules as a function from TEnableInputs to a TEnableState of control flags, without a
 * window. Probe builds the inputs and answers their three database questions through lambdas that
 * count each call. Because the lambdas read Probe's fields when called, a test can change a field
 * between EnableRules calls on the same inputs.
 */
#include "mainwindow/enable_rules.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Inputs whose database questions count how often they are asked.
struct Probe {
    // These are the answers the three questions give. leadsStrain starts as "xx", which differs
    // from the "N" lead strain that inputs() sets.
    int withoutLeads = 0;
    std::string leadsStrain = "xx";
    bool allDD = true;
    int asked = 0;

    TEnableInputs inputs(int mode, int boards) {
        TEnableInputs in;
        in.MainMode = mode;
        in.BoardCount = boards;
        in.LeadContractStrain = "N";
        // The comma expression counts the question and then returns the answer. The lambdas
        // capture this, so the Probe must outlive the inputs.
        in.CountWithoutLeads = [this] { return ++asked, withoutLeads; };
        in.LeadsStrainSetting = [this] { return ++asked, leadsStrain; };
        in.AllBoardsHaveDD = [this] { return ++asked, allDD; };
        return in;
    }
};

// In every mode, no boards means nothing to preview, export, go to or solve, and asked stays 0,
// which shows the rules decide without querying.
TEST(EnableRules, AProjectWithoutBoardsHasNothingToShowOrSolve) {
    for (int mode : {LeadsMode, BiddingDecisionsMode, PracticeHandsMode}) {
        Probe probe;
        TEnableInputs in = probe.inputs(mode, 0);
        in.BoardsUseCards = true;
        const TEnableState s = EnableRules(in);
        EXPECT_FALSE(s.PreviewDeals);
        EXPECT_FALSE(s.DealFileCommands);
        EXPECT_FALSE(s.OutputToCSV);
        EXPECT_FALSE(s.MiGoToDeal);
        EXPECT_FALSE(s.AnalyzeBtn);
        EXPECT_FALSE(s.btPlayDD);
        EXPECT_EQ(probe.asked, 0) << "no database question without boards";
    }
}

TEST(EnableRules, LeadsNeedSouthsCardsAndMissingOrOtherLeads) {
    Probe probe;
    TEnableInputs in = probe.inputs(LeadsMode, 10);
    EXPECT_FALSE(EnableRules(in).AnalyzeBtn) << "boards dealt with South on patterns";

    // With South given by cards, Analyze is on while 3 boards lack leads. When none lack leads,
    // the stored strain decides: "N" equals the contract strain, so Analyze is off.
    in.BoardsUseCards = true;
    probe.withoutLeads = 3;
    EXPECT_TRUE(EnableRules(in).AnalyzeBtn);
    probe.withoutLeads = 0;
    probe.leadsStrain = "N";
    EXPECT_FALSE(EnableRules(in).AnalyzeBtn) << "every lead solved for this strain";
    probe.leadsStrain = "S";
    EXPECT_TRUE(EnableRules(in).AnalyzeBtn) << "solved for another strain";
}

TEST(EnableRules, DecisionsAndPracticeNeedBoardsWithoutResults) {
    Probe probe;
    // Fresh inputs are built for each call, but they all read the same probe.allDD.
    probe.allDD = false;
    EXPECT_TRUE(EnableRules(probe.inputs(BiddingDecisionsMode, 5)).AnalyzeBtn);
    EXPECT_TRUE(EnableRules(probe.inputs(PracticeHandsMode, 5)).AnalyzeBtn);
    probe.allDD = true;
    EXPECT_FALSE(EnableRules(probe.inputs(BiddingDecisionsMode, 5)).AnalyzeBtn);
}

TEST(EnableRules, EachModeShowsItsOwnControls) {
    Probe probe;
    const TEnableState leads = EnableRules(probe.inputs(LeadsMode, 4));
    EXPECT_TRUE(leads.LeadBoxVisible);
    EXPECT_FALSE(leads.ContractABVisible);
    EXPECT_FALSE(leads.BBoxDeclarerEnabled);
    EXPECT_TRUE(leads.OutputToCSV);
    EXPECT_FALSE(leads.MiGoToDeal);
    EXPECT_EQ(leads.FrontPanel, LeadsMode);

    const TEnableState decisions = EnableRules(probe.inputs(BiddingDecisionsMode, 4));
    EXPECT_FALSE(decisions.LeadBoxVisible);
    EXPECT_TRUE(decisions.ContractABVisible);
    EXPECT_TRUE(decisions.BBoxDeclarerEnabled);
    EXPECT_FALSE(decisions.StatisticsPanelVisible);

    const TEnableState practice = EnableRules(probe.inputs(PracticeHandsMode, 4));
    EXPECT_TRUE(practice.StatisticsPanelVisible);
    EXPECT_TRUE(practice.btPlayDD);
    EXPECT_TRUE(practice.MiGoToDeal);
    EXPECT_FALSE(practice.OutputToCSV);
    EXPECT_EQ(practice.FrontPanel, PracticeHandsMode);
}

TEST(EnableRules, ReconnectOnlyFromAnotherDatabaseAndXOnlyWithoutAdvancedMode) {
    Probe probe;
    TEnableInputs in = probe.inputs(LeadsMode, 0);
    // With the inputs as inputs() leaves them, ConnectQN is off; only clearing
    // ApplicationDatabaseConnected turns it on. Advanced mode turns XifRGInv off.
    EXPECT_FALSE(EnableRules(in).ConnectQN);
    in.ApplicationDatabaseConnected = false;
    EXPECT_TRUE(EnableRules(in).ConnectQN);
    EXPECT_TRUE(EnableRules(in).XifRGInv);
    in.AdvancedMode = true;
    EXPECT_FALSE(EnableRules(in).XifRGInv);
}

} // namespace
} // namespace rq
