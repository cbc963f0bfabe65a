#include "engine/total_points.h"

#include "engine/adjustment_values.h"
#include "engine/seat.h"
#include "engine/suit_evaluation.h"

namespace rq {
namespace {

double shortSuitPoints(const TSeat& seat, const TAdjustmentValues& v, int trump) {
    const int trumps = seat.Suits[trump].Length;
    if (!v.SwitchOn(Adjustment::CountHCP) || trumps < 3) return 0;
    double points = 0;
    for (int s = club; s <= spade; ++s) {
        const int length = seat.Suits[s].Length;
        if (s == trump || length > 2) continue;
        if (!seat.DummyPoints)
            points += v[Adjustment::DeclarerShortness + length];
        else if (trumps == 3)
            points += v[Adjustment::DummyThreeTrumps + length];
        else
            points += v[Adjustment::DummyFourTrumps + length];
    }
    return points;
}

// AK, AQ, AJ, KQ, KJ, QJ in this order.
int doubletonPairIndex(int high, int second) {
    if (high == kAce) return kKing - second;       // K 0, Q 1, J 2
    if (high == kKing) return 3 + kQueen - second; // Q 3, J 4
    return 5;                                      // QJ
}

double honourAdjustment(const TSeat& seat, const TAdjustmentValues& v, int trump) {
    double points = 0;
    for (int s = club; s <= spade; ++s) {
        const TSuitData& suit = seat.Suits[s];
        if (s == trump || suit.Length < 1 || suit.Length > 2) continue;
        const int high = suit.NthCard(1);
        if (high < kJack) continue;
        if (suit.Length == 1) {
            points += v[Adjustment::SingletonHonourBase - high];
            continue;
        }
        const int second = suit.NthCard(2);
        if (second >= kJack)
            points += v[Adjustment::DoubletonAK + doubletonPairIndex(high, second)];
        else
            points += v[Adjustment::DoubletonHonourBase - high];
    }
    return points;
}

double otherAdjustment(const TSeat& seat, const TAdjustmentValues& v) {
    const int aces = seat.CountRank(kAce), tens = seat.CountRank(kTen);
    const int queens = seat.CountRank(kQueen), jacks = seat.CountRank(kJack);
    double points = 0;
    if (v.SwitchOn(Adjustment::Aceless) && aces == 0) points -= 1;
    if (v.SwitchOn(Adjustment::ThreeAces) && aces > 2) points += 1;
    if (v.SwitchOn(Adjustment::ThreeTens) && tens > 2) points += 1;
    if (v.SwitchOn(Adjustment::AcesAndTens) && aces + tens >= 4) points += 1;
    if (v.SwitchOn(Adjustment::Flat4333) && seat.SortedShape == 4333) points -= 1;
    if (v.SwitchOn(Adjustment::StrongLongSuits)) {
        for (const TSuitData& suit : seat.Suits)
            if (suit.Length >= 4 && suit.CountAbove(9) >= 3) points += 1;
    }
    if (v.SwitchOn(Adjustment::AcesTensAgainstQueensJacks)) {
        const int balance = aces + tens - queens - jacks;
        if (balance > 2) points += 1;
        if (balance < -2) points -= 1;
    }
    return points;
}

} // namespace

double CalcTotalPoints(TSeat& seat, const TAdjustmentValues& values) {
    const bool suitContract = seat.TrumpForTP >= club && seat.TrumpForTP <= spade;
    const int trump = suitContract ? seat.TrumpForTP : NT;

    seat.ShortSuitPoints = suitContract ? shortSuitPoints(seat, values, trump) : 0;
    const bool honours =
        values.SwitchOn(suitContract ? Adjustment::HonoursInSuit : Adjustment::HonoursInNT);
    seat.HonourAdjustment = honours ? honourAdjustment(seat, values, trump) : 0;
    const bool other = values.SwitchOn(Adjustment::OtherAdjustments);
    seat.OtherAdjustment = other ? otherAdjustment(seat, values) : 0;

    double total = values.SwitchOn(Adjustment::CountHCP) ? seat.HCP : 0;
    const bool lengthPoints = values.SwitchOn(suitContract ? Adjustment::LengthPointsInSuit
                                                           : Adjustment::LengthPointsInNT);
    if (lengthPoints) total += seat.CachedLengthPoints();
    if (honours) total += seat.HonourAdjustment;
    if (suitContract && values.SwitchOn(Adjustment::ShortSuitPoints)) total += seat.ShortSuitPoints;
    if (other) total += seat.OtherAdjustment;
    return total;
}

} // namespace rq
