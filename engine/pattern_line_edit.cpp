/*
 * Converts pattern fields between the editor's form and the stored text, and exchanges two suits
 * throughout a split pattern line. The converters for length text, relative-length codes and
 * boxes, and stored versus shown cards keep no state. SetShapeExtents recomputes fields 32 and 33
 * from the shape fields as they stand when it is called. SwapSuitsInLine works in place on a
 * TPatternFields: it exchanges the per-suit fields, moves the trump, permutes exact shape codes,
 * and remaps the suit-pair fields through kSuitPairs.
 */
#include "engine/pattern_line_edit.h"

#include "engine/card_codes.h"
#include "engine/holding_text.h"
#include "engine/numbers.h"
#include "engine/pattern_line.h"

#include <algorithm>
#include <utility>

namespace rq {
namespace {

constexpr TLang kStoredLanguage = 0; // stored cards use the English letters

void swapFields(TPatternFields& fields, int a, int b) {
    // The first value is copied rather than held by reference, because Set(a) overwrites the
    // string that operator[] returned.
    std::string first = fields[a];
    fields.Set(a, fields[b]);
    fields.Set(b, std::move(first));
}

int codeOf(const std::string& text) {
    int code = 0;
    // Unparsable or empty text gives 0, the same value as "no code".
    return TryTextToInt(text, code) ? code : 0;
}

std::string codeText(int code) {
    // The inverse of codeOf: 0 is stored as an empty field.
    return code == 0 ? std::string() : std::to_string(code);
}

// The pair of two suits and whether they stand in that order in it; -1 when
// the suits are the same.
int pairOf(int first, int second, bool& inOrder) {
    // Example: suits 2 and 0 (hearts, clubs) give pair 4 in order, and suits 0 and 2 give pair 4
    // reversed.
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        if (kSuitPairs[pair][0] == first && kSuitPairs[pair][1] == second) {
            inOrder = true;
            return pair;
        }
        if (kSuitPairs[pair][0] == second && kSuitPairs[pair][1] == first) {
            inOrder = false;
            return pair;
        }
    }
    return -1;
}

// Shape codes run spades, hearts, diamonds, clubs: suit s at position 3 - s,
// or at 2 * (3 - s) in the old form with "=" between the lengths.
void swapShapeCode(std::string& code, int a, int b) {
    std::size_t step = 0;
    // Four characters mean one per suit, and seven characters with '=' at positions 1, 3 and 5 are
    // the old form, such as "4=3=3=3". Any other code is left unchanged.
    if (code.size() == 4)
        step = 1;
    else if (code.size() == 7 && code[1] == '=' && code[3] == '=' && code[5] == '=')
        step = 2;
    if (step == 0) return;
    // Example: swapping spades (3) and clubs (0) in "5431" exchanges positions 0 and 3, giving
    // "1435".
    std::swap(code[step * static_cast<std::size_t>(3 - a)],
              code[step * static_cast<std::size_t>(3 - b)]);
}

} // namespace

std::string LengthFieldText(std::string_view rangeText) {
    // Empty text and text that already holds '-' or '+' pass through unchanged.
    if (rangeText.empty() || rangeText.find_first_of("-+") != std::string_view::npos)
        return std::string(rangeText);
    return std::string(rangeText) + "-" + std::string(rangeText);
}

void SetShapeExtents(TPatternFields& fields) {
    auto lastUsed = [&](int first, int last) {
        // The scan runs from the top down, so the highest non-empty slot wins even when there are
        // gaps below it.
        for (int field = last; field >= first; --field)
            if (!fields[field].empty()) return std::to_string(field);
        return std::string();
    };
    fields.Set(PatternField::LastIncludedShape,
               lastUsed(PatternField::FirstIncludedShape, PatternField::FinalIncludedShape));
    fields.Set(PatternField::LastExcludedShape,
               lastUsed(PatternField::FirstExcludedShape, PatternField::FinalExcludedShape));
}

int RelativeLengthCode(bool longer, bool equal, bool shorter) {
    // Longer is tested first, so all three boxes give 2, the same as longer and equal. Longer with
    // shorter but without equal gives 1, and no box at all gives 0.
    if (longer) return equal ? 2 : 1;
    if (shorter) return equal ? 4 : 5;
    return equal ? 3 : 0;
}

std::array<bool, 3> RelativeLengthBoxes(int code) {
    // Code 2 checks the > and = boxes, 3 checks only =, and 4 checks = and <.
    return {code == 1 || code == 2, code >= 2 && code <= 4, code == 4 || code == 5};
}

int FlippedRelativeLength(int code) {
    // Maps 1 to 5 and 2 to 4 and back, keeps 3, and passes 0 and any other value through.
    return code >= 1 && code <= 5 ? 6 - code : code;
}

std::string StoredCards(std::string_view shown, TLang lang) {
    // The round trip through a card mask drops the typed order, the separators and any duplicate
    // card.
    return MaskToHolding(ParseHolding(shown, lang));
}

std::string ShownCards(std::string_view stored, TLang lang) {
    // Stored text is always read with language 0, whatever language it is shown in.
    return FormatHolding(ParseHolding(stored, kStoredLanguage), lang, " ");
}

void SwapSuitsInLine(TPatternFields& fields, int pair) {
    namespace pf = PatternField;
    // A pair index outside 0..5 leaves the line untouched.
    if (pair < 0 || pair >= kSuitPairCount) return;
    const int a = kSuitPairs[pair][0];
    const int b = kSuitPairs[pair][1];
    swapFields(fields, pf::Length(a), pf::Length(b));
    swapFields(fields, pf::TopHonours(a), pf::TopHonours(b));
    swapFields(fields, pf::AlwaysCards(a), pf::AlwaysCards(b));
    swapFields(fields, pf::NeverCards(a), pf::NeverCards(b));
    swapFields(fields, pf::SingletonHonour(a), pf::SingletonHonour(b));

    const int trump = codeOf(fields[pf::TrumpForTP]);
    // The trump for total points follows its suit to the other side of the swap; any other strain
    // is kept.
    if (trump == a || trump == b) fields.Set(pf::TrumpForTP, std::to_string(trump == a ? b : a));

    // Covers both the included and the excluded shape slots, 48 to 63.
    for (int field = pf::FirstIncludedShape; field <= pf::FinalExcludedShape; ++field) {
        std::string code = fields[field];
        swapShapeCode(code, a, b);
        fields.Set(field, std::move(code));
    }

    // The pair of the two suits keeps its HCP; its relation turns round.
    fields.Set(pf::RelativeLength(pair),
               codeText(FlippedRelativeLength(codeOf(fields[pf::RelativeLength(pair)]))));
    // A pair of a with a third suit c trades places with the pair of b and c.
    for (int c = club; c <= spade; ++c) {
        if (c == a || c == b) continue;
        bool aFirst = false, bFirst = false;
        const int withA = pairOf(a, c, aFirst);
        const int withB = pairOf(b, c, bFirst);
        // Example: for pair 0 (spades 3, hearts 2) and c = clubs, withA is pair 2 (spades, clubs)
        // and withB is pair 4 (hearts, clubs).
        swapFields(fields, pf::SuitPairHCP(withA), pf::SuitPairHCP(withB));
        int codeA = codeOf(fields[pf::RelativeLength(withA)]);
        int codeB = codeOf(fields[pf::RelativeLength(withB)]);
        // The codes flip when the moved suit stands on different sides in the two pairs. Example:
        // swapping spades and clubs with c = hearts puts spades first in (spades, hearts) but
        // clubs second in (hearts, clubs), so both codes flip.
        if (aFirst != bFirst) {
            codeA = FlippedRelativeLength(codeA);
            codeB = FlippedRelativeLength(codeB);
        }
        fields.Set(pf::RelativeLength(withA), codeText(codeB));
        fields.Set(pf::RelativeLength(withB), codeText(codeA));
    }
}

} // namespace rq
