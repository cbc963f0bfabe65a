/*
 * Checks form theming: caption indenting, button style sheets per colour scheme, the grey disabled
 * look, and resetting a grid's cell colours from a scheme. SetSchemeColors fills the scheme
 * colours, and ThemeForm applies them to a form's buttons. The rendering tests show the form and
 * wait for it to be exposed before sampling pixels.
 */
#include "controls/form_theme.h"
#include "controls/rodizi_grid.h"

#include "pixel_probe.h"
#include "support/time_limit.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(FormTheme, IndentCaptionOnce) {
    EXPECT_EQ(IndentCaption("OK"), "   OK");
    // Indenting is idempotent: a caption that already has the three spaces is not indented again,
    // and an empty caption gets none.
    EXPECT_EQ(IndentCaption("   OK"), "   OK");
    EXPECT_EQ(IndentCaption(""), "");
}

// Three buttons cover the theming cases: an "OKBtn"-named button, one tagged -1, and one whose
// "themed" property is false.
struct ThemedForm {
    QWidget form;
    QPushButton* ok = new QPushButton("OK", &form);
    QPushButton* keep = new QPushButton("Keep", &form);
    QPushButton* off = new QPushButton("Plain", &form);
    ThemedForm() {
        ok->setObjectName("OKBtn");
        keep->setProperty("Tag", -1);
        off->setProperty("themed", false);
        ok->setGeometry(0, 0, 100, 30);
        keep->setGeometry(0, 40, 100, 30);
        form.resize(120, 80);
    }
};

TEST(FormTheme, ThemingIndentsCaptionsOnceAndLeavesTagMinusOne) {
    ThemedForm f;
    TSchemeColors colors;
    SetSchemeColors(0, colors);
    ThemeForm(f.form, colors, 0);
    // Theming twice checks that the indent is added only once.
    ThemeForm(f.form, colors, 0);
    EXPECT_EQ(f.ok->text(), "   OK");
    // The button tagged -1 keeps its caption. The button with "themed" false gets neither an
    // indent nor a style sheet.
    EXPECT_EQ(f.keep->text(), "Keep");
    EXPECT_EQ(f.off->text(), "Plain");
    EXPECT_TRUE(f.off->styleSheet().isEmpty());
}

TEST(FormTheme, ButtonsTakeTheSchemeColours) {
    ThemedForm f;
    TSchemeColors colors;
    SetSchemeColors(1, colors); // green buttons, white text
    ThemeForm(f.form, colors, 1);
    f.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form, test::kWaitLimitMs));
    QImage image = test::Render(*f.ok);
    const TRGBColor button = SchemeButtonColor(1);
    // The point (50, 4) lies near the top middle of the 100 x 30 button, clear of its caption.
    EXPECT_EQ(image.pixelColor(50, 4), QColor(button.Red, button.Green, button.Blue));
    EXPECT_TRUE(test::Has(image, Qt::white, 10));
}

TEST(FormTheme, TextColourByScheme) {
    EXPECT_TRUE(ButtonStyleSheet({1, 2, 3}, 5, true).contains("color: rgb(0, 0, 0)"));
    EXPECT_TRUE(ButtonStyleSheet({1, 2, 3}, 6, true).contains("color: rgb(255, 255, 255)"));
    // hover -15 and pressed -30 lighten the button colour
    const QString sheet = ButtonStyleSheet({236, 135, 4}, 0, true);
    // Each channel gains 15 on hover and 30 when pressed, clamped at 255. For example, red 236 +
    // 30 gives 255, not 266.
    EXPECT_TRUE(sheet.contains("QPushButton:hover { background-color: rgb(251, 150, 19)"));
    EXPECT_TRUE(sheet.contains("QPushButton:pressed { background-color: rgb(255, 165, 34)"));
}

TEST(FormTheme, DisabledButtonTurnsGrey) {
    ThemedForm f;
    SetButtonState(*f.ok, false, 3);
    f.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form, test::kWaitLimitMs));
    EXPECT_FALSE(f.ok->isEnabled());
    // The disabled button draws a fixed grey, whatever the scheme.
    EXPECT_EQ(test::Render(*f.ok).pixelColor(50, 4), QColor(192, 192, 192));
    SetButtonState(*f.ok, true, 3);
    const TRGBColor button = SchemeButtonColor(3);
    // Re-enabling the button brings the scheme's button colour back.
    EXPECT_EQ(test::Render(*f.ok).pixelColor(50, 4), QColor(button.Red, button.Green, button.Blue));
}

TEST(FormTheme, ResetCellColorsGivesTheHeadingTheFormColourAndKeepsTheListColour) {
    TRodiziGrid grid;
    grid.SetColor(QColor(1, 2, 3));
    TSchemeColors colors;
    SetSchemeColors(3, colors);
    ResetCellColors(grid, colors);
    // The heading and the alternate rows take the scheme colours, while the main cell colour set
    // earlier stays as it was.
    EXPECT_EQ(grid.FixedColor(), QtColor(colors.FormColor));
    EXPECT_EQ(grid.AlternateColor(), QtColor(colors.AltPanelColor));
    EXPECT_EQ(grid.Color(), QColor(1, 2, 3));
}

} // namespace
} // namespace rq
