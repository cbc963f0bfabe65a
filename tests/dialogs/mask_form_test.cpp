#include "dialogs/mask_form.h"
#include "settings/program_options.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace rq {
namespace {

class MaskForm : public ::testing::Test {
protected:
    template <typename Widget> Widget* child(const char* name) {
        auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString box(const char* name) { return child<QComboBox>(name)->currentText(); }
    QLineEdit* edit(int n) { return child<QLineEdit>(("Edit" + std::to_string(n)).c_str()); }

    TProgramOptions options;
    int saves = 0;
    TMaskForm form{options};
    void SetUp() override {
        form.SaveOptions = [this] { ++saves; };
    }
};

TEST_F(MaskForm, ShowsTheMask) {
    options.FileMask = "P2,O{a;b},P,V,N";
    form.show();
    EXPECT_EQ(form.windowTitle(), "Rodizi Quillon Mask");
    EXPECT_EQ(box("WordsCB"), "2");
    EXPECT_EQ(box("UniqueCB"), "[Rev n]");
    EXPECT_EQ(box("VersionCB"), "Yes");
    EXPECT_EQ(box("DateCB"), "No");
    EXPECT_EQ(edit(1)->text(), "a");
    EXPECT_EQ(edit(2)->text(), "b");
    EXPECT_EQ(edit(4)->text(), "Statistics");
}

TEST_F(MaskForm, OKWritesTheMaskAndSavesTheOptions) {
    options.FileMask = "";
    form.show();
    EXPECT_EQ(box("WordsCB"), "0");
    child<QComboBox>("WordsCB")->setCurrentIndex(2);
    child<QComboBox>("VersionCB")->setCurrentIndex(1);
    child<QComboBox>("UniqueCB")->setCurrentIndex(2);
    child<QPushButton>("OKBtn")->click();
    EXPECT_EQ(options.FileMask, "P2,O{;Deals;Output;Statistics;;},P,V,I");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(MaskForm, CancelStoresNothing) {
    options.FileMask = "P,O";
    form.show();
    edit(2)->setText("Boards");
    child<QPushButton>("CancelBtn")->click();
    EXPECT_EQ(options.FileMask, "P,O");
    EXPECT_EQ(saves, 0);
}

TEST_F(MaskForm, WordsCannotTakeTheMasksSeparators) {
    form.show();
    edit(2)->clear();
    QTest::keyClicks(edit(2), "De;a,l}s");
    EXPECT_EQ(edit(2)->text(), "Deals");
}

TEST_F(MaskForm, ResetGivesTheDefaultMask) {
    options.FileMask = "P1,O{x;y;z;;;}";
    form.show();
    form.SetDefaultMaskClick();
    EXPECT_EQ(options.FileMask, "P,O");
    EXPECT_EQ(edit(1)->text(), "");
    EXPECT_EQ(edit(2)->text(), "Deals");
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace rq
