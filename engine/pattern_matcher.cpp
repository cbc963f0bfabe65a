/*
 * Decides whether one dealt hand meets a compiled pattern record, and whether it meets the
 * record's partnership limits together with its partner. MatchPattern runs its tests in a fixed
 * order and returns at the first failure. As it goes, it writes Controls, DummyPoints, TrumpForTP,
 * TotalPoints and KeyCards onto the seat, so later tests read values set for this record.
 * MatchPartnership uses the trump that MatchPattern left on the seat. It lends that trump to the
 * partner just long enough to count the partner's total points.
 */
#include "engine/pattern_matcher.h"

#include "engine/deal_record.h"
#include "engine/pattern_line.h"
#include "engine/seat.h"
#include "engine/suit_evaluation.h"
#include "engine/total_points.h"

#include <array>

namespace rq {
namespace {

// The ranks that count as an honour singleton: queen, king or ace.
constexpr int kHonourSingletons = (1 << kQueen) | (1 << kKing) | (1 << kAce);

bool holdsAll(const TSeat& dealt, TCardMask cards) {
    // Fails when any required rank of a suit is missing from the seat's rank mask in that suit.
    for (int suit = club; suit <= spade; ++suit)
        if ((SuitRanks(cards, suit) & ~dealt.Suits[suit].RankMask) != 0) return false;
    return true;
}

bool holdsNone(const TSeat& dealt, TCardMask cards) {
    for (int suit = club; suit <= spade; ++suit)
        if ((SuitRanks(cards, suit) & dealt.Suits[suit].RankMask) != 0) return false;
    return true;
}

bool ruleOfNHolds(TSeat& dealt, int ruleIndex) {
    // A hand of 13 or more HCP passes every rule at once.
    if (dealt.HCP >= 13) return true;
    // ruleIndex indexes RuleOfN directly, so it has to lie in 0..4.
    const int n = PatternField::RuleOfN[static_cast<std::size_t>(ruleIndex)];
    if (n == 0) return true;
    // SortedShape packs the lengths longest first, one digit each, so 5431 gives longest 5 and
    // second 4.
    const int longest = dealt.SortedShape / 1000;
    const int second = dealt.SortedShape / 100 % 10;
    const int sum = dealt.HCP + longest + second;
    // The rules of 18, 19 and 20 add HCP and the two longest lengths: 10 HCP with 5-4 gives 19,
    // enough for 19 but not for 20. The rule of 22 needs a sum of only 20 but also two quick
    // tricks.
    if (n <= 20) return sum >= n;
    return sum >= 20 && dealt.QuickTricks() >= 2;
}

bool relativeLengthHolds(int a, int b, int relation) {
    // Codes follow the relative-length boxes; any value outside 0..4, including 5, means shorter.
    switch (relation) {
    case 0:
        return true;
    case 1:
        return a > b;
    case 2:
        return a >= b;
    case 3:
        return a == b;
    case 4:
        return a <= b;
    default:
        return a < b;
    }
}

bool suitPairsHold(const TSeat& dealt, const tDealRecord& record) {
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        const TSuitData& a = dealt.Suits[kSuitPairs[pair][0]];
        const TSuitData& b = dealt.Suits[kSuitPairs[pair][1]];
        if (!relativeLengthHolds(a.Length, b.Length, record.RelativeLength[pair])) return false;
    }
    for (int pair = 0; pair < kSuitPairCount; ++pair) {
        // Pairs with no HCP text are skipped, so only the pairs that were entered limit the hand.
        if (!record.HasPairHCPText[pair]) continue;
        const int hcp = SuitHCP(dealt.Suits[kSuitPairs[pair][0]].RankMask) +
                        SuitHCP(dealt.Suits[kSuitPairs[pair][1]].RankMask);
        if (!record.PairHCPText[pair].Contains(hcp)) return false;
    }
    return true;
}

bool singletonHonoursHold(const TSeat& dealt, const tDealRecord& record) {
    for (int suit = club; suit <= spade; ++suit) {
        const TSuitData& s = dealt.Suits[suit];
        // Only a singleton in a suit that has the rule switched on is tested; other lengths pass.
        if (!record.SingletonHonour[suit] || s.Length != 1) continue;
        if ((s.RankMask & kHonourSingletons) == 0) return false;
        const int shape = dealt.SortedShape;
        // When Balanced is also set, the hand's shape has to be 4-4-4-1, 5-4-3-1 or 6-3-3-1.
        if (record.Balanced && shape != 4441 && shape != 5431 && shape != 6331) return false;
    }
    return true;
}

} // namespace

bool MatchPattern(TSeat& dealt, const tDealRecord& record, const TAdjustmentValues& adjustments) {
    // Reset first, so a hand that fails early carries no trump from an earlier line.
    dealt.TrumpForTP = NT;
    // An unrestricted record accepts at once, with the trump left at NT and nothing else stored.
    if (record.Unrestricted) return true;

    for (int suit = club; suit <= spade; ++suit)
        if (!record.LengthRange[suit].Contains(dealt.Suits[suit].Length)) return false;
    if (!record.HCPRange.Contains(dealt.HCP)) return false;
    if (record.ExcludedShapes.Contains(dealt.ShapeIndex)) return false;
    if (record.HasIncludedShapes && !record.IncludedShapes.Contains(dealt.ShapeIndex)) return false;

    if (!record.AceRange.Contains(dealt.CachedAces())) return false;
    if (!record.KingRange.Contains(dealt.CachedKings())) return false;
    // An ace counts 2 and a king 1, so two aces and one king give 5. The seat's Aces and Kings
    // fields are read after the cached counts above.
    dealt.Controls = 2 * dealt.Aces + dealt.Kings;
    if (!record.ControlRange.Contains(dealt.Controls)) return false;
    // Called for what it stores on the seat; its result is not used here.
    dealt.CachedLengthPoints();

    // The dummy choice and the trump are set on the seat before total points are counted from it.
    dealt.DummyPoints = record.DummyPoints;
    dealt.TrumpForTP = record.TrumpForTP;
    if (record.TestTP) {
        dealt.TotalPoints = CalcTotalPoints(dealt, adjustments);
        if (!record.TPRange.Contains(dealt.TotalPoints)) return false;
    }

    if (!holdsAll(dealt, record.AlwaysCards)) return false;
    if (!holdsNone(dealt, record.NeverCards)) return false;
    for (int suit = club; suit <= spade; ++suit) {
        if (record.TestTopHonours[suit] &&
            !dealt.TopHonorsOK(suit, record.TopHonourCount[suit], record.TopHonourDepth[suit]))
            return false;
    }
    if (!ruleOfNHolds(dealt, record.RuleIndex)) return false;
    if (!suitPairsHold(dealt, record)) return false;
    if (!singletonHonoursHold(dealt, record)) return false;

    // LTC, KR and Zar are computed only when the record tests them.
    if (record.TestLTC && !record.LTCRange.Contains(dealt.CachedLTC())) return false;
    if (record.TestKR && !record.KRRange.Contains(dealt.CachedKR())) return false;
    if (record.TestZar && !record.ZarRange.Contains(dealt.CachedZar())) return false;

    // Key cards depend on the line's trump, so they are counted for it each
    // time rather than taken from an earlier line of the same deal.
    dealt.KeyCards = dealt.CalcKeyCards(dealt.TrumpForTP);
    return record.KeyCardRange.Contains(dealt.KeyCards);
}

bool MatchPartnership(TSeat& dealt, TSeat& partner, const tDealRecord& record,
                      const TAdjustmentValues& adjustments) {
    for (int suit = club; suit <= spade; ++suit) {
        const int length = dealt.Suits[suit].Length + partner.Suits[suit].Length;
        if (!record.PairLengthRange[suit].Contains(length)) return false;
    }
    // Pair HCP, LTC, Zar and KR are simple sums of the two hands, each tested only when the record
    // asks for it.
    if (record.TestPairHCP && !record.PairHCPRange.Contains(dealt.HCP + partner.HCP)) return false;
    if (record.TestPairLTC &&
        !record.PairLTCRange.Contains(dealt.CachedLTC() + partner.CachedLTC()))
        return false;
    if (record.TestPairZar &&
        !record.PairZarRange.Contains(dealt.CachedZar() + partner.CachedZar()))
        return false;
    if (record.TestPairKR && !record.PairKRRange.Contains(dealt.CachedKR() + partner.CachedKR()))
        return false;
    if (record.TestPairTP) {
        // Counted afresh: a value left by another line or by the partner's test
        // may stand for another trump.
        dealt.TotalPoints = CalcTotalPoints(dealt, adjustments);
        // The partner's trump is saved and restored, but its LengthPoints and TotalPoints stay as
        // counted for this seat's trump.
        const int partnerTrump = partner.TrumpForTP;
        partner.TrumpForTP = dealt.TrumpForTP;
        partner.LengthPoints = partner.CalcLengthPoints();
        partner.TotalPoints = CalcTotalPoints(partner, adjustments);
        partner.TrumpForTP = partnerTrump;
        if (!record.PairTPRange.Contains(dealt.TotalPoints + partner.TotalPoints)) return false;
    }
    return true;
}

} // namespace rq
