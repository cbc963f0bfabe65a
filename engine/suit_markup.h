#pragma once
// Suit markup: "!C", "!D", "!H", "!S" and "!N" (either case) in a text stand for
// the suit symbols and the no-trump text; "!NT" is the same as "!N". A CR LF
// pair breaks the text into lines.
//
// The layout here places the pieces of a marked-up text; a painter draws
// them: plain runs in its font colour, symbol runs in the colour their
// MarkupColor names.

#include "engine/rgb_color.h"
#include "engine/vocabulary.h"

#include <string>
#include <string_view>
#include <vector>

namespace rq {

// "♣", "♦", "♥", "♠" for 0..3, the no-trump text of the card language for 4
// ("NT", "SA", "Sz"); "" outside 0..4.
std::string StrainSymbol(int strain, TLang lang);

// 0..4 for "C", "D", "H", "S", "N" in either case, 5 for any other character.
int StrainFromLetter(char c);

// The plain form: "!C" becomes "C", ... "!N" and "!NT" become "NT".
std::string StripSuitMarkup(std::string_view text);

enum class MarkupColor {
    Font,     // the painter's font colour
    Strain,   // SuitColor(strain, scheme)
    Inactive, // the system's colour of inactive symbols
};

struct MarkupRun {
    std::string text;
    int x = 0; // left edge in pixels
    int y = 0; // top of its line in pixels
    int line = 0;
    MarkupColor color = MarkupColor::Font;
    int strain = -1;      // 0..4 for a symbol, -1 for plain text
    bool smaller = false; // drawn one point smaller than the font (the no-trump text)
};

struct MarkupLayout {
    std::vector<MarkupRun> runs;
    int width = 0; // of the widest line
};

// Measures in the painter's font.
class MarkupMeasurer {
public:
    virtual ~MarkupMeasurer() = default;
    // Width in pixels; `smaller` measures at one point below the font size.
    virtual int TextWidth(std::string_view text, bool smaller) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;
};

// Where the text starts: (left + dx, top + dy), never left of or above 0.
struct MarkupOrigin {
    int left = 0;
    int top = 0;
    int dx = 0;
    int dy = 0;
};

struct MarkupStyle {
    bool active = true;   // false: symbols in the inactive colour
    RgbColor fontColor{}; // an inactive grey is kept for the symbols
    TLang language = 0;   // card language of the no-trump text
};

// Places the runs of `text`. The first line starts at the origin; with line
// breaks the lines start at dy 1, then each one below the previous one's
// height + 1 (the origin's dy is not used then).
MarkupLayout LayoutMarkupText(std::string_view text, const MarkupOrigin& origin,
                              const MarkupStyle& style, const MarkupMeasurer& measurer);

} // namespace rq
