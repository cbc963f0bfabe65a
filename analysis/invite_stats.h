#pragma once
// The Invite tab: over the project's boards, not inviting (contract A),
// inviting (North accepts into B or declines into W by its measure against
// the accept value) and skipping the invitation (bidding B); in Advanced Mode
// one row for each of North's patterns, which carry their own bids.
//
// Rows, after the title row 0: without Advanced Mode 1 A, 2 "Invite:", 3 W,
// 4 B, 5 the invite's totals, 6 B bid directly; in Advanced Mode with n
// included North patterns 1 A, 2 "Advanced Mode bids:", 3..n+2 the patterns'
// bids (sorted), n+3 totals, n+4 B. The counters are sized by the rows.

#include "analysis/contract_scoring.h"
#include "analysis/decision_choices.h"
#include "engine/seat.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class TProjectBoards;

inline constexpr int InviteFigureCount = 5;

// One board as the Invite tab reads it.
struct TInviteSource {
    double PTS = 0;
    std::string PatNo;
    std::string Table; // the double-dummy table text
};
// The project's decision rows in sequence order.
std::vector<TInviteSource> LoadInviteRows(TProjectBoards& boards);

// The first measure a pattern restricts, as a heading ("15-17 HCP",
// "Rule of 20", "7-8 LTC"); empty when it restricts none of them.
std::string MeasureHeading(const std::string& patternLine);

class TInviteStats {
public:
    // `definedNorth`: North's definition, whose included patterns carry the
    // Advanced Mode bids.
    TInviteStats(const TDecisionChoices& choices, const TSeat& definedNorth,
                 const tPlayerNames& seatLetters, const std::string& passOutText);

    int RowCount() const { return static_cast<int>(rowTitles_.size()); }
    // Column 0 of every row (row 0 empty) and the column titles 4 and 5.
    const std::vector<std::string>& RowTitles() const { return rowTitles_; }
    std::array<std::string, 2> ScoreTitles() const;
    // The row of a North pattern number (from 1) in Advanced Mode; 0 for none.
    int PatternRow(int pattern) const;

    void AddBoard(const TInviteSource& board);
    // Rows 1 on but the "Invite:" row have figures.
    bool HasFigures(int row) const { return row >= 1 && row != 2 && row < RowCount(); }
    // Deals, made %, tricks, N-S score and IMPs against A, averaged over the
    // row's deals (divided by 1 for none).
    std::array<std::string, InviteFigureCount> Figures(int row,
                                                       std::string_view decimalPoint = ".") const;

private:
    struct Sums {
        int Deals = 0, Made = 0;
        long long Tricks = 0, Score = 0, Imps = 0;
    };
    // "X if -2" applies to the code: it shows the double note.
    bool InviteRowAllowed(BidCode code) const;
    std::string doubleNote(BidCode code) const;
    std::string contractText(BidCode code, int declarer) const;
    void buildRows();
    void buildAdvancedRows();
    void CountInviteResult(int row, int tricks, int score, int scoreA);

    TDecisionChoices choices_;
    TDecisionContracts contracts_;
    TContractScorer scorer_;
    const TSeat& north_;
    tPlayerNames seatLetters_;
    std::string passOutText_;
    std::vector<std::string> rowTitles_;
    std::map<int, int> patternRows_; // AdvancedBidIndex: pattern number to row
    int totalsRow_ = 5, directRow_ = 6;
    std::vector<Sums> sums_;
};

} // namespace rq
