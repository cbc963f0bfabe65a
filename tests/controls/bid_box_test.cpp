/*
 * Widget tests for TBidBox, a titled group of four combo boxes for level, strain, doubling and
 * declarer. The tests show that SetContract fills the combos and the ContractCode and ContractText
 * fields, while GetContract reads back the stored form. They cover how the lowest level changes
 * the level items and how a pass hides the other boxes. They also pin down when the changed signal
 * fires, for program and user changes alike.
 */
#include "controls/bid_box.h"

#include "engine/engine_state.h"
#include "pixel_probe.h"
#include "support/time_limit.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace rq {
namespace {

// The level combo shows " 3" while the box still reports level 0 and the pass code, until a
// contract is set.
TEST(BidBox, NewBoxShowsThreeButIsAPass) {
    TBidBox box;
    EXPECT_EQ(box.title(), "Contract");
    EXPECT_EQ(box.LevMin(), 1);
    EXPECT_EQ(box.LevelBox()->count(), 7);
    EXPECT_EQ(box.LevelBox()->currentText(), " 3");
    EXPECT_EQ(box.Lev(), 0);
    EXPECT_EQ(box.ContractCode, PassCode);
    EXPECT_EQ(box.LevelBox()->objectName(), "Lev");
    EXPECT_EQ(box.StrainBox()->objectName(), "Trp");
    EXPECT_EQ(box.DoubleBox()->objectName(), "XDBL");
    EXPECT_EQ(box.DeclarerBox()->objectName(), "Dec");
    EXPECT_EQ(box.DoubleBox()->itemText(2), "xx");
}

TEST(BidBox, SetContractShowsAndReadsBack) {
    TBidBox box;
    QSignalSpy changed(&box, &TBidBox::changed);
    box.SetContract("4!HXS");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.LevelBox()->currentText(), " 4");
    EXPECT_EQ(box.StrainBox()->currentIndex(), heart);
    EXPECT_EQ(box.DoubleBox()->currentText(), "x");
    EXPECT_EQ(box.DeclarerBox()->currentIndex(), South);
    EXPECT_EQ(box.ContractCode, MakeContract(4, heart, 1));
    EXPECT_EQ(box.ContractText, "4!HXS");
    EXPECT_EQ(box.GetContract(), "4HXS");
    // GetContract returns the stored form without '!' markup and emits nothing.
    EXPECT_EQ(changed.count(), 1); // reading does not fire
}

TEST(BidBox, NoTrumpKeepsItsDeclarer) {
    TBidBox box;
    box.SetContract("3NW");
    EXPECT_EQ(box.Trp(), NT);
    EXPECT_EQ(box.Dcl(), West);
    box.SetContract("3NTW");
    EXPECT_EQ(box.Dcl(), West);
    EXPECT_EQ(box.GetContract(), "3NW");
}

TEST(BidBox, EmptyTextByLevMin) {
    TBidBox levels;
    // With the default levMin of 1, empty text reads as one club by East.
    levels.SetContract("");
    EXPECT_EQ(levels.GetContract(), "1CE");

    TBidBox optional;
    // levMin -1 adds the blank first item. Empty text after a contract goes back to it, with the
    // no-bid code and empty text.
    optional.SetLevMin(-1);
    EXPECT_EQ(optional.LevelBox()->itemText(0), "  ");
    optional.SetContract("4S");
    optional.SetContract("");
    EXPECT_EQ(optional.Lev(), -1);
    EXPECT_EQ(optional.ContractCode, NoBidCode);
    EXPECT_EQ(optional.ContractText, "");
    EXPECT_EQ(optional.LevelBox()->currentIndex(), 0);
}

TEST(BidBox, PassHidesTheOtherBoxesUnlessOnlyLevelsAreOffered) {
    TBidBox box;
    box.SetLevMin(0);
    box.show();
    // Lowercase "pass" is accepted and shown as "Pass". At levMin 0 a pass hides strain and
    // declarer, and a later contract shows them again. With the default levMin, level 0 leaves
    // strain visible.
    box.SetContract("pass");
    EXPECT_EQ(box.ContractCode, PassCode);
    EXPECT_EQ(box.ContractText, "Pass");
    EXPECT_EQ(box.LevelBox()->currentText(), " P");
    EXPECT_FALSE(box.StrainBox()->isVisible());
    EXPECT_FALSE(box.DeclarerBox()->isVisible());
    box.SetContract("2DS");
    EXPECT_TRUE(box.StrainBox()->isVisible());

    TBidBox levels;
    levels.show();
    levels.SetLev(0);
    EXPECT_TRUE(levels.StrainBox()->isVisible());
}

TEST(BidBox, TranslatedPassWord) {
    TEngineState state;
    state.PassText = "Passe";
    TDisplayContext context{&state};
    // The pass word comes from the engine state passed in through the display context.
    TBidBox box(nullptr, &context);
    box.SetLevMin(0);
    box.SetContract("");
    EXPECT_EQ(box.ContractText, "Passe");
}

TEST(BidBox, UserChoiceFiresTwice) {
    TBidBox box;
    box.SetContract("2SN");
    box.show();
    QSignalSpy changed(&box, &TBidBox::changed);
    box.LevelBox()->setFocus();
    // One key press moves the level from 2 to 3, and the test pins that changed fires twice for
    // it.
    QTest::keyClick(box.LevelBox(), Qt::Key_Down); // 2 -> 3
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(box.Lev(), 3);
    EXPECT_EQ(box.GetContract(), "3SN");
}

TEST(BidBox, ProgramSettingABoxIsNoChange) {
    TBidBox box;
    box.SetContract("2SN");
    QSignalSpy changed(&box, &TBidBox::changed);
    // Setting a combo's index from code does not fire changed. SetDbl fires once, and only when
    // the value differs.
    box.DeclarerBox()->setCurrentIndex(East);
    EXPECT_EQ(changed.count(), 0);
    box.SetDbl(2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.GetContract(), "2SXXN");
    box.SetDbl(2); // same value: nothing
    EXPECT_EQ(changed.count(), 1);
}

TEST(BidBox, ComboChangeIgnoresABoxWithoutItem) {
    TBidBox box;
    box.SetContract("2SN");
    box.SetBoxStyle(true);
    EXPECT_TRUE(box.LevelBox()->isEditable());
    EXPECT_EQ(box.LevelBox()->currentText(), " 2");
    // Index -1 means no item is chosen, so ComboChange ignores it and the level stays 2.
    box.LevelBox()->setCurrentIndex(-1);
    box.ComboChange(box.LevelBox());
    EXPECT_EQ(box.Lev(), 2);
    EXPECT_EQ(box.GetContract(), "2SN");
}

TEST(BidBox, DisableDeclarer) {
    TBidBox box;
    QSignalSpy changed(&box, &TBidBox::changed);
    // Disabling the declarer box counts as a change and fires once.
    box.SetDisableDeclarer(true);
    EXPECT_FALSE(box.DeclarerBox()->isEnabled());
    EXPECT_EQ(changed.count(), 1);
}

TEST(BidBox, StrainItemsShowColouredSymbols) {
    TBidBox box;
    box.SetContract("4HS");
    box.resize(260, 60);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, test::kWaitLimitMs));
    QImage image = test::Render(*box.StrainBox());
    // The rendered strain combo must hold pixels near pure red.
    EXPECT_TRUE(test::Has(image, QColor(255, 0, 0), 40));
}

} // namespace
} // namespace rq
