#include "engine/engine_state.h"
#include "engine/pattern_line.h"
#include "projects/hand_panel.h"
#include "storage/project_boards.h"
#include "storage/project_state.h"
#include "storage/storage_test_support.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace rq {
namespace {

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

    void ShowSeat(int seat, const TSeatDisplay& display) override {
        shown[seat] = display;
        ++seatsShown;
    }
    void CheckAdvancedMode() override { ++advancedChecks; }
    bool DefineFormOpen() const override { return open; }
    void OpenDefineForm(int) override {
        ++opened;
        open = true;
    }
    void CloseDefineForm() override {
        ++closed;
        open = false;
    }
    bool DefineFormChanged() const override { return changed; }
    void ClearAllGrids() override { ++gridsCleared; }
    void RefreshTab() override { ++tabRefreshes; }
};

class HandPanel : public ::testing::Test {
protected:
    void SetUp() override {
        state.Updating = false;
        boards->SetProject(7);
        test::InsertBoards(*db, 7, 3);
        boards->LoadBoardList();
        TSeat& south = engine.DefinedSeats[South];
        south.UsePatterns = false;
        south.SuitCards = {"AKQ", "AKQ", "AKQ", "AKQJ"}; // clubs..spades
        south.SavedSuitCards = south.SuitCards;
        TSeat& north = engine.DefinedSeats[North];
        north.UsePatterns = true;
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
    THandPanel panel{engine, state, boards, busy, advancedMode, window};
};

TEST_F(HandPanel, SummariesShowCardsOrPatterns) {
    state.Updating = true;
    panel.ShowHandSummaries();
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
    EXPECT_FALSE(advancedMode);
    busy = true;
    panel.HandSummary(East);
    EXPECT_EQ(window.seatsShown, 9);
}

TEST_F(HandPanel, OKWithoutChangesKeepsTheBoards) {
    panel.DefineHandClick(East);
    EXPECT_EQ(window.opened, 1);
    panel.HandUnitCallBack(TDefineFormClose::OK);
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(boardCount(), 3);
    EXPECT_EQ(window.seatsShown, 0);
    EXPECT_FALSE(state.SettingsChanged);
}

TEST_F(HandPanel, OKWithChangesDeletesTheBoards) {
    panel.DefineHandClick(North);
    window.changed = true;
    panel.HandUnitCallBack(TDefineFormClose::OK);
    EXPECT_EQ(boardCount(), 0);
    EXPECT_EQ(boards->ListLength(), 0);
    EXPECT_TRUE(state.SettingsChanged);
    EXPECT_EQ(window.shown.count(North), 1u);
    EXPECT_EQ(window.gridsCleared, 1);
    EXPECT_EQ(window.tabRefreshes, 1);
}

TEST_F(HandPanel, CancelPutsBackTheCardsOrPatternsChoice) {
    panel.DefineHandClick(South);
    engine.DefinedSeats[South].UsePatterns = true; // switched in the dialog
    panel.HandUnitCallBack(TDefineFormClose::Cancel);
    EXPECT_FALSE(engine.DefinedSeats[South].UsePatterns);
    EXPECT_EQ(window.closed, 1);

    panel.DefineHandClick(North);
    engine.DefinedSeats[North].UsePatterns = false;
    panel.HandUnitCallBack(TDefineFormClose::CloseBox);
    EXPECT_TRUE(engine.DefinedSeats[North].UsePatterns);
    EXPECT_EQ(window.closed, 1); // the close box closed it already
}

TEST_F(HandPanel, InTheLeadsModeSouthOpensOnItsCards) {
    state.Settings.MainMode = 0;
    TSeat& south = engine.DefinedSeats[South];
    south.UsePatterns = true;
    south.SuitCards = {"", "", "", ""};
    panel.DefineHandClick(South);
    EXPECT_FALSE(south.UsePatterns);
    EXPECT_EQ(south.SuitCards, south.SavedSuitCards);
    EXPECT_EQ(south.FixedCards.size(), 13u); // compiled again
    EXPECT_TRUE(panel.SavedUsePatterns);

    // Other modes leave South as it is.
    panel.HandUnitCallBack(TDefineFormClose::Cancel);
    state.Settings.MainMode = 1;
    panel.DefineHandClick(South);
    EXPECT_TRUE(south.UsePatterns);
}

TEST_F(HandPanel, ASeatButtonDoesNothingWhileTheDialogIsOpenOrARunIsBusy) {
    panel.DefineHandClick(West);
    panel.DefineHandClick(North);
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(panel.CurrentSeat, West);
    panel.HandUnitCallBack(TDefineFormClose::Cancel);
    busy = true;
    panel.DefineHandClick(North);
    EXPECT_EQ(window.opened, 1);
}

} // namespace
} // namespace rq
