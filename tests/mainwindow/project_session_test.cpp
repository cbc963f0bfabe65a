/*
 * Tests opening a project from an id text and the save check made before a project is left,
 * against the databases the fixture opens. LoadTheProject takes the id as text and resets the run
 * and change flags. CheckProject takes whether to ask, a callback for the project name, and
 * whether the command may be called off. The fixture's fake user port records each question and
 * its answer words, and hands back queued answers.
 */
#include "app_fixture.h"
#include "engine/user_port.h"
#include "mainwindow/database_start.h"
#include "mainwindow/project_session.h"
#include "projects/recent_projects.h"
#include "resources/texts.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

class ProjectSession : public test::AppFixture {
protected:
    void SetUp() override {
        // The recent list is read from the project database, so the databases must open first; the
        // assert stops the test if they do not.
        ASSERT_TRUE(OpenDatabases(*context));
        LoadRecentProjects(context->Project.RecentProjects, *context->Storage.DBProject);
    }
};

TEST_F(ProjectSession, IdTextsThatNameNoProjectAreRefused) {
    // Three refused cases, each with the "project doesn't exist" message: not a number, a negative
    // number, and a number that names no project.
    for (const char* text : {"abc", "-3", "987654"}) {
        const StoreResult opened = LoadTheProject(*context, text);
        EXPECT_FALSE(opened) << text;
        EXPECT_EQ(opened.message, Tx(TextId::sb_projectdoesntexist));
    }
    // An empty text reports success even though no project is opened.
    EXPECT_TRUE(LoadTheProject(*context, "")) << "an empty text opens nothing";
}

TEST_F(ProjectSession, OpeningAProjectLoadsItsBoardsAndTheirUndoCopy) {
    const std::uint32_t id = namedProject("club");
    insertBoards(id, 3);
    // These flags are set before the load so the expectations below show that the load resets
    // them.
    context->Project.SettingsChanged = context->Project.ProjectChanged = true;
    context->Run.AdvancedMode = true;
    context->Project.Updating = false;

    ASSERT_TRUE(LoadTheProject(*context, std::to_string(id)));
    EXPECT_EQ(context->Project.Settings.CurrentProjectName, "club");
    EXPECT_EQ(context->Run.BoardCount, 3);
    EXPECT_TRUE(context->Run.DealsAvailable);
    EXPECT_TRUE(context->Run.KeyPreview);
    EXPECT_EQ(context->Run.LastShownTab, -1);
    EXPECT_FALSE(context->Project.SettingsChanged);
    EXPECT_FALSE(context->Project.ProjectChanged);
    EXPECT_FALSE(context->Run.AdvancedMode);
    EXPECT_FALSE(context->Project.Updating) << "Updating gets its value back";
    // The undo copy is stored under the negated project id, so project 7's boards are kept under
    // -7. Three boards give three rows.
    EXPECT_EQ(count("select count(*) from boardplayed where projectid = -" + std::to_string(id)),
              3);
}

TEST_F(ProjectSession, CheckProjectAsksOnlyAboutAChange) {
    const auto check = [this](bool ask, bool nameGiven, bool mayCallOff = true) {
        return CheckProject(
            *context, ask, [nameGiven] { return nameGiven; }, true, mayCallOff);
    };
    ASSERT_TRUE(OpenLastUsedProject(*context));
    // A project just opened has no change, so the result is DontSave and no question is asked.
    EXPECT_EQ(check(true, true), TSaveChoice::DontSave);
    EXPECT_TRUE(port.questions.empty());

    context->Project.Settings.VulnerabilityIndex = 2;
    // With ask false, a changed setting gives DontSave without a question, and the change flag
    // stays set.
    EXPECT_EQ(check(false, true), TSaveChoice::DontSave);
    EXPECT_TRUE(context->Project.SettingsChanged);
    EXPECT_TRUE(port.questions.empty()) << "not asked";

    port.answers = {true};
    EXPECT_EQ(check(true, true), TSaveChoice::Save);
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    // The question offers Save, Don't Save and Cancel.
    EXPECT_EQ(port.threeWayWords, std::vector<TAnswerWords>{TAnswerWords::SaveDontSaveCancel});

    port.answers = {false};
    context->Project.ProjectChanged = true;
    // Don't Save clears both change flags.
    EXPECT_EQ(check(true, true), TSaveChoice::DontSave);
    EXPECT_FALSE(context->Project.SettingsChanged);
    EXPECT_FALSE(context->Project.ProjectChanged);
}

// Cancel, and Save with no name given, call the command off and forget
// nothing; an exit the system asks for has only Yes and No.
TEST_F(ProjectSession, CancelAndANameNotGivenCallTheCommandOff) {
    ASSERT_TRUE(OpenLastUsedProject(*context));
    context->Project.ProjectChanged = true;
    const auto check = [this](bool nameGiven, bool mayCallOff) {
        return CheckProject(
            *context, true, [nameGiven] { return nameGiven; }, true, mayCallOff);
    };

    // An empty three-way answer stands for Cancel.
    port.threeWayAnswers = {std::nullopt};
    EXPECT_EQ(check(true, true), TSaveChoice::CallOff);
    port.answers = {true};
    EXPECT_EQ(check(false, true), TSaveChoice::CallOff) << "no name given";
    EXPECT_TRUE(context->Project.SettingsChanged);
    EXPECT_TRUE(context->Project.ProjectChanged);

    // Clearing the recorded words lets the check at the end show that a call that may not be
    // called off asked only Yes/No.
    port.threeWayWords.clear();
    port.answers = {true};
    EXPECT_EQ(check(false, false), TSaveChoice::DontSave) << "the exit goes on";
    EXPECT_TRUE(port.threeWayWords.empty()) << "asked Yes/No";
}

} // namespace
} // namespace rq
