/*
 * Checks CardKeyAction, which maps a Qt key code, its modifiers and a card-language index to a
 * TCardKey: a card of a rank from 2 to 14 with 14 the ace, a suit step up or down, no card, or a
 * key to ignore. A table covers digits, letters and the keypad under language 0, and a second test
 * shows the honour letters changing with the language.
 */
#include "dialogs/card_keys.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Shorthand for an expected card action; A gives 14 and K 13, so ranks run ace high.
TCardKey card(int rank) {
    return {TCardKey::Card, rank};
}

// Both 1 and T give the ten, as do keypad 0 and 1; plain 0 and plain minus are no card, while
// keypad star, minus and slash and NumLock give king, ace, queen and jack.
TEST(CardKeys, DigitsLettersAndTheKeypadNameRanks) {
    const auto none = Qt::NoModifier;
    const auto pad = Qt::KeypadModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        TCardKey action;
    } cases[] = {
        {Qt::Key_1, none, card(10)},
        {Qt::Key_T, none, card(10)},
        {Qt::Key_0, pad, card(10)},
        {Qt::Key_1, pad, card(10)},
        {Qt::Key_0, none, {TCardKey::NoCard, 0}},
        {Qt::Key_2, none, card(2)},
        {Qt::Key_9, pad, card(9)},
        {Qt::Key_Asterisk, pad, card(13)},
        {Qt::Key_Minus, pad, card(14)},
        {Qt::Key_Slash, pad, card(12)},
        {Qt::Key_NumLock, none, card(11)},
        {Qt::Key_Minus, none, {TCardKey::NoCard, 0}},
        {Qt::Key_A, none, card(14)},
        {Qt::Key_K, none, card(13)},
        {Qt::Key_Q, none, card(12)},
        {Qt::Key_J, none, card(11)},
        {Qt::Key_Z, none, {TCardKey::NoCard, 0}},
        {Qt::Key_Up, none, {TCardKey::SuitUp, 0}},
        {Qt::Key_Tab, none, {TCardKey::SuitDown, 0}},
        {Qt::Key_Return, none, {TCardKey::SuitDown, 0}},
        {Qt::Key_Enter, pad, {TCardKey::SuitDown, 0}},
        {Qt::Key_Space, none, {TCardKey::SuitDown, 0}},
        {Qt::Key_Down, none, {TCardKey::SuitDown, 0}},
        {Qt::Key_Shift, none, {TCardKey::Ignore, 0}},
        {Qt::Key_Escape, none, {TCardKey::Ignore, 0}},
    };
    // The key code streamed into the message names the case that failed.
    for (const auto& c : cases)
        EXPECT_EQ(CardKeyAction(c.key, c.modifiers, 0), c.action) << c.key;
}

TEST(CardKeys, HonourLettersFollowTheCardLanguage) {
    // French: valet V, dame D, roi R; the English J is no card there.
    EXPECT_EQ(CardKeyAction(Qt::Key_R, Qt::NoModifier, 3), card(13));
    EXPECT_EQ(CardKeyAction(Qt::Key_V, Qt::NoModifier, 3), card(11));
    EXPECT_EQ(CardKeyAction(Qt::Key_J, Qt::NoModifier, 3).What, TCardKey::NoCard);
    // Norwegian writes the jack "kn": K stays the king.
    EXPECT_EQ(CardKeyAction(Qt::Key_K, Qt::NoModifier, 2), card(13));
    // Languages above 9 use the English letters.
    EXPECT_EQ(CardKeyAction(Qt::Key_Q, Qt::NoModifier, 19), card(12));
}

} // namespace
} // namespace rq
