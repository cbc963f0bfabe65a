/*
 * Records each of the four hands' facts in a board record and builds the board's pattern and
 * strain lists. Seats run North to West: each is evaluated, set to no trump when unmatched, and
 * its holdings, counts and two-decimal reals are stored.
 */
#include "analysis/hand_facts.h"

#include "engine/adjustment_values.h"
#include "engine/card_codes.h"
#include "engine/total_points.h"
#include "engine/utilities.h"
#include "storage/board_data.h"

#include <string>
#include <string_view>
#include <utility>

namespace rq {

namespace {

// The RoundDecimals argument for two decimals.
constexpr int kTwoDecimals = -2;

std::string_view strainLetter(int strain) {
    // A strain outside clubs to no trump gives empty text, which leaves that seat's field empty
    // between the "~" signs.
    return strain >= club && strain <= NT ? std::string_view(StrainLetterTable[strain])
                                          : std::string_view();
}

} // namespace

void MakeHandFacts(TSeatArray& dealt, const TAdjustmentValues& adjustments, TBoardData& board) {
    std::string patterns, strains;
    for (int seat = North; seat <= West; ++seat) {
        // Every seat but North is preceded by "~", so four seats give three separators, e.g.
        // "3~0~0~12".
        if (seat != North) {
            patterns += '~';
            strains += '~';
        }
        TSeat& hand = dealt[seat];
        THandData& facts = board.HandRecords[seat];
        hand.Evaluate();
        // The matcher leaves the strain of the line it tried last; only an
        // accepting line's strain belongs to the hand.
        if (hand.MatchedPattern == 0) hand.TrumpForTP = NT;

        facts.c = MaskToHolding(hand.Suits[club].RankMask);
        facts.d = MaskToHolding(hand.Suits[diamond].RankMask);
        facts.h = MaskToHolding(hand.Suits[heart].RankMask);
        facts.s = MaskToHolding(hand.Suits[spade].RankMask);
        facts.hcp = hand.HCP;
        facts.zar = hand.Zar;
        // Rounded before it is stored on the seat, so the seat and the record hold the same value.
        hand.TotalPoints = RoundDecimals(CalcTotalPoints(hand, adjustments), kTwoDecimals);
        facts.tp = hand.TotalPoints;
        facts.kr = RoundDecimals(hand.KR, kTwoDecimals);
        facts.ltc = RoundDecimals(hand.LTC, kTwoDecimals);
        facts.shape = hand.Shape;
        facts.sortedshape = std::to_string(hand.SortedShape);

        patterns += std::to_string(hand.MatchedPattern);
        // Uses the strain after the no-trump override above.
        strains += strainLetter(hand.TrumpForTP);
    }
    board.patno = std::move(patterns);
    board.pattrump = std::move(strains);
}

} // namespace rq
