#include "dialog_test_support.h"
#include "dialogs/practice_add_panel.h"
#include "dialogs/project_searcher.h"
#include "settings/program_options.h"
#include "storage/storage_state.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace rq {
namespace {

// The source is picked by a name typed in another case: the panel looks up
// the name the picker hands back, which is the stored one.
TEST(PracticeAddPanel, APickedNameInAnotherCaseFindsTheSourceBoards) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto file = dir / "copy.db3";
    {
        const auto db = test::NewDatabase(file);
        TDBProject projects(*db);
        test::NamedProject(projects, "Open", "", 1);
        test::NamedProject(projects, "Spring Cup", "", 6);
    }
    TStorageState storage(port);
    ASSERT_TRUE(storage.OpenDatabase(file));
    TProgramOptions options;
    TProjectSearcher picker(*storage.DBConnection, options, port);
    TPracticeAddPanel panel(storage);
    panel.PickProject = [&] {
        QTimer::singleShot(0, [&] {
            picker.findChild<QLineEdit*>("ProjectNameEdit")->setText("spring cup");
            picker.findChild<QPushButton*>("OKBtn")->click();
        });
        return picker.Pick(TProjectSearchMode::OtherWithBoards, 1);
    };
    panel.SearchBoardsPrepare(1, 0);
    panel.Reset();
    panel.SearchBtnClick();
    EXPECT_EQ(panel.SearchProjectName->text(), "Spring Cup");
    EXPECT_EQ(panel.EditTotalDeals->text(), "6");
    EXPECT_EQ(panel.SourceBoardCount(), 6);
    EXPECT_EQ(panel.SelectionType(), -1) << "no selection type when shown";
    EXPECT_FALSE(panel.BoardRandomSelection->isEnabled());
    EXPECT_FALSE(panel.BoardListSelection->isEnabled());
}

// The list box shows its example as a hint: what the user types is the list.
TEST(PracticeAddPanel, TheListExampleIsAHintNotText) {
    test::TempDir dir;
    test::FakeUserPort port;
    const auto file = dir / "copy.db3";
    test::NewDatabase(file);
    TStorageState storage(port);
    ASSERT_TRUE(storage.OpenDatabase(file));
    TPracticeAddPanel panel(storage);
    panel.Reset();
    EXPECT_EQ(panel.BoardListSelection->text(), "");
    EXPECT_EQ(panel.BoardListSelection->placeholderText(), "1, 3-5, 8");
    panel.SpecificDeals->click();
    ASSERT_TRUE(panel.BoardListSelection->isEnabled());
    QTest::keyClicks(panel.BoardListSelection, "2, 4");
    EXPECT_EQ(panel.BoardListSelection->text(), "2, 4");
}

} // namespace
} // namespace rq
