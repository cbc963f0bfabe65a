// Each seat's panel shows the definition that "Create deals" uses: after
// every way the hand-definition dialog closes, in the Leads mode (where
// South's button puts South on its cards) and out of it, after a switch of
// mode, after a project is opened and after Exchange Hands. The panel is read
// from its grid or label, the definition from the deals a run makes (the
// cards every deal gives the seat) or from its refusal.

#include "controls/radio_group.h"
#include "dialogs/switch_pattern_form.h"
#include "resources/format_text.h"
#include "seat_panel_fixture.h"

#include <QLabel>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rq {
namespace {

using test::closeName;
using test::kOtherCards;
using test::kSouthCards;
using test::kSouthHand;
using test::SeatPanelFixture;
using test::TClose;

// ---- every way the dialog closes -----------------------------------------------

struct TCloseCase {
    int Mode;
    bool SouthOnPatterns;
    TClose Close;
    // Options > OK while the dialog is open draws the panels of the seats
    // as they stand then.
    bool DrawnWhileOpen = false;
};

std::string closeCaseName(const ::testing::TestParamInfo<TCloseCase>& info) {
    const TCloseCase& c = info.param;
    const char* const modes[] = {"Leads", "BiddingDecisions", "PracticeHands"};
    return std::string(modes[c.Mode]) +
           (c.SouthOnPatterns ? "_SouthOnPatterns_" : "_SouthOnCards_") + closeName(c.Close) +
           (c.DrawnWhileOpen ? "_PanelsDrawnWhileOpen" : "");
}

std::vector<TCloseCase> closeCases() {
    std::vector<TCloseCase> cases;
    const TClose ways[] = {TClose::OKUnchanged, TClose::OKChanged, TClose::Cancel, TClose::Escape,
                           TClose::CloseBox};
    for (const int mode : {LeadsMode, BiddingDecisionsMode})
        for (const bool onPatterns : {true, false})
            for (const TClose way : ways)
                cases.push_back({mode, onPatterns, way});
    for (const TClose way : ways)
        cases.push_back({LeadsMode, true, way, true});
    return cases;
}

class DialogClose : public SeatPanelFixture, public ::testing::WithParamInterface<TCloseCase> {};

// South's button, then the dialog closed as the case says: the panels show
// what Create deals then uses. Cancel, Escape and the close box leave South
// exactly as it was, its patterns and its cards.
TEST_P(DialogClose, LeavesThePanelShowingWhatCreateDealsUses) {
    const TCloseCase c = GetParam();
    start(setup());
    clickTab(c.Mode);
    defineSouth(c.SouthOnPatterns);
    const TSeat before = seat(South);
    ASSERT_EQ(shown(South), c.SouthOnPatterns ? "patterns" : kSouthHand);

    openFor(South);
    EXPECT_EQ(dialog()->PatternViewShown(), c.SouthOnPatterns && c.Mode != LeadsMode)
        << "in the Leads mode South's cards are given";
    if (c.DrawnWhileOpen) applyOptions();
    close(c.Close);
    ASSERT_FALSE(dialog()->isVisible());
    ASSERT_FALSE(context().Run.PatternScreenOpen);

    if (c.Close != TClose::OKUnchanged && c.Close != TClose::OKChanged) {
        EXPECT_EQ(seat(South).UsePatterns, before.UsePatterns);
        EXPECT_EQ(seat(South).PatternLines, before.PatternLines);
        EXPECT_EQ(seat(South).SuitCards, before.SuitCards);
        EXPECT_EQ(seat(South).PatternSetName, before.PatternSetName);
    }
    expectPanelsShowWhatARunUses("after the dialog");
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DialogClose, ::testing::ValuesIn(closeCases()), closeCaseName);

// ---- the Leads mode's message leads to the cards ---------------------------------

// The Leads mode, South on patterns: Create deals refuses and says to click
// the South button; the button gives the dialog with South's cards, and OK
// with those 13 cards puts South on them: the panel shows them and Create
// deals deals them.
TEST_F(SeatPanelFixture, TheLeadsModesMessageLeadsToTheCardsThatOKGivesTheRun) {
    start(setup());
    defineSouth(true);
    ASSERT_EQ(context().Project.Settings.MainMode, LeadsMode);
    EXPECT_EQ(shown(South), "patterns");
    EXPECT_EQ(usedSeats()[South], "patterns");
    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_nopatterns)});

    openFor(South);
    EXPECT_FALSE(dialog()->PatternViewShown());
    EXPECT_EQ(dialog()->CardView()->findChild<QLabel*>("TotalCardsDealt")->text().toStdString(),
              "13 cards dealt");
    press("OKBtn");
    EXPECT_FALSE(seat(South).UsePatterns);
    EXPECT_TRUE(context().Project.SettingsChanged) << "the switch to cards is a change to save";
    EXPECT_EQ(shown(South), kSouthHand);
    EXPECT_EQ(usedSeats()[South], kSouthHand);
}

// ---- modes, projects and Exchange Hands ------------------------------------------

// South on patterns and on cards, each mode in turn and back to the Leads
// mode.
TEST_F(SeatPanelFixture, AModeSwitchLeavesThePanelShowingWhatCreateDealsUses) {
    start(setup());
    for (const bool onPatterns : {true, false}) {
        defineSouth(onPatterns);
        for (const int mode : {BiddingDecisionsMode, PracticeHandsMode, LeadsMode}) {
            clickTab(mode);
            expectPanelsShowWhatARunUses("South on " +
                                         std::string(onPatterns ? "patterns" : "cards") +
                                         ", mode " + std::to_string(mode));
        }
    }
}

// Projects saved with South on patterns and on cards, in the Leads mode and
// in the Bidding Decisions mode, opened one after the other.
TEST_F(SeatPanelFixture, AnOpenedProjectShowsWhatCreateDealsUses) {
    start(setup());
    struct TSaved {
        std::string Name;
        int Mode;
        bool SouthOnPatterns;
    };
    const std::vector<TSaved> saved = {{"Leads patterns", LeadsMode, true},
                                       {"Leads cards", LeadsMode, false},
                                       {"Bidding patterns", BiddingDecisionsMode, true},
                                       {"Bidding cards", BiddingDecisionsMode, false}};
    for (const TSaved& project : saved) {
        clickTab(project.Mode);
        defineSouth(project.SouthOnPatterns);
        nameAnswer = project.Name;
        context().Project.SettingsChanged = true;
        item("SaveProjectAs")->trigger();
        ASSERT_EQ(context().Project.Settings.CurrentProjectName, project.Name);
    }
    port.threeWayAnswers = {false, false, false, false, false};
    for (const TSaved& project : saved) {
        // From a project in the other state, so that every seat is read anew.
        pickAnswer = project.Name;
        item("OpenProject")->trigger();
        ASSERT_EQ(context().Project.Settings.CurrentProjectName, project.Name);
        ASSERT_EQ(context().Project.Settings.MainMode, project.Mode);
        EXPECT_EQ(shown(South), project.SouthOnPatterns ? "patterns" : kSouthHand) << project.Name;
        expectPanelsShowWhatARunUses(project.Name);
    }
}

// The program killed after South was changed and deals made from the change,
// unsaved: at the next start the project is back as last saved, South and
// its deals with it, and the user is told.
TEST_F(SeatPanelFixture, AfterAKillTheDealsAreThoseOfTheSavedDefinitions) {
    start(setup());
    defineSouth(false);
    ASSERT_EQ(usedSeats()[South], kSouthHand);
    const std::vector<std::string> savedDeals = boardColumn("deal");
    nameAnswer = "Mine";
    context().Project.SettingsChanged = true;
    item("SaveProjectAs")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");

    seat(South).SuitCards = kOtherCards;
    context().Project.SettingsChanged = true;
    window->ShowHandSummaries();
    const std::string otherHand = "cards T8543.KJ6.K7.AQJ";
    ASSERT_EQ(usedSeats()[South], otherHand);

    // Nothing of the program's end runs, as after kill -9.
    window.reset();
    port.messages.clear();
    start(setup());
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");
    EXPECT_EQ(shown(South), kSouthHand);
    EXPECT_EQ(boardColumn("deal"), savedDeals);
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(Tx(TextId::sb_givenbackaslastsaved),
                                                  {context().ConnectedFile().string()})});
}

// The program killed after South was saved on its cards with deals: with
// nothing changed since, or after South was changed and deals made from the
// change (on other cards in the Leads mode, or on patterns in another mode).
// After the restart the Leads table is South's as saved, Calculate DD works
// on the deals as saved, and the user is told only where deals were undone.
enum class TChangeOfSouth { None, OtherCards, Patterns };

class KilledAfterAChangeOfSouth : public SeatPanelFixture,
                                  public ::testing::WithParamInterface<TChangeOfSouth> {};

TEST_P(KilledAfterAChangeOfSouth, CalculateDDWorksOnTheSavedDeals) {
    const TChangeOfSouth change = GetParam();
    start(setup());
    defineSouth(false);
    ASSERT_EQ(usedSeats()[South], kSouthHand);
    nameAnswer = "Mine";
    context().Project.SettingsChanged = true;
    item("SaveProjectAs")->trigger();
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "Mine");

    if (change != TChangeOfSouth::None) {
        const bool toPatterns = change == TChangeOfSouth::Patterns;
        if (toPatterns) clickTab(BiddingDecisionsMode);
        seat(South).UsePatterns = toPatterns;
        seat(South).SuitCards = kOtherCards;
        context().Project.SettingsChanged = true;
        window->ShowHandSummaries();
        ASSERT_NE(usedSeats()[South], kSouthHand);
    }

    window.reset();
    port.messages.clear();
    start(setup());
    ASSERT_EQ(context().Project.Settings.MainMode, LeadsMode);
    EXPECT_EQ(shown(South), kSouthHand);
    const std::vector<std::string> told = {
        FormatText(Tx(TextId::sb_givenbackaslastsaved), {context().ConnectedFile().string()})};
    EXPECT_EQ(port.messages, change == TChangeOfSouth::None ? std::vector<std::string>{} : told);
    // South's cards in every stored deal, and those the Leads table names.
    std::set<std::string> dealt;
    for (const std::string& deal : boardColumn("deal")) {
        std::istringstream hands(deal.substr(deal.find(':') + 1));
        std::string south;
        for (int s = North; s <= South; ++s)
            hands >> south;
        dealt.insert(south);
    }
    ASSERT_EQ(dealt, std::set<std::string>{"KJ852.Q73.A4.962"});
    const auto named = [&] {
        std::set<std::string> cards;
        for (int row = 1; row < window->LeadGrid->RowCount(); ++row) {
            std::istringstream words(window->LeadGrid->Cells(0, row).toStdString());
            std::string suit;
            std::string rank;
            words >> suit;
            while (words >> rank)
                cards.insert(suit.substr(1) + (rank == "10" ? "T" : rank));
        }
        return cards;
    };
    const std::set<std::string> held = {"SK", "SJ", "S8", "S5", "S2", "HQ", "H7",
                                        "H3", "DA", "D4", "C9", "C6", "C2"};
    EXPECT_EQ(named(), held);

    port.messages.clear();
    ASSERT_TRUE(window->AnalyzeBtn->isEnabled());
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    EXPECT_EQ(port.messages, std::vector<std::string>{});
    EXPECT_EQ(window->LeadStats().BoardCount(), 4);
    EXPECT_EQ(named(), held);
}

std::string changeName(const ::testing::TestParamInfo<TChangeOfSouth>& info) {
    const char* const names[] = {"NothingChanged", "ToOtherCards", "ToPatterns"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(SeatPanel, KilledAfterAChangeOfSouth,
                         ::testing::Values(TChangeOfSouth::None, TChangeOfSouth::OtherCards,
                                           TChangeOfSouth::Patterns),
                         changeName);

// Exchange Hands between South and North, each on patterns or on cards, in
// the Leads mode and out of it.
TEST_F(SeatPanelFixture, ExchangeHandsLeavesThePanelsShowingWhatCreateDealsUses) {
    start(setup());
    for (const int mode : {LeadsMode, BiddingDecisionsMode}) {
        clickTab(mode);
        for (const bool southOnPatterns : {true, false}) {
            defineSouth(southOnPatterns);
            // North holds the cards South does not use.
            seat(North).UsePatterns = !southOnPatterns;
            seat(North).SuitCards = {"J8", "KJ6", "K753", "AQ94"};
            seat(North).SavedSuitCards = seat(North).SuitCards;
            if (southOnPatterns) seat(South).SuitCards = seat(South).SavedSuitCards = {};
            window->ShowHandSummaries();
            port.answers = {true}; // the deals go
            ASSERT_TRUE(withModal<TSwitchPatternForm>(item("MiExchangePatterns"),
                                                      [](TSwitchPatternForm& form) {
                                                          form.SwitchGroup1->SetItemIndex(North);
                                                          form.SwitchGroup2->SetItemIndex(South);
                                                          form.OKBtn->click();
                                                      }));
            EXPECT_EQ(seat(South).UsePatterns, !southOnPatterns) << "exchanged";
            expectPanelsShowWhatARunUses("mode " + std::to_string(mode) + ", South was on " +
                                         (southOnPatterns ? "patterns" : "cards"));
        }
    }
}

} // namespace
} // namespace rq
