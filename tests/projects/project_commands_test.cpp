#include "files/import_handler.h"
#include "projects/new_project_name.h"
#include "projects/project_commands.h"
#include "projects/project_io_fixture.h"
#include "projects/project_list.h"
#include "projects/recent_projects.h"
#include "storage/scratch_name.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rq {
namespace {

// The two dialogs as the user would drive them: typed names go through the
// name checks until one is accepted (none typed: Cancel); picked names are
// matched against the picker's list.
class FakeProjectWindow : public TProjectWindow {
public:
    FakeProjectWindow(TDBProject& project, UserPort& port) : project_(project), port_(port) {}

    std::deque<std::optional<std::string>> typed;  // nullopt: Cancel
    std::deque<std::optional<std::string>> picked; // nullopt: Cancel
    std::vector<std::string> deleteInPicker;
    std::vector<std::string> suggestions;
    std::vector<std::string> errors;
    int projectsShown = 0;
    int saveLabels = 0;

    std::optional<std::string> AskProjectName(const std::string& suggested) override {
        suggestions.push_back(suggested);
        while (!typed.empty()) {
            const std::optional<std::string> name = typed.front();
            typed.pop_front();
            if (!name) return std::nullopt;
            const TNewProjectName checked = AcceptProjectName(*name, project_, port_);
            if (checked.Accepted) return checked.Name;
            errors.push_back(checked.ErrorText);
        }
        return std::nullopt;
    }
    std::optional<std::string> PickProject(TProjectSearchMode mode) override {
        SqliteConnection& connection = project_.Connection();
        if (mode == TProjectSearchMode::Delete) {
            for (const std::string& name : deleteInPicker)
                DeleteListedProject(connection, name, port_);
            return std::nullopt;
        }
        const std::optional<std::string> name = picked.front();
        picked.pop_front();
        if (!name) return std::nullopt;
        std::vector<std::string> listed;
        for (const TProjectListRow& row : LoadProjectList(connection, mode, "", 0))
            listed.push_back(row.Name);
        return ValidProject(listed, *name);
    }
    void ShowProject() override { ++projectsShown; }
    void ShowSaveLabel() override { ++saveLabels; }

private:
    TDBProject& project_;
    UserPort& port_;
};

class ProjectCommands : public test::ProjectIOFixture {
protected:
    void SetUp() override {
        options.SaveSampleDeals = true;
        p1 = stored("P1", 2);
        p2 = stored("P2", 3);
        ASSERT_TRUE(commands.OpenTheProject(std::to_string(p1)));
        commands.UpdateScreen(1);
    }

    // A project with `boards` boards, made before any project is open.
    std::uint32_t stored(const std::string& name, int boardCount) {
        TDBProject maker(*db);
        return test::NamedProject(maker, name, "", boardCount);
    }
    // A deal run in the open project: its boards replaced by `n` new ones.
    void createDeals(int n, int mode = 1) {
        boards.DeleteAllBoards();
        test::InsertBoards(*db, DBProject.GetProjectId(), n);
        boards.LoadBoardList();
        state.Settings.BoardsCreatedMode = mode;
        state.ProjectChanged = true;
        state.FreshSampleDeals = true;
    }
    long long boardsOf(std::uint32_t id) {
        return count("select count(*) from boardplayed where projectid = " + std::to_string(id));
    }
    std::string openName() const { return state.Settings.CurrentProjectName; }
    // An unnamed project as a restart leaves it: stored, unchanged, holding
    // `boardCount` boards made by `boardsMode` while `mainMode` is shown.
    std::uint32_t unnamedProject(int boardCount, int mainMode, int boardsMode) {
        commands.UpdateScreen(2);
        const std::uint32_t unnamed = DBProject.GetProjectId();
        test::InsertBoards(*db, unnamed, boardCount);
        state.Settings.MainMode = mainMode;
        state.Settings.BoardsCreatedMode = boardsMode;
        EXPECT_TRUE(SaveProjectSettings(io, DBProject));
        EXPECT_TRUE(commands.OpenTheProject(std::to_string(unnamed)));
        EXPECT_FALSE(state.SettingsChanged || state.ProjectChanged);
        return unnamed;
    }

    // The commands that leave the open project for "P2" (Delete projects
    // deletes `deleted` in the picker), each by its name.
    std::vector<std::pair<const char*, std::function<void()>>>
    leavingCommands(const std::string& deleted) {
        const auto recentIndexOf = [this](const std::string& name) {
            for (int i = 0; i < RecentProjectCount; ++i)
                if (state.RecentProjects[static_cast<std::size_t>(i)].Name == name) return i;
            return -1;
        };
        return {
            {"New project", [this] { commands.NewProjectClick(); }},
            {"Open project",
             [this] {
                 window.picked = {"P2"};
                 commands.OpenProjectClick();
             }},
            {"Open recent project",
             [this, recentIndexOf] { commands.RecentFileClick(recentIndexOf("P2")); }},
            {"Delete projects",
             [this, deleted] {
                 window.deleteInPicker = {deleted};
                 commands.DeleteProjectsClick();
             }},
        };
    }

    test::FakeUserPort port;
    FakeProjectWindow window{DBProject, port};
    TProjectCommands commands{io, DBProject, options, port, window, "5.13.b"};
    std::uint32_t p1 = 0;
    std::uint32_t p2 = 0;
};

TEST_F(ProjectCommands, OpeningAnotherProjectAndAnsweringNoBringsTheBoardsBack) {
    createDeals(5);
    port.answers = {false};
    window.picked = {"p2"}; // another case: the stored name is used
    commands.OpenProjectClick();

    EXPECT_EQ(port.questions, std::vector<std::string>{"Save this project?"});
    EXPECT_EQ(openName(), "P2");
    EXPECT_EQ(DBProject.GetProjectId(), p2);
    EXPECT_EQ(boards.GetProjectId(), p2);
    EXPECT_EQ(boardsOf(p1), 2);
    EXPECT_EQ(boardsOf(p2), 3);
    // The undo copy is P2's now.
    EXPECT_EQ(count("select count(*) from boardplayed where projectid = -" + std::to_string(p2)),
              3);
    EXPECT_EQ(count("select count(*) from boardplayed where projectid < 0"), 3);
    EXPECT_FALSE(state.ProjectChanged);
    EXPECT_FALSE(state.SettingsChanged);
}

TEST_F(ProjectCommands, AnsweringYesKeepsTheNewBoards) {
    createDeals(5);
    port.answers = {true};
    window.picked = {"P2"};
    commands.OpenProjectClick();
    EXPECT_EQ(window.saveLabels, 1);
    EXPECT_EQ(boardsOf(p1), 5);
    EXPECT_EQ(openName(), "P2");
}

TEST_F(ProjectCommands, ACancelledPickerKeepsTheUndoCopy) {
    createDeals(5);
    port.answers = {false};
    window.picked = {std::nullopt};
    commands.OpenProjectClick();
    EXPECT_EQ(openName(), "P1");
    EXPECT_TRUE(state.ProjectChanged); // the flags are back
    EXPECT_EQ(boardsOf(p1), 5);

    // Leaving later without saving still finds the boards P1 had when opened.
    port.answers = {false};
    window.picked = {"P2"};
    commands.OpenProjectClick();
    EXPECT_EQ(boardsOf(p1), 2);
}

// Save, then Cancel in the picker: nothing was saved, the project is as it
// was, and leaving it later without saving finds the boards it was opened with.
TEST_F(ProjectCommands, ACancelledPickerAfterSaveSavesNothing) {
    createDeals(5);
    state.Settings.VulnerabilityIndex = 3;
    port.answers = {true};
    window.picked = {std::nullopt};
    commands.OpenProjectClick();
    EXPECT_EQ(window.saveLabels, 0);
    EXPECT_EQ(openName(), "P1");
    EXPECT_TRUE(state.ProjectChanged);
    EXPECT_EQ(boardsOf(p1), 5);
    EXPECT_EQ(count("select vulnerability from project where projectid = " + std::to_string(p1)),
              0);

    port.answers = {false};
    window.picked = {"P2"};
    commands.OpenProjectClick();
    EXPECT_EQ(boardsOf(p1), 2);
}

// Save and the name dialog cancelled, or Cancel at the question: the command
// is called off and the unnamed project stays as it is, boards and all.
TEST_F(ProjectCommands, ACancelledNameOrQuestionCallsTheCommandOff) {
    const auto commandsLeaving = leavingCommands("P2");
    commands.UpdateScreen(2);
    const std::uint32_t unnamed = DBProject.GetProjectId();
    createDeals(4);
    for (const auto& [command, leave] : commandsLeaving) {
        for (const bool nameDialog : {true, false}) {
            if (nameDialog) {
                port.answers = {true};
                window.typed = {std::nullopt};
            } else {
                port.threeWayAnswers = {std::nullopt};
            }
            port.questions.clear();
            leave();
            EXPECT_EQ(port.questions, std::vector<std::string>{"Save this project?"}) << command;
            EXPECT_EQ(openName(), no_name) << command;
            EXPECT_EQ(DBProject.GetProjectId(), unnamed) << command;
            EXPECT_EQ(boardsOf(unnamed), 4) << command;
            EXPECT_TRUE(state.ProjectChanged) << command;
            EXPECT_NE(DBProject.FindByName("P2"), 0u) << command << ": nothing deleted";
        }
    }
}

// Save, the name of another project with Yes to overwriting it, then Cancel
// in the picker (Open) or nothing deleted there (Delete projects): the command
// is called off and the other project is still there with its boards. It
// goes, whole, only once the project is saved under its name.
TEST_F(ProjectCommands, AProjectToBeOverwrittenGoesOnlyWithTheSave) {
    DBProject.SetSetting("usecards", std::to_string(p2), "true");
    commands.UpdateScreen(2);
    const std::uint32_t unnamed = DBProject.GetProjectId();
    createDeals(4);
    for (const bool open : {true, false}) {
        port.questions.clear();
        port.answers = {true, true}; // Save; overwrite P2
        window.typed = {"P2"};
        if (open) {
            window.picked = {std::nullopt};
            commands.OpenProjectClick();
        } else {
            commands.DeleteProjectsClick();
        }
        const char* command = open ? "Open project" : "Delete projects";
        EXPECT_EQ(port.questions.size(), 2u) << command;
        EXPECT_EQ(openName(), no_name) << command;
        EXPECT_EQ(DBProject.GetProjectId(), unnamed) << command;
        EXPECT_EQ(boardsOf(unnamed), 4) << command;
        EXPECT_EQ(DBProject.FindByName("P2"), p2) << command;
        EXPECT_EQ(boardsOf(p2), 3) << command;
    }

    port.answers = {true, true};
    window.typed = {"P2"};
    window.picked = {"P1"};
    commands.OpenProjectClick();
    EXPECT_EQ(openName(), "P1");
    EXPECT_EQ(DBProject.FindByName("P2"), unnamed);
    EXPECT_EQ(count("select count(*) from project where projectname = 'P2'"), 1);
    EXPECT_EQ(boardsOf(unnamed), 4);
    EXPECT_EQ(count("select count(*) from board where projectid = " + std::to_string(p2)), 0);
    EXPECT_EQ(
        count("select count(*) from genericdata where keyname = '" + std::to_string(p2) + "'"), 0);
}

TEST_F(ProjectCommands, GeneratedBoardsGoWhenTheProjectIsLeftUnlessPractice) {
    options.SaveSampleDeals = false;
    createDeals(5, 1); // Bidding Decisions
    port.answers = {true};
    window.picked = {"P2"};
    commands.OpenProjectClick();
    EXPECT_EQ(boardsOf(p1), 0); // saved, and its made boards deleted all the same

    // Practice boards stay.
    state.Settings.BoardsCreatedMode = 2;
    state.SavedBoardsCreatedMode = 2;
    state.SettingsChanged = true;
    port.answers = {true};
    window.picked = {"P1"};
    commands.OpenProjectClick();
    EXPECT_EQ(boardsOf(p2), 3);
}

TEST_F(ProjectCommands, SaveAsCopiesTheBoardsAndLeavesTheOldProjectAsSaved) {
    createDeals(5);
    window.typed = {"Spring \"Cup\""};
    commands.SaveProjectAsClick();
    EXPECT_EQ(window.suggestions, std::vector<std::string>{"P1"});

    const std::uint32_t copy = DBProject.FindByName("Spring Cup");
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(DBProject.GetProjectId(), copy);
    EXPECT_EQ(openName(), "Spring Cup");
    EXPECT_EQ(boards.GetProjectId(), copy);
    EXPECT_EQ(boards.ListLength(), 5);
    EXPECT_EQ(boardsOf(copy), 5);
    EXPECT_EQ(boardsOf(p1), 2);
    EXPECT_EQ(count("select count(*) from boardplayed where projectid = -" + std::to_string(copy)),
              5);
    EXPECT_EQ(state.RecentProjects[0].Name, "Spring Cup");
    EXPECT_FALSE(state.ProjectChanged);
    EXPECT_FALSE(state.SettingsChanged);
}

// The old project gets back the boards it saved and is cleared by the mode it
// saved them in: saving new Bidding Decisions deals as a copy never deletes
// the old project's Practice boards, nor keeps its old sample deals.
TEST_F(ProjectCommands, SaveAsClearsTheOldProjectByItsOwnMode) {
    options.SaveSampleDeals = false;
    struct Case {
        int savedMode; // of P1's two boards
        int newMode;   // of the five deals saved as a copy
        long long oldBoardsLeft;
    };
    for (const Case c : {Case{2, 1, 2}, Case{1, 2, 0}}) {
        SCOPED_TRACE(c.savedMode);
        createDeals(2, c.savedMode);
        state.SettingsChanged = true;
        commands.SaveProjectClick();
        createDeals(5, c.newMode);
        window.typed = {"Copy of " + std::to_string(c.savedMode)};
        commands.SaveProjectAsClick();

        EXPECT_EQ(boardsOf(p1), c.oldBoardsLeft);
        EXPECT_EQ(boardsOf(DBProject.GetProjectId()), 5);
        EXPECT_EQ(state.Settings.BoardsCreatedMode, c.newMode);
        EXPECT_FALSE(state.SettingsChanged);

        ASSERT_TRUE(commands.OpenTheProject(std::to_string(p1)));
        test::InsertBoards(*db, p1, 2 - static_cast<int>(boardsOf(p1)));
        ASSERT_TRUE(commands.OpenTheProject(std::to_string(p1)));
    }
}

TEST_F(ProjectCommands, SaveAsOverAnotherProjectAsksAndReplacesIt) {
    createDeals(5);
    port.answers = {false, true};
    window.typed = {"P2", "P2"};
    commands.SaveProjectAsClick();
    EXPECT_EQ(window.errors, std::vector<std::string>{"This name already exists"});
    EXPECT_EQ(port.questions.size(), 2u);
    // SQLite may give the new project the freed id: look it up by name.
    const std::uint32_t replaced = DBProject.FindByName("P2");
    EXPECT_EQ(count("select count(*) from project where projectname = 'P2'"), 1);
    EXPECT_EQ(DBProject.GetProjectId(), replaced);
    EXPECT_EQ(boardsOf(replaced), 5);
    EXPECT_EQ(boardsOf(p1), 2);
    EXPECT_EQ(count("select count(*) from board where projectid > 0"), 7);
}

TEST_F(ProjectCommands, SaveAsUnderItsOwnNameKeepsTheBoards) {
    createDeals(5);
    port.answers = {true};
    window.typed = {"P1"}; // what the mask "P,O" proposes
    commands.SaveProjectAsClick();
    EXPECT_EQ(DBProject.GetProjectId(), p1);
    EXPECT_EQ(DBProject.FindByName("P1"), p1);
    EXPECT_EQ(boardsOf(p1), 5);
    EXPECT_EQ(count("select count(*) from project where projectname = 'P1'"), 1);
}

TEST_F(ProjectCommands, SaveAsOfTheUnnamedProjectNamesItWithItsBoards) {
    commands.UpdateScreen(2);
    const std::uint32_t unnamed = DBProject.GetProjectId();
    createDeals(4);
    window.typed = {"Fresh"};
    commands.SaveProjectAsClick();
    EXPECT_EQ(window.suggestions, std::vector<std::string>{""});
    EXPECT_EQ(DBProject.FindByName("Fresh"), unnamed);
    EXPECT_EQ(boardsOf(unnamed), 4);
    EXPECT_EQ(openName(), "Fresh");
}

// Deals read into a new project: the window shows the file's name while the
// project's row stays the unnamed one until it is saved. Save project as
// names that row, whatever the file held.
TEST_F(ProjectCommands, SaveAsNamesAProjectReadFromAPbnFile) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(test::DataDir() / "pbn"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_TRUE(commands.OpenTheProject(std::to_string(p1)));
        ASSERT_TRUE(commands.NewProjectClick());
        const std::uint32_t fresh = DBProject.GetProjectId();
        state.Settings.CurrentProjectName = file.stem().string();
        state.SettingsChanged = true;
        if (TImportHandler::Import("pbn", file, boards, false, nullptr, port)) {
            state.ProjectChanged = true;
            state.Settings.BoardsCreatedMode = BoardsReadFromFile;
        } else {
            // Nothing read: the window gives the project its scratch name back.
            state.Settings.CurrentProjectName = no_name;
        }
        const long long read = boardsOf(fresh);

        port.messages.clear();
        const std::string name = "kept " + file.stem().string();
        window.typed = {name};
        commands.SaveProjectAsClick();
        EXPECT_EQ(port.messages, std::vector<std::string>{});
        EXPECT_EQ(DBProject.FindByName(name), fresh);
        EXPECT_EQ(openName(), name);
        EXPECT_EQ(boardsOf(fresh), read);
        EXPECT_EQ(DBProject.FindByName(no_name), 0u);
        EXPECT_EQ(boardsOf(p1), 2);
    }
}

TEST_F(ProjectCommands, SaveOfTheUnnamedProjectNeedsAName) {
    commands.UpdateScreen(2);
    const std::uint32_t unnamed = DBProject.GetProjectId();
    state.Settings.DealsToCreate = 321;
    window.typed = {std::nullopt};
    commands.SaveProjectClick();
    EXPECT_EQ(openName(), no_name);
    EXPECT_EQ(window.saveLabels, 0);

    window.typed = {"", "projectname"};
    commands.SaveProjectClick();
    EXPECT_EQ(window.errors, std::vector<std::string>{"This field must have a value"});
    EXPECT_EQ(DBProject.FindByName("projectname"), unnamed);
    EXPECT_EQ(count("select nrofdeals from project where projectid = " + std::to_string(unnamed)),
              321);
    EXPECT_EQ(window.saveLabels, 1);
}

TEST_F(ProjectCommands, ANewProjectKeepsModeAndSouthsChoice) {
    state.Settings.MainMode = 2;
    seats[South].UsePatterns = true;
    options.TestModeDefault = true;
    options.NoNameChanged = true;
    port.answers = {false};
    state.SettingsChanged = true;
    commands.NewProjectClick();
    EXPECT_EQ(openName(), no_name);
    EXPECT_EQ(state.Settings.MainMode, 2);
    EXPECT_TRUE(seats[South].UsePatterns);
    EXPECT_TRUE(state.Settings.TestMode);
    EXPECT_FALSE(options.NoNameChanged);
    EXPECT_EQ(boards.ListLength(), 0);
    EXPECT_EQ(count("select count(*) from project where projectname = 'no_name'"), 1);
    EXPECT_EQ(count("select applicationtype from project where projectname = 'no_name'"), 2);
}

TEST_F(ProjectCommands, RecentItemsOpenTheirProject) {
    commands.RecentFileClick(5); // empty entry
    EXPECT_EQ(openName(), "P1");
    EXPECT_TRUE(port.questions.empty());

    ASSERT_EQ(state.RecentProjects[1].Name, "P2");
    createDeals(6);
    port.answers = {false};
    commands.RecentFileClick(1);
    EXPECT_EQ(openName(), "P2");
    EXPECT_EQ(boardsOf(p1), 2);
    EXPECT_EQ(state.RecentProjects[0].Name, "P2");
}

TEST_F(ProjectCommands, AVanishedRecentProjectGivesAFreshUnnamedOne) {
    ASSERT_EQ(state.RecentProjects[1].Name, "P2");
    TDBProject other(*db);
    other.DeleteByName("P2");
    commands.RecentFileClick(1);
    EXPECT_EQ(port.messages, std::vector<std::string>{"Project doesn't exist"});
    EXPECT_EQ(openName(), no_name);
}

TEST_F(ProjectCommands, DeleteProjectAsksThenStartsFresh) {
    port.answers = {false};
    commands.deleteProjectClick();
    EXPECT_EQ(port.questions.back(), "Delete this project? (P1)");
    EXPECT_EQ(DBProject.FindByName("P1"), p1);

    port.answers = {true};
    commands.deleteProjectClick();
    EXPECT_EQ(DBProject.FindByName("P1"), 0u);
    EXPECT_EQ(boardsOf(p1), 0);
    EXPECT_EQ(openName(), no_name);
}

TEST_F(ProjectCommands, DeleteProjectsEndsOnAFreshUnnamedProjectOnceOneIsDeleted) {
    createDeals(5);
    port.answers = {true};          // Save
    commands.DeleteProjectsClick(); // nothing deleted
    EXPECT_EQ(port.questions, std::vector<std::string>{"Save this project?"});
    EXPECT_EQ(openName(), "P1");
    EXPECT_EQ(boardsOf(p1), 5);
    EXPECT_TRUE(state.ProjectChanged) << "not saved: the command was called off";

    window.deleteInPicker = {"P2"};
    port.answers = {true, true}; // Save; delete P2
    commands.DeleteProjectsClick();
    EXPECT_EQ(DBProject.FindByName("P2"), 0u);
    EXPECT_EQ(boardsOf(p2), 0);
    EXPECT_EQ(openName(), no_name);
    EXPECT_EQ(count("select count(*) from project where projectname = 'no_name'"), 1);
    EXPECT_EQ(DBProject.GetProjectId(), DBProject.FindByName(no_name));
    EXPECT_EQ(boardsOf(p1), 5) << "P1 was saved with its boards";
}

// The unnamed project's boards after Don't Save, then nothing deleted in the
// picker: the project stays as it was.
TEST_F(ProjectCommands, DeleteProjectsWithNothingDeletedKeepsTheUnnamedProject) {
    const std::uint32_t unnamed = unnamedProject(3, 2, BoardsCopiedOrEdited);
    port.answers = {false};
    commands.DeleteProjectsClick();
    EXPECT_EQ(port.questions, std::vector<std::string>{"Save this project?"});
    EXPECT_EQ(DBProject.GetProjectId(), unnamed);
    EXPECT_EQ(openName(), no_name);
    EXPECT_EQ(boardsOf(unnamed), 3);
    EXPECT_EQ(DBProject.FindByName(no_name), unnamed);
}

// Every command that replaces the unnamed project asks for it, unchanged as
// it is, while it holds boards no run makes again: No lets them go, Yes with
// a name keeps them in the project under that name.
TEST_F(ProjectCommands, TheUnnamedProjectsBoardsAreAskedForByEveryCommandThatReplacesIt) {
    const auto commandsLeaving = leavingCommands("Gone");
    int kept = 0;
    for (const auto& [command, leave] : commandsLeaving) {
        for (const bool yes : {false, true}) {
            const std::uint32_t unnamed = unnamedProject(3, 2, BoardsCopiedOrEdited);
            if (TDBProject gone(*db); gone.FindByName("Gone") == 0) {
                // What Delete projects deletes.
                gone.InsertStaged();
                gone.TakeName("Gone", 0, "2000-01-01 00:00:00.000");
            }
            port.questions.clear();
            port.answers = {yes, true};
            const std::string name = "Kept " + std::to_string(++kept);
            window.typed = {name};
            leave();
            ASSERT_FALSE(port.questions.empty()) << command;
            EXPECT_EQ(port.questions[0], "Save this project?") << command;
            EXPECT_EQ(DBProject.FindByName(name), yes ? unnamed : 0u) << command << " " << yes;
            EXPECT_EQ(boardsOf(unnamed), yes ? 3 : 0) << command << " " << yes;
        }
    }
}

// Sample deals without results are made again: the unchanged unnamed project
// goes without a question, as before.
TEST_F(ProjectCommands, TheUnnamedProjectsSampleDealsGoWithoutAQuestion) {
    unnamedProject(3, 1, 1);
    db->execute("update board set hasddscores = false; update boardplayed set ddleads = ''");
    db->commit();
    commands.NewProjectClick();
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(ProjectCommands, OpeningAProjectLoadsItWithAnUndoCopy) {
    EXPECT_TRUE(commands.OpenTheProject(""));
    EXPECT_FALSE(commands.OpenTheProject("x1"));
    EXPECT_FALSE(commands.OpenTheProject("-1"));
    EXPECT_FALSE(commands.OpenTheProject("999"));
    EXPECT_EQ(openName(), "P1");

    state.Updating = false;
    const int shown = window.projectsShown;
    ASSERT_TRUE(commands.OpenTheProject(std::to_string(p2)));
    EXPECT_EQ(window.projectsShown, shown + 1);
    EXPECT_FALSE(state.Updating);
    EXPECT_EQ(boards.ListLength(), 3);
    EXPECT_EQ(count("select count(*) from boardplayed where projectid = -" + std::to_string(p2)),
              3);
}

} // namespace
} // namespace rq
