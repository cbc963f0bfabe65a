#include "engine/deal_filter.h"

#include "engine/pattern_matcher.h"

namespace rq {
namespace {

bool seatMatches(const TSeat& definition, TSeat& hand, TSeat& partner,
                 const TAdjustmentValues& adjustments) {
    if (!definition.UsePatterns) {
        hand.MatchedPattern = 0;
        return true;
    }
    const auto& records = definition.Patterns;
    for (const tDealRecord& record : records) {
        if (!record.Included && MatchPattern(hand, record, adjustments) &&
            MatchPartnership(hand, partner, record, adjustments))
            return false;
    }
    if (definition.NoIncludedPattern) {
        hand.MatchedPattern = 0;
        return true;
    }
    for (std::size_t k = 0; k < records.size(); ++k) {
        const tDealRecord& record = records[k];
        if (MatchPattern(hand, record, adjustments) &&
            (record.Unrestricted || MatchPartnership(hand, partner, record, adjustments))) {
            hand.MatchedPattern = static_cast<int>(k) + 1;
            return true;
        }
    }
    return false;
}

} // namespace

void ResetCachedValues(TSeatArray& dealt) {
    for (TSeat& hand : dealt)
        hand.ResetEvaluationCache();
}

bool DealMatchesDefinitions(const TSeatArray& defined, TSeatArray& dealt,
                            const THCPBounds& hcpBounds, const TAdjustmentValues& adjustments) {
    for (int seat = North; seat <= West; ++seat) {
        TSeat& hand = dealt[static_cast<std::size_t>(seat)];
        hand.FillSuitMasks();
        hand.HCP = hand.CalcHCP();
        if (defined[static_cast<std::size_t>(seat)].UsePatterns &&
            !hcpBounds[static_cast<std::size_t>(seat)].Contains(hand.HCP))
            return false;
    }
    return MatchDealtHands(defined, dealt, adjustments);
}

bool MatchDealtHands(const TSeatArray& defined, TSeatArray& dealt,
                     const TAdjustmentValues& adjustments) {
    for (TSeat& hand : dealt)
        hand.SetShape();
    ResetCachedValues(dealt);
    for (int seat = North; seat <= West; ++seat) {
        const TSeat& definition = defined[static_cast<std::size_t>(seat)];
        TSeat& partner = dealt[static_cast<std::size_t>(definition.Partner)];
        if (!seatMatches(definition, dealt[static_cast<std::size_t>(seat)], partner, adjustments))
            return false;
    }
    return true;
}

} // namespace rq
