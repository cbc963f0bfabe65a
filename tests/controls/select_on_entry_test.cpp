/*
 * Checks SelectAllOnEntry on a line edit. Entering by mouse selects the text only when the program
 * last set it, Tab selects any text, and a window switch selects nothing.
 */
#include "controls/select_on_entry.h"
#include "support/time_limit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace rq {
namespace {

// A number box filled by the program, and another edit to leave it for.
struct NumberForm {
    QWidget window;
    QLineEdit* number = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);

    NumberForm() {
        number->move(0, 0);
        other->move(0, 40);
        window.resize(200, 80);
        // Installed before setText, so "100" counts as text the program put there.
        SelectAllOnEntry(*number);
        number->setText("100");
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, test::kWaitLimitMs));
        other->setFocus(Qt::OtherFocusReason);
    }
    void clickAtEnd() {
        // In a plain edit a click near the right end only places the cursor, so any selection
        // afterwards comes from the helper.
        QTest::mouseClick(number, Qt::LeftButton, {},
                          QPoint(number->width() - 4, number->height() / 2));
        QCoreApplication::processEvents();
    }
};

TEST(SelectAllOnEntry, AClickIntoTheProgramsTextSelectsItButNotIntoTheUsers) {
    NumberForm form;
    form.clickAtEnd();
    // The click selected 100, so typing replaces it instead of appending.
    QTest::keyClicks(form.number, "1000");
    EXPECT_EQ(form.number->text(), "1000");

    // What the user typed stays as typed: a click places the cursor.
    form.other->setFocus(Qt::MouseFocusReason);
    form.clickAtEnd();
    EXPECT_FALSE(form.number->hasSelectedText());
    QTest::keyClicks(form.number, "5");
    // The cursor sat at the end, so 5 is appended.
    EXPECT_EQ(form.number->text(), "10005");

    // Filled by the program again: selected again.
    form.number->setText("250");
    form.other->setFocus(Qt::MouseFocusReason);
    form.clickAtEnd();
    EXPECT_EQ(form.number->selectedText(), "250");
}

TEST(SelectAllOnEntry, TabSelectsAnyTextAndAWindowSwitchNone) {
    NumberForm form;
    QTest::keyClicks(form.number, "42");
    form.other->setFocus(Qt::OtherFocusReason);
    form.number->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // 42 was typed after 100 without a selection, yet Tab selects the user's whole text.
    EXPECT_EQ(form.number->selectedText(), "10042");

    form.number->deselect();
    form.other->setFocus(Qt::OtherFocusReason);
    form.number->setFocus(Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.number->hasSelectedText());
}

} // namespace
} // namespace rq
