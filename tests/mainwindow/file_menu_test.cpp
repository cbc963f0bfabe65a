#include "controls/panel_card.h"
#include "controls/rodizi_grid.h"
#include "dialogs/about_form.h"
#include "dialogs/deal_number_form.h"
#include "dialogs/double_dummy_form.h"
#include "dialogs/print_all_form.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "file_dialog_answer.h"
#include "mainwindow/enable_rules.h"
#include "storage/project_boards.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <fstream>
#include <functional>
#include <optional>

namespace rq {
namespace {

namespace fs = std::filesystem;

// The File, Help and top-level commands of the main window, each driven once.
class FileMenu : public test::WindowFixture {
protected:
    TMainSetup setup() {
        TMainSetup s;
        s.AskProjectName = [this](const std::string&) { return projectNameAnswer; };
        s.PickProject = [this](TProjectSearchMode) { return projectNameAnswer; };
        return s;
    }
    void startWithDeals(int count) {
        start(setup());
        QTabBar* tabs = window->MainTab;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PracticeHandsMode).center());
        for (int seat = North; seat <= West; ++seat) {
            TSeat& defined = context().Engine.DefinedSeats[seat];
            defined.UsePatterns = true;
            defined.PatternLines = {EmptyPatternLine()};
            CompileHandDefinition(defined);
        }
        window->DealNumber->setText(QString::number(count));
        QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);
        ASSERT_EQ(context().Run.BoardCount, count);
    }
    // Saves through the File menu item into `file`; the name proposed.
    std::string saveAs(const char* name, const fs::path& file) {
        std::string proposed;
        withModal<QFileDialog>(item(name), [&](QFileDialog& dialog) {
            proposed = fs::path(dialog.selectedFiles().value(0).toStdString()).filename();
            test::AnswerFileDialog(dialog, file);
        });
        return proposed;
    }
    // Reads `file` through the File menu; false when no file dialog showed.
    bool readPbn(const fs::path& file) {
        return withModal<QFileDialog>(item("MIReadRodiziFile"), [&](QFileDialog& dialog) {
            test::AnswerFileDialog(dialog, file);
        });
    }
    std::string caption() { return window->BoardNumbering->text().toStdString(); }
    TProjectBoards& boards() { return *context().Storage.ProjectBoards; }
    std::string projectName() { return context().Project.Settings.CurrentProjectName; }

    // The projects of the database file as "name:boards", read once the
    // window has closed it.
    std::vector<std::string> storedProjects() {
        SqliteConnection db(appFolder() / "quillon.db3");
        SqliteStatement select(db, "select projectname, (select count(*) from boardplayed b "
                                   "where b.projectid = p.projectid) from project p "
                                   "order by projectname");
        std::vector<std::string> projects;
        while (select.step())
            projects.push_back(select.columnText(0) + ":" + select.columnText(1));
        return projects;
    }

    // Answers to the questions with Cancel ("Add deals to this project?").
    std::deque<std::optional<bool>>& threeWay = port.threeWayAnswers;
    // What the project-name dialog and the project picker answer.
    std::optional<std::string> projectNameAnswer;
};

TEST_F(FileMenu, TheMenusHoldTheirItemsInOrder) {
    startWithDeals(2);
    std::vector<QString> names;
    for (QAction* action : window->FileMenu->actions())
        names.push_back(action->isSeparator() ? "-" : action->objectName());
    const std::vector<QString> tail = {"MIReadRodiziFile", "MISaveRodiziFile", "SaveDealstoCSV",
                                       "OutputToCSV",      "MiSaveToLin",      "-",
                                       "PrintDeals",       "MiGoToDeal",       "ExitMenu"};
    ASSERT_GE(names.size(), tail.size());
    EXPECT_EQ(std::vector<QString>(names.end() - tail.size(), names.end()), tail);
    std::vector<QString> help;
    for (QAction* action : window->HelpBtn->actions())
        help.push_back(action->objectName());
    EXPECT_EQ(help, (std::vector<QString>{"HelpMenu", "MenuItem4", "MiContact"}));
    EXPECT_EQ(item("MenuItem4")->text(), "About Rodizi Quillon");
    EXPECT_TRUE(window->menuBar()->actions().contains(item("MiDDPlayer")));
    for (const char* name :
         {"MISaveRodiziFile", "SaveDealstoCSV", "MiSaveToLin", "PrintDeals", "MiGoToDeal"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
}

TEST_F(FileMenu, DealFilesAreSavedWithTheMasksNamesAndDone) {
    startWithDeals(3);
    const fs::path pbn = dir / "club.pbn";
    // The unnamed project's name is the date by the fallback mask.
    const std::string proposed = saveAs("MISaveRodiziFile", pbn);
    EXPECT_EQ(proposed.size(), std::string("yymmdd.pbn").size()) << proposed;
    EXPECT_TRUE(proposed.ends_with(".pbn")) << proposed;
    ASSERT_TRUE(fs::exists(pbn));
    EXPECT_EQ(port.messages.back(), "Done.");
    EXPECT_EQ(context().Options.SavedOutputFolder, dir.path().string());

    // An existing file: No keeps it as it was.
    std::ofstream(pbn) << "old";
    port.answers = {false};
    saveAs("MISaveRodiziFile", pbn);
    EXPECT_EQ(port.questions.back(), "Replace this existing file: club.pbn?");
    EXPECT_EQ(fs::file_size(pbn), 3u);

    const std::size_t messages = port.messages.size();
    saveAs("SaveDealstoCSV", dir / "club.csv");
    EXPECT_TRUE(fs::exists(dir / "club.csv"));
    EXPECT_EQ(port.messages.size(), messages + 1);

    // The LIN writer walks the list; the tab keeps its board.
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    const std::string before = caption();
    saveAs("MiSaveToLin", dir / "club.lin");
    EXPECT_TRUE(fs::exists(dir / "club.lin"));
    EXPECT_EQ(caption(), before);
    EXPECT_EQ(boards().LiveCount(), 2);
}

TEST_F(FileMenu, ReadPbnAsksWhereTheDealsGoAndShowsThemOnThePracticeTab) {
    startWithDeals(2);
    const fs::path club = dir / "club.pbn";
    saveAs("MISaveRodiziFile", club);
    ASSERT_TRUE(fs::exists(club));

    // Cancel: no file dialog, nothing changes.
    port.questions.clear();
    threeWay = {std::nullopt};
    EXPECT_FALSE(readPbn(club));
    EXPECT_EQ(port.questions, std::vector<std::string>{"Add deals to this project?"});
    EXPECT_EQ(context().Run.BoardCount, 2);

    // No, the file, then Cancel at "Save this project?": the project the
    // deals were to leave stays as it was, and nothing is read.
    port.questions.clear();
    const std::uint32_t open = context().Storage.DBProject->GetProjectId();
    threeWay = {false, std::nullopt};
    EXPECT_TRUE(readPbn(club));
    EXPECT_EQ(port.questions,
              (std::vector<std::string>{"Add deals to this project?", "Save this project?"}));
    EXPECT_EQ(context().Storage.DBProject->GetProjectId(), open);
    EXPECT_EQ(projectName(), "no_name");
    EXPECT_EQ(context().Run.BoardCount, 2);
    EXPECT_EQ(boardColumn("deal").size(), 2u);

    // No: a fresh project named after the file takes the deals; the name is
    // stored only when the project is saved.
    QTest::mouseClick(window->MainTab, Qt::LeftButton, {},
                      window->MainTab->tabRect(LeadsMode).center());
    port.messages.clear();
    threeWay = {false};
    port.answers = {false}; // "Save this project?": the unnamed one is not kept
    EXPECT_TRUE(readPbn(club));
    EXPECT_EQ(projectName(), "club");
    EXPECT_EQ(context().Storage.DBProject->FindByName("club"), 0u);
    EXPECT_EQ(context().Run.BoardCount, 2);
    EXPECT_EQ(window->MainTab->currentIndex(), PracticeHandsMode);
    EXPECT_EQ(context().Project.Settings.BoardsCreatedMode, 5);
    EXPECT_TRUE(context().Project.ProjectChanged);
    EXPECT_EQ(port.messages.back(), "Done.");

    // Yes: added to the named project.
    threeWay = {true};
    EXPECT_TRUE(readPbn(club));
    EXPECT_EQ(context().Run.BoardCount, 4);

    // A fresh project stays unnamed when a project of the file's name exists.
    threeWay = {false};
    EXPECT_TRUE(readPbn(club));
    EXPECT_EQ(projectName(), "no_name");
    EXPECT_EQ(context().Run.BoardCount, 2);

    // The unnamed project holds deals now, so it asks too; a new empty one
    // does not.
    port.answers = {false};
    item("NewProject")->trigger();
    EXPECT_EQ(context().Run.BoardCount, 0);
    port.questions.clear();
    EXPECT_TRUE(readPbn(club));
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(context().Run.BoardCount, 2);
    EXPECT_EQ(window->MainTab->currentIndex(), PracticeHandsMode);

    // A file that is not PBN: its message, no "Done.", the Practice tab all the same.
    const fs::path junk = dir / "junk.pbn";
    std::ofstream(junk) << "nothing here\n";
    QTest::mouseClick(window->MainTab, Qt::LeftButton, {},
                      window->MainTab->tabRect(LeadsMode).center());
    port.messages.clear();
    threeWay = {true};
    EXPECT_TRUE(readPbn(junk));
    ASSERT_FALSE(port.messages.empty());
    EXPECT_NE(port.messages.back(), "Done.");
    EXPECT_EQ(window->MainTab->currentIndex(), PracticeHandsMode);
    EXPECT_EQ(context().Run.BoardCount, 2);

    // No and a file without boards: the fresh project does not keep its name.
    threeWay = {false};
    port.answers = {false};
    EXPECT_TRUE(readPbn(junk));
    EXPECT_EQ(projectName(), "no_name");
    EXPECT_EQ(context().Run.BoardCount, 0);
}

TEST_F(FileMenu, ReadPbnLeavesTheProjectOnlyForAFileAndLeavesNoProjectTheUserDrops) {
    struct Case {
        const char* leave;
        bool save;
        // The database file afterwards.
        std::vector<std::string> projects;
    };
    const std::vector<Case> cases = {
        {"NewProject", false, {"mine:2", "no_name:0"}},
        {"OpenProject", false, {"mine:2"}},
        // Dropped at the end: the boards wait in the unnamed project.
        {"Exit", false, {"mine:2", "no_name:2"}},
        {"Exit", true, {"club:2", "mine:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leave) + (c.save ? " Yes" : " No"));
        projectNameAnswer = "mine";
        startWithDeals(2);
        const fs::path club = dir / "club.pbn";
        saveAs("MISaveRodiziFile", club);
        item("SaveProject")->trigger();
        ASSERT_EQ(projectName(), "mine");

        // No, then Cancel in the file dialog: the project stays as it was.
        port.questions.clear();
        threeWay = {false};
        EXPECT_TRUE(withModal<QFileDialog>(item("MIReadRodiziFile"),
                                           [](QFileDialog& dialog) { dialog.reject(); }));
        EXPECT_EQ(projectName(), "mine");
        EXPECT_EQ(context().Run.BoardCount, 2);
        EXPECT_EQ(port.questions, std::vector<std::string>{"Add deals to this project?"});

        // No and the file: the deals in a fresh project of the file's name.
        threeWay = {false};
        ASSERT_TRUE(readPbn(club));
        ASSERT_EQ(projectName(), "club");
        ASSERT_EQ(context().Run.BoardCount, 2);

        // Leaving it asks whether to keep what the import brought.
        port.questions.clear();
        port.answers = {c.save};
        if (std::string(c.leave) == "Exit")
            window->FormDestroy();
        else
            item(c.leave)->trigger();
        EXPECT_EQ(port.questions, std::vector<std::string>{"Save this project?"});
        window->FormDestroy();
        window.reset();
        EXPECT_EQ(storedProjects(), c.projects);
        fs::remove_all(dir / "data");
        fs::remove_all(dir / "config");
        fs::remove(club);
    }
}

// The fresh project of the file's name is still the unnamed one in the
// database: Save project as gives it the name typed, with its deals, and the
// project left keeps its own.
TEST_F(FileMenu, SaveAsAfterReadingPbnIntoANewProjectNamesIt) {
    projectNameAnswer = "mine";
    startWithDeals(2);
    const fs::path club = dir / "club.pbn";
    saveAs("MISaveRodiziFile", club);
    item("SaveProject")->trigger();
    threeWay = {false};
    ASSERT_TRUE(readPbn(club));
    ASSERT_EQ(projectName(), "club");

    port.messages.clear();
    projectNameAnswer = "spring";
    item("SaveProjectAs")->trigger();
    EXPECT_EQ(port.messages, std::vector<std::string>{});
    EXPECT_EQ(projectName(), "spring");
    EXPECT_EQ(context().Storage.DBProject->FindByName("spring"),
              context().Storage.DBProject->GetProjectId());
    EXPECT_TRUE(window->windowTitle().contains("spring")) << window->windowTitle().toStdString();
    window->FormDestroy();
    window.reset();
    EXPECT_EQ(storedProjects(), (std::vector<std::string>{"mine:2", "spring:2"}));
}

TEST_F(FileMenu, ViewPrintShowsTheDealSheetAndKeepsTheBoard) {
    startWithDeals(5);
    QTest::mouseClick(window->LastBtn, Qt::LeftButton);
    bool built = false;
    EXPECT_TRUE(withModal<TPrintAllForm>(item("PrintDeals"), [&](TPrintAllForm& form) {
        built = form.Grid->RowCount() == 3 * 19 && form.Grid->Cells(0, 0) == "1. N/None";
    }));
    EXPECT_TRUE(built);
    EXPECT_EQ(boards().LiveCount(), 5);
}

TEST_F(FileMenu, GoToDealShowsTheDealAtThatPlace) {
    startWithDeals(6);
    EXPECT_TRUE(withModal<TDealNumberForm>(item("MiGoToDeal"), [](TDealNumberForm& form) {
        form.PName->setText("4");
        form.OKBtn->click();
    }));
    EXPECT_EQ(boards().LiveCount(), 4);
    EXPECT_NE(caption().find("(4/6)"), std::string::npos) << caption();
}

TEST_F(FileMenu, TheDoubleDummyPlayerPlaysTheBoardShownAndGivesItBack) {
    startWithDeals(3);
    QTest::mouseClick(window->NextBtn, Qt::LeftButton);
    const std::string before = caption();
    int played = 0;
    EXPECT_TRUE(withModal<TDoubleDummyForm>(item("MiDDPlayer"), [&](TDoubleDummyForm& form) {
        // The board has no contract: it is played in 3NT by South.
        EXPECT_EQ(form.Play().Level(), 3);
        EXPECT_EQ(form.Play().Strain(), NT);
        TPanelCard* lead = form.Cards[West][0];
        QTest::mouseClick(lead, Qt::LeftButton);
        played = form.Play().CardsPlayed();
        form.btNextBoard->click();
    }));
    EXPECT_EQ(played, 1);
    EXPECT_EQ(caption(), before);
    EXPECT_TRUE(port.messages.empty());

    // The Play Double Dummy button opens it as well.
    ASSERT_TRUE(window->btPlayDD->isEnabled());
    EXPECT_TRUE(withModal<TDoubleDummyForm>([this] { window->btPlayDD->click(); },
                                            [](TDoubleDummyForm&) {}));

    // Refused while a run is busy.
    context().Run.Busy = true;
    EXPECT_FALSE(withModal<TDoubleDummyForm>(item("MiDDPlayer"), [](TDoubleDummyForm&) {}));
    context().Run.Busy = false;
}

TEST_F(FileMenu, TheDoubleDummyPlayerWithoutDealsSaysSo) {
    start();
    item("MiDDPlayer")->trigger();
    EXPECT_EQ(port.messages,
              std::vector<std::string>{"No deals available. Create or import them first."});
}

TEST_F(FileMenu, HelpAndContactOpenOnlyWebLinks) {
    start();
    context().Options.HelpURLs[0] = "file:///etc/passwd";
    context().Options.HelpURLs[9] = "javascript:alert(1)";
    item("HelpMenu")->trigger();
    item("MiContact")->trigger();
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[0],
              "This help link is not a web address and was not opened: file:///etc/passwd");
    EXPECT_NE(port.messages[1].find("javascript:alert(1)"), std::string::npos);
    // Help answers even while a run is busy.
    context().Run.Busy = true;
    item("HelpMenu")->trigger();
    context().Run.Busy = false;
    EXPECT_EQ(port.messages.size(), 3u);
}

TEST_F(FileMenu, AboutShowsTheProgramsFacts) {
    start();
    std::string version, platform;
    EXPECT_TRUE(withModal<TAbout>(item("MenuItem4"), [&](TAbout& about) {
        version = about.Label2->text().toStdString();
        platform = about.Label4->text().toStdString();
        about.ReturnBtn->click();
    }));
    EXPECT_EQ(version, "Version: 5.13.b");
    EXPECT_EQ(platform.rfind("Platform: Linux", 0), 0u) << platform;
}

} // namespace
} // namespace rq
