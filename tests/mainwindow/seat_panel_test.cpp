// Each seat's panel shows the definition that "Create deals" uses: after
// every way the hand-definition dialog closes, in the Leads mode (where
// South's button puts South on its cards) and out of it, after a switch of
// mode, after a project is opened and after Exchange Hands. The panel is read
// from its grid or label, the definition from the deals a run makes (the
// cards every deal gives the seat) or from its refusal.

#include "controls/radio_group.h"
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "dialogs/define_card_view.h"
#include "dialogs/define_form.h"
#include "dialogs/option_form.h"
#include "dialogs/switch_pattern_form.h"
#include "engine/hand_fixture.h"
#include "project_work_fixture.h"
#include "resources/texts.h"

#include <QLabel>
#include <QPushButton>

#include <array>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rq {
namespace {

// South's cards of the README's walk, clubs..spades: KJ852 Q73 A4 962.
const std::array<std::string, SuitCount> kSouthCards = {"962", "A4", "Q73", "KJ852"};
const char* const kSouthHand = "cards KJ852.Q73.A4.962";
const std::array<std::string, SuitCount> kOtherCards = {"AQJ", "K7", "KJ6", "T8543"};

enum class TClose { OKUnchanged, OKChanged, Cancel, Escape, CloseBox };

const char* closeName(TClose close) {
    switch (close) {
    case TClose::OKUnchanged:
        return "OKWithoutAChange";
    case TClose::OKChanged:
        return "OKWithAChange";
    case TClose::Cancel:
        return "Cancel";
    case TClose::Escape:
        return "Escape";
    case TClose::CloseBox:
        return "CloseBox";
    }
    return "";
}

class SeatPanelFixture : public test::ProjectWorkFixture {
protected:
    TMainSetup setup() {
        TMainSetup s;
        s.AskProjectName = [this](const std::string&) { return nameAnswer; };
        s.PickProject = [this](TProjectSearchMode) { return pickAnswer; };
        return s;
    }
    TDefineForm* dialog() { return window->findChild<TDefineForm*>("DefineForm"); }
    void press(const char* name) {
        QTest::mouseClick(dialog()->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // South 15-17 balanced by patterns, or on its cards; the cards are kept
    // either way, as a project keeps them. On patterns, the holdings the
    // dialog last left are others (cards chosen, then Use Patterns). The
    // others free.
    void defineSouth(bool onPatterns) {
        for (int s = North; s <= West; ++s) {
            seat(s).UsePatterns = true;
            seat(s).PatternLines = {EmptyPatternLine()};
        }
        TSeat& south = seat(South);
        south.UsePatterns = onPatterns;
        south.PatternLines = {test::Balanced("15-17")};
        south.SuitCards = onPatterns ? kOtherCards : kSouthCards;
        south.SavedSuitCards = kSouthCards;
        window->ShowHandSummaries();
    }
    void openFor(int s) {
        QTest::mouseClick(window->SeatButtons[static_cast<std::size_t>(s)], Qt::LeftButton);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), test::kWaitLimitMs));
    }
    void close(TClose way) {
        switch (way) {
        case TClose::OKUnchanged:
            return press("OKBtn");
        case TClose::OKChanged:
            if (dialog()->PatternViewShown()) {
                press("AddBtn"); // a second pattern, free
            } else {
                // The two of clubs for the three.
                QTest::mouseClick(dialog()->CardView()->CardButton(club, 2), Qt::LeftButton);
                QTest::mouseClick(dialog()->CardView()->CardButton(club, 3), Qt::LeftButton);
            }
            return press("OKBtn");
        case TClose::Cancel:
            return press("CancelBtn");
        case TClose::Escape:
            QTest::keyClick(dialog(), Qt::Key_Escape);
            return;
        case TClose::CloseBox:
            dialog()->close();
            return;
        }
    }
    // Options > OK: the window draws every seat's panel again.
    void applyOptions() {
        QTimer::singleShot(0, [] {
            auto* form = qobject_cast<TOptionForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->OKBtn->click();
        });
        window->OptionMenu->trigger();
    }

    // What a seat's panel shows: "cards S.H.D.C" from its grid, or
    // "patterns" with the summary in its label.
    std::string shown(int s) {
        const TRodiziGrid& grid = *window->HandGrids[static_cast<std::size_t>(s)];
        const bool cards = grid.isVisibleTo(window.get());
        EXPECT_NE(cards, window->HandLabels[static_cast<std::size_t>(s)]->isVisibleTo(window.get()))
            << "a panel shows its grid or its label";
        if (!cards) return "patterns";
        std::string hand;
        for (int row = 0; row < SuitCount; ++row) {
            if (row > 0) hand += ".";
            for (const QString& rank : grid.Cells(1, row).split(' ', Qt::SkipEmptyParts))
                hand += rank == "10" ? "T" : rank.toStdString();
        }
        return "cards " + hand;
    }
    std::array<std::string, SeatCount> shownSeats() {
        return {shown(North), shown(East), shown(South), shown(West)};
    }
    // What Create deals uses for each seat, read from the deals it makes:
    // "cards S.H.D.C" when every deal gives the seat those cards, "patterns"
    // when they differ. Refused for South's patterns in the Leads mode:
    // South "patterns", the others not known ("?").
    std::array<std::string, SeatCount> usedSeats() {
        port.messages.clear();
        window->DealNumber->setText("4");
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        if (port.messages == std::vector<std::string>{Tx(TextId::sb_nopatterns)})
            return {"?", "?", "patterns", "?"};
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        std::array<std::set<std::string>, SeatCount> hands;
        for (const std::string& deal : boardColumn("deal")) {
            std::istringstream in(deal.substr(deal.find(':') + 1));
            for (auto& seatHands : hands) {
                std::string hand;
                in >> hand;
                seatHands.insert(hand);
            }
        }
        std::array<std::string, SeatCount> used;
        for (int s = North; s <= West; ++s) {
            const std::set<std::string>& dealt = hands[static_cast<std::size_t>(s)];
            EXPECT_FALSE(dealt.empty()) << "no deals";
            used[static_cast<std::size_t>(s)] =
                dealt.size() == 1 ? "cards " + *dealt.begin() : "patterns";
        }
        return used;
    }
    // The panels against the definitions a run uses, each seat the run
    // tells.
    void expectPanelsShowWhatARunUses(const std::string& when) {
        const std::array<std::string, SeatCount> panels = shownSeats();
        const std::array<std::string, SeatCount> used = usedSeats();
        for (std::size_t s = 0; s < panels.size(); ++s) {
            if (used[s] == "?") continue;
            EXPECT_EQ(panels[s], used[s]) << when << ", seat " << s;
        }
    }

    std::optional<std::string> nameAnswer;
    std::optional<std::string> pickAnswer;
};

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
