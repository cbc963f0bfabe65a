/*
 * Tests the pure rules behind the contract bid box. They cover the level items offered for each
 * lowest level, and the encoding of a choice into a contract code and into '!'-marked text. They
 * also cover stripping that markup for the stored form, and reading marked or stored text back,
 * including its fallbacks for empty, short or unknown input.
 */
#include "controls/bid_box_rules.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(BidBoxRules, LevelItemsByLevMin) {
    using Items = std::vector<std::string>;
    // With levMin -1 a blank "nothing chosen" item comes before " P". With levMin 0 the list
    // starts at " P", and with levMin 1 it holds only levels 1 to 7. So level 1 sits at index 2
    // when levMin is -1.
    EXPECT_EQ(BidLevelItems(-1), (Items{"  ", " P", " 1", " 2", " 3", " 4", " 5", " 6", " 7"}));
    EXPECT_EQ(BidLevelItems(0).front(), " P");
    EXPECT_EQ(BidLevelItems(1).size(), 7u);
    EXPECT_EQ(LevelOfItem("  "), -1);
    EXPECT_EQ(LevelOfItem(" P"), 0);
    EXPECT_EQ(LevelOfItem(" 6"), 6);
    EXPECT_EQ(LevelItemIndex(1, -1), 2);
}

TEST(BidBoxRules, EncodesCodeAndText) {
    // BidChoice takes level, strain, declarer, doubling in that order. Level 0 encodes a pass
    // whatever the strain, with the given pass word as its text. Level -1 encodes no bid, with
    // empty text.
    BidChoice fourHeartsDoubledSouth{4, heart, South, 1};
    EXPECT_EQ(EncodeContractCode(fourHeartsDoubledSouth), MakeContract(4, heart, 1));
    EXPECT_EQ(EncodeContractText(fourHeartsDoubledSouth, "Pass"), "4!HXS");
    EXPECT_EQ(EncodeContractText({3, NT, West, 2}, "Pass"), "3!NXXW");
    EXPECT_EQ(EncodeContractCode({0, spade, North, 1}), PassCode);
    EXPECT_EQ(EncodeContractText({0, spade, North, 1}, "Passe"), "Passe");
    EXPECT_EQ(EncodeContractCode({-1, 0, 0, 0}), NoBidCode);
    EXPECT_EQ(EncodeContractText({-1, 0, 0, 0}, "Pass"), "");
}

TEST(BidBoxRules, StoredFormHasNoMarkup) {
    EXPECT_EQ(StoredContractText("4!HXS"), "4HXS");
    EXPECT_EQ(StoredContractText("3!NW"), "3NW");
    // "NT" is reduced to "N", the same stored form as "3!NW".
    EXPECT_EQ(StoredContractText("3NTW"), "3NW");
    EXPECT_EQ(StoredContractText("Pass"), "Pass");
}

TEST(BidBoxRules, ReadsContractTexts) {
    struct Case {
        const char* text;
        int levMin;
        int lev, trp, dbl, dcl;
    };
    // A missing or unknown declarer letter falls back to North. Empty text depends on levMin: 1
    // gives one club by East, while 0 and 2 give a pass. Rows whose level is below 1 check only
    // the level.
    const Case cases[] = {
        {"4!HXS", 1, 4, heart, 1, South},
        {"4HXXE", 1, 4, heart, 2, East},
        {"3NW", 1, 3, NT, 0, West},
        {"3NTW", 1, 3, NT, 0, West}, // the T of NT is not the declarer
        {"3NTXXS", 0, 3, NT, 2, South},
        {"6CX", 1, 6, club, 1, North},  // too short after the X: North
        {"2SQ", 1, 2, spade, 0, North}, // unknown letter: North
        {"", 1, 1, club, 0, East},      // levels only: one club by East
        {"", 0, 0, 0, 0, 0},            // pass
        {"", 2, 0, 0, 0, 0},            // "-" is a pass
        {"", -1, -1, 0, 0, 0},          // nothing chosen
        {"-", -1, -1, 0, 0, 0},
        {"pass", -1, 0, 0, 0, 0},
        {"Pass", 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        BoxContract box = ReadBoxContract(c.text, c.levMin);
        EXPECT_EQ(box.Lev, c.lev) << c.text << " " << c.levMin;
        if (c.lev < 1) continue;
        EXPECT_EQ(box.Trp, c.trp) << c.text;
        EXPECT_EQ(box.Dbl, c.dbl) << c.text;
        EXPECT_EQ(box.Dcl, c.dcl) << c.text;
    }
}

TEST(BidBoxRules, ReadThenEncodeRoundTrips) {
    for (const char* text : {"4HXS", "1CE", "7NXXN", "3DW", "5SXE"}) {
        BoxContract box = ReadBoxContract(text, 1);
        // The reader's Dbl and Dcl fields are swapped into BidChoice's declarer-then-doubling
        // order.
        BidChoice choice{box.Lev, box.Trp, box.Dcl, box.Dbl};
        EXPECT_EQ(StoredContractText(EncodeContractText(choice, "Pass")), text);
    }
}

} // namespace
} // namespace rq
