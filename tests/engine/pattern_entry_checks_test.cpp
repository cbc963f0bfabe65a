/*
 * Checks the entry checks: honour texts, shape texts with the message for each kind of fault, card
 * entries read in a card language with their tones and clash reports, and card counts across
 * several entries. Messages are compared against the Tx texts, so the tests follow the resource
 * strings.
 */
#include "engine/pattern_entry_checks.h"
#include "resources/texts.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Two digits x then y, with x at most y and y at most 5; empty is accepted, while "10" fails
// because the count exceeds the depth.
TEST(HonorText, AcceptsXOfTopYAndNoneOfTopY) {
    for (const char* text : {"", "23", "03", "11", "55", "05", "00", "45"})
        EXPECT_TRUE(HonorTextOK(text)) << text;
    // Fewer top cards than required, one digit, above 55, signs and blanks.
    for (const char* text : {"32", "5", "56", "66", "10", "-1", "+3", " 3", "2 ", "ab", "123"})
        EXPECT_FALSE(HonorTextOK(text)) << text;
    EXPECT_EQ(HonorRefusal("32"), "Invalid Honor requirement: 32");
}

// One shape case: the text typed, the text shown back, and the message expected.
struct ShapeCase {
    const char* typed;
    const char* shown;
    TextId message; // Count: accepted
};

TEST(ShapeText, EachCodeGetsItsOneMessage) {
    // Four digits must total exactly 13; x may stand only in a four-place shape, and not in every
    // place; separators such as '-' or '=' count as extra suits; a sign empties the shown text.
    const ShapeCase cases[] = {
        {"", "", TextId::Count},
        {"4333", "4333", TextId::Count},
        {"4x5x", "4x5x", TextId::Count},
        {"4X5X", "4x5x", TextId::Count},
        {"54", "54", TextId::Count},
        {"442", "442", TextId::Count},
        {"7", "7", TextId::Count},
        {"4332", "4332", TextId::sb_errorlessthan13},
        {"5x", "5x", TextId::sb_xonlyinexact},
        {"x5", "x5", TextId::sb_xonlyinexact},
        {"xxxx", "xxxx", TextId::sb_onlyxs},
        {"4-3-3-3", "4-3-3-3", TextId::sb_morethan4suits},
        {"4=3=3=3", "4=3=3=3", TextId::sb_morethan4suits},
        {"44311", "44311", TextId::sb_morethan4suits},
        {"9x5x", "9x5x", TextId::sb_errormorethan13},
        {"77", "77", TextId::sb_errormorethan13},
        {"+13", "", TextId::sb_badshape},
    };
    for (const ShapeCase& c : cases) {
        const TShapeCheck check = CheckShapeText(c.typed);
        EXPECT_EQ(check.Shown, c.shown) << c.typed;
        EXPECT_EQ(check.Message, c.message == TextId::Count ? "" : Tx(c.message)) << c.typed;
    }
    // The message for an illegal character carries the whole typed text.
    EXPECT_EQ(CheckShapeText("4a33").Message, "Illegal character in shape: 4a33");
}

TEST(CardEntry, ShowsTheCardsInTheCardLanguage) {
    test::FakeUserPort port;
    // Lower case is read, and the cards come back highest first with the ten as "10"; a valid
    // entry sounds no tone.
    const TCardEntryCheck check = CheckCardEntry("t a 3", "", 0, &port);
    EXPECT_EQ(check.Shown, "A 10 3");
    EXPECT_TRUE(check.Messages.empty());
    EXPECT_TRUE(port.tones.empty());

    // Dutch letters B V H A; "10" is one card.
    EXPECT_EQ(CheckCardEntry("HB10", "", 9, nullptr).Shown, "H B 10");
}

TEST(CardEntry, AnEntryWithoutACardIsRefusedWithBeeps) {
    test::FakeUserPort port;
    // "zz" sounds two tones, one for each of its characters.
    const TCardEntryCheck check = CheckCardEntry("zz", "", 0, &port);
    EXPECT_EQ(check.Shown, "");
    EXPECT_EQ(check.Messages, std::vector<std::string>{"Illegal card"});
    EXPECT_EQ(port.tones.size(), 2u);
}

TEST(CardEntry, EachCardInBothBoxesIsReportedOnce) {
    // Clash is set, and each shared card gets one message naming it.
    const TCardEntryCheck clash = CheckCardEntry("KQ", "Q J", 0, nullptr);
    EXPECT_TRUE(clash.Clash);
    EXPECT_EQ(clash.Messages,
              std::vector<std::string>{"Q :  Same card in both Always Deal and Never Deal"});
    EXPECT_TRUE(CheckCardEntry("AK", "QJ", 0, nullptr).Messages.empty());
    // The ten named "10" in one box and "T" in the other is one card, one message.
    EXPECT_EQ(CheckCardEntry("10", "T", 0, nullptr).Messages.size(), 1u);
    // Norwegian "kn" (jack) does not clash with the king.
    EXPECT_TRUE(CheckCardEntry("kn", "K", 2, nullptr).Messages.empty());
}

// Each entry is counted and the counts summed (7 + 3 + 2 + 2 = 14), while three names for the ten
// within one entry count as a single card.
TEST(CardEntry, CountsEveryCardOnceWhateverLettersNameIt) {
    EXPECT_EQ(CountEntryCards({"A K Q J 10 9 8", "A K Q", "A K", "A K"}, 0), 14);
    EXPECT_EQ(CountEntryCards({"10 T 1", "", "", ""}, 0), 1);
}

} // namespace
} // namespace rq
