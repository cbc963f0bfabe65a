/*
 * Drives TRangePanel's low and high combo boxes through real focus moves in a shown window.
 * RangeForm sets a second edit beside the panel so that leaving a box is a true focus change. The
 * exit checks that clamp and align the two texts run on that change, and entered and exited fire
 * only when focus crosses the panel's edge. Other tests cover the default lists, layout under
 * scaling, and text selection on Tab, Backtab and click.
 */
#include "controls/range_panel.h"
#include "support/time_limit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace rq {
namespace {

// A window with a panel and an edit to move the focus to.
struct RangeForm {
    QWidget window;
    TRangePanel* panel = new TRangePanel(&window);
    QLineEdit* other = new QLineEdit(&window);

    // Focus events need an active window, so the form waits for activation before any exit check
    // can run; focus then starts outside the panel.
    RangeForm() {
        panel->move(0, 0);
        other->move(0, 40);
        window.resize(200, 80);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, test::kWaitLimitMs));
        other->setFocus(Qt::OtherFocusReason);
    }
    // Selecting all first makes the typed text replace whatever the box held instead of being
    // inserted into it.
    void type(QComboBox* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
    void leave() { other->setFocus(Qt::TabFocusReason); }
    QString low() const { return panel->LowBox()->currentText(); }
    QString high() const { return panel->HighBox()->currentText(); }
};

TEST(RangePanel, NewPanelHasTheDefaultLists) {
    TRangePanel panel;
    EXPECT_EQ(panel.LowBox()->objectName(), "LowBox");
    EXPECT_EQ(panel.HighBox()->objectName(), "HighBox");
    // 15 items: the blank entry followed by 0 through 13.
    ASSERT_EQ(panel.LowBox()->count(), 15);
    EXPECT_EQ(panel.LowBox()->itemText(0), "");
    EXPECT_EQ(panel.HighBox()->itemText(14), "13");
    EXPECT_EQ(panel.LowBox()->currentText(), "");
    EXPECT_EQ(panel.GetRangeText(), "");
}

TEST(RangePanel, WithoutBlankShowsTheLimits) {
    TRangePanel panel;
    panel.SetBlankOK(false);
    panel.FillLists();
    EXPECT_EQ(panel.LowBox()->currentText(), "0");
    EXPECT_EQ(panel.HighBox()->currentText(), "13");
    EXPECT_EQ(panel.GetRangeText(), "-");
}

TEST(RangePanel, NewLimitsRefillTheLists) {
    TRangePanel panel;
    panel.SetMinLow(8);
    panel.SetMaxHigh(58);
    // 52 items: the blank plus the 51 values from 8 to 58.
    EXPECT_EQ(panel.LowBox()->count(), 52);
    EXPECT_EQ(panel.LowBox()->itemText(1), "8");
    panel.SetRangeText("8-58", false);
    // A range spanning both limits reads back as the blank "any" text.
    EXPECT_EQ(panel.GetRangeText(), "");
}

TEST(RangePanel, LeavingTheLowBoxPullsTheValueIntoTheLimits) {
    RangeForm form;
    form.type(form.panel->LowBox(), "20");
    form.leave();
    // 20 is above the maximum 13, so leaving pulls it down to 13, and the empty high box takes the
    // low value.
    EXPECT_EQ(form.low(), "13");
    EXPECT_EQ(form.high(), "13");
    EXPECT_EQ(form.panel->GetRangeText(), "13");
}

TEST(RangePanel, LeavingOneBoxForTheOtherChecksIt) {
    RangeForm form;
    form.panel->SetRangeText("5-9", false);
    form.type(form.panel->HighBox(), "2");
    form.panel->LowBox()->setFocus(Qt::TabFocusReason);
    // High 2 is below low 5, so leaving the high box pulls the low value down to match.
    EXPECT_EQ(form.low(), "2");
    EXPECT_EQ(form.high(), "2");
}

TEST(RangePanel, TellsTheHostWhenFocusEntersAndLeavesThePanel) {
    RangeForm form;
    QSignalSpy entered(form.panel, &TRangePanel::entered);
    QSignalSpy exited(form.panel, &TRangePanel::exited);
    form.panel->LowBox()->setFocus(Qt::TabFocusReason);
    form.panel->HighBox()->setFocus(Qt::TabFocusReason);
    // Moving from one box to the other stays inside the panel, so entered fires once and exited
    // not yet.
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(exited.count(), 0);
    form.leave();
    EXPECT_EQ(exited.count(), 1);
}

TEST(RangePanel, OpenEndedTextSurvivesUntilABoxIsLeft) {
    RangeForm form;
    form.panel->SetRangeText("12+", false);
    EXPECT_EQ(form.low(), "12+");
    EXPECT_EQ(form.panel->GetRangeText(), "12+");
    form.panel->LowBox()->setFocus(Qt::TabFocusReason);
    form.leave();
    // Leaving a box runs the exit check, which clears the open-ended text, so the range then reads
    // as blank.
    EXPECT_EQ(form.panel->GetRangeText(), "");
}

TEST(RangePanel, BoxesShareTheWidthAroundTheGap) {
    TRangePanel panel;
    panel.resize(79, 22);
    // At scale 1 the 79 pixels split as 36, a 7-pixel gap, and 36.
    EXPECT_EQ(panel.LowBox()->geometry(), QRect(0, 0, 36, 22));
    EXPECT_EQ(panel.HighBox()->geometry(), QRect(43, 0, 36, 22));
    panel.SetScreenScale(1.5); // gap round(10.5) = 10 (halves to even); font 9 + 2
    EXPECT_EQ(panel.LowBox()->width(), 34);
    EXPECT_EQ(panel.HighBox()->x(), 45);
    EXPECT_EQ(panel.LowBox()->font().pointSize(), 11);
    EXPECT_DOUBLE_EQ(RangePanelScale(0, 1.25), 1.25);
    EXPECT_DOUBLE_EQ(RangePanelScale(120, 1.0), 1.25);
}

// Typed as a user types: into the box with the focus, Tab to go on.
void typeKeys(const QString& text) {
    // Sends keys to whatever has focus, so the test follows the focus moves the panel makes
    // itself.
    QTest::keyClicks(QApplication::focusWidget(), text);
}
void pressTab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Processing events lets the focus change and the exit check finish before the next assertion.
    QCoreApplication::processEvents();
}

TEST(RangePanel, LowTabHighGivesTheRangeTyped) {
    RangeForm form;
    form.panel->SetMaxHigh(37);
    form.panel->LowBox()->setFocus(Qt::TabFocusReason); // Tab from the edit before it
    QCoreApplication::processEvents();
    typeKeys("15");
    pressTab();
    ASSERT_EQ(QApplication::focusWidget(), form.panel->HighBox());
    EXPECT_EQ(form.high(), "15") << "leaving the low box filled the high box";
    // The filled-in high text is selected, so the next typing replaces it.
    EXPECT_EQ(form.panel->HighBox()->lineEdit()->selectedText(), "15");
    typeKeys("17");
    pressTab();
    EXPECT_EQ(form.low(), "15");
    EXPECT_EQ(form.high(), "17");
    EXPECT_EQ(form.panel->GetRangeText(), "15-17");

    // Back with Backtab: the whole text again.
    form.panel->HighBox()->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    typeKeys("16");
    form.leave();
    EXPECT_EQ(form.panel->GetRangeText(), "15-16");
}

TEST(RangePanel, AClickSelectsATextTheProgramPutThere) {
    RangeForm form;
    form.panel->SetRangeText("5-9", false);
    QLineEdit* high = form.panel->HighBox()->lineEdit();
    // The click lands near the left edge of the edit, yet the text put there by SetRangeText comes
    // out selected, so typing 12 replaces 9.
    QTest::mouseClick(high, Qt::LeftButton, {}, QPoint(2, high->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(high->selectedText(), "9");
    typeKeys("12");
    form.leave();
    EXPECT_EQ(form.panel->GetRangeText(), "5-12");
}

TEST(RangePanel, ClosingTheFormWithFocusInABoxIsQuiet) {
    // Built on the heap so the form and its boxes can be destroyed while a box still has focus and
    // unchecked typed text.
    auto* form = new RangeForm;
    form->panel->LowBox()->setFocus(Qt::TabFocusReason);
    form->type(form->panel->LowBox(), "7");
    delete form; // no exit check on half-destroyed boxes
    SUCCEED();
}

} // namespace
} // namespace rq
