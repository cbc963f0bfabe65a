#pragma once
// The keyboard of the card view: which key picks which rank or moves to
// another suit.

#include "engine/vocabulary.h"

#include <Qt>

namespace rq {

struct TCardKey {
    enum Kind {
        Ignore,   // a key of its own use (modifiers, Escape): nothing happens
        SuitUp,   // clubs, diamonds, hearts, spades, clubs, ...
        SuitDown, // spades, hearts, diamonds, clubs, spades, ...
        Card,     // the card of Rank in the current suit
        NoCard    // no card: a tone
    };
    Kind What = NoCard;
    int Rank = 0;
    bool operator==(const TCardKey&) const = default;
};

// The digits 2 to 9 (also on the keypad), "1", "T", keypad 0 and 1 for the
// ten, keypad "*" king, "-" ace, "/" queen, Num Lock jack, and the honour
// letters of the card language.
TCardKey CardKeyAction(int key, Qt::KeyboardModifiers modifiers, TLang lang);

} // namespace rq
