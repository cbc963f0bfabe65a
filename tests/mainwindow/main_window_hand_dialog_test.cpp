// The seat buttons open the hand-definition dialog, and its OK, Cancel and
// close box come back through the window's callback.

#include "controls/rodizi_grid.h"
#include "dialogs/define_card_view.h"
#include "dialogs/define_form.h"
#include "window_fixture.h"

#include <QApplication>
#include <QPushButton>

namespace rq {
namespace {

class MainWindowHandDialog : public test::WindowFixture {
protected:
    void SetUp() override { start(); }
    TDefineForm* dialog() { return window->findChild<TDefineForm*>("DefineForm"); }
    void openFor(int seat) {
        QTest::mouseClick(window->SeatButtons[static_cast<std::size_t>(seat)], Qt::LeftButton);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog()));
    }
    void press(const char* name) {
        QTest::mouseClick(dialog()->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    TSeat& seat(int s) { return context().Engine.DefinedSeats[static_cast<std::size_t>(s)]; }
};

TEST_F(MainWindowHandDialog, OKShowsTheNewCardsInTheSeatsGrid) {
    openFor(South);
    EXPECT_EQ(dialog()->ScreenState(), 1);
    EXPECT_TRUE(context().Run.PatternScreenOpen);
    for (int rank = 14; rank >= 2; --rank)
        QTest::mouseClick(dialog()->CardView()->CardButton(spade, rank), Qt::LeftButton);
    press("OKBtn");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(dialog()->ScreenState(), 0);
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_TRUE(context().Project.SettingsChanged);
    EXPECT_EQ(window->HandGrids[South]->Cells(1, 0), "A K Q J 10 9 8 7 6 5 4 3 2");
}

TEST_F(MainWindowHandDialog, CancelAndTheCloseBoxKeepTheOldDefinition) {
    const bool usedPatterns = seat(East).UsePatterns;
    openFor(East);
    press("UseBtn"); // the other view
    press("CancelBtn");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_EQ(seat(East).UsePatterns, usedPatterns);

    openFor(East);
    press("UseBtn");
    dialog()->close();
    EXPECT_FALSE(context().Run.PatternScreenOpen);
    EXPECT_EQ(seat(East).UsePatterns, usedPatterns);
    EXPECT_FALSE(context().Project.SettingsChanged);
}

} // namespace
} // namespace rq
