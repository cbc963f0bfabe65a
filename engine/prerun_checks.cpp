/*
 * Validates every seat's hand definition before a run and derives per-seat bounds for the checks
 * that follow. CheckHandDefinition handles one seat. With patterns, it checks the line count and
 * that every value was readable, then narrows each included line's suit lengths and merges them
 * into the seat's length and HCP bounds. Without patterns, it requires exactly 13 cards.
 * CheckSuitCardCounts reads the MinSuitLength and MaxSuitLength of all seats, which the pattern
 * path sets. Most checks stop at their first problem and report it through the port, but
 * CheckRequiredCardConflicts reports every shared card.
 */
#include "engine/prerun_checks.h"

#include "engine/card_codes.h"
#include "engine/engine_state.h"
#include "engine/hand_compiler.h"
#include "engine/pattern_line.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {
namespace {

// The HCP bound for a seat with no included line, and the cap on each line's high HCP.
constexpr int kMaxHCP = 37;

// Builds a readable name for a field number in the unreadable-value message. Suit fields get the
// suit names filled in, and an unknown field falls back to its number.
std::string fieldLabel(int field, const TEngineState& state) {
    namespace pf = PatternField;
    const auto& suits = state.SuitNames;
    for (int suit = club; suit <= spade; ++suit) {
        if (field == pf::Length(suit))
            return FormatText(Tx(TextId::sb_field_length), {suits[suit]});
        if (field == pf::TopHonours(suit))
            return FormatText(Tx(TextId::sb_field_tophonours), {suits[suit]});
        if (field == pf::PairLength(suit))
            return FormatText(Tx(TextId::sb_field_pairlength), {suits[suit]});
    }
    // Example: field 44 is SuitPairHCP(2), the (spades, clubs) pair.
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        if (field == pf::SuitPairHCP(pair))
            return FormatText(Tx(TextId::sb_field_suitpairhcp),
                              {suits[kSuitPairs[pair][0]], suits[kSuitPairs[pair][1]]});
    }
    if (field >= pf::FirstIncludedShape && field <= pf::FinalExcludedShape)
        return Tx(TextId::sb_field_shape);
    switch (field) {
    case pf::HCP:
        return Tx(TextId::sb_field_hcp);
    case pf::LTC:
        return Tx(TextId::sb_field_ltc);
    case pf::Zar:
        return Tx(TextId::sb_field_zar);
    case pf::TP:
        return Tx(TextId::sb_field_tp);
    case pf::KR:
        return Tx(TextId::sb_field_kr);
    case pf::KeyCards:
        return Tx(TextId::sb_field_keycards);
    case pf::Aces:
        return Tx(TextId::sb_field_aces);
    case pf::Kings:
        return Tx(TextId::sb_field_kings);
    case pf::Controls:
        return Tx(TextId::sb_field_controls);
    case pf::PairHCP:
        return Tx(TextId::sb_field_pairhcp);
    case pf::PairTP:
        return Tx(TextId::sb_field_pairtp);
    case pf::PairZar:
        return Tx(TextId::sb_field_pairzar);
    case pf::PairLTC:
        return Tx(TextId::sb_field_pairltc);
    case pf::PairKR:
        return Tx(TextId::sb_field_pairkr);
    default:
        return std::to_string(field);
    }
}

// The first line of the seat with a value that could not be compiled.
bool checkReadable(const TEngineState& state, const TSeat& seat, UserPort& port) {
    // Walks only as far as both lists go, so a record without its text line is never read.
    const std::size_t count = std::min(seat.Patterns.size(), seat.PatternLines.size());
    for (std::size_t k = 0; k < count; ++k) {
        const int field = seat.Patterns[k].UnreadableField;
        // A negative UnreadableField means this line has no unreadable value.
        if (field < 0) continue;
        // The offending text is read again from the stored line by its field number.
        const std::string text = TPatternFields(seat.PatternLines[k])[field];
        port.ShowMessage(FormatText(
            Tx(TextId::sb_unreadablevalue),
            {state.SeatNames[seat.Seat], std::to_string(k + 1), text, fieldLabel(field, state)}));
        return false;
    }
    return true;
}

// Narrows each suit's length range to what the other three suits leave of 13
// cards; false with a message when the line cannot give exactly 13 cards.
bool tightenLengths(const TEngineState& state, const TSeat& seat, std::size_t line,
                    tDealRecord& record, UserPort& port) {
    auto& ranges = record.LengthRange;
    // The suits are narrowed one after another, and each suit sees the earlier ones already
    // narrowed, so later suits use tighter sums.
    for (int suit = club; suit <= spade; ++suit) {
        int lowSum = 0, highSum = 0;
        for (int other = club; other <= spade; ++other) {
            if (other == suit) continue;
            lowSum += ranges[other].Low;
            highSum += ranges[other].High;
        }
        // Both sums are capped at 13, so the narrowed bounds below never drop under zero.
        lowSum = std::min(lowSum, CardsPerHand);
        highSum = std::min(highSum, CardsPerHand);
        TIntRange& range = ranges[suit];
        // Example: other suits of 4-5, 3-4 and 2-3 give lowSum 9 and highSum 12, so this suit
        // narrows to at least 1 and at most 4.
        range.Low = std::max(range.Low, CardsPerHand - highSum);
        range.High = std::min(range.High, CardsPerHand - lowSum);
        const std::string name = state.SeatNames[seat.Seat];
        const std::string number = std::to_string(line + 1);
        // Even this suit's maximum added to the others' maxima falls short of 13; for example,
        // four suits of 0-2 reach only 8.
        if (range.High + highSum < CardsPerHand) {
            port.ShowMessage(FormatText(Tx(TextId::sb_toofewdealt), {name, number}));
            return false;
        }
        // The minima alone exceed 13; for example, four suits of at least 4 need 16.
        if (range.Low + lowSum > CardsPerHand) {
            port.ShowMessage(FormatText(Tx(TextId::sb_toomanydealt), {name, number}));
            return false;
        }
    }
    return true;
}

bool checkPatterns(TEngineState& state, TSeat& seat, UserPort& port) {
    if (seat.PatternLines.size() > static_cast<std::size_t>(kMaxPatterns)) {
        port.ShowMessage(
            FormatText(Tx(TextId::sb_toomanypatterns),
                       {state.SeatNames[seat.Seat], std::to_string(seat.PatternLines.size()),
                        std::to_string(kMaxPatterns)}));
        return false;
    }
    if (!checkReadable(state, seat, port)) return false;

    // A seat with no included line limits nothing, so its bounds are opened fully.
    if (seat.HasNoIncludedPattern()) {
        seat.MinSuitLength.fill(0);
        seat.MaxSuitLength.fill(CardsPerHand);
        seat.MinHCP = 0;
        seat.MaxHCP = kMaxHCP;
        return true;
    }
    // The bounds start inverted, so the first included line sets them and the loop then takes the
    // union over all included lines.
    seat.MinSuitLength.fill(CardsPerHand);
    seat.MaxSuitLength.fill(0);
    seat.MinHCP = 40;
    seat.MaxHCP = 0;
    const std::size_t count = std::min(seat.Patterns.size(), seat.PatternLines.size());
    for (std::size_t k = 0; k < count; ++k) {
        tDealRecord& record = seat.Patterns[k];
        // Excluded lines neither widen the bounds nor go through the length check.
        if (!record.Included) continue;
        if (!tightenLengths(state, seat, k, record, port)) return false;
        // Each line's HCP range is clamped to 0..37 before it joins the seat's bounds.
        seat.MinHCP = std::min(seat.MinHCP, std::max(record.HCPRange.Low, 0));
        seat.MaxHCP = std::max(seat.MaxHCP, std::min(record.HCPRange.High, kMaxHCP));
        const TPatternFields fields(seat.PatternLines[k]);
        for (int suit = club; suit <= spade; ++suit) {
            const TIntRange& range = record.LengthRange[suit];
            seat.MinSuitLength[suit] = std::min(seat.MinSuitLength[suit], std::max(range.Low, 0));
            seat.MaxSuitLength[suit] =
                std::max(seat.MaxSuitLength[suit], std::min(range.High, CardsPerHand));
            // The singleton-honour flag is set only from the exact text "1", and only on included
            // lines.
            record.SingletonHonour[suit] = fields[PatternField::SingletonHonour(suit)] == "1";
        }
    }
    return true;
}

} // namespace

int ClaimedRanks(const TSeat& seat, int suit) {
    // With patterns, the seat's AlwaysCards are its claimed cards; otherwise the typed holding of
    // the suit is turned into deck characters first.
    if (seat.UsePatterns) return SuitRanks(CardMaskOf(seat.AlwaysCards), suit);
    return SuitRanks(CardMaskOf(HoldingToDeckChars(suit, seat.SuitCards[suit])), suit);
}

bool CheckHandDefinition(TEngineState& state, int seatIndex, bool report, UserPort& port,
                         bool mayUsePatterns) {
    TSeat& seat = state.DefinedSeats[static_cast<std::size_t>(seatIndex)];
    seat.SetShape();
    if (seat.UsePatterns) return checkPatterns(state, seat, port);

    const int cards = seat.CardCount();
    // A hand of fixed cards must hold exactly 13.
    if (cards == CardsPerHand) return true;
    if (report) {
        const std::string& name = state.SeatNames[seat.Seat];
        // Some cards short of 13 asks for 13. No cards at all asks for cards, or for cards or
        // patterns when patterns are allowed, with the seat name filled in twice.
        if (cards > 0)
            port.ShowMessage(FormatText(Tx(TextId::sb_need13), {name}));
        else
            port.ShowMessage(FormatText(
                Tx(mayUsePatterns ? TextId::sb_needpatterns : TextId::sb_needcards), {name, name}));
    }
    return false;
}

bool CheckSuitCardCounts(const TEngineState& state, UserPort& port) {
    for (int suit = club; suit <= spade; ++suit) {
        int minimum = 0, maximum = 0;
        for (const TSeat& seat : state.DefinedSeats) {
            minimum += seat.MinSuitLength[suit];
            maximum += seat.MaxSuitLength[suit];
        }
        if (maximum < CardsPerHand) {
            port.ShowMessage(FormatText(Tx(TextId::sb_toofewfixed), {state.SuitNames[suit]}));
            return false;
        }
        if (minimum > CardsPerHand) {
            port.ShowMessage(FormatText(Tx(TextId::sb_toomanyfixed), {state.SuitNames[suit]}));
            return false;
        }
    }
    return true;
}

bool CheckDuplicateCards(const TEngineState& state, UserPort& port) {
    // Suits are checked from spades down, and the seats in DefinedSeats order; the first rank
    // already claimed by an earlier seat ends the check.
    for (int suit = spade; suit >= club; --suit) {
        int used = 0;
        for (const TSeat& seat : state.DefinedSeats) {
            const int ranks = ClaimedRanks(seat, suit);
            if ((ranks & used) != 0) {
                port.ShowMessage(state.SuitNames[suit] + " : " + Tx(TextId::sb_duplicatefound));
                return false;
            }
            used |= ranks;
        }
    }
    return true;
}

bool CheckRequiredCardConflicts(const TEngineState& state, UserPort& port) {
    bool ok = true;
    // Each unordered pair of seats is visited once, because second always starts after first.
    for (int first = North; first <= West; ++first) {
        for (int second = first + 1; second <= West; ++second) {
            const TSeat& a = state.DefinedSeats[static_cast<std::size_t>(first)];
            const TSeat& b = state.DefinedSeats[static_cast<std::size_t>(second)];
            auto report = [&](char card) {
                port.ShowMessage(FormatText(
                    Tx(TextId::sb_maybedups),
                    {DeckCharName(card), state.SeatNames[first], state.SeatNames[second]}));
                ok = false;
            };
            // Reports each card of a's AnyAlwaysCards that b's AlwaysCards holds.
            for (char card : a.AnyAlwaysCards)
                if (b.AlwaysCards.find(card) != std::string::npos) report(card);
            // The other way round, leaving out what the first pass has named
            // (a card in both AlwaysCards is also in a's AnyAlwaysCards).
            for (char card : b.AnyAlwaysCards) {
                if (a.AlwaysCards.find(card) != std::string::npos &&
                    b.AlwaysCards.find(card) == std::string::npos)
                    report(card);
            }
        }
    }
    // Returns only after every conflict has been reported.
    return ok;
}

std::string DeckCharName(char c) {
    int suit = 0, rank = 0;
    // A character that does not decode is shown as itself.
    if (!DecodeDeckChar(c, suit, rank)) return std::string(1, c);
    return SuitSymbolTable[static_cast<std::size_t>(suit)] +
           RankAlphabet[static_cast<std::size_t>(rank)];
}

} // namespace rq
