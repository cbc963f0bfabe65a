#pragma once
// The lead table of the Leads tab: South's cards grouped into runs of
// touching cards of one suit, and for each group, over the boards added, how
// often the lead contract goes down, the declarer's average tricks, how often
// the lead is as good as the best one and the IMPs it costs on average
// against the best lead. East declares the lead contract.

#include "engine/call_codes.h"
#include "engine/vocabulary.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

struct TLeadNumbers {
    double Down = 0;   // percentage of boards
    double Tricks = 0; // declarer's average
    double Best = 0;   // percentage of boards
    double Imps = 0;   // average cost against the best lead
};

class TLeadStats {
public:
    // Rebuilds the groups from South's cards (holding texts clubs .. spades,
    // internal letters, highest first; "-" or empty for a void) and clears
    // the sums. Groups run clubs, diamonds, hearts, spades, highest first.
    void LeadsHeading(const std::array<std::string, SuitCount>& southCards, TLang language);
    // No groups (South on patterns): the table has no rows.
    void ClearGroups();
    // The contract the boards are scored with, and whether East-West are
    // vulnerable.
    void SetContract(BidCode contract, bool declarerVulnerable);

    // Adds one board's lead items. A board without a readable first item
    // (the best lead) adds nothing; an item whose card is in no group is
    // left out. False when the board added nothing.
    bool AddBoard(std::string_view leadItems);
    // Zero sums, the groups kept.
    void ClearSums();

    int GroupCount() const { return static_cast<int>(groups_.size()); }
    // "!S A K Q": the row text of each group, in group order; a holding shown
    // in the card language.
    const std::vector<std::string>& LeadNames() const { return LeadNames_; }
    // The group holding a card ("SK"), -1 for none.
    int LeadCardText(std::string_view card) const;
    // Boards added since the sums were cleared.
    int BoardCount() const { return boards_; }
    // The numbers of a group over the boards added, rounded to two decimals;
    // all 0 before the first board.
    TLeadNumbers Numbers(int group) const;

private:
    struct Group {
        int Suit = 0;
        int Ranks = 0; // rank mask
    };
    std::vector<Group> groups_;
    std::vector<std::string> LeadNames_;
    // Indexed by group.
    std::vector<int> LeadDownSum, LeadTrickSum, LeadBestSum, LeadImpSum;
    int boards_ = 0;
    BidCode contract_ = NoBidCode;
    bool vulnerable_ = false;
};

} // namespace rq
