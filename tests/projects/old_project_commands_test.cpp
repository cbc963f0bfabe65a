/*
 * Tests the project commands that save the open project as an old-style INI project file and that
 * open such a file as a project, using the project database fixture. Window and Boxes answer the
 * window and contract-box calls with fixed replies and record what happens. The fake user port
 * supplies scripted yes/no answers and records questions and messages. SetUp creates project P1
 * with two boards and opens it, so every test starts from an open project that has boards. The
 * tests check the current project name, which project is open, the board counts in the database,
 * and what the user was asked or told.
 */
#include "projects/old_project_file.h"
#include "projects/project_commands.h"
#include "projects/project_io_fixture.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/bigger_ini_file.h"
#include "storage/scratch_name.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rq {
namespace {

namespace fs = std::filesystem;

class Window : public TProjectWindow {
public:
    // AskProjectName always answers "asked" and PickProject always cancels. ShowProject only
    // counts its calls, so a test can check that a project was shown exactly once.
    std::optional<std::string> AskProjectName(const std::string&) override { return "asked"; }
    std::optional<std::string> PickProject(TProjectSearchMode) override { return std::nullopt; }
    void ShowProject() override { ++projectsShown; }
    int projectsShown = 0;
};

class Boxes : public TContractBoxes {
public:
    // Choice returns a default-built choice. Contract texts are kept per box index, so SetContract
    // followed by GetContract returns the same text.
    TContractChoice Choice(int) override { return {}; }
    void SetContract(int box, const std::string& text) override { shown[box] = text; }
    std::string GetContract(int box) override { return shown[box]; }
    std::array<std::string, ContractBoxCount> shown;
};

class OldProjectCommands : public test::ProjectIOFixture {
protected:
    void SetUp() override {
        // Sample deals are saved with the project. This is set before P1 is opened, and P1 is
        // created with two boards, which the later board counts depend on.
        options.SaveSampleDeals = true;
        TDBProject maker(*db);
        p1 = test::NamedProject(maker, "P1", "", 2);
        ASSERT_TRUE(commands.OpenTheProject(std::to_string(p1)));
    }
    std::uint32_t idOf(const std::string& name) {
        // A name with no project gives 0, which the tests use to show that no project of that name
        // was made.
        const std::uint32_t id = DBProject.FindByName(name);
        return id;
    }
    long long boardsOf(const std::string& name) {
        return count("select count(*) from boardplayed where projectid = " +
                     std::to_string(idOf(name)));
    }
    std::string projectKey(const fs::path& file) {
        // "?" is returned when the key is missing, so a file without Options/Project fails the
        // comparison with a visible value.
        return TBiggerINIFile(file, false).ReadString("Options", "Project", "?");
    }

    test::FakeUserPort port;
    Window window;
    Boxes boxes;
    // port, window and boxes are declared before commands, so the references it is given already
    // point to constructed members.
    TProjectCommands commands{io, DBProject, options, port, window, "5.13.b"};
    std::uint32_t p1 = 0;
};

TEST_F(OldProjectCommands, SavingNamesTheProjectAfterTheFile) {
    const fs::path file = dir / "abc.ini";
    // The new project takes its name from the file's stem, so abc.ini gives "abc". It receives
    // P1's two boards, is opened, and P1 keeps its id.
    ASSERT_TRUE(commands.SaveOldProjectFile(file, boxes, ','));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(projectKey(file), "abc");
    EXPECT_EQ(state.Settings.CurrentProjectName, "abc");
    // A project of that name, open, with the boards; P1 stays as it was.
    ASSERT_NE(idOf("abc"), 0u);
    EXPECT_EQ(DBProject.GetProjectId(), idOf("abc"));
    EXPECT_EQ(boards.GetCount(), 2);
    EXPECT_EQ(idOf("P1"), p1);
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(OldProjectCommands, AnotherProjectOfTheFilesNameGoesOnlyAfterAYes) {
    {
        TDBProject maker(*db);
        test::NamedProject(maker, "abc", "", 1);
    }
    port.answers = {false};
    // Answering no keeps the existing abc with its one board, leaves P1 current and shows the
    // sb_exists message. The file is still written.
    ASSERT_TRUE(commands.SaveOldProjectFile(dir / "abc.ini", boxes, ','));
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(state.Settings.CurrentProjectName, "P1");
    EXPECT_EQ(boardsOf("abc"), 1);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], Tx(TextId::sb_exists));
    EXPECT_TRUE(fs::exists(dir / "abc.ini"));

    port.answers = {true};
    // Answering yes opens abc in place of P1's name, and abc now holds P1's two boards rather than
    // its own one.
    ASSERT_TRUE(commands.SaveOldProjectFile(dir / "abc.ini", boxes, ','));
    EXPECT_EQ(state.Settings.CurrentProjectName, "abc");
    EXPECT_EQ(DBProject.GetProjectId(), idOf("abc"));
    EXPECT_EQ(boardsOf("abc"), 2); // P1's, copied
}

TEST_F(OldProjectCommands, AFileThatCannotBeWrittenKeepsTheProjectAsItWas) {
    // A directory at the file's path makes the write fail. The single message, the unchanged
    // current name and the absent "taken" project show that nothing was created.
    fs::create_directories(dir / "taken.ini"); // a folder where the file should go
    EXPECT_FALSE(commands.SaveOldProjectFile(dir / "taken.ini", boxes, ','));
    EXPECT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(state.Settings.CurrentProjectName, "P1");
    EXPECT_EQ(idOf("taken"), 0u);
}

TEST_F(OldProjectCommands, OpeningAsksToSaveAChangedProjectThenOpensTheFilesProject) {
    ASSERT_TRUE(commands.SaveOldProjectFile(dir / "abc.ini", boxes, ','));
    // After the rename, the project name comes from the file name: opening xyz.ini later gives
    // "xyz", not "abc".
    fs::rename(dir / "abc.ini", dir / "xyz.ini");
    ASSERT_TRUE(commands.OpenTheProject(std::to_string(p1)));
    state.Settings.DealsToCreate = 777;
    // A changed setting marked as changed makes leaving P1 ask sb_savethisproject, and the queued
    // no discards the change.
    state.ProjectChanged = true;
    port.answers = {false};
    window.projectsShown = 0;

    ASSERT_TRUE(commands.OpenOldProjectFile(dir / "xyz.ini", boxes, ','));
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0], Tx(TextId::sb_savethisproject));
    EXPECT_EQ(state.Settings.CurrentProjectName, "xyz");
    EXPECT_EQ(DBProject.GetProjectId(), idOf("xyz"));
    EXPECT_EQ(boards.GetProjectId(), idOf("xyz"));
    EXPECT_EQ(state.RecentProjects[0].Name, "xyz");
    EXPECT_EQ(window.projectsShown, 1);
    EXPECT_TRUE(port.messages.empty());
    // P1's change was not saved.
    ASSERT_TRUE(commands.OpenTheProject(std::to_string(p1)));
    EXPECT_NE(state.Settings.DealsToCreate, 777);
}

// A project of the file's name, with boards that fit its definitions, is
// never written over: the file opens as a new project under a free name, and
// Don't Save on either leaves "play" as it was saved.
TEST_F(OldProjectCommands, OpeningAFileOfATakenNameLeavesThatProjectAsSaved) {
    state.Settings.DealsToCreate = 100;
    state.SettingsChanged = true;
    ASSERT_TRUE(commands.SaveOldProjectFile(dir / "play.ini", boxes, ','));
    const std::uint32_t play = idOf("play");
    ASSERT_EQ(DBProject.GetProjectId(), play);
    ASSERT_EQ(boardsOf("play"), 2);
    {
        TBiggerINIFile file(dir / "play.ini", true);
        // Deals is raised to 20 in the file only, so the project opened from it can be told apart
        // from "play" as saved, which has 100.
        file.WriteInteger("Options", "Deals", 20);
        std::string error;
        ASSERT_TRUE(file.UpdateFile(false, error)) << error;
    }

    // The clash gives "play_1" and one message naming both names. The new project takes the file's
    // deal count and has no boards.
    ASSERT_TRUE(commands.OpenOldProjectFile(dir / "play.ini", boxes, ','));
    EXPECT_TRUE(port.questions.empty()) << "nothing to save";
    EXPECT_EQ(port.messages, std::vector<std::string>{
                                 FormatText(Tx(TextId::sb_oldfilerenamed), {"play", "play_1"})});
    EXPECT_EQ(state.Settings.CurrentProjectName, "play_1");
    EXPECT_EQ(DBProject.GetProjectId(), idOf("play_1"));
    EXPECT_EQ(state.Settings.DealsToCreate, 20);
    EXPECT_EQ(boards.GetCount(), 0);

    EXPECT_EQ(idOf("play"), play);
    EXPECT_EQ(boardsOf("play"), 2);
    ASSERT_TRUE(commands.OpenTheProject(std::to_string(play)));
    EXPECT_EQ(state.Settings.DealsToCreate, 100);
}

// The file is read before the project is left: nothing is asked, and the
// project keeps its change.
TEST_F(OldProjectCommands, AFileThatIsNoProjectFileLeavesTheOpenProjectAsItIs) {
    // The file has a section but no project options, so opening it fails with a message that names
    // the file, and the queued answer is never used.
    std::ofstream(dir / "notes.ini") << "[Something]\r\nelse=1\r\n";
    state.Settings.DealsToCreate = 777;
    state.ProjectChanged = true;
    port.answers = {false};
    EXPECT_FALSE(commands.OpenOldProjectFile(dir / "notes.ini", boxes, ','));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].find("notes.ini"), std::string::npos) << port.messages[0];
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(state.Settings.DealsToCreate, 777);
    EXPECT_TRUE(state.ProjectChanged);
    EXPECT_EQ(state.Settings.CurrentProjectName, "P1");
    EXPECT_EQ(DBProject.GetProjectId(), p1);
    EXPECT_EQ(boards.GetCount(), 2);
    EXPECT_EQ(idOf("notes"), 0u);
}

} // namespace
} // namespace rq
