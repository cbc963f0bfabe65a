/*
 * Checks the playing card panel: the double-dummy trick label, hilite recolouring, the outline by
 * deck mode, and how clicks and drags play or return a card. CardTable shows a 400 x 300 table
 * with a drop target, and puts an ace of spades at the table's top left. It also injects a clock
 * that the test advances by hand, so the quick-click and slow-drag paths can be chosen without
 * real waiting.
 */
#include "controls/panel_card.h"

#include "engine/card_codes.h"
#include "pixel_probe.h"
#include "support/time_limit.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(PanelCardRules, DDTricksLabels) {
    struct Case {
        int tricks;
        bool visible;
        const char* text;
        QColor background;
    };
    // 99 hides the label. 0 and ±14 show "= " in blue. In these cases positive counts show green
    // that darkens as the count grows (220, 180, 140), and negative counts show red that darkens
    // as they fall.
    const Case cases[] = {
        {99, false, "", QColor()},
        {-1, true, "-1", QColor(255, 130, 130)},
        {0, true, "= ", QColor(100, 120, 255)},
        {14, true, "= ", QColor(100, 120, 255)},
        {-14, true, "= ", QColor(100, 120, 255)},
        {-2, true, "-2", QColor(200, 50, 50)},
        {-13, true, "-13", QColor(165, 0, 0)},
        {1, true, "1 ", QColor(0, 220, 0)},
        {2, true, "2 ", QColor(0, 180, 0)},
        {7, true, "7 ", QColor(0, 140, 0)},
    };
    for (const auto& c : cases) {
        const DDTricksLabel label = DDTricksLabelOf(c.tricks);
        EXPECT_EQ(label.Visible, c.visible) << c.tricks;
        if (!c.visible) continue;
        EXPECT_EQ(label.Text, c.text) << c.tricks;
        EXPECT_EQ(label.Background, c.background) << c.tricks;
    }
}

TEST(PanelCardRules, HiliteRecoloursNearColoursOnly) {
    QImage face(2, 1, QImage::Format_ARGB32);
    // The channel differences from white are 15, 5 and 55, all within 80.
    face.setPixelColor(0, 0, QColor(240, 250, 200)); // within 80 of white in every channel
    face.setPixelColor(1, 0, QColor(240, 100, 240)); // green too far
    ApplyHilite(face, QColor(255, 255, 255));
    EXPECT_EQ(face.pixelColor(0, 0), QColor(255, 255, 255));
    // Green differs from white by 155, so this pixel is kept.
    EXPECT_EQ(face.pixelColor(1, 0), QColor(240, 100, 240));
}

TEST(PanelCardRules, OutlineByDeckMode) {
    // For a width of 71, the corner radius is 11 in mode 2 and 7 in mode 1.
    EXPECT_EQ(CardCornerRadius(2, 71), 11);
    EXPECT_EQ(CardCornerRadius(1, 71), 7);
    EXPECT_EQ(CardBorderColor(2, 2, false), QColor(199, 63, 76));
    // The true argument turns the mode 2 border grey. Modes 1 and 3 give the same grey here.
    EXPECT_EQ(CardBorderColor(2, 2, true), QColor(100, 100, 100));
    EXPECT_EQ(CardBorderColor(1, 1, false), QColor(100, 100, 100));
    EXPECT_EQ(CardBorderColor(3, 3, false), QColor(100, 100, 100));
}

struct CardTable {
    TCardDeck deck;
    QWidget table;
    QWidget* target = new QWidget(&table);
    TPanelCard* card;
    qint64 now = 1000;
    CardTable() {
        deck.Mode = 3;
        table.resize(400, 300);
        target->setGeometry(250, 150, 100, 100);
        card = new TPanelCard(&table, &deck);
        card->SetSuit(spade);
        card->SetRank(14);
        card->SetDropTarget(target);
        // The clock returns now, so each test decides how much time the card sees pass between its
        // press and its release.
        card->SetClock([this] { return now; });
        table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table, test::kWaitLimitMs));
    }
};

TEST(PanelCard, QuickClickPlaysTheCard) {
    CardTable t;
    // A new card is 71 x 95, and it starts with 99 tricks, which hides its label.
    EXPECT_EQ(t.card->size(), QSize(71, 95));
    EXPECT_EQ(t.card->DDTricks(), 99);
    QSignalSpy played(t.card, &TPanelCard::cardPlayed);
    QTest::mouseClick(t.card, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(played.count(), 1);
    EXPECT_EQ(played.at(0).at(0).toInt(), MakeCardCode(spade, 14));
    // The card code is also pinned to this literal value.
    EXPECT_EQ(played.at(0).at(0).toInt(), (1 << 14) | 3);
}

TEST(PanelCard, SlowDropBesideTheTargetReturnsTheCard) {
    CardTable t;
    QSignalSpy played(t.card, &TPanelCard::cardPlayed);
    QTest::mousePress(t.card, Qt::LeftButton, {}, QPoint(10, 10));
    // Moving 50 pixels and holding for 500 ms makes a slow drag. Released beside the target, the
    // card returns to its start at (0, 0).
    QTest::mouseMove(t.card, QPoint(60, 10));
    t.now += 500;
    QTest::mouseRelease(t.card, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(played.count(), 0);
    EXPECT_EQ(t.card->pos(), QPoint(0, 0));
}

TEST(PanelCard, SlowDropOnTheTargetPlaysTheCard) {
    CardTable t;
    QSignalSpy played(t.card, &TPanelCard::cardPlayed);
    QTest::mousePress(t.card, Qt::LeftButton, {}, QPoint(10, 10));
    // At (240, 140) the 71 x 95 card overlaps the target, which starts at (250, 150).
    t.card->move(240, 140);
    t.now += 500;
    QTest::mouseRelease(t.card, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(played.count(), 1);
}

TEST(PanelCard, LabelShowsTheTrickDifference) {
    CardTable t;
    t.card->SetDDTricks(-1);
    test::Render(*t.card);
    EXPECT_TRUE(t.card->NumberLabel()->isVisibleTo(t.card));
    EXPECT_EQ(t.card->NumberLabel()->text(), "-1");
    // Setting 99 again hides the label.
    t.card->SetDDTricks(99);
    test::Render(*t.card);
    EXPECT_FALSE(t.card->NumberLabel()->isVisibleTo(t.card));
}

} // namespace
} // namespace rq
