/*
 * Compiles a seat's hand definition into per-line records and seat-wide card and length limits.
 * CompileHandDefinition picks fixed cards (compileCards) or pattern lines (compilePatterns).
 * compilePatterns pads and cleans every line, writes it back into the seat, and compiles each one
 * with CompilePatternLine into a tDealRecord. It then folds the lines' length ranges and always-
 * and never-cards into seat totals. Range texts go through splitRange, which fills gaps from
 * DefaultRangeFields, and the number of the first unreadable field is kept in UnreadableField.
 */
#include "engine/hand_compiler.h"

#include "engine/call_codes.h"
#include "engine/card_codes.h"
#include "engine/numbers.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"

#include <algorithm>
#include <bit>
#include <cctype>

namespace rq {
namespace {

// readPart returns kUnreadable for a part that cannot be read, and kUnreadableTop for a missing
// top after "+".
constexpr int kUnreadable = -99;
constexpr int kUnreadableTop = 100;

// Splits a range text into its bottom and top texts; `plusTop` tells that the
// top came from the default line after a "+".
struct RangeParts {
    std::string_view low;
    std::string_view high;
    bool plusTop = false;
};

// A dash wins over a plus: "5-7" gives "5" and "7", "6" gives "6" twice, and an empty text is
// replaced by the default text first.
RangeParts splitRange(std::string_view text, std::string_view defaultText) {
    if (IsEmptyValue(text)) text = defaultText;
    if (const auto dash = text.find('-'); dash != std::string_view::npos)
        return {text.substr(0, dash), text.substr(dash + 1), false};
    // With a default of "0-20", "5+" gives "5" and "20" and sets plusTop; a default without a dash
    // gives an empty top.
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        const auto dash = defaultText.find('-');
        const std::string_view top =
            dash == std::string_view::npos ? std::string_view() : defaultText.substr(dash + 1);
        return {text.substr(0, plus), top, true};
    }
    return {text, text, false};
}

// Reads one part; `ok` turns false for a part that is there but is no number,
// and for a missing top ("5-").
template <typename T, typename Reader>
T readPart(std::string_view part, T unreadable, bool mayBeEmpty, bool& ok, Reader read) {
    // `ok` is only ever turned false, so one bad part fails the whole range; an empty part counts
    // as readable only when mayBeEmpty allows it.
    T value{};
    if (read(part, value)) return value;
    if (!(part.empty() && mayBeEmpty)) ok = false;
    return unreadable;
}

bool readInt(std::string_view text, int& value) {
    return TryTextToInt(text, value);
}
bool readReal(std::string_view text, double& value) {
    return TryTextToFloat(text, value);
}

int intOr(std::string_view text, int fallback) {
    int value = 0;
    return TryTextToInt(text, value) ? value : fallback;
}

int suitRankCount(TCardMask cards, int suit) {
    return std::popcount(static_cast<unsigned>(SuitRanks(cards, suit)));
}

// Only the first unreadable field is kept, because later ones find UnreadableField already at 0 or
// above.
void noteUnreadable(tDealRecord& record, int field, bool readable) {
    if (!readable && record.UnreadableField < 0) record.UnreadableField = field;
}

void intRange(const TPatternFields& f, int field, TIntRange& range, tDealRecord& record) {
    noteUnreadable(record, field, ParseIntRange(f, field, range));
}

void realRange(const TPatternFields& f, int field, TRealRange& range, tDealRecord& record) {
    noteUnreadable(record, field, ParseRealRange(f, field, range));
}

// The shape fields first..last that the line uses, up to the field number in
// `extentField` (kept inside the block, whatever the line says).
void compileShapes(const TPatternFields& f, int extentField, int first, int last, TShapeSet& shapes,
                   bool& any, tDealRecord& record) {
    any = false;
    // The line's own count is capped at `last`, and an unreadable count gives 0: with `last` 30
    // and a count of 40, fields up to 30 are read.
    const int extent = std::min(intOr(f[extentField], 0), last);
    for (int field = first; field <= extent; ++field) {
        if (IsEmptyValue(f[field])) continue;
        any = true;
        noteUnreadable(record, field, shapes.AddCode(f[field]));
    }
}

// Removes "=" and "-" from the shape fields.
void cleanShapes(TPatternFields& fields) {
    // For example "4=4=3=2" becomes "4432"; the loop covers every shape field from the first
    // included to the last excluded.
    for (int field = PatternField::FirstIncludedShape; field <= PatternField::FinalExcludedShape;
         ++field) {
        std::string text = fields[field];
        std::erase_if(text, [](char c) { return c == '=' || c == '-'; });
        fields.Set(field, std::move(text));
    }
}

// The always-cards of a line, suit by suit, in the order its texts name them.
std::string lineAlwaysCards(const TPatternFields& fields) {
    std::string cards;
    for (int suit = club; suit <= spade; ++suit)
        cards += HoldingToDeckChars(suit, fields[PatternField::AlwaysCards(suit)]);
    return cards;
}

std::string lineNeverCards(const TPatternFields& fields) {
    std::string cards;
    for (int suit = club; suit <= spade; ++suit)
        cards += HoldingToDeckChars(suit, fields[PatternField::NeverCards(suit)]);
    return cards;
}

// For fixed cards every suit is exact: its minimum, maximum and fixed counts all equal the number
// of distinct cards given, and the rank masks match those cards.
void compileCards(TSeat& seat) {
    seat.FixedCards.clear();
    seat.NeverCards.clear();
    seat.AlwaysCards.clear();
    seat.AnyAlwaysCards.clear();
    seat.TrumpForTP = NT;
    for (int suit = club; suit <= spade; ++suit) {
        const std::string cards = HoldingToDeckChars(suit, seat.SuitCards[suit]);
        const int mask = SuitRanks(CardMaskOf(cards), suit);
        seat.Suits[suit].RankMask = mask;
        seat.Suits[suit].FixedMask = mask;
        seat.FixedCards += cards;
        const int count = static_cast<int>(cards.size());
        seat.MinSuitLength[suit] = seat.MaxSuitLength[suit] = seat.FixedSuitCount[suit] = count;
    }
}

void compilePatterns(TSeat& seat) {
    seat.FixedCards.clear();
    seat.NeverCards.clear();
    seat.AlwaysCards.clear();
    seat.AnyAlwaysCards.clear();
    for (int suit = club; suit <= spade; ++suit) {
        seat.FixedSuitCount[suit] = 0;
        // Min starts at 13 and max at 0, so the per-line loop below replaces both with the lines'
        // own bounds.
        seat.MinSuitLength[suit] = 13;
        seat.MaxSuitLength[suit] = 0;
        seat.Suits[suit].RankMask = 0;
        seat.Suits[suit].FixedMask = 0;
    }

    // Lines of an older or damaged layout are padded from the empty template,
    // so a short line costs nothing of the rest of the definition.
    std::vector<TPatternFields> lines;
    lines.reserve(seat.PatternLines.size());
    // The padded, cleaned text is written back into PatternLines, so the seat's stored lines
    // change as a side effect.
    for (std::string& line : seat.PatternLines) {
        TPatternFields fields = TPatternFields::Padded(line);
        cleanShapes(fields);
        line = fields.Text();
        lines.push_back(std::move(fields));
    }
    // Testing !lines.empty() first keeps SeatIsUnrestricted from adding its default line to a seat
    // that has no lines.
    const bool unrestricted = !lines.empty() && SeatIsUnrestricted(seat);

    seat.Patterns.resize(lines.size());
    bool anyIncluded = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TPatternFields& fields = lines[k];
        tDealRecord& record = seat.Patterns[k];
        CompilePatternLine(fields, record);
        record.Unrestricted = unrestricted;
        for (int suit = club; suit <= spade; ++suit) {
            seat.MinSuitLength[suit] =
                std::min(seat.MinSuitLength[suit], record.LengthRange[suit].Low);
            seat.MaxSuitLength[suit] =
                std::max(seat.MaxSuitLength[suit], record.LengthRange[suit].High);
        }
        // Only North's lines read an advanced-mode bid.
        if (seat.Seat == North)
            GetAdvancedModeBid(seat, static_cast<int>(k), record.AMBid, record.AMDeclarer);

        const std::string always = lineAlwaysCards(fields);
        const std::string never = lineNeverCards(fields);
        // An excluded line needs no card, so it adds nothing the seat may need.
        if (record.Included) seat.AnyAlwaysCards += always;
        anyIncluded = anyIncluded || record.Included;
        // The first line sets the lists, and each later line keeps only the cards it names as
        // well, so a card stays only when every line names it: lines naming {X, Y} and {Y} leave
        // {Y}.
        if (k == 0) {
            seat.AlwaysCards = always;
            seat.NeverCards = never;
        } else {
            seat.AlwaysCards = FilterCards(seat.AlwaysCards, always, false);
            seat.NeverCards = FilterCards(seat.NeverCards, never, false);
        }
    }
    // Excluded lines alone only forbid hands: the cards they name must not be
    // given to the seat.
    if (!anyIncluded) {
        seat.AlwaysCards.clear();
        seat.NeverCards.clear();
    }

    // Always-cards are fixed, and each suit's min and max length are raised to at least their
    // count: two fixed spades make both at least 2.
    seat.FixedCards = seat.AlwaysCards;
    const TCardMask fixed = CardMaskOf(seat.FixedCards);
    for (int suit = club; suit <= spade; ++suit) {
        const int count = suitRankCount(fixed, suit);
        seat.FixedSuitCount[suit] = count;
        seat.MinSuitLength[suit] = std::max(seat.MinSuitLength[suit], count);
        seat.MaxSuitLength[suit] = std::max(seat.MaxSuitLength[suit], count);
    }
}

} // namespace

// An empty bottom is allowed and stored as kUnreadable; an empty top fails unless it follows "+".
bool ParseIntRange(std::string_view text, std::string_view defaultText, TIntRange& range) {
    const RangeParts parts = splitRange(text, defaultText);
    bool ok = true;
    range.Low = readPart(parts.low, kUnreadable, true, ok, readInt);
    range.High = readPart(parts.high, parts.plusTop ? kUnreadableTop : kUnreadable, parts.plusTop,
                          ok, readInt);
    return ok;
}

bool ParseRealRange(std::string_view text, std::string_view defaultText, TRealRange& range) {
    const RangeParts parts = splitRange(text, defaultText);
    bool ok = true;
    range.Low = readPart(parts.low, double{kUnreadable}, true, ok, readReal);
    range.High = readPart(parts.high, parts.plusTop ? double{kUnreadableTop} : kUnreadable,
                          parts.plusTop, ok, readReal);
    return ok;
}

bool ParseIntRange(const TPatternFields& fields, int field, TIntRange& range) {
    return ParseIntRange(fields[field], DefaultRangeFields()[field], range);
}

bool ParseRealRange(const TPatternFields& fields, int field, TRealRange& range) {
    return ParseRealRange(fields[field], DefaultRangeFields()[field], range);
}

// The dash search starts at 1, so a leading "-" stays part of a single number; "8-12" gives 8 and
// 12. Unlike ParseIntRange, an empty part always fails and is stored as 0.
bool ParsePairHCPText(std::string_view text, TIntRange& range) {
    std::string_view low = text, high = text;
    if (text.find('-', 1) != std::string_view::npos) {
        const auto dash = text.find('-');
        low = text.substr(0, dash);
        high = text.substr(dash + 1);
    }
    bool ok = true;
    range.Low = readPart(low, 0, false, ok, readInt);
    range.High = readPart(high, 0, false, ok, readInt);
    return ok;
}

// Upper and lower case are read alike, characters with rank 0 are skipped, and a repeated rank is
// added once, in the order first seen: "AKa" gives two cards.
std::string HoldingToDeckChars(int suit, std::string_view text) {
    std::string cards;
    int seen = 0;
    for (char c : text) {
        const int rank =
            RankFromChar(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (rank == 0 || (seen >> rank & 1)) continue;
        seen |= 1 << rank;
        cards += DeckChar(suit, rank);
    }
    return cards;
}

// Keeps the characters of `b` that also occur in `a`, in `b`'s order; with keepAll, `b` is
// returned whole.
std::string FilterCards(std::string_view a, std::string_view b, bool keepAll) {
    if (keepAll) return std::string(b);
    std::string kept;
    for (char c : b)
        if (a.find(c) != std::string_view::npos) kept += c;
    return kept;
}

// May change the seat: an empty list gains the default template line. It is unrestricted only with
// exactly one line equal to one of the three templates.
bool SeatIsUnrestricted(TSeat& seat) {
    if (seat.PatternLines.empty()) seat.PatternLines.push_back(DefaultRangeTemplate());
    if (seat.PatternLines.size() != 1) return false;
    const std::string& line = seat.PatternLines.front();
    return line == EmptyPatternLine() || line == DeclarerPatternLine() ||
           line == DefaultRangeTemplate();
}

void GetAdvancedModeBid(const TSeat& seat, int line, int& bid, int& declarer) {
    // An out-of-range line or an empty field gives NoBidCode and leaves `declarer` as it was; so
    // does a "P" text, with PassCode.
    if (line < 0 || line >= static_cast<int>(seat.PatternLines.size())) {
        bid = NoBidCode;
        return;
    }
    const std::string text = TPatternFields(
        seat.PatternLines[static_cast<std::size_t>(line)])[PatternField::AdvancedModeBid];
    if (IsEmptyValue(text)) {
        bid = NoBidCode;
        return;
    }
    if (text.front() == 'P') {
        bid = PassCode;
        return;
    }
    // In a text of n characters, the first n-1 are the contract and the last one is the declarer.
    bid = ContractFromText(std::string_view(text).substr(0, text.size() - 1));
    declarer = HandFromString(std::string_view(text).substr(text.size() - 1));
}

void CompilePatternLine(const TPatternFields& f, tDealRecord& record) {
    namespace pf = PatternField;
    record.UnreadableField = -1;
    // Included and DummyPoints are set only for the exact text "0", and Balanced only for "1".
    record.Included = f[pf::Included] == "0";
    record.RuleIndex = intOr(f[pf::RuleIndex], 0);
    // A rule index outside 0 to 4, or an unreadable one, becomes 0.
    if (record.RuleIndex < 0 || record.RuleIndex > 4) record.RuleIndex = 0;

    intRange(f, pf::HCP, record.HCPRange, record);
    realRange(f, pf::LTC, record.LTCRange, record);
    realRange(f, pf::Zar, record.ZarRange, record);
    realRange(f, pf::TP, record.TPRange, record);
    realRange(f, pf::KR, record.KRRange, record);
    intRange(f, pf::KeyCards, record.KeyCardRange, record);
    intRange(f, pf::Aces, record.AceRange, record);
    intRange(f, pf::Kings, record.KingRange, record);
    intRange(f, pf::Controls, record.ControlRange, record);
    intRange(f, pf::PairHCP, record.PairHCPRange, record);
    realRange(f, pf::PairTP, record.PairTPRange, record);
    realRange(f, pf::PairZar, record.PairZarRange, record);
    realRange(f, pf::PairLTC, record.PairLTCRange, record);
    realRange(f, pf::PairKR, record.PairKRRange, record);

    record.TrumpForTP = intOr(f[pf::TrumpForTP], NT);
    // A trump outside club to NT becomes NT.
    if (record.TrumpForTP < club || record.TrumpForTP > NT) record.TrumpForTP = NT;
    record.DummyPoints = f[pf::DummyPoints] == "0";

    record.AlwaysCards = CardMaskOf(lineAlwaysCards(f));
    record.NeverCards = CardMaskOf(lineNeverCards(f));
    for (int suit = club; suit <= spade; ++suit) {
        const std::string& honours = f[pf::TopHonours(suit)];
        record.TestTopHonours[suit] = !IsEmptyValue(honours);
        int number = 0;
        noteUnreadable(record, pf::TopHonours(suit),
                       !record.TestTopHonours[suit] || TryTextToInt(honours, number));
        // A two-digit value splits into tens and units: "32" gives count 3 and depth 2; an empty
        // field gives 0 and 0 and is not tested.
        record.TopHonourCount[suit] = number / 10;
        record.TopHonourDepth[suit] = number % 10;

        intRange(f, pf::Length(suit), record.LengthRange[suit], record);
        intRange(f, pf::PairLength(suit), record.PairLengthRange[suit], record);
        TIntRange& length = record.LengthRange[suit];
        // A suit's minimum length is never below its always-cards in that suit.
        length.Low = std::max(length.Low, suitRankCount(record.AlwaysCards, suit));
    }

    record.Balanced = f[pf::Balanced] == "1";
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        record.RelativeLength[pair] = intOr(f[pf::RelativeLength(pair)], 0);
        const std::string& text = f[pf::SuitPairHCP(pair)];
        record.HasPairHCPText[pair] = !IsEmptyValue(text);
        record.PairHCPText[pair] = {};
        if (record.HasPairHCPText[pair])
            noteUnreadable(record, pf::SuitPairHCP(pair),
                           ParsePairHCPText(text, record.PairHCPText[pair]));
    }

    // Each Test flag is set only when the field restricts the value, as IsRestrictedValue judges
    // it against the field's default.
    record.TestLTC = IsRestrictedValue(f[pf::LTC], pf::LTC);
    record.TestZar = IsRestrictedValue(f[pf::Zar], pf::Zar);
    record.TestTP = IsRestrictedValue(f[pf::TP], pf::TP);
    record.TestKR = IsRestrictedValue(f[pf::KR], pf::KR);
    record.TestPairHCP = IsRestrictedValue(f[pf::PairHCP], pf::PairHCP);
    record.TestPairTP = IsRestrictedValue(f[pf::PairTP], pf::PairTP);
    record.TestPairZar = IsRestrictedValue(f[pf::PairZar], pf::PairZar);
    record.TestPairLTC = IsRestrictedValue(f[pf::PairLTC], pf::PairLTC);
    record.TestPairKR = IsRestrictedValue(f[pf::PairKR], pf::PairKR);

    // Both sets are reset before compiling; whether any excluded shape exists is not kept.
    record.IncludedShapes = {};
    record.ExcludedShapes = {};
    bool anyExcluded = false;
    compileShapes(f, pf::LastIncludedShape, pf::FirstIncludedShape, pf::FinalIncludedShape,
                  record.IncludedShapes, record.HasIncludedShapes, record);
    compileShapes(f, pf::LastExcludedShape, pf::FirstExcludedShape, pf::FinalExcludedShape,
                  record.ExcludedShapes, anyExcluded, record);
}

// UsePatterns decides which compiler runs, and each one first clears the seat's card lists.
void CompileHandDefinition(TSeat& seat) {
    if (seat.UsePatterns)
        compilePatterns(seat);
    else
        compileCards(seat);
}

} // namespace rq
