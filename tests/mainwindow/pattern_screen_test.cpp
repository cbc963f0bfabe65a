// While the hand-definition dialog is open, the seat it edits holds a
// half-made definition: what uses the definitions (the runs, the mode, the
// total points) waits for the dialog, so the window never shows one hand
// while another is dealt or analysed. Read from the panel, the Leads
// heading and the deals a run makes (read back from the database).

#include "controls/bid_box.h"
#include "controls/range_panel.h"
#include "controls/rodizi_grid.h"
#include "dialogs/adj_form.h"
#include "engine/lead_stats.h"
#include "resources/format_text.h"
#include "seat_panel_fixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace rq {
namespace {

using test::kSouthCards;
using test::kSouthHand;

// South's clubs after the edit the tests make: the two for the three.
const char* const kEditedSouthHand = "cards KJ852.Q73.A4.963";

class PatternScreen : public test::SeatPanelFixture {
protected:
    // The Leads heading: the lead groups its rows name, in card order.
    std::vector<std::string> heading() {
        std::vector<std::string> rows;
        for (int row = 1; row < window->LeadGrid->RowCount(); ++row)
            if (const QString name = window->LeadGrid->Cells(0, row); !name.isEmpty())
                rows.push_back(name.toStdString());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The heading of a South holding `cards` (clubs..spades).
    std::vector<std::string> headingOf(const std::array<std::string, SuitCount>& cards) {
        TLeadStats stats;
        stats.LeadsHeading(cards, context().Engine.Language);
        std::vector<std::string> rows = stats.LeadNames();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The heading of a South as shown in its panel ("cards S.H.D.C"), or
    // none for patterns.
    std::vector<std::string> headingOf(const std::string& panel) {
        if (panel == "patterns") return {};
        std::array<std::string, SuitCount> cards;
        std::string hand = panel.substr(std::string("cards ").size());
        for (int suit = spade; suit >= club; --suit) {
            const std::size_t dot = hand.find('.');
            cards[suit] = hand.substr(0, dot);
            hand = dot == std::string::npos ? std::string() : hand.substr(dot + 1);
        }
        return headingOf(cards);
    }
    // South's two of clubs for the three in the open dialog's card view, not
    // confirmed: thirteen cards again.
    void editSouthsClubs() {
        QTest::mouseClick(dialog()->CardView()->CardButton(club, 2), Qt::LeftButton);
        QTest::mouseClick(dialog()->CardView()->CardButton(club, 3), Qt::LeftButton);
        ASSERT_EQ(seat(South).SuitCards[club], "963") << "the dialog edits the seat in place";
    }
    // The Leads mode shows in its heading the South the panel shows.
    void expectHeadingAgreesWithThePanel(const std::string& when) {
        if (context().Project.Settings.MainMode != LeadsMode) return;
        EXPECT_EQ(heading(), headingOf(shown(South))) << when;
    }
};

// ---- the commands refused while the dialog is open ------------------------------

enum class TDefinitionUse {
    CreateDeals,
    CalculateDD,
    ContractBox,
    Vulnerability,
    ModeSwitch,
    TotalPoints,
    ReadDeals,
    // Another seat's button: a second dialog would edit a second seat.
    SeatButton
};

// Where the dialog is opened: the mode, and South's definition then. In the
// Leads mode South's button puts South on patterns on its cards at once.
enum class TStart {
    LeadsSouthOnCards,
    LeadsSouthOnPatterns,
    BiddingSouthOnCards,
    PracticeSouthOnCards
};

struct TRefusalCase {
    TStart Start;
    TDefinitionUse Command;
};

std::string refusalCaseName(const ::testing::TestParamInfo<TRefusalCase>& info) {
    const char* const starts[] = {"Leads_SouthOnCards", "Leads_SouthOnPatterns",
                                  "BiddingDecisions_SouthOnCards", "PracticeHands_SouthOnCards"};
    const char* const commands[] = {"CreateDeals",      "CalculateDD",     "ContractBox",
                                    "Vulnerability",    "ModeSwitch",      "TotalPointsAdjustments",
                                    "ReadDealsFromPBN", "NorthsSeatButton"};
    return std::string(starts[static_cast<int>(info.param.Start)]) + "_" +
           commands[static_cast<int>(info.param.Command)];
}

std::vector<TRefusalCase> refusalCases() {
    std::vector<TRefusalCase> cases;
    for (const TStart start : {TStart::LeadsSouthOnCards, TStart::LeadsSouthOnPatterns,
                               TStart::BiddingSouthOnCards, TStart::PracticeSouthOnCards})
        for (int c = 0; c <= static_cast<int>(TDefinitionUse::SeatButton); ++c) {
            const auto command = static_cast<TDefinitionUse>(c);
            // Boards dealt with South on patterns cannot be analysed in the
            // Leads mode (the button is off), and the Practice Hands mode
            // has no contract box.
            if (start == TStart::LeadsSouthOnPatterns && command == TDefinitionUse::CalculateDD)
                continue;
            if (start == TStart::PracticeSouthOnCards && command == TDefinitionUse::ContractBox)
                continue;
            cases.push_back({start, command});
        }
    return cases;
}

class RefusedWhileOpen : public PatternScreen, public ::testing::WithParamInterface<TRefusalCase> {
protected:
    int mode() const {
        switch (GetParam().Start) {
        case TStart::LeadsSouthOnCards:
        case TStart::LeadsSouthOnPatterns:
            return LeadsMode;
        case TStart::BiddingSouthOnCards:
            return BiddingDecisionsMode;
        case TStart::PracticeSouthOnCards:
            return PracticeHandsMode;
        }
        return LeadsMode;
    }
    void run(TDefinitionUse command) {
        switch (command) {
        case TDefinitionUse::CreateDeals:
            return createDeals(3);
        case TDefinitionUse::CalculateDD:
            ASSERT_TRUE(window->AnalyzeBtn->isEnabled());
            return QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
        case TDefinitionUse::ContractBox:
            // The next level, chosen in the box as the user chooses it.
            return QTest::keyClick(
                (mode() == LeadsMode ? window->LeadBox : window->ABox)->LevelBox(), Qt::Key_Down);
        case TDefinitionUse::Vulnerability:
            return window->VulButtons[Both]->click();
        case TDefinitionUse::ModeSwitch: {
            QTabBar* tabs = window->MainTab;
            const int other = mode() == LeadsMode ? BiddingDecisionsMode : LeadsMode;
            return QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(other).center());
        }
        case TDefinitionUse::TotalPoints:
            EXPECT_FALSE(withModal<TAdjForm>(item("PtAdjustments"), [](TAdjForm&) {}));
            return;
        case TDefinitionUse::ReadDeals:
            EXPECT_FALSE(withModal<QFileDialog>(item("MIReadRodiziFile"), [](QFileDialog&) {}));
            return;
        case TDefinitionUse::SeatButton:
            QTest::mouseClick(window->SeatButtons[North], Qt::LeftButton);
            EXPECT_EQ(dialog()->CurrentSeat(), South);
            return;
        }
    }
};

// The dialog open on South with an edit (or just opened on South's cards in
// the Leads mode): the command is refused with "Close the pattern screen
// first." and changes nothing: the boards, the mode, the contract and the
// vulnerability stay, the dialog keeps its edit. After Cancel the panel, the
// heading and the deals of a run all show the South of before.
TEST_P(RefusedWhileOpen, LeavesEverythingAsItWas) {
    const TRefusalCase c = GetParam();
    start(setup());
    const bool onPatterns = c.Start == TStart::LeadsSouthOnPatterns;
    // Boards of South on patterns are dealt where patterns may be dealt.
    clickTab(onPatterns ? BiddingDecisionsMode : mode());
    defineSouth(onPatterns);
    createDeals(4);
    ASSERT_EQ(context().Run.BoardCount, 4);
    clickTab(mode());
    const std::vector<std::string> deals = boardColumn("deal");
    const std::string shownBefore = shown(South);
    const std::string leadContract = window->LeadBox->GetContract();
    const std::string contractA = window->ABox->GetContract();
    const int vulnerability = context().Project.Settings.VulnerabilityIndex;
    ASSERT_NE(vulnerability, static_cast<int>(Both));

    openFor(South);
    ASSERT_FALSE(dialog()->PatternViewShown());
    if (!onPatterns) editSouthsClubs();
    const TSeat edit = seat(South);
    port.messages.clear();
    port.questions.clear();
    // The window as it shows while the refusal is told.
    std::vector<std::string> whileTold;
    port.onMessage = [&](const std::string&) {
        whileTold = {std::to_string(window->MainTab->currentIndex()),
                     window->LeadBox->GetContract(), window->ABox->GetContract(),
                     std::to_string(window->VulButtons[vulnerability]->isChecked())};
    };
    run(c.Command);
    port.onMessage = nullptr;

    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_closepatternscreen)});
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(boardColumn("deal"), deals);
    EXPECT_EQ(context().Project.Settings.MainMode, mode());
    EXPECT_EQ(window->MainTab->currentIndex(), mode());
    EXPECT_EQ(window->LeadBox->GetContract(), leadContract);
    EXPECT_EQ(window->ABox->GetContract(), contractA);
    EXPECT_EQ(context().Project.Settings.VulnerabilityIndex, vulnerability);
    EXPECT_TRUE(window->VulButtons[vulnerability]->isChecked());
    EXPECT_EQ(whileTold,
              (std::vector<std::string>{std::to_string(mode()), leadContract, contractA, "1"}))
        << "the window is back as it was when the refusal is told";
    EXPECT_EQ(dialog()->ScreenState(), 1);
    EXPECT_EQ(seat(South).SuitCards, edit.SuitCards) << "the edit stays in the dialog";
    EXPECT_EQ(shown(South), shownBefore);

    press("CancelBtn");
    EXPECT_EQ(shown(South), shownBefore);
    expectHeadingAgreesWithThePanel("after Cancel");
    expectPanelsShowWhatARunUses("after Cancel");
}

INSTANTIATE_TEST_SUITE_P(EveryCommandInEveryMode, RefusedWhileOpen,
                         ::testing::ValuesIn(refusalCases()), refusalCaseName);

// ---- OK after a refused run --------------------------------------------------------

// South's clubs changed in the dialog, Calculate DD clicked in the window,
// then OK in the dialog and Escape: no run goes with the edit, and OK
// stands: the panel and the heading show the new clubs, the boards dealt
// for the old ones are gone, and the next run deals and analyses the new
// hand.
TEST_F(PatternScreen, OKAfterCalculateDDTakesTheEditForTheNextRun) {
    start(setup());
    defineSouth(false);
    createDeals(4);
    ASSERT_TRUE(window->AnalyzeBtn->isEnabled());
    openFor(South);
    editSouthsClubs();
    // OK and Escape as soon as the window turns its event loop: inside the
    // run, had it started.
    QTimer::singleShot(0, [this] {
        press("OKBtn");
        QTest::keyClick(window.get(), Qt::Key_Escape);
    });
    port.messages.clear();
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog()->isVisible(); }, test::kWaitLimitMs));
    EXPECT_FALSE(context().Run.Busy);

    EXPECT_EQ(port.messages, std::vector<std::string>{Tx(TextId::sb_closepatternscreen)});
    EXPECT_EQ(shown(South), kEditedSouthHand);
    expectHeadingAgreesWithThePanel("after OK");
    EXPECT_TRUE(boardColumn("deal").empty()) << "the boards of the old South went with OK";

    createDeals(4);
    for (const std::string& deal : boardColumn("deal"))
        EXPECT_NE(deal.find(" KJ852.Q73.A4.963 "), std::string::npos) << deal;
    port.messages.clear();
    QTest::mouseClick(window->AnalyzeBtn, Qt::LeftButton);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(window->LeadStats().BoardCount(), 4);
    EXPECT_EQ(heading(), headingOf(kEditedSouthHand));
}

// ---- OK without a change after a switch of mode -------------------------------------

// Deals of South on patterns in the Bidding Decisions mode, then the Leads
// mode: South's button gives South's cards, and OK without a change puts
// South on them without a word: the boards of the patterns go, the panel
// shows the cards and the next run deals them.
TEST_F(PatternScreen, OKOnSouthsCardsInTheLeadsModeTellsNothing) {
    start(setup());
    clickTab(BiddingDecisionsMode);
    defineSouth(true);
    createDeals(4);
    ASSERT_EQ(context().Run.BoardCount, 4);
    clickTab(LeadsMode);
    openFor(South);
    port.messages.clear();
    press("OKBtn");

    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(context().Run.BoardCount, 0);
    EXPECT_TRUE(boardColumn("deal").empty());
    EXPECT_EQ(shown(South), kSouthHand);
    expectHeadingAgreesWithThePanel("after OK");
    expectPanelsShowWhatARunUses("after OK");
}

// ---- the window drawn again while the dialog is open ------------------------------

// Options > OK with another language while South's dialog holds an edit:
// the window is drawn again, the panel and the heading from the South in
// force, and the edit stays in the dialog: Cancel leaves the window as it
// was drawn, OK moves it to the new cards.
TEST_F(PatternScreen, OptionsDrawTheWindowFromTheDefinitionsInForce) {
    start(setup());
    defineSouth(false);
    for (const bool ok : {false, true}) {
        openFor(South);
        editSouthsClubs();
        const auto edited = seat(South).SuitCards;
        ASSERT_TRUE(withModal<TOptionForm>(window->OptionMenu, [ok](TOptionForm& form) {
            form.LanguageItems[ok ? 0 : 1]->click();
            form.OKBtn->click();
        }));
        EXPECT_EQ(heading(), headingOf(kSouthCards)) << "drawn while open, OK " << ok;
        const std::string panel = shown(South);
        if (ok) {
            EXPECT_EQ(panel, kSouthHand) << "drawn while open";
        }
        EXPECT_EQ(seat(South).SuitCards, edited) << "the edit stays in the dialog";
        ASSERT_EQ(dialog()->ScreenState(), 1);
        press(ok ? "OKBtn" : "CancelBtn");
        EXPECT_EQ(heading(), headingOf(ok ? edited : kSouthCards)) << "closed, OK " << ok;
        EXPECT_EQ(shown(South), ok ? std::string(kEditedSouthHand) : panel);
    }
    expectPanelsShowWhatARunUses("after OK");
}

// The Bidding Decisions mode, North in Advanced Mode: North's pattern
// edited in its dialog (15-17 HCP to 12-14, the pattern left for a new one)
// while the Invite tab is shown: its rows keep naming North's pattern in
// force until OK.
TEST_F(PatternScreen, TheInviteTabNamesNorthsPatternsInForce) {
    start(setup());
    clickTab(BiddingDecisionsMode);
    defineSouth(true);
    seat(North).PatternLines = {
        test::Line({{PatternField::HCP, "15-17"}, {PatternField::AdvancedModeBid, "3NN"}})};
    window->ShowHandSummaries();
    ASSERT_TRUE(context().Run.AdvancedMode);
    QTabBar* tabs = window->DecisionTab;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    auto rowTitles = [this] {
        std::string titles;
        for (int row = 1; row < window->InviteGrid->RowCount(); ++row)
            titles += window->InviteGrid->Cells(0, row).toStdString() + "|";
        return titles;
    };
    const std::string before = rowTitles();
    ASSERT_NE(before.find("15-17"), std::string::npos) << before;

    openFor(North);
    ASSERT_TRUE(dialog()->PatternViewShown());
    auto* hcp = dialog()->findChild<TRangePanel*>("HCPRange");
    for (auto [box, text] : {std::pair{hcp->LowBox(), "12"}, std::pair{hcp->HighBox(), "14"}}) {
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
    press("AddBtn");
    ASSERT_NE(seat(North).PatternLines.front().find("12-14"), std::string::npos)
        << "the dialog edits the seat in place";
    for (const int tab : {0, 3})
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    EXPECT_EQ(rowTitles(), before) << "drawn while open";
    press("CancelBtn");
    EXPECT_EQ(rowTitles(), before) << "after Cancel";
}

// ---- the advice of the message for a South without cards --------------------------

// The Leads mode, South without cards: Create deals says to add cards by
// South's button (patterns are refused in this mode), and that advice
// leads to deals.
TEST_F(PatternScreen, ASouthWithoutCardsIsToldToAddCardsInTheLeadsMode) {
    start(setup());
    defineSouth(false);
    seat(South).SuitCards = seat(South).SavedSuitCards = {};
    window->ShowHandSummaries();
    port.messages.clear();
    createDeals(4);
    const std::string south = context().Engine.SeatNames[South];
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(Tx(TextId::sb_needcards), {south, south})});
    EXPECT_TRUE(boardColumn("deal").empty());

    openFor(South);
    ASSERT_FALSE(dialog()->PatternViewShown());
    for (const auto& [suit, ranks] :
         std::vector<std::pair<int, std::vector<int>>>{{spade, {13, 11, 8, 5, 2}},
                                                       {heart, {12, 7, 3}},
                                                       {diamond, {14, 4}},
                                                       {club, {9, 6, 2}}})
        for (const int rank : ranks)
            QTest::mouseClick(dialog()->CardView()->CardButton(suit, rank), Qt::LeftButton);
    press("OKBtn");
    EXPECT_EQ(shown(South), kSouthHand);
    expectPanelsShowWhatARunUses("after the cards were added");

    // Out of the Leads mode the seat may take patterns instead.
    clickTab(BiddingDecisionsMode);
    seat(South).SuitCards = {};
    window->ShowHandSummaries();
    port.messages.clear();
    createDeals(4);
    EXPECT_EQ(port.messages,
              std::vector<std::string>{FormatText(Tx(TextId::sb_needpatterns), {south, south})});
}

// ---- a project file's South cards ---------------------------------------------------

// Testing > Open project file with South on patterns and holding cards: in
// the Leads mode South's button offers those cards at once, and OK deals
// them.
TEST_F(PatternScreen, AProjectFilesSouthCardsAreOfferedAtOnce) {
    start(setup());
    const std::filesystem::path file = dir / "leads-file.ini";
    std::ofstream(file) << "[Options]\r\nPgmType=0\r\nDeals=4\r\n"
                           "[North]\r\nUsePatterns=True\r\n[East]\r\nUsePatterns=True\r\n"
                           "[South]\r\nUsePatterns=True\r\nS=KJ852\r\nH=Q73\r\nD=A4\r\nC=962\r\n"
                           "[West]\r\nUsePatterns=True\r\n";
    window->LoadOldProjectFile(file);
    ASSERT_EQ(context().Project.Settings.CurrentProjectName, "leads-file");
    ASSERT_EQ(context().Project.Settings.MainMode, LeadsMode);
    EXPECT_EQ(shown(South), "patterns");

    openFor(South);
    ASSERT_FALSE(dialog()->PatternViewShown());
    EXPECT_EQ(dialog()->CardView()->findChild<QLabel*>("TotalCardsDealt")->text().toStdString(),
              "13 cards dealt");
    press("OKBtn");
    EXPECT_EQ(shown(South), kSouthHand);
    expectPanelsShowWhatARunUses("after OK");
}

} // namespace
} // namespace rq
