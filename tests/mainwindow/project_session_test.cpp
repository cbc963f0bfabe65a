#include "app_fixture.h"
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
        ASSERT_TRUE(OpenDatabases(*context));
        LoadRecentProjects(context->Project.RecentProjects, *context->Storage.DBProject);
    }
};

TEST_F(ProjectSession, IdTextsThatNameNoProjectAreRefused) {
    for (const char* text : {"abc", "-3", "987654"}) {
        const StoreResult opened = LoadTheProject(*context, text);
        EXPECT_FALSE(opened) << text;
        EXPECT_EQ(opened.message, Tx(TextId::sb_projectdoesntexist));
    }
    EXPECT_TRUE(LoadTheProject(*context, "")) << "an empty text opens nothing";
}

TEST_F(ProjectSession, OpeningAProjectLoadsItsBoardsAndTheirUndoCopy) {
    const std::uint32_t id = namedProject("club");
    insertBoards(id, 3);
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
    EXPECT_EQ(count("select count(*) from boardplayed where projectid = -" + std::to_string(id)),
              3);
}

TEST_F(ProjectSession, CheckProjectAsksOnlyAboutAChange) {
    ASSERT_TRUE(OpenLastUsedProject(*context));
    EXPECT_FALSE(CheckProject(*context, true, [] { return true; }));
    EXPECT_TRUE(port.questions.empty());

    context->Project.Settings.VulnerabilityIndex = 2;
    EXPECT_FALSE(CheckProject(*context, false, [] { return true; }));
    EXPECT_TRUE(context->Project.SettingsChanged);
    EXPECT_TRUE(port.questions.empty()) << "not asked";

    port.answers = {true};
    EXPECT_TRUE(CheckProject(*context, true, [] { return true; }));
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});

    port.answers = {true};
    EXPECT_FALSE(CheckProject(*context, true, [] { return false; })) << "no name given";

    port.answers = {false};
    context->Project.ProjectChanged = true;
    EXPECT_FALSE(CheckProject(*context, true, [] { return true; }));
    EXPECT_FALSE(context->Project.SettingsChanged);
    EXPECT_FALSE(context->Project.ProjectChanged);
}

} // namespace
} // namespace rq
