/*
 * Checks that TRadioGroup keeps its chosen index across SetItems while that index still exists.
 * The index falls back to -1 when it does not, or when SetItemIndex is out of range, and clicked
 * fires only for a button click.
 */
#include "controls/radio_group.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(RadioGroup, ItemsKeepTheChoiceAndOnlyTheUserClicks) {
    TRadioGroup group;
    int clicks = 0;
    QObject::connect(&group, &TRadioGroup::clicked, [&] { ++clicks; });
    group.SetItems({"N", "E", "S", "W"});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    group.SetItems({"North", "East", "South", "West", "N/S", "E/W"});
    EXPECT_EQ(group.ItemIndex(), 2) << "the choice survives new texts";
    EXPECT_EQ(group.Item(4), "N/S");
    EXPECT_EQ(clicks, 0);
    // click() acts as the user: it moves the choice and fires clicked once.
    group.Button(5)->click();
    EXPECT_EQ(group.ItemIndex(), 5);
    EXPECT_EQ(clicks, 1);
    group.SetItems({"No", "Yes"});
    EXPECT_EQ(group.ItemIndex(), -1) << "the choice is gone with its item";
    group.SetItemIndex(7);
    EXPECT_EQ(group.ItemIndex(), -1);
}

} // namespace
} // namespace rq
