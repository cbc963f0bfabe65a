/*
 * Copies a seat's definition between the engine's seat and a pattern set with its hand row. Going
 * out, fixed cards are stored only when they hold nothing but rank characters and dots. Otherwise
 * the hand columns are emptied and the result names the seat. Coming in, the four suit columns are
 * read back and also recorded as the saved cards.
 */
#include "projects/seat_pattern_set.h"

#include "engine/card_codes.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"
#include "engine/utilities.h"
#include "resources/texts.h"
#include "storage/db_pattern_set.h"

#include <array>
#include <string_view>

namespace rq {
namespace {

// Hand-row columns by suit index, clubs to spades.
constexpr std::array<std::string_view, SuitCount> kSuitColumns = {"club", "diamond", "heart",
                                                                  "spade"};

// A "-" holding stands for a void and is stored as an empty column.
std::string storedHolding(const std::string& holding) {
    return holding == "-" ? std::string() : holding;
}

// Dots are allowed because the joined cards text separates the suits with them.
bool onlyCardCharacters(std::string_view cards) {
    for (const char c : cards)
        if (c != '.' && RankAlphabet.find(c) == std::string_view::npos) return false;
    return true;
}

} // namespace

StoreResult SeatToPatternSet(const TSeat& seat, TDBPatternSet& PatternSet) {
    PatternSet.Row.SetText("description", seat.PatternSetName);
    PatternSet.Row.SetBool("usepatterns", seat.UsePatterns);
    PatternSet.SetPatterns(seat.PatternLines);

    std::array<std::string, SuitCount> holdings;
    for (int suit = 0; suit < SuitCount; ++suit)
        holdings[suit] = storedHolding(seat.SuitCards[suit]);
    // Spades come first: spades AK, no hearts, diamonds QJ and clubs x give "AK..QJ.x". With all
    // four holdings empty, the result is "...", which means no fixed cards.
    const std::string cards =
        holdings[spade] + "." + holdings[heart] + "." + holdings[diamond] + "." + holdings[club];

    TEditableRow& hand = PatternSet.Hand.Row;
    StoreResult result;
    if (cards != "..." && onlyCardCharacters(cards)) {
        hand.SetText("cards", cards);
        for (int suit = 0; suit < SuitCount; ++suit)
            hand.SetText(kSuitColumns[suit], holdings[suit]);
        return result;
    }
    hand.SetText("cards", "");
    for (const std::string_view column : kSuitColumns)
        hand.SetText(column, "");
    // An empty definition is not an error; only non-empty cards holding other characters produce
    // the refusal.
    if (cards != "...")
        result = StoreResult::Refused(
            ReplaceAll(Tx(TextId::sb_badfixedcards), "%s", seat.SeatName) + " " + cards);
    return result;
}

void PatternSetToSeat(const TDBPatternSet& PatternSet, TSeat& seat) {
    seat.PatternLines.clear();
    seat.PatternSetName = PatternSet.Row.GetText("description");
    seat.UsePatterns = PatternSet.Row.GetBool("usepatterns");
    for (const auto& pattern : PatternSet.Patterns)
        seat.PatternLines.push_back(pattern->PatternString());
    ConvertPatternList(seat.PatternLines);

    for (int suit = 0; suit < SuitCount; ++suit) {
        // Only the four suit columns are read back; the joined cards column is not used here.
        seat.SuitCards[suit] = PatternSet.Hand.Row.GetText(kSuitColumns[suit]);
        seat.SavedSuitCards[suit] = seat.SuitCards[suit];
    }
}

} // namespace rq
