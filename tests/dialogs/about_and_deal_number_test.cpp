/*
 * Checks the deal-number check, its dialog and the About box. ValidateDealNumber sorts a text into
 * accept, refuse with a message, or a reset of the edit. The fixture drives the modal dialog from
 * a zero-delay timer, and the About test checks the three lines built from its arguments.
 */
#include "dialogs/about_form.h"
#include "dialogs/deal_number_form.h"
#include "support/gallery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(DealNumber, TheTextIsCheckedAgainstTheNumberOfDeals) {
    struct Case {
        const char* text;
        TDealNumberCheck::TOutcome outcome;
        int number;
        const char* message;
    };
    for (const Case& c : {
             // Spaces between digits are dropped, so "1 2" is 12; numbers over the maximum and
             // empty text are refused with a message, while non-numbers, zero and negatives reset
             // the edit silently.
             Case{"7", TDealNumberCheck::Accept, 7, ""},
             Case{"32", TDealNumberCheck::Accept, 32, ""},
             Case{"1 2", TDealNumberCheck::Accept, 12, ""},
             Case{"33", TDealNumberCheck::Refuse, -1, "Values must be between 1 and 32"},
             Case{"", TDealNumberCheck::Refuse, -1, "This field must have a value"},
             Case{"abc", TDealNumberCheck::ResetEdit, -1, ""},
             Case{"0", TDealNumberCheck::ResetEdit, -1, ""},
             Case{"-4", TDealNumberCheck::ResetEdit, -1, ""},
         }) {
        const TDealNumberCheck check = ValidateDealNumber(c.text, 32);
        EXPECT_EQ(check.Outcome, c.outcome) << c.text;
        EXPECT_EQ(check.Number, c.number) << c.text;
        EXPECT_EQ(check.Message, c.message) << c.text;
    }
}

class DealNumberForm : public ::testing::Test {
protected:
    // Types `text` and presses Enter once the dialog shows, then Cancel
    // unless it closed.
    int ask(const QString& text, int max = 32) {
        // A zero-delay timer fires only once an event loop runs, so it acts while GetDealNumber is
        // showing the dialog.
        QTimer::singleShot(0, &form, [this, text] {
            EXPECT_EQ(form.PName->text(), "0");
            form.PName->setText(text);
            QTest::keyClick(form.PName, Qt::Key_Return);
            shownError = form.errorText->text();
            shownText = form.PName->text();
            // A refused or reset entry leaves the dialog open, so Cancel closes it and
            // GetDealNumber returns -1.
            if (form.isVisible()) form.CancelBtn->click();
        });
        return form.GetDealNumber(max);
    }
    TDealNumberForm form;
    QString shownError, shownText;
};

TEST_F(DealNumberForm, EnterAcceptsAValidNumberAndCancelGivesMinusOne) {
    EXPECT_EQ(ask("7"), 7);
    EXPECT_EQ(ask("33"), -1);
    EXPECT_EQ(shownError, "Values must be between 1 and 32");
    EXPECT_EQ(ask("abc"), -1);
    // The reset put the edit back to 0.
    EXPECT_EQ(shownText, "0");
    EXPECT_EQ(shownError, "") << "a reset says nothing";
    EXPECT_EQ(form.windowTitle(), "Deal number");
    EXPECT_EQ(form.PNameLabel->text(), "Board:");
}

TEST(About, ShowsVersionBuildDateAndPlatform) {
    TAbout about({"5.13.b", "13/12/2026", "Linux x86_64"});
    about.show();
    EXPECT_EQ(about.windowTitle(), "About Rodizi Quillon");
    EXPECT_EQ(about.Header1->text(), "Rodizi Quillon");
    EXPECT_EQ(about.Label2->text(), "Version: 5.13.b");
    EXPECT_EQ(about.Label3->text(), "Build date: 13/12/2026");
    EXPECT_EQ(about.Label4->text(), "Platform: Linux x86_64");
    EXPECT_TRUE(test::SaveToGallery(about, "about"));
    about.ReturnBtn->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
} // namespace rq
