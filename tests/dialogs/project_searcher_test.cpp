/*
 * Tests for the project picker, which lists named projects in a grid with their last-modified
 * times and filters them by a typed fragment. It checks a typed name against the stored ones and
 * works in an open, other-project or delete mode. SetUp stores four named projects and one unnamed
 * one, and each test shows the picker in one mode. The tests then act through the name box, the
 * grid, its headings and OK, and read back the grid cells, the error label, the sort string kept
 * in TProgramOptions, and the project table.
 */
#include "controls/rodizi_grid.h"
#include "dialog_test_support.h"
#include "dialogs/project_searcher.h"
#include "settings/program_options.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace rq {
namespace {

class ProjectSearcher : public test::ProjectsFixture {
protected:
    void SetUp() override {
        // Names sort without regard to case in a real language; the C locale
        // compares code points.
        grid()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // The project with two boards is remembered as the open one, for the mode that must leave
        // it out.
        open_ = project("Open one", "2025-01-05 09:00:00.000", 2);
        project("beta", "2025-01-02 09:00:00.000", 1);
        // Alpha is given no board count, so it drops out of the list of projects with boards.
        project("Alpha", "2025-01-03 09:00:00.000");
        project("Gamma 'quoted'", "2025-01-04 09:00:00.500", 3);
        projects.Insert(); // the unnamed project is never listed
    }
    void show(TProjectSearchMode mode) {
        picker.ProjectSearchMode = mode;
        picker.OpenProjectId = open_;
        picker.show();
    }
    TRodiziGrid* grid() { return child<TRodiziGrid>(picker, "ProjectGrid"); }
    QLineEdit* edit() { return child<QLineEdit>(picker, "ProjectNameEdit"); }
    QString error() { return child<QLabel>(picker, "errorText")->text(); }
    void ok() { child<QPushButton>(picker, "OKBtn")->click(); }
    // Row 0 holds the headings, so the names start at row 1.
    std::vector<std::string> column(int col) {
        std::vector<std::string> cells;
        for (int row = 1; row < grid()->RowCount(); ++row)
            cells.push_back(grid()->Cells(col, row).toStdString());
        return cells;
    }
    // Emits the header's click signal directly, as a mouse click on that heading would.
    void clickHeading(int col) { grid()->horizontalHeader()->sectionClicked(col); }

    TProgramOptions options;
    // The picker shares the options object, so a sort chosen in one showing is read back in the
    // next.
    TProjectSearcher picker{*db, options, port};
    std::uint32_t open_ = 0;
};

using Names = std::vector<std::string>;

TEST_F(ProjectSearcher, ListsNamedProjectsSortedByTheStoredOrder) {
    show(TProjectSearchMode::Open);
    EXPECT_EQ(picker.windowTitle(), "Projects");
    EXPECT_EQ(grid()->Cells(0, 0), "Project");
    EXPECT_EQ(grid()->Cells(1, 0), "Last Modified");
    EXPECT_EQ(column(0), (Names{"Alpha", "beta", "Gamma 'quoted'", "Open one"}));
    // Row 3 is the Gamma project, and the ".500" fraction of its time is not shown.
    EXPECT_EQ(grid()->Cells(1, 3), "2025-01-04 09:00:00");

    // Two clicks on the date heading give newest first, and the choice is stored as "10" in
    // OpenSort.
    clickHeading(1);
    clickHeading(1);
    EXPECT_EQ(options.OpenSort, "10");
    EXPECT_EQ(column(0), (Names{"Open one", "Gamma 'quoted'", "Alpha", "beta"}));
    picker.reject();
    show(TProjectSearchMode::Open); // the stored order comes back
    EXPECT_EQ(column(0), (Names{"Open one", "Gamma 'quoted'", "Alpha", "beta"}));
}

TEST_F(ProjectSearcher, TheFilterTakesQuotesAsText) {
    show(TProjectSearchMode::Open);
    // The match ignores case and keeps the quotes as plain text, and a "%" matches no name.
    edit()->setText("'QUOTED'");
    child<QPushButton>(picker, "BitBtn1")->click();
    EXPECT_EQ(column(0), (Names{"Gamma 'quoted'"}));
    edit()->setText("%");
    child<QPushButton>(picker, "BitBtn1")->click();
    EXPECT_EQ(column(0), Names{});
}

TEST_F(ProjectSearcher, ChoosingChecksTheNameAndHandsBackTheStoredOne) {
    show(TProjectSearchMode::Open);
    ok();
    EXPECT_EQ(error(), "This field must have a value");
    edit()->setText("Delta");
    ok();
    EXPECT_EQ(error(), "Select an existing project name");
    EXPECT_TRUE(picker.isVisible());

    // A name that differs only in case is accepted, and the stored spelling is what PickedName
    // returns.
    edit()->setText("ALPHA");
    ok();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.PickedName(), "Alpha");
}

TEST_F(ProjectSearcher, ARowClickFillsTheName) {
    show(TProjectSearchMode::Open);
    // Row 2 is beta, the second name in alphabetical order.
    grid()->SetCurrentCell(0, 2);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                      grid()->visualRect(grid()->currentIndex()).center());
    EXPECT_EQ(edit()->text(), "beta");
}

TEST_F(ProjectSearcher, AnotherProjectWithBoardsLeavesOutTheOpenOne) {
    show(TProjectSearchMode::OtherWithBoards);
    // The open project is left out even though it has boards, and Alpha is left out for having
    // none.
    EXPECT_EQ(column(0), (Names{"beta", "Gamma 'quoted'"}));
    edit()->setText("Open one");
    ok();
    EXPECT_EQ(error(), "Select an existing project name");
}

TEST_F(ProjectSearcher, DeletingAsksAndStaysOpen) {
    show(TProjectSearchMode::Delete);
    EXPECT_EQ(child<QPushButton>(picker, "OKBtn")->text().trimmed(), "Delete");
    // The name is matched without regard to case, and the question shows the stored spelling.
    edit()->setText("gamma 'QUOTED'");
    port.answers = {false};
    ok();
    EXPECT_EQ(port.questions.back(), "Delete this project? (Gamma 'quoted')");
    EXPECT_EQ(column(0).size(), 4u);

    port.answers = {true};
    ok();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(edit()->text(), "");
    EXPECT_EQ(column(0), (Names{"Open one", "Alpha", "beta"})); // reloaded in query order
    EXPECT_EQ(projects.FindByName("Gamma 'quoted'"), 0u);

    // Gone meanwhile: the row is still listed, the database says not found.
    TDBProject other(*db);
    other.DeleteByName("beta");
    edit()->setText("beta");
    ok();
    EXPECT_EQ(error(), "Name not found");
}

} // namespace
} // namespace rq
