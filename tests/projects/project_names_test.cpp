/*
 * Tests how a typed project name is accepted and how projects are listed, picked and deleted.
 * AcceptProjectName strips illegal characters with a message, refuses empty or unnamed names, and
 * asks through the fake user port before accepting an existing name. LoadProjectList filters and
 * orders the picker rows, ValidProject maps typed text to a listed name, and DeleteListedProject
 * asks before removing a project. The fake port records each message and question and replays the
 * queued answers in order.
 */
#include "projects/new_project_name.h"
#include "projects/project_list.h"
#include "projects/project_name.h"
#include "resources/texts.h"
#include "storage/db_project.h"
#include "storage/storage_test_support.h"
#include "support/fake_user_port.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq {
namespace {

class ProjectNames : public ::testing::Test {
protected:
    // Each project also gets one usecards setting keyed by its id, so genericdata counts show
    // whether a project's settings went with it.
    std::uint32_t project(const std::string& name, const std::string& lastUsed = "",
                          int boards = 0) {
        const std::uint32_t id = test::NamedProject(projects, name, lastUsed, boards);
        projects.SetSetting("usecards", std::to_string(id), "true");
        return id;
    }
    long long count(const std::string& sql) { return test::CountCommitted(*db, sql); }
    std::vector<std::string> names(TProjectSearchMode mode, const std::string& filter,
                                   std::uint32_t open = 0) {
        std::vector<std::string> listed;
        for (const TProjectListRow& row : LoadProjectList(*db, mode, filter, open))
            listed.push_back(row.Name);
        return listed;
    }

    test::TempDir dir;
    std::unique_ptr<SqliteConnection> db = test::NewDatabase(dir / "names.db3");
    TDBProject projects{*db};
    test::FakeUserPort port;
};

TEST_F(ProjectNames, IllegalCharactersAreRemovedWithAMessage) {
    const TNewProjectName name = AcceptProjectName("Spring/Cup?", projects, port);
    EXPECT_TRUE(name.Accepted);
    EXPECT_EQ(name.Name, "SpringCup");
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "Illegal characters (\\'/:*?\"<>) in the name are removed.");
    // Backslash, single quote, slash, colon, star, question mark, double quote and angle brackets
    // are removed; letters keep their order.
    EXPECT_EQ(CleanupName("a\\b'c/d:e*f?g\"h<i>j"), "abcdefghij");
}

TEST_F(ProjectNames, EmptyAndUnnamedNamesAreRefused) {
    // Every character is illegal, so the cleaned name is empty and is refused after the removal
    // message has been shown.
    TNewProjectName name = AcceptProjectName("/?*", projects, port);
    EXPECT_FALSE(name.Accepted);
    EXPECT_EQ(name.Name, "");
    EXPECT_EQ(name.ErrorText, "This field must have a value");
    EXPECT_EQ(port.messages.size(), 1u); // the characters went first

    // The unnamed project's name is refused without asking anything.
    name = AcceptProjectName("no_name", projects, port);
    EXPECT_FALSE(name.Accepted);
    EXPECT_EQ(name.ErrorText, "Please choose a name other than: no_name");
    EXPECT_TRUE(port.questions.empty());
}

TEST_F(ProjectNames, NoToOverwritingKeepsTheProject) {
    const std::uint32_t id = project("projectname", "", 3);
    // The queued No declines the overwrite question, so the project and its three boards stay.
    port.answers = {false};
    const TNewProjectName name = AcceptProjectName("projectname", projects, port);
    EXPECT_FALSE(name.Accepted);
    EXPECT_EQ(name.ErrorText, "This name already exists");
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0], "This project already exists. Do you want to overwrite it?");
    EXPECT_EQ(projects.FindByName("projectname"), id);
    EXPECT_EQ(count("select count(*) from board where projectid = " + std::to_string(id)), 3);
}

// Yes accepts the name; nothing goes yet, as the command that asked for the
// name may still be called off.
TEST_F(ProjectNames, YesToOverwritingAcceptsTheNameAndDeletesNothing) {
    const std::uint32_t other = project("Say \"Cup\"", "", 2);
    project("mine", "", 1);
    port.answers = {true};
    // The double quotes go with the other illegal characters; the bare name
    // exists as typed once more.
    const std::uint32_t bare = project("Say Cup", "", 2);
    const TNewProjectName name = AcceptProjectName("Say Cup", projects, port);
    EXPECT_TRUE(name.Accepted);
    EXPECT_EQ(projects.FindByName("Say Cup"), bare);
    EXPECT_EQ(projects.FindByName("Say \"Cup\""), other);
    // Boards 2 + 1 + 2 = 5 and three settings rows show that no project lost any rows.
    EXPECT_EQ(count("select count(*) from board"), 5);
    EXPECT_EQ(count("select count(*) from genericdata"), 3);
}

TEST_F(ProjectNames, OverwritingTheOpenProjectDeletesNothing) {
    const std::uint32_t open = project("Spring Cup", "", 4);
    port.answers = {true};
    // Yes accepts the name, and the project keeps its id and all four boards.
    const TNewProjectName name = AcceptProjectName("Spring Cup", projects, port);
    EXPECT_TRUE(name.Accepted);
    EXPECT_EQ(projects.FindByName("Spring Cup"), open);
    EXPECT_EQ(count("select count(*) from board where projectid = " + std::to_string(open)), 4);
}

TEST_F(ProjectNames, ThePickerListsNamedProjectsByFilter) {
    project("Spring Cup", "2025-03-01 10:00:00.123", 1);
    project("O'Brien 100%", "2025-03-03 10:00:00.000");
    project("spring_cup", "2025-03-02 10:00:00.000");
    project("", "2025-03-04 10:00:00.000");
    projects.Insert(); // the unnamed project

    const std::vector<TProjectListRow> rows = LoadProjectList(*db, TProjectSearchMode::Open, "", 0);
    // The project with an empty name and the unnamed one are left out, so only three rows come
    // back; LastUsed is shown without its milliseconds.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Name, "O'Brien 100%"); // newest first
    EXPECT_EQ(rows[2].Name, "Spring Cup");
    EXPECT_EQ(rows[2].LastUsed, "2025-03-01 10:00:00");
    EXPECT_FALSE(db->inTransaction());

    using V = std::vector<std::string>;
    // Filters ignore case and order stays newest first. Quote, %, _ and backslash match only
    // themselves: "g_c" does not match "g C" in "Spring Cup", and "\" matches nothing.
    EXPECT_EQ(names(TProjectSearchMode::Delete, "SPRING"), (V{"spring_cup", "Spring Cup"}));
    EXPECT_EQ(names(TProjectSearchMode::Open, "'b"), (V{"O'Brien 100%"}));
    EXPECT_EQ(names(TProjectSearchMode::Open, "0%"), (V{"O'Brien 100%"}));
    EXPECT_EQ(names(TProjectSearchMode::Open, "g_c"), (V{"spring_cup"}));
    EXPECT_EQ(names(TProjectSearchMode::Open, "\\"), V{});
}

TEST_F(ProjectNames, AnotherProjectWithBoardsLeavesOutTheOpenOneAndEmptyOnes) {
    const std::uint32_t open = project("Open one", "", 2);
    project("Zeta", "", 1);
    project("Alpha", "", 3);
    project("Empty");
    using V = std::vector<std::string>;
    // Leaves out the open project and the one without boards; the two left are listed Alpha before
    // Zeta.
    EXPECT_EQ(names(TProjectSearchMode::OtherWithBoards, "", open), (V{"Alpha", "Zeta"}));
    EXPECT_EQ(names(TProjectSearchMode::OtherWithBoards, "ALP", open), (V{"Alpha"}));
}

TEST_F(ProjectNames, APickedNameIsTheStoredOne) {
    const std::vector<std::string> listed = {"Spring Cup", "spring cup", "Winter"};
    // An exact match wins; otherwise the first match ignoring case is returned, and unknown or
    // empty text gives nullopt.
    EXPECT_EQ(ValidProject(listed, "spring cup"), "spring cup");
    EXPECT_EQ(ValidProject(listed, "SPRING CUP"), "Spring Cup");
    EXPECT_EQ(ValidProject(listed, "winter"), "Winter");
    EXPECT_EQ(ValidProject(listed, "Summer"), std::nullopt);
    EXPECT_EQ(ValidProject(listed, ""), std::nullopt);
}

TEST_F(ProjectNames, DeletingAListedProjectAsksFirst) {
    const std::uint32_t id = project("Spring \"Cup\"", "", 2);
    // A partial name finds nothing; the answers are queued only afterwards.
    EXPECT_EQ(DeleteListedProject(*db, "Spring", port), TDeleteOutcome::NotFound);
    // The first answer declines the delete and the second confirms it.
    port.answers = {false, true};
    EXPECT_EQ(DeleteListedProject(*db, "Spring \"Cup\"", port), TDeleteOutcome::Declined);
    EXPECT_EQ(projects.FindByName("Spring \"Cup\""), id);
    EXPECT_EQ(DeleteListedProject(*db, "Spring \"Cup\"", port), TDeleteOutcome::Deleted);
    EXPECT_EQ(port.questions.back(), "Delete this project? (Spring \"Cup\")");
    // FindByName gives 0 for a missing name; every board and setting of the project goes with it.
    EXPECT_EQ(projects.FindByName("Spring \"Cup\""), 0u);
    EXPECT_EQ(count("select count(*) from board"), 0);
    EXPECT_EQ(count("select count(*) from genericdata"), 0);
}

} // namespace
} // namespace rq
