/*
 * Builds the hand panel's texts from a compiled seat. HoldingRows formats the fixed cards, spades
 * first. PatternSummaryText either summarises a single pattern line or names the set and counts
 * its lines. The one-line summary is built by singlePatternSummary from a padded copy of the line,
 * in this order: the set name, the rule, the numeric items, the balanced flag, the per-suit parts,
 * the shapes, the suit relations and the suit-pair HCP. Every item ends in ", ", and
 * PatternSummaryText strips the last one.
 */
#include "engine/hand_summary.h"

#include "engine/ascii_text.h"
#include "engine/card_codes.h"
#include "engine/holding_text.h"
#include "engine/numbers.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"
#include "engine/utilities.h"
#include "engine/vocabulary.h"
#include "resources/texts.h"

namespace rq {
namespace {

namespace pf = PatternField;

// Lower-case marks in suit order, clubs to spades, looked up through kSuitPairs for the suit-pair
// items.
constexpr std::array<std::string_view, SuitCount> kPairMarks = {"!c", "!d", "!h", "!s"};
// A bare mark such as "!S " has 3 characters and is dropped, while a bracketed trump mark such as
// "{!S} " has 5 and is kept.
constexpr std::size_t kShortestSuitPart = 5;

// Counts UTF-8 characters by skipping continuation bytes, so a translated label with multi-byte
// letters counts once per letter.
std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Appended to partnership items: North and South get the NS label, every other seat the EW label.
std::string sideText(int seat) {
    return " " + Tx(seat == North || seat == South ? TextId::sb_ns : TextId::sb_ew);
}

// "+A, " for one card, "+(A K), " for more; the ranks in the card language.
std::string cardsItem(char sign, std::string_view holding, TLang lang) {
    const int mask = HoldingToMask(holding);
    const std::string cards = FormatHolding(mask, lang, " ");
    // mask & (mask - 1) clears the lowest bit, so it is zero when at most one card is set; an
    // empty mask also takes the single form.
    const bool single = (mask & (mask - 1)) == 0;
    return single ? std::string(1, sign) + cards + ", "
                  : std::string(1, sign) + "(" + cards + "), ";
}

// The suit's mark and items; `ownItems` tells whether the suit itself (not
// the partnership) is limited.
std::string suitPart(const TSeat& seat, const TPatternFields& f, int suit, int trumpSuit,
                     TLang lang, bool& ownItems) {
    std::string part = "!" + StrainLetterTable[static_cast<std::size_t>(suit)];
    // The trump suit's mark is bracketed with "[...]" when DummyPoints is "0" and with "{...}" for
    // any other value.
    if (suit == trumpSuit) part = f[pf::DummyPoints] == "0" ? "[" + part + "]" : "{" + part + "}";
    part += " ";
    ownItems = false;

    const std::string& length = f[pf::Length(suit)];
    if (IsRestrictedValue(length, pf::Length(suit))) {
        const int low = seat.MinSuitLength[static_cast<std::size_t>(suit)];
        const int high = seat.MaxSuitLength[static_cast<std::size_t>(suit)];
        // Shows the compiled bound when both bounds agree, so "5-5" prints as "5"; otherwise it
        // shows the text as typed.
        part += (low == high ? std::to_string(low) : length) + ", ";
        ownItems = true;
    }
    const std::string& pairLength = f[pf::PairLength(suit)];
    // Does not set ownItems, because this item limits the partnership and not the suit itself.
    if (IsRestrictedValue(pairLength, pf::PairLength(suit)))
        part += pairLength + sideText(seat.Seat) + ", ";
    const std::string& tops = f[pf::TopHonours(suit)];
    if (!IsEmptyValue(tops)) {
        part += "(" + tops + "), ";
        ownItems = true;
    }
    const std::string& always = f[pf::AlwaysCards(suit)];
    if (!IsEmptyValue(always)) {
        part += cardsItem('+', always, lang);
        ownItems = true;
    }
    const std::string& never = f[pf::NeverCards(suit)];
    if (!IsEmptyValue(never)) {
        part += cardsItem('-', never, lang);
        ownItems = true;
    }
    return part;
}

std::string shapesText(const TPatternFields& f) {
    std::string shapes;
    int last = 0;
    // An unreadable count leaves last at 0. The min with FinalIncludedShape keeps an oversized
    // count inside the included block.
    TryTextToInt(f[pf::LastIncludedShape], last);
    for (int field = pf::FirstIncludedShape; field <= std::min(last, pf::FinalIncludedShape);
         ++field)
        if (!IsEmptyValue(f[field])) shapes += f[field] + ",";
    last = 0;
    TryTextToInt(f[pf::LastExcludedShape], last);
    for (int field = pf::FirstExcludedShape; field <= std::min(last, pf::FinalExcludedShape);
         ++field)
        if (!IsEmptyValue(f[field])) shapes += "!(" + f[field] + "),";
    // The shapes heading is added only when at least one shape was listed.
    return shapes.empty() ? shapes : Tx(TextId::tx_sum_shapes) + shapes;
}

std::string singlePatternSummary(const TSeat& seat, TLang lang) {
    // Padded so that every field index used below can be read, even on a short line.
    const TPatternFields f = TPatternFields::Padded(seat.PatternLines.front());
    std::string text;
    if (!seat.PatternSetName.empty()) text += seat.PatternSetName + ". ";

    int rule = 0;
    // Rule index 1..4 selects an N from RuleOfN, which replaces "XX" in the label; any other value
    // adds nothing.
    if (TryTextToInt(f[pf::RuleIndex], rule) && rule >= 1 && rule <= 4)
        text += ReplaceAll(Tx(TextId::sb_ruleof), "XX",
                           std::to_string(pf::RuleOfN[static_cast<std::size_t>(rule)])) +
                ", ";

    const std::string side = sideText(seat.Seat);
    const std::pair<int, TextId> items[] = {{pf::HCP, TextId::tx_sum_hcp},
                                            {pf::LTC, TextId::tx_sum_ltc},
                                            {pf::Zar, TextId::tx_sum_zar},
                                            {pf::TP, TextId::tx_sum_tp},
                                            {pf::KR, TextId::tx_sum_kr},
                                            {pf::PairHCP, TextId::tx_sum_hcp},
                                            {pf::PairLTC, TextId::tx_sum_ltc},
                                            {pf::PairZar, TextId::tx_sum_zar},
                                            {pf::PairTP, TextId::tx_sum_tp},
                                            {pf::PairKR, TextId::tx_sum_kr},
                                            {pf::KeyCards, TextId::tx_sum_keycards},
                                            {pf::Aces, TextId::tx_sum_aces},
                                            {pf::Kings, TextId::tx_sum_kings},
                                            {pf::Controls, TextId::tx_sum_controls}};
    for (const auto& [field, label] : items) {
        // Relies on PairHCP through PairKR being contiguous field numbers; only those items get
        // the side label.
        const bool partnership = field >= pf::PairHCP && field <= pf::PairKR;
        text += PatternItemSummary(f, field, Tx(label) + (partnership ? side : ""));
    }

    if (f[pf::Balanced] == "1") text += Tx(TextId::sb_balanced) + ", ";

    int trumpSuit = NT;
    // An unreadable or non-suit trump falls back to NT, meaning no trump bracket.
    if (!TryTextToInt(f[pf::TrumpForTP], trumpSuit) || trumpSuit < club || trumpSuit > spade)
        trumpSuit = NT;
    for (int suit = spade; suit >= club; --suit) {
        bool hasOwnItems = false;
        const std::string part = suitPart(seat, f, suit, trumpSuit, lang, hasOwnItems);
        // Without a trump suit, a suit carrying only a partnership length is dropped. With one,
        // every suit goes on to the length test.
        if (!hasOwnItems && trumpSuit == NT) continue;
        if (characterCount(part) >= kShortestSuitPart) text += part;
    }
    text += shapesText(f);

    // When Included is "1", the excluded label prefixes everything built so far; relations and
    // suit-pair HCP are appended after the prefix.
    if (f[pf::Included] == "1") text = Tx(TextId::sb_excluded) + ": " + text;

    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        const std::string& relation = f[pf::RelativeLength(pair)];
        // A relation of "0" means none, so it is skipped just like an empty value.
        if (!IsEmptyValue(relation) && relation != "0") text += SuitRelationSummary(pair, relation);
    }
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        const std::string& hcp = f[pf::SuitPairHCP(pair)];
        if (!IsEmptyValue(hcp)) text += SuitHcpSummary(pair, hcp);
    }
    return text;
}

std::string pairMark(int pair, int member) {
    return std::string(kPairMarks[static_cast<std::size_t>(
        kSuitPairs[static_cast<std::size_t>(pair)][static_cast<std::size_t>(member)])]);
}

} // namespace

// Row 0 holds spades and row 3 clubs, because the suit counts down while the row counts up.
std::array<THoldingRow, SuitCount> HoldingRows(const TSeat& seat, TLang lang) {
    std::array<THoldingRow, SuitCount> rows;
    for (int suit = spade, row = 0; suit >= club; --suit, ++row)
        rows[static_cast<std::size_t>(row)] = {
            "!" + StrainLetterTable[static_cast<std::size_t>(suit)],
            FormatHolding(seat.Suits[static_cast<std::size_t>(suit)].RankMask, lang, " ")};
    return rows;
}

std::string PatternSummaryText(const TSeat& seat, TLang lang) {
    std::string text;
    // With no lines at all, the else branch runs: only a set name can appear, and no count is
    // added.
    if (seat.PatternLines.size() == 1) {
        text = singlePatternSummary(seat, lang);
    } else {
        if (!seat.PatternSetName.empty()) text = seat.PatternSetName + ". ";
        if (seat.PatternLines.size() > 1)
            text += std::to_string(seat.PatternLines.size()) + " " + Tx(TextId::sb_patterns);
    }
    // Removes the trailing ", " of the last item: first the blank, then the comma.
    if (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty() && text.back() == ',') text.pop_back();
    return text;
}

std::string PatternItemSummary(const TPatternFields& fields, int field, std::string_view label) {
    const std::string& value = fields[field];
    if (!IsRestrictedValue(value, field)) return {};
    const std::string item = value + " " + std::string(label);
    // DummyPoints "1" lower-cases the whole item, value included.
    return (fields[PatternField::DummyPoints] == "1" ? AsciiLower(item) : item) + ", ";
}

std::string SuitRelationSummary(int pair, std::string_view relation) {
    // "1" to "4" map as shown; any other text, "5" included, gives "<".
    const std::string_view sign = relation == "1"   ? ">"
                                  : relation == "2" ? ">="
                                  : relation == "3" ? "="
                                  : relation == "4" ? "<="
                                                    : "<";
    return pairMark(pair, 0) + std::string(sign) + pairMark(pair, 1) + ", ";
}

std::string SuitHcpSummary(int pair, std::string_view value) {
    return pairMark(pair, 0) + "&" + pairMark(pair, 1) + " " + std::string(value) + " " +
           Tx(TextId::tx_sum_hcp) + ", ";
}

} // namespace rq
