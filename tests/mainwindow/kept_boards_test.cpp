// Boards that Create deals cannot make again (here: copied from another
// project, or read from a PBN file) are deleted only after a question; No
// leaves the boards, and what they were made for, in the database file.

#include "controls/rodizi_lab.h"
#include "dialogs/adj_form.h"
#include "dialogs/database_form.h"
#include "file_dialog_answer.h"
#include "project_work_fixture.h"
#include "projects/project_list.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <QFileDialog>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rq {
namespace {

class KeptBoards : public test::ProjectWorkFixture {
protected:
    // Copies come from "Spring Cup"; a name asked for is "Kept".
    static TMainSetup setup() {
        TMainSetup s;
        s.PickProject = [](TProjectSearchMode mode) -> std::optional<std::string> {
            return mode == TProjectSearchMode::OtherWithBoards ? "Spring Cup" : "Kept";
        };
        s.AskProjectName = [](const std::string&) { return "Kept"; };
        return s;
    }
    void restart() { ProjectWorkFixture::restart(setup()); }
    // The session ends and the next start finds the unnamed project with
    // nothing changed since: its settings are in its row, and the options
    // file says so, as an earlier version left it after a No to "Save this
    // project?" (an unnamed project the user changed stays changed now).
    void leaveUnchanged() {
        window->FormDestroy();
        window.reset();
        std::string options;
        {
            std::ifstream in(optionsFile());
            options.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::string changed = "NoNameChanged=True";
        const std::size_t at = options.find(changed);
        ASSERT_NE(at, std::string::npos) << options;
        options.replace(at, changed.size(), "NoNameChanged=False");
        std::ofstream(optionsFile(), std::ios::binary) << options;
        start(setup());
        ASSERT_FALSE(context().Project.SettingsChanged);
        ASSERT_EQ(boards(), 4u);
        port.questions.clear();
    }
    std::string question(TextId id, std::size_t count) {
        return FormatText(Tx(id), {std::to_string(count)});
    }
};

// North, HCP 10-12, OK on a practice project of copied boards: No keeps
// the boards and North as it was, Yes takes the boards; each is what the
// database file holds at the next start.
TEST_F(KeptBoards, ASeatChangeAsksAndNoKeepsTheBoardsAndTheDefinition) {
    start(setup());
    copyBoards();
    restart();
    const std::vector<std::string> lines = seat(North).PatternLines;
    const QString summary = window->HandLabels[North]->Caption();

    port.answers = {false};
    defineNorthHCP("10", "12");
    EXPECT_EQ(port.questions,
              std::vector<std::string>{question(TextId::sb_definitiondeletesdeals, 4)});
    EXPECT_EQ(boards(), 4u);
    EXPECT_EQ(seat(North).PatternLines, lines);
    EXPECT_EQ(window->HandLabels[North]->Caption(), summary);
    restart();
    EXPECT_EQ(boards(), 4u);
    EXPECT_EQ(seat(North).PatternLines, lines);

    port.answers = {true};
    defineNorthHCP("10", "12");
    EXPECT_EQ(boards(), 0u);
    EXPECT_EQ(northHCP(), "10-12");
    restart();
    EXPECT_EQ(boards(), 0u);
    EXPECT_EQ(northHCP(), "10-12");
}

// The same for the Total Points Definitions: No puts the values back.
TEST_F(KeptBoards, ATotalPointsChangeAsksAndNoKeepsTheBoardsAndTheValues) {
    start(setup());
    copyBoards();
    restart();
    const auto firstValue = [this] { return (*context().Storage.CurrentAdjustments)[0]; };
    const int before = firstValue();
    const auto changeFirstValue = [this] {
        ASSERT_TRUE(withModal<TAdjForm>(window->PtAdjustments, [](TAdjForm& form) {
            form.EL[0]->setText("9");
            form.OKBtn->click();
        }));
    };
    ASSERT_NE(before, 9);

    port.answers = {false};
    changeFirstValue();
    EXPECT_EQ(port.questions,
              std::vector<std::string>{question(TextId::sb_totalpointsdeletesdeals, 4)});
    EXPECT_EQ(boards(), 4u);
    EXPECT_EQ(firstValue(), before);
    EXPECT_FALSE(context().Storage.CurrentAdjustments->IsModified());
    restart();
    EXPECT_EQ(boards(), 4u);
    EXPECT_EQ(firstValue(), before);

    port.answers = {true};
    changeFirstValue();
    EXPECT_EQ(boards(), 0u);
    EXPECT_EQ(firstValue(), 9);
    restart();
    EXPECT_EQ(boards(), 0u);
    EXPECT_EQ(firstValue(), 9);
}

// Boards read from a PBN file, 3 deals asked: Create deals asks first; No
// leaves every board as it was.
TEST_F(KeptBoards, CreateDealsAsksBeforeItReplacesBoardsReadFromAFile) {
    start(setup());
    clickTab(PracticeHandsMode);
    everySeatTakesAnyHand();
    ASSERT_TRUE(withModal<QFileDialog>(item("MIReadRodiziFile"), [](QFileDialog& dialog) {
        test::AnswerFileDialog(dialog, test::DataDir() / "pbn" / "deal-tags-only.pbn");
    }));
    const std::vector<std::string> read = boardColumn("deal");
    ASSERT_EQ(read.size(), 24u);
    restart();
    window->DealNumber->setText("3");

    port.answers = {false};
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
    EXPECT_EQ(port.questions,
              std::vector<std::string>{question(TextId::sb_createreplacesdeals, 24)});
    EXPECT_EQ(boardColumn("deal"), read);
    EXPECT_EQ(context().Run.BoardCount, 24);
    restart();
    EXPECT_EQ(boardColumn("deal"), read);

    port.answers = {true};
    window->DealNumber->setText("3");
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
    EXPECT_EQ(boards(), 3u);
    restart();
    EXPECT_EQ(boards(), 3u);
}

// Boards copied into the unnamed project, Database > Restore: "Save this
// project?" Yes with a name, then the restore cancelled. The title names the
// project, and the boards saved stay when the project is left unchanged.
TEST_F(KeptBoards, ANameGivenBeforeACancelledRestoreShowsAndKeepsTheBoards) {
    start(setup());
    copyBoards();
    port.answers = {true};
    ASSERT_TRUE(
        withModal<TDatabaseForm>(item("RestoreDB"), [](TDatabaseForm& form) { form.reject(); }));
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(context().Project.Settings.CurrentProjectName, "Kept");
    EXPECT_TRUE(window->windowTitle().contains("Kept")) << window->windowTitle().toStdString();

    port.questions.clear();
    item("NewProject")->trigger();
    EXPECT_TRUE(port.questions.empty()) << "saved, nothing changed since";
    restart();
    const std::uint32_t kept = context().Storage.DBProject->FindByName("Kept");
    ASSERT_NE(kept, 0u);
    EXPECT_EQ(test::CountCommitted(*context().Storage.DBConnection,
                                   "select count(*) from boardplayed where projectid = " +
                                       std::to_string(kept)),
              4);
}

// A Database command asks for the unchanged unnamed project's boards only
// when it puts another database's project in its place.
TEST_F(KeptBoards, ADatabaseCommandAsksOnlyWhenItReplacesTheProject) {
    start(setup());
    copyBoards();
    leaveUnchanged();
    ASSERT_TRUE(
        withModal<TDatabaseForm>(item("BackupDB"), [](TDatabaseForm& form) { form.reject(); }));
    EXPECT_TRUE(port.questions.empty());
    port.answers = {false};
    ASSERT_TRUE(
        withModal<TDatabaseForm>(item("RestoreDB"), [](TDatabaseForm& form) { form.reject(); }));
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(boards(), 4u);
}

// Sample deals of the Bidding Decisions mode, one of them edited by hand on
// the Practice tab: back in the Bidding Decisions mode, and after a restart,
// a changed definition asks for them.
TEST_F(KeptBoards, AnEditedDealIsAskedForInEveryMode) {
    start(setup());
    clickTab(BiddingDecisionsMode);
    everySeatTakesAnyHand();
    window->DealNumber->setText("2");
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
    ASSERT_EQ(boards(), 2u);
    clickTab(PracticeHandsMode);
    editDealSwappingNorthAndSouth();
    ASSERT_FALSE(window->pdOKBtn->isVisible());
    const std::vector<std::string> edited = boardColumn("deal");

    for (const bool restarted : {false, true}) {
        if (restarted) restart();
        clickTab(BiddingDecisionsMode);
        port.questions.clear();
        port.answers = {false};
        defineNorthHCP("10", "12");
        EXPECT_EQ(port.questions,
                  std::vector<std::string>{question(TextId::sb_definitiondeletesdeals, 2)})
            << restarted;
        EXPECT_EQ(boardColumn("deal"), edited) << restarted;
    }
}

// The unnamed project of copied boards, changed in nothing since the
// program started: New project asks for it. No lets it go; Yes keeps it
// under a name. What the database file holds at the next start: "Kept" with
// the boards, or only the boards of their source.
class NewProjectAfterARestart : public KeptBoards, public ::testing::WithParamInterface<bool> {};

TEST_P(NewProjectAfterARestart, AsksForTheUnchangedUnnamedProjectsBoards) {
    const bool yes = GetParam();
    start(setup());
    copyBoards();
    leaveUnchanged();
    const std::uint32_t unnamed = context().Storage.DBProject->GetProjectId();
    port.answers = {yes};
    item("NewProject")->trigger();
    EXPECT_EQ(port.questions, std::vector<std::string>{Tx(TextId::sb_savethisproject)});
    EXPECT_EQ(boards(), 0u) << "a fresh project";
    restart();
    SqliteConnection& db = *context().Storage.DBConnection;
    EXPECT_EQ(context().Storage.DBProject->FindByName("Kept"), yes ? unnamed : 0u);
    EXPECT_EQ(test::CountCommitted(db, "select count(*) from boardplayed where projectid = " +
                                           std::to_string(unnamed)),
              yes ? 4 : 0);
    EXPECT_EQ(test::CountCommitted(db, "select count(*) from boardplayed"), yes ? 8 : 4);
}

INSTANTIATE_TEST_SUITE_P(KeptBoards, NewProjectAfterARestart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "YesKeepsItUnderAName" : "NoLetsItGo";
                         });

} // namespace
} // namespace rq
