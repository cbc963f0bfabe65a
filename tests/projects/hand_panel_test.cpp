/*
 * Drives THandPanel, which shows a summary of each seat's definition and opens a define dialog for
 * one seat. A fake window stands in for the screen: it counts each call and records what was
 * shown. The panel holds the fixture's engine seats, project state, board list, busy flag and
 * advanced mode flag, so tests set these directly and read the effects. A define session starts
 * with DefineHandClick and ends with HandUnitCallBack. OK with changes deletes the stored boards,
 * first asking through the fake port unless they are sample deals. No or Cancel puts the seat back
 * as it was before its button was pressed.
 */
#include "engine/engine_state.h"
#include "engine/pattern_line.h"
#include "projects/hand_panel.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/project_boards.h"
#include "storage/project_settings.h"
#include "storage/project_state.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rq {
namespace {

// The open flag is set by OpenDefineForm and cleared by CloseDefineForm, and DefineFormOpen
// reports it. The changed flag, set by the tests, is what DefineFormChanged reports.
class FakePanelWindow : public THandPanelWindow {
public:
    std::map<int, TSeatDisplay> shown;
    int seatsShown = 0;
    int opened = 0;
    int closed = 0;
    int advancedChecks = 0;
    int gridsCleared = 0;
    int tabRefreshes = 0;
    bool open = false;
    bool changed = false;
    // Holds the copy of the seat that the panel passed when it opened the dialog.
    TSeat opening{North};

    void ShowSeat(int seat, const TSeatDisplay& display) override {
        shown[seat] = display;
        ++seatsShown;
    }
    void CheckAdvancedMode(const TSeat&) override { ++advancedChecks; }
    bool DefineFormOpen() const override { return open; }
    void OpenDefineForm(int, const TSeat& seat) override {
        ++opened;
        opening = seat;
        open = true;
    }
    void CloseDefineForm() override {
        ++closed;
        open = false;
    }
    bool DefineFormChanged() const override { return changed; }
    // The dialog never supplies a seat after Cancel, so any restore seen in the tests comes from
    // the panel itself.
    std::optional<TSeat> DefineFormSeatAfterCancel() const override { return std::nullopt; }
    void ClearAllGrids() override { ++gridsCleared; }
    void RefreshTab() override { ++tabRefreshes; }
};

class HandPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // With Updating false, a summary pass also runs the silent pattern check.
        state.Updating = false;
        boards->SetProject(7);
        // Project 7 gets three stored boards, which boardCount sees.
        test::InsertBoards(*db, 7, 3);
        boards->LoadBoardList();
        TSeat& south = engine.DefinedSeats[South];
        south.UsePatterns = false;
        south.SuitCards = {"AKQ", "AKQ", "AKQ", "AKQJ"}; // clubs..spades
        // SavedSuitCards matches SuitCards, so later restores can be compared against it.
        south.SavedSuitCards = south.SuitCards;
        TSeat& north = engine.DefinedSeats[North];
        north.UsePatterns = true;
        // North's single pattern line asks for 15-17 HCP.
        TPatternFields line(EmptyPatternLine());
        line.Set(PatternField::HCP, "15-17");
        north.PatternLines = {line.Text()};
    }
    long long boardCount() { return test::CountCommitted(*db, "select count(*) from boardplayed"); }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "panel.db3");
    std::unique_ptr<TProjectBoards> boards = std::make_unique<TProjectBoards>(*db);
    TEngineState engine;
    TProjectState state;
    bool busy = false;
    bool advancedMode = true;
    FakePanelWindow window;
    test::FakeUserPort port;
    // Built last, since it binds to every member above it.
    THandPanel panel{engine, state, boards, busy, advancedMode, port, window};
};

TEST_F(HandPanel, SummariesShowCardsOrPatterns) {
    state.Updating = true;
    panel.ShowHandSummaries();
    // All four seats are drawn, and the advanced mode check runs once in this pass.
    EXPECT_EQ(window.seatsShown, 4);
    EXPECT_FALSE(window.shown[North].UsesCards);
    EXPECT_EQ(window.shown[North].Label, "15-17 HCP");
    EXPECT_EQ(window.advancedChecks, 1);
    EXPECT_TRUE(window.shown[South].UsesCards);
    EXPECT_EQ(window.shown[South].Rows[0].Holding, "A K Q J");
    EXPECT_EQ(engine.DefinedSeats[North].MinHCP, 0); // not checked while Updating

    state.Updating = false;
    panel.ShowHandSummaries();
    EXPECT_EQ(engine.DefinedSeats[North].MinHCP, 15); // the silent check stores the bounds

    // North on cards ends Advanced Mode; nothing is drawn during a run.
    engine.DefinedSeats[North].UsePatterns = false;
    panel.HandSummary(North);
    // A seat on cards turns advanced mode off through the shared flag.
    EXPECT_FALSE(advancedMode);
    busy = true;
    panel.HandSummary(East);
    // 9 draws = 4 + 4 from the two summary passes + 1 for North. East, asked for while busy, adds
    // nothing.
    EXPECT_EQ(window.seatsShown, 9);
}

TEST_F(HandPanel, OKWithoutChangesKeepsTheBoards) {
    panel.DefineHandClick(East);
    EXPECT_EQ(window.opened, 1);
    // OK with an unchanged dialog closes it, keeps the three boards, redraws the seat and leaves
    // the settings unmarked.
    panel.HandUnitCallBack(TDefineFormClose::OK);
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(boardCount(), 3);
    EXPECT_EQ(window.shown.count(East), 1u) << "the panel shows the seat as it stands";
    EXPECT_FALSE(state.SettingsChanged);
}

// Sample deals of the Leads and Bidding Decisions modes without results go
// without a question: Create deals makes them again.
TEST_F(HandPanel, OKWithChangesDeletesTheBoards) {
    db->execute("update board set hasddscores = false; update boardplayed set ddleads = ''");
    db->commit();
    panel.DefineHandClick(North);
    window.changed = true;
    panel.HandUnitCallBack(TDefineFormClose::OK);
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(boardCount(), 0);
    // Both the stored rows and the loaded list are emptied, and the grids and tab are redrawn once
    // each.
    EXPECT_EQ(boards->ListLength(), 0);
    EXPECT_TRUE(state.SettingsChanged);
    EXPECT_EQ(window.shown.count(North), 1u);
    EXPECT_EQ(window.gridsCleared, 1);
    EXPECT_EQ(window.tabRefreshes, 1);
}

// Practice boards are no sample deals: the change asks first, naming them,
// and No keeps them with the seat as it was before its button was pressed.
TEST_F(HandPanel, AChangeAsksBeforeItTakesBoardsNoRunMakesAgain) {
    // With these settings the deals are asked about before they go, as the expected question below
    // shows.
    state.Settings.MainMode = 2;
    state.Settings.BoardsCreatedMode = 2;
    // A copy of North taken before its button, which a No must restore.
    const TSeat before = engine.DefinedSeats[North];
    panel.DefineHandClick(North);
    TSeat& north = engine.DefinedSeats[North];
    north.PatternLines = {EmptyPatternLine()}; // what the dialog wrote
    north.PatternSetName = "any";
    window.changed = true;
    port.answers = {false};
    panel.HandUnitCallBack(TDefineFormClose::OK);

    // The question names the three boards that would go.
    EXPECT_EQ(port.questions, std::vector<std::string>{FormatText(
                                  Tx(TextId::sb_definitiondeletesdeals), {std::to_string(3)})});
    EXPECT_EQ(boardCount(), 3);
    // No restores North's lines and set name as they were before the button.
    EXPECT_EQ(north.PatternLines, before.PatternLines);
    EXPECT_EQ(north.PatternSetName, before.PatternSetName);
    EXPECT_FALSE(state.SettingsChanged);
    EXPECT_EQ(window.shown.count(North), 1u) << "the summary shows the seat put back";
    EXPECT_EQ(window.gridsCleared, 0);

    // window.changed is still true, so this round counts as a change. The yes deletes the boards
    // and keeps the new set name.
    panel.DefineHandClick(North);
    north.PatternSetName = "any";
    port.answers = {true};
    panel.HandUnitCallBack(TDefineFormClose::OK);
    EXPECT_EQ(boardCount(), 0);
    EXPECT_EQ(north.PatternSetName, "any");
    EXPECT_TRUE(state.SettingsChanged);
}

// In the Leads mode South's button switches South to its cards; No puts
// back the patterns it had before.
TEST_F(HandPanel, NoPutsSouthBackOnThePatternsItHadBeforeItsButton) {
    state.Settings.MainMode = 0;
    state.Settings.BoardsCreatedMode = BoardsReadFromFile;
    TSeat& south = engine.DefinedSeats[South];
    south.UsePatterns = true;
    south.PatternLines = {EmptyPatternLine()};
    panel.DefineHandClick(South);
    // In this mode South's button switched South from patterns to cards.
    ASSERT_FALSE(south.UsePatterns);
    south.SuitCards = {"2", "AKQ", "AKQ", "AKQJ"};
    window.changed = true;
    port.answers = {false};
    panel.HandUnitCallBack(TDefineFormClose::OK);
    // No puts South back on patterns, and its cards match the saved ones.
    EXPECT_TRUE(south.UsePatterns);
    EXPECT_EQ(south.SuitCards, south.SavedSuitCards);
    EXPECT_EQ(boardCount(), 3);
}

TEST_F(HandPanel, CancelPutsBackTheCardsOrPatternsChoice) {
    panel.DefineHandClick(South);
    engine.DefinedSeats[South].UsePatterns = true; // switched in the dialog
    // Cancel undoes the cards or patterns switch made in the dialog.
    panel.HandUnitCallBack(TDefineFormClose::Cancel);
    EXPECT_FALSE(engine.DefinedSeats[South].UsePatterns);
    EXPECT_EQ(window.closed, 1);

    panel.DefineHandClick(North);
    engine.DefinedSeats[North].UsePatterns = false;
    // The close box restores the choice just as Cancel does.
    panel.HandUnitCallBack(TDefineFormClose::CloseBox);
    EXPECT_TRUE(engine.DefinedSeats[North].UsePatterns);
    EXPECT_EQ(window.closed, 1); // the close box closed it already
}

TEST_F(HandPanel, InTheLeadsModeSouthOpensOnItsCards) {
    state.Settings.MainMode = 0;
    TSeat& south = engine.DefinedSeats[South];
    south.UsePatterns = true;
    // South's cards are emptied, so the click must refill them from SavedSuitCards.
    south.SuitCards = {"", "", "", ""};
    panel.DefineHandClick(South);
    EXPECT_FALSE(south.UsePatterns);
    EXPECT_EQ(south.SuitCards, south.SavedSuitCards);
    // The refilled cards compile to 13 fixed cards: 3 + 3 + 3 + 4.
    EXPECT_EQ(south.FixedCards.size(), 13u); // compiled again
    // The panel remembers that South was on patterns, for Cancel or No to restore.
    EXPECT_TRUE(panel.SavedUsePatterns);
    // The dialog learns South as the button found it, to go back to.
    EXPECT_TRUE(window.opening.UsePatterns);
    EXPECT_EQ(window.opening.SuitCards, (std::array<std::string, SuitCount>{}));

    // Cancel puts back its patterns and its cards, and the panel shows them.
    panel.HandUnitCallBack(TDefineFormClose::Cancel);
    EXPECT_TRUE(south.UsePatterns);
    // Cancel also brings back South's cards as they were before the button, here all empty.
    EXPECT_EQ(south.SuitCards, (std::array<std::string, SuitCount>{}));
    EXPECT_FALSE(window.shown[South].UsesCards);

    // Other modes leave South as it is.
    state.Settings.MainMode = 1;
    // In mode 1 the button leaves South on patterns.
    panel.DefineHandClick(South);
    EXPECT_TRUE(south.UsePatterns);
}

TEST_F(HandPanel, ASeatButtonDoesNothingWhileTheDialogIsOpenOrARunIsBusy) {
    panel.DefineHandClick(West);
    // The dialog is already open for West, so this click is ignored and CurrentSeat stays West.
    panel.DefineHandClick(North);
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(panel.CurrentSeat, West);
    panel.HandUnitCallBack(TDefineFormClose::Cancel);
    busy = true;
    // While a run is busy, the click opens nothing.
    panel.DefineHandClick(North);
    EXPECT_EQ(window.opened, 1);
}

} // namespace
} // namespace rq
