// Every range box of the hand-definition dialog typed the natural way: the
// low value, Tab, the high value. Leaving the low box copies its value into
// the high box; the high value typed next must replace it, not follow it.

#include "controls/range_panel.h"
#include "define_form_fixture.h"
#include "engine/pattern_line.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace rq {
namespace {

class RangeEntry : public test::DefineFormFixture {
protected:
    void typeText(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void pressTab() {
        typeKey(Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
};

TEST_F(RangeEntry, LowTabHighGivesThatRangeInEveryRangeBox) {
    seat(East).UsePatterns = true;
    seat(East).PatternLines = {EmptyPatternLine()};
    open(East);
    TDefinePatternView* view = form->PatternView();
    const QList<TRangePanel*> panels = form->findChildren<TRangePanel*>();
    ASSERT_GE(panels.size(), 32);
    for (TRangePanel* panel : panels) {
        SCOPED_TRACE(panel->objectName().toStdString());
        view->DefineTabTabClick(view->Pages()->PageOf(panel));
        // Two digits in the high box where the limits allow, so that an
        // appended value shows.
        const int low = panel->MinLow() + 1;
        const int high = std::max(low + 1, panel->MaxHigh() - 1);
        panel->LowBox()->setFocus(Qt::TabFocusReason); // Tab from the entry before
        QCoreApplication::processEvents();
        typeText(QString::number(low));
        pressTab();
        ASSERT_EQ(QApplication::focusWidget(), panel->HighBox());
        typeText(QString::number(high));
        pressTab();
        EXPECT_EQ(panel->GetRangeText(), std::to_string(low) + "-" + std::to_string(high));
    }
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
}

} // namespace
} // namespace rq
