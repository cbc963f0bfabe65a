/*
 * Turns a Qt key code and its modifiers into a card-view action. Fixed keys are checked first.
 * Keys that match none of them are compared with the honour letters in the card language's row of
 * HonourLetterTable.
 */
#include "dialogs/card_keys.h"

namespace rq {
namespace {

TCardKey card(int rank) {
    return {TCardKey::Card, rank};
}

// Languages above 9 use the English letters.
TLang letterLanguage(TLang lang) {
    return lang >= 0 && lang <= 9 ? lang : 0;
}

} // namespace

TCardKey CardKeyAction(int key, Qt::KeyboardModifiers modifiers, TLang lang) {
    // The keypad flag tells keypad 0, "*", "-" and "/" apart from the main-keyboard keys with the
    // same code. Those keys break out of the switch and go on to the letter test.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
        return {TCardKey::Ignore, 0};
    case Qt::Key_Up:
        return {TCardKey::SuitUp, 0};
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
        return {TCardKey::SuitDown, 0};
    case Qt::Key_1:
    case Qt::Key_T:
        return card(10);
    case Qt::Key_0:
        if (keypad) return card(10);
        break;
    case Qt::Key_Asterisk:
        if (keypad) return card(13);
        break;
    case Qt::Key_Minus:
        if (keypad) return card(14);
        break;
    case Qt::Key_Slash:
        if (keypad) return card(12);
        break;
    case Qt::Key_NumLock:
        return card(11);
    default:
        // Qt's digit codes are consecutive, so Key_7 minus Key_0 gives rank 7.
        if (key >= Qt::Key_2 && key <= Qt::Key_9) return card(key - Qt::Key_0);
        break;
    }
    // Letter keys arrive as capitals; a lower-case letter (the Norwegian and
    // Swedish "k" of the jack) is no key of its own.
    const auto& letters = HonourLetterTable[static_cast<std::size_t>(letterLanguage(lang))];
    // Indexed by the same h as the letter row, pairing jack through ace with ranks 11 to 14.
    const int ranks[] = {11, 12, 13, 14};
    for (int h = hlJack; h <= hlAce; ++h)
        if (key == letters[static_cast<std::size_t>(h)]) return card(ranks[h]);
    return {TCardKey::NoCard, 0};
}

} // namespace rq
