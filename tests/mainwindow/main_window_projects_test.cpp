/*
 * Tests the main window's project commands, with the window's project dialogs answered from
 * scripts. SetUp gives the window two callbacks that log the suggested name or search mode they
 * are called with and return the next scripted answer. insertBoards writes board rows straight
 * into the database for the current project and reloads the list, so tests can see how Save as,
 * Open and the hand dialog's callback treat boards. Other tests check menu captions, the questions
 * put through port, the hand panel's label or grid, and the facts of an imported deal.
 */
#include "controls/rodizi_grid.h"
#include "controls/rodizi_lab.h"
#include "engine/pattern_line.h"
#include "projects/project_list.h"
#include "storage/db_board_played.h"
#include "window_fixture.h"

#include <QAction>
#include <QMenu>

#include <deque>

namespace rq {
namespace {

// The window with its project dialogs answered from scripts.
class MainWindowProjects : public test::WindowFixture {
protected:
    // The callbacks go into the setup before start, which hands them to the window; each one logs
    // what the window passes and answers from its script.
    void SetUp() override {
        TMainSetup setup;
        setup.AskProjectName = [this](const std::string& suggested) {
            suggestions.push_back(suggested);
            return next(names);
        };
        setup.PickProject = [this](TProjectSearchMode mode) {
            modes.push_back(mode);
            return next(picks);
        };
        start(setup);
    }
    // Pops the script's front answer; an exhausted script answers with no value, so names =
    // {"Spring Cup"} gives that name once and nullopt to any later ask.
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& script) {
        if (script.empty()) return std::nullopt;
        std::optional<std::string> answer = script.front();
        script.pop_front();
        return answer;
    }
    QAction* action(const char* name) {
        auto* found = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Inserts boards with sequence ids 1 to count under the current project in one commit, with
    // the store's own transactions turned off, then reloads the list so that insertBoards(4) shows
    // as ListLength 4.
    void insertBoards(int count) {
        SqliteConnection& connection = *context().Storage.DBConnection;
        const std::uint32_t project = context().Storage.ProjectBoards->GetProjectId();
        TDBBoardPlayed store(connection, project);
        store.SetOwnTransaction(false);
        for (int n = 1; n <= count; ++n) {
            TBoardData board;
            board.projectid = project;
            board.sequenceid = n;
            store.Insert(board);
        }
        connection.commit();
        context().Storage.ProjectBoards->LoadBoardList();
    }
    const std::string& projectName() { return context().Project.Settings.CurrentProjectName; }

    // Answers for AskProjectName and PickProject in order of asking, then what the window passed
    // to them: the suggested names and the search modes.
    std::deque<std::optional<std::string>> names;
    std::deque<std::optional<std::string>> picks;
    std::vector<std::string> suggestions;
    std::vector<TProjectSearchMode> modes;
};

TEST_F(MainWindowProjects, TheMenusCarryTheProjectCommands) {
    const std::pair<const char*, const char*> items[] = {
        {"NewProject", "New project"},
        {"SaveProject", "Save project"},
        {"SaveProjectAs", "Save project as . . . "},
        {"OpenProject", "Open project"},
        {"deleteProject", "Delete project"},
        {"DeleteProjects", "Delete projects"},
        {"EditMaskName", "Setup name mask"},
        {"ResetNameMask", "Reset name mask"}};
    // Each action is found by its object name and must carry this exact caption.
    for (const auto& [name, caption] : items)
        EXPECT_EQ(action(name)->text(), caption);
    EXPECT_EQ(window->OpenRecentProject->title(), "Open recent project");
    EXPECT_EQ(window->DbMenu->title(), "Database");
    EXPECT_EQ(action("F9")->text(), "--");
    // A first start has no named project to offer.
    EXPECT_FALSE(window->OpenRecentProject->isEnabled());
}

TEST_F(MainWindowProjects, SavingTheUnnamedProjectAsksForItsName) {
    names = {"Spring Cup"};
    action("SaveProject")->trigger();
    // An unnamed project suggests no_name; the scripted answer becomes the project's name, its
    // database row and part of the window title.
    EXPECT_EQ(suggestions, std::vector<std::string>{"no_name"});
    EXPECT_EQ(projectName(), "Spring Cup");
    EXPECT_NE(context().Storage.DBProject->FindByName("Spring Cup"), 0u);
    EXPECT_TRUE(window->windowTitle().contains("Spring Cup"));
    EXPECT_TRUE(window->OpenRecentProject->isEnabled());

    // The recent list is filled when its menu is opened: slot F0 holds the one saved project and
    // F1 stays empty.
    window->OpenRecentProjectClick();
    EXPECT_EQ(action("F0")->text(), "Spring Cup");
    EXPECT_EQ(action("F1")->text(), "");
}

// The question names the project it would delete; the unnamed one has no name.
TEST_F(MainWindowProjects, DeleteProjectNamesTheProject) {
    // Answering No keeps the project, so the question's text can be checked without deleting
    // anything.
    port.answers = {false};
    action("deleteProject")->trigger();
    EXPECT_EQ(port.questions.back(), "Delete this project?");
    names = {"Spring Cup"};
    action("SaveProject")->trigger();
    port.answers = {false};
    action("deleteProject")->trigger();
    EXPECT_EQ(port.questions.back(), "Delete this project? (Spring Cup)");
    EXPECT_EQ(projectName(), "Spring Cup");
    EXPECT_NE(context().Storage.DBProject->FindByName("Spring Cup"), 0u);
}

TEST_F(MainWindowProjects, SaveAsProposesTheMaskNameAndCopiesTheBoards) {
    names = {"Spring Cup"};
    action("SaveProject")->trigger();
    insertBoards(4);
    names = {"Summer Cup"};
    action("SaveProjectAs")->trigger();
    // The suggestion is the current name, Spring Cup, and the old project keeps its row after the
    // copy.
    EXPECT_EQ(suggestions.back(), "Spring Cup");
    EXPECT_EQ(projectName(), "Summer Cup");
    EXPECT_EQ(context().Storage.ProjectBoards->ListLength(), 4);
    EXPECT_NE(context().Storage.DBProject->FindByName("Spring Cup"), 0u);
}

TEST_F(MainWindowProjects, OpeningAnotherProjectAndAnsweringNoPutsTheBoardsBack) {
    names = {"P1"};
    action("SaveProject")->trigger();
    insertBoards(2);
    names = {"P2"};
    action("SaveProjectAs")->trigger(); // P1 keeps its snapshot of no boards
    picks = {"P1"};
    action("OpenProject")->trigger();
    EXPECT_EQ(projectName(), "P1");
    EXPECT_EQ(context().Run.BoardCount, 0);

    // Three boards and a changed flag make opening P2 ask to save; answering No leaves P1's stored
    // snapshot with no boards, so reopening P1 shows 0.
    insertBoards(3);
    context().Project.ProjectChanged = true;
    port.answers = {false};
    picks = {"P2"};
    action("OpenProject")->trigger();
    EXPECT_EQ(port.questions.back(), "Save this project?");
    EXPECT_EQ(projectName(), "P2");
    EXPECT_EQ(modes.back(), TProjectSearchMode::Open);
    picks = {"P1"};
    action("OpenProject")->trigger();
    EXPECT_EQ(context().Run.BoardCount, 0);
}

TEST_F(MainWindowProjects, ProjectCommandsWaitForThePatternScreen) {
    context().Run.PatternScreenOpen = true;
    action("NewProject")->trigger();
    EXPECT_EQ(port.messages.back(), "Close the pattern screen first.");
    context().Run.PatternScreenOpen = false;
    names = {"Kept"};
    action("SaveProject")->trigger();
    // The picks script is empty, so the delete search gets no answer and Kept stays the current
    // project.
    action("DeleteProjects")->trigger();
    EXPECT_EQ(modes.back(), TProjectSearchMode::Delete);
    EXPECT_EQ(projectName(), "Kept") << "nothing deleted";
}

TEST_F(MainWindowProjects, TheHandPanelShowsCardsOrASummary) {
    TSeat& north = context().Engine.DefinedSeats[North];
    north.UsePatterns = true;
    TPatternFields line(EmptyPatternLine());
    line.Set(PatternField::HCP, "12-14");
    line.Set(PatternField::Balanced, "1");
    north.PatternLines = {line.Text()};
    TSeat& south = context().Engine.DefinedSeats[South];
    south.UsePatterns = false;
    south.SuitCards = {"AKQ", "AKQ", "AKQ", "AKQJ"};
    // A pattern seat shows its summary label and hides its grid; a card seat does the reverse.
    window->ShowHandSummaries();

    EXPECT_EQ(window->HandLabels[North]->Caption(), "12-14 HCP, Balanced");
    EXPECT_TRUE(window->HandLabels[North]->isVisibleTo(window.get()));
    EXPECT_FALSE(window->HandGrids[North]->isVisibleTo(window.get()));
    EXPECT_FALSE(window->HandLabels[South]->isVisibleTo(window.get()));
    EXPECT_TRUE(window->HandGrids[South]->isVisibleTo(window.get()));
    // The grid shows a suit heading and the cards spaced out rank by rank, AKQJ as A K Q J.
    EXPECT_EQ(window->HandGrids[South]->Cells(0, 0), "!S");
    EXPECT_EQ(window->HandGrids[South]->Cells(1, 0), "A K Q J");
}

TEST_F(MainWindowProjects, TheHandDialogOpensOnceAndItsCallbackClosesIt) {
    std::vector<int> opened;
    // The form is replaced by a recorder, so no real dialog opens, and DefineFormChanged answering
    // true makes the callback treat the seat as changed.
    window->ShowDefineForm = [&](int seat, const TSeat&) { opened.push_back(seat); };
    window->DefineFormChanged = [] { return true; };
    insertBoards(2);
    window->DefineHandClick(East);
    // While the pattern screen is open, a second seat click opens nothing.
    window->DefineHandClick(West); // the dialog is open
    EXPECT_EQ(opened, std::vector<int>{East});
    EXPECT_TRUE(context().Run.PatternScreenOpen);

    // The callback with 1 closes the pattern screen, marks the settings changed and empties the
    // board list, from 2 boards to 0.
    window->HandUnitCallBack(1);
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_TRUE(context().Project.SettingsChanged);
    EXPECT_EQ(context().Storage.ProjectBoards->ListLength(), 0);
}

TEST_F(MainWindowProjects, AnImportedDealGetsItsFactsFromNorth) {
    std::string deal;
    window->MakeHandFacts = [&](TBoardData& board) { deal = board.deal; };
    TBoardData& board = context().Storage.ProjectBoards->GetBoardData();
    board.deal = "E:T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432";
    // The deal given from East is rotated to start at North: its fourth hand, AKQJ.T98.765.432,
    // comes first, and each seat's trump field is N.
    EXPECT_TRUE(window->MakeHandFactsCallBack());
    EXPECT_EQ(board.deal, "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765");
    EXPECT_EQ(board.pattrump, "N~N~N~N");
    EXPECT_FALSE(deal.empty());
}

TEST_F(MainWindowProjects, AnImportedDealIsValuedByTheDealRunsFacts) {
    TBoardData& board = context().Storage.ProjectBoards->GetBoardData();
    board.deal = "N:AKQ2.KJ3.Q54.A32 JT9.AQ2.KJ3.KJ54 876.T987.A876.Q7 543.654.T92.T986";
    // The hands are valued: North AKQ2.KJ3.Q54.A32 counts 9+4+2+4 = 19 HCP, South's suits of 3, 4,
    // 4 and 2 cards sort to 4432, and each seat's pattern number is 0.
    ASSERT_TRUE(window->MakeHandFactsCallBack());
    EXPECT_EQ(board.HandRecords[North].hcp, 19);
    EXPECT_EQ(board.HandRecords[South].sortedshape, "4432");
    EXPECT_EQ(board.patno, "0~0~0~0");
}

} // namespace
} // namespace rq
