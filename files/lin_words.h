#pragma once
// The words of LIN as the reader knows them: its tag names, the values that
// fit its tags, the calls of a call value, and whether a line end closes the
// value before it. LIN is tag, value, tag, value, each ended by "|"; a line end
// may close a value (a line that lost its last bar) or cut it (a wrapped
// line), and what follows tells which.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

// A tag name LIN has (lower case), such as "md" or "pc".
bool IsLinTagName(std::string_view name);

// A tag name of LIN as the file writes it (blanks around it allowed): in lower
// case, or in capitals in a file that writes its names so; mixed case never.
bool IsWrittenLinTagName(std::string_view written, bool tagsInCapitals);

// A line that begins with a tag name of LIN, as the file writes it, and its "|".
bool StartsWithLinTagName(const std::string& line, bool tagsInCapitals);

// The calls of a call value ("mb"): a run of calls in one value ("ppp1sp"),
// or one call, alerted with "!" (kept with " $15"). `Bad` counts the parts
// that are no call; "-" gives none.
struct TLinCalls {
    std::vector<std::string> Calls;
    int Bad = 0;
    bool Run = false;
};
TLinCalls ReadLinCalls(const std::string& value);

// The vulnerability a value of "sv" gives ("o" or "0" none, "n", "e", "b" or
// "a", any case): "None", "NS", "EW" or "All"; nothing for any other value.
std::optional<std::string> LinVulnerabilityText(std::string_view value);

// The board number a board header ("qx") gives: the number after the room's
// letter ("o7", "c12", "o3,BOARD 3"); nothing where it gives none ("o",
// "o7x", "o0").
std::optional<int> LinBoardHeaderNumber(std::string_view value);

// The board number a heading ("ah") names: the number after a word for a
// board ("Board 7", "Board: 7", "Board #8", "Bd. 9", "Brd 7", "Deal 4",
// "Hand 3", "Board 10 (2nd half)", "Board 1 of 24"); nothing where it names
// none ("Final", "Board", "Round 2", "Table 7", "2nd half", "Top 16").
std::optional<int> LinHeadingNumber(std::string_view heading);

// A value that a line end closes, without the blanks at the line end: they
// are no part of it.
std::string LinValueBeforeLineEnd(std::string_view text);

// Whether the values of tag `name` have a shape of their own (calls, cards,
// deals, vulnerability, board headers, claims, nothing): blanks a line end
// cuts them after are no part of them, as a wrap that adds blanks leaves them.
bool LinValueHasShape(std::string_view name);

// A value of this shape could be the value of tag `name`: a call, a card, a
// deal, a vulnerability, a board header, a claim, or nothing for the tags
// that carry none ("pg", "st", "rh"). Values of free text fit any, but a
// text that is a tag name of LIN fits none (cards such as "sa" do fit).
bool LinValueFits(std::string_view name, const std::string& value);

// Whether the value of tag `name`, read up to the end of line `next` - 1 as
// `value`, goes on in line `next`, which begins with a tag name (or is blanks
// before such a line): it does where the text from there reads further as
// LIN as the value's rest than as the tag it seems to begin (tag names where
// names stand, values that fit their tags), looking a few lines ahead, or as
// far with fewer line ends taken for a lost bar.
bool LinValueGoesOnBeforeTagName(const std::vector<std::string>& lines, std::size_t next,
                                 const std::string& name, const std::string& value,
                                 bool tagsInCapitals);

} // namespace rq
