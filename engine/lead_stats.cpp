/*
 * Builds the Leads tab's groups from South's holdings, then accumulates per-group sums from each
 * board's lead items and turns them into averages. The expected order is LeadsHeading (or
 * ClearGroups), then SetContract, then AddBoard once per board, with Numbers read at any time.
 * SetContract does not clear the sums. The four sum vectors are always resized to the group count
 * by ClearSums, which also resets the board count.
 */
#include "engine/lead_stats.h"

#include "engine/card_codes.h"
#include "engine/display_texts.h"
#include "engine/lead_items.h"
#include "engine/scoring.h"
#include "engine/suit_markup.h"
#include "engine/utilities.h"

namespace rq {

void TLeadStats::LeadsHeading(const std::array<std::string, SuitCount>& southCards,
                              TLang language) {
    ClearGroups();
    for (int suit = club; suit <= spade; ++suit) {
        // Starting from 0, the first card always opens a new group.
        int previous = 0;
        for (const char c : southCards[static_cast<std::size_t>(suit)]) {
            const int rank = RankFromChar(c);
            if (rank == 0) continue;
            const std::string shown = HoldingDisplayText(std::string(1, c), true, language);
            // For "KQ9": the king opens a group, the queen (12 = 13 - 1) joins it, and the 9 opens
            // a new one. This relies on the holding being highest first.
            if (rank == previous - 1) {
                groups_.back().Ranks |= 1 << rank;
                LeadNames_.back() += " " + shown;
            } else {
                groups_.push_back({suit, 1 << rank});
                LeadNames_.push_back("!" + StrainLetterTable[static_cast<std::size_t>(suit)] + " " +
                                     shown);
            }
            previous = rank;
        }
    }
    // Needed after the groups are built: ClearGroups sized the sums to zero groups.
    ClearSums();
}

void TLeadStats::ClearGroups() {
    groups_.clear();
    LeadNames_.clear();
    ClearSums();
}

void TLeadStats::ClearSums() {
    const std::size_t n = groups_.size();
    LeadDownSum.assign(n, 0);
    LeadTrickSum.assign(n, 0);
    LeadBestSum.assign(n, 0);
    LeadImpSum.assign(n, 0);
    boards_ = 0;
}

void TLeadStats::SetContract(BidCode contract, bool declarerVulnerable) {
    contract_ = contract;
    vulnerable_ = declarerVulnerable;
}

int TLeadStats::LeadCardText(std::string_view card) const {
    if (card.size() != 2) return -1;
    const int suit = StrainFromLetter(card[0]);
    const int rank = RankFromChar(card[1]);
    if (suit > spade || rank == 0) return -1;
    for (std::size_t g = 0; g < groups_.size(); ++g)
        if (groups_[g].Suit == suit && (groups_[g].Ranks & (1 << rank)) != 0)
            return static_cast<int>(g);
    return -1;
}

bool TLeadStats::AddBoard(std::string_view leadItems) {
    const std::vector<std::string> items = SplitText(',', leadItems);
    std::string card;
    // The first item is the best lead; its tricks set the reference for the best count and the IMP
    // cost.
    const int best = items.empty() ? -1 : LeadTricks(items.front(), card);
    if (best < 0) return false;
    const int level = ContractLevel(contract_);
    // Scored as East declaring, so every score is from the declarer's side.
    const int bestScore = ContractScore(contract_, East, best, vulnerable_);
    for (const std::string& item : items) {
        const int tricks = LeadTricks(item, card);
        // Unreadable items and cards in no group of South's are skipped.
        const int g = tricks < 0 ? -1 : LeadCardText(card);
        if (g < 0) continue;
        const auto at = static_cast<std::size_t>(g);
        // Down when the tricks over six fall short of the level; at the 3 level, 8 tricks gives 2
        // < 3.
        if (tricks - 6 < level) ++LeadDownSum[at];
        LeadTrickSum[at] += tricks;
        // Adds 100 per board, so that dividing by the board count gives a percentage.
        if (tricks == best) LeadBestSum[at] += 100;
        // Converts the declarer's score difference between the best lead and this lead to IMPs.
        LeadImpSum[at] +=
            ScoreToIMP(bestScore - ContractScore(contract_, East, tricks, vulnerable_));
    }
    // Counted even when no item matched a group, so that board still weighs in every group's
    // average.
    ++boards_;
    return true;
}

TLeadNumbers TLeadStats::Numbers(int group) const {
    // Returns all zeros before the first board or for a group index out of range.
    if (boards_ == 0 || group < 0 || group >= GroupCount()) return {};
    const auto g = static_cast<std::size_t>(group);
    const double n = boards_;
    // The down count is scaled to a percentage here; the best sum is already in hundreds.
    return {RoundDecimals(LeadDownSum[g] * 100.0 / n, -2), RoundDecimals(LeadTrickSum[g] / n, -2),
            RoundDecimals(LeadBestSum[g] / n, -2), RoundDecimals(LeadImpSum[g] / n, -2)};
}

} // namespace rq
