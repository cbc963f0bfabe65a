/*
 * Validates what a user types into the pattern editor's boxes before it is stored: top-honour
 * codes, shape codes and the cards of one suit's Always or Never Deal box. Each free function
 * reads the typed text and returns what to show back, along with any refusal built from the
 * resource texts. The shape check stops at its first refusal. The card check collects one message
 * for an entry with no readable card and one for each card shared with the partner box. Card
 * entries pass through ParseHolding and FormatHolding, and bit 1 << rank stands for each rank from
 * 2 to 14.
 */
#include "engine/pattern_entry_checks.h"

#include "engine/ascii_text.h"
#include "engine/holding_text.h"
#include "engine/numbers.h"
#include "resources/texts.h"

#include <algorithm>
#include <bit>
#include <cctype>

namespace rq {
namespace {

// An exact shape code has one character per suit, so longer codes are refused and shorter ones may
// not hold an x.
constexpr std::size_t kSuitsInShape = 4;

// The cast to unsigned char comes first because std::isdigit on a negative char value is
// undefined.
bool isEntryDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

TShapeCheck refusedShape(std::string shown, TextId id) {
    return {std::move(shown), Tx(id)};
}

} // namespace

bool HonorTextOK(std::string_view text) {
    if (text.empty()) return true;
    // Only digits: a blank or sign would end up inside the stored line.
    if (text.size() != 2 || !isEntryDigit(text[0]) || !isEntryDigit(text[1])) return false;
    // Example: "24" gives count 2, depth 4 and value 24, accepted since 24 lies in 11..55 and 4 >=
    // 2. "42" fails depth >= count. "06" gives value 6, outside both bands. "05" passes as value
    // 5.
    const int count = text[0] - '0';
    const int depth = text[1] - '0';
    const int value = 10 * count + depth;
    return ((value >= 11 && value <= 55) || value <= 5) && depth >= count;
}

std::string HonorRefusal(std::string_view text) {
    return Tx(TextId::sb_badsuitquality) + ": " + std::string(text);
}

TShapeCheck CheckShapeText(std::string_view typed) {
    // The lower-cased text is the one every result shows, so a typed "X" is treated and shown as
    // "x".
    const std::string text = AsciiLower(typed);
    if (text.empty()) return {};
    // '=' and '-' are refused at once under the more-than-four-suits message, as is any code
    // longer than four characters.
    if (text.find_first_of("=-") != std::string::npos || text.size() > kSuitsInShape)
        return refusedShape(text, TextId::sb_morethan4suits);
    std::string digits = text;
    // Each x becomes 9 only so that the numeric parse can test that the rest are digits, for
    // example "5xx2" is read as 5992; the number itself is never used.
    std::replace(digits.begin(), digits.end(), 'x', '9');
    int number = 0;
    if (!TryTextToInt(digits, number)) return {text, Tx(TextId::sb_illegalchar) + ": " + text};
    const bool hasX = text.find('x') != std::string::npos;
    // A wildcard is allowed only in a full four-character code, so "5x" is refused.
    if (text.size() < kSuitsInShape && hasX) return refusedShape(text, TextId::sb_xonlyinexact);
    int sum = 0;
    // Sums the digits and skips x; any other character clears the box instead of showing the code
    // again.
    for (char c : text) {
        if (isEntryDigit(c))
            sum += c - '0';
        else if (c != 'x')
            return refusedShape("", TextId::sb_badshape); // the box is emptied
    }
    // Example: "76" sums to 13 and passes, while "77" sums to 14 and is refused. "4432" passes the
    // exact test below, and "4431" is refused as fewer than 13.
    if (sum > CardsPerHand) return refusedShape(text, TextId::sb_errormorethan13);
    if (text.size() == kSuitsInShape && !hasX && sum != CardsPerHand)
        return refusedShape(text, TextId::sb_errorlessthan13);
    // A code of only x's, such as "xxxx", would restrict nothing, so it is refused.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == 'x'; }))
        return refusedShape(text, TextId::sb_onlyxs);
    return {text, ""};
}

TCardEntryCheck CheckCardEntry(std::string_view text, std::string_view partnerText, TLang lang,
                               UserPort* port) {
    TCardEntryCheck check;
    // An empty entry keeps Mask 0 with no message. A non-empty entry that yields no card at all is
    // refused.
    if (!text.empty()) {
        check.Mask = ParseHolding(text, lang, port);
        if (check.Mask == 0) check.Messages.push_back(Tx(TextId::sb_badcard));
    }
    check.Shown = FormatHolding(check.Mask, lang, " ");
    // The partner text is parsed without passing the port, and only ranks present in both masks
    // count as clashes.
    const int both = check.Mask & ParseHolding(partnerText, lang);
    // Scanning from ace (14) down to 2 lists the clashes highest first, with one message per
    // shared rank.
    for (int rank = 14; rank >= 2; --rank) {
        if (!(both & (1 << rank))) continue;
        check.Clash = true;
        check.Messages.push_back(FormatHolding(1 << rank, lang, " ") + " :  " +
                                 Tx(TextId::sb_samecardprob));
    }
    return check;
}

int CountEntryCards(const std::array<std::string, SuitCount>& texts, TLang lang) {
    int count = 0;
    for (const std::string& text : texts)
        count += std::popcount(static_cast<unsigned>(ParseHolding(text, lang)));
    return count;
}

} // namespace rq
