// The user's main road on a first start: the seats defined in the
// hand-definition dialog, then Create deals with its time and rate.

#include "controls/range_panel.h"
#include "controls/rodizi_lab.h"
#include "dialogs/define_form.h"
#include "dialogs/define_pattern_view.h"
#include "dialogs/pattern_pages.h"
#include "support/time_limit.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

namespace rq {
namespace {

class MainRoad : public test::WindowFixture {
protected:
    TDefineForm* dialog() { return window->findChild<TDefineForm*>("DefineForm"); }
    // Uses EXPECT rather than ASSERT, so a missing widget is reported with its object name and the
    // test goes on, with null returned.
    template <typename T> T* inDialog(const char* name) {
        T* widget = dialog()->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Clicks the seat's button, then leaves this helper (not the test) unless the dialog was found
    // and shown within the test wait limit.
    void openFor(int seat) {
        QTest::mouseClick(window->SeatButtons[static_cast<std::size_t>(seat)], Qt::LeftButton);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), test::kWaitLimitMs));
    }
    void press(const char* name) { QTest::mouseClick(inDialog<QPushButton>(name), Qt::LeftButton); }
    // Switches the pattern view to the tab that holds the widget, so that the widget is on screen
    // before it is typed into or clicked.
    void showPageOf(QWidget* widget) {
        TDefinePatternView* view = dialog()->PatternView();
        view->DefineTabTabClick(view->Pages()->PageOf(widget));
    }
    // As a user does: select the box's text and type over it.
    void typeInto(QComboBox* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
};

TEST_F(MainRoad, NorthBalancedFifteenToSeventeenThenAThousandDeals) {
    start();
    biddingDecisionsMode();

    openFor(North);
    // The range boxes and the check box live in the pattern view, so the rest of this step needs
    // it shown.
    ASSERT_TRUE(dialog()->PatternViewShown());
    auto* hcp = inDialog<TRangePanel>("HCPRange");
    showPageOf(hcp);
    typeInto(hcp->LowBox(), "15");
    typeInto(hcp->HighBox(), "17");
    auto* balanced = inDialog<QCheckBox>("BalancedCB");
    showPageOf(balanced);
    QTest::mouseClick(balanced, Qt::LeftButton);
    press("OKBtn");
    EXPECT_FALSE(dialog()->isVisible());
    // The caption starts with the summary of the typed line; more text may follow it.
    EXPECT_TRUE(window->HandLabels[North]->Caption().startsWith("15-17 HCP, Balanced"))
        << window->HandLabels[North]->Caption().toStdString();

    // A first start has South on cards, none chosen: a run would refuse it.
    openFor(South);
    press("UseBtn");
    press("OKBtn");
    EXPECT_TRUE(context().Engine.DefinedSeats[South].UsePatterns);

    // The run takes its board count from this field: 1000 here, checked against Run.BoardCount
    // below.
    window->DealNumber->setText("1000");
    QTest::mouseClick(window->CreateDealsBtn, Qt::LeftButton);

    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    EXPECT_EQ(context().Run.BoardCount, 1000);
    EXPECT_TRUE(window->TimePanel->isVisible());
    EXPECT_TRUE(window->TimeLab->text().startsWith("Total time: "));
    EXPECT_TRUE(window->PlayTime->text().startsWith("Deals per minute: "));
    // One value per created board, so its size must equal the count asked for.
    const std::vector<std::string> points = boardColumn("nhcp");
    ASSERT_EQ(points.size(), 1000u);
    for (const std::string& p : points) {
        EXPECT_GE(std::stoi(p), 15);
        EXPECT_LE(std::stoi(p), 17);
    }
    // Balanced: no void, no suit longer than six.
    for (const std::string& shape : boardColumn("nsortedshape")) {
        // A sorted shape is four digits, longest first: 4333 passes, 7222 fails on its first digit
        // and 5440 on its last.
        ASSERT_EQ(shape.size(), 4u);
        EXPECT_LE(shape.front(), '6') << shape;
        EXPECT_GE(shape.back(), '1') << shape;
    }
}

} // namespace
} // namespace rq
