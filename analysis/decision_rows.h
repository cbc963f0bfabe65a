#pragma once
// The bidding-decision rows: for every board of a project one row of table
// biddingdecision with North's hand measured every way a game try can ask,
// the K-R fraction that orders boards of equal measure, the double-dummy
// scores of contracts A, W and B with their IMP differences, and the contract
// the board ends in under the accept value (written to its boardplayed row).
// The Invite and Accept tabs read them back with SQL.
//
// A rebuild is one transaction; it runs only when every board is solved and
// the settings text differs from the stored one ("BD_created") or the rows
// are marked stale. The K-R percentile of a row is read from the previous
// rebuild's stored KR and measure, so the first rebuild after the boards were
// solved sees only zeros: the Calculate DD command then rebuilds a second time.

#include "analysis/contract_scoring.h"
#include "analysis/decision_choices.h"
#include "engine/seat.h"

#include <string>
#include <utility>

namespace rq {

class TAdjustmentValues;
class TBoardData;
class TDBProject;
class TFillRecord;
class TProjectBoards;
class UserPort;

// The window's flags around the rows and the accept value.
struct TDecisionState {
    // Set when a project is opened: the next rebuild runs whatever the text.
    bool DecisionRowsStale = false;
    // A game try or "X if -2" changed: the next Invite or Accept refresh
    // rebuilds.
    bool AcceptDataStale = false;
    // Some row of the last rebuild had a K-R percentile other than 0.
    bool KRPercentSeen = false;
    // The accept value chosen in the list and the best one found; -1 for none.
    double SelectedAccept = -1;
    double BestAccept = -1;
    // The range of North's measure over the rows.
    double MeasureLow = 0;
    double MeasureHigh = 20;
};

struct TDecisionRowsContext {
    TProjectBoards& Boards; // the open project's board list, loaded
    TDBProject& DBProject;  // its "BD_created" setting
    // The board evaluation record fills these with each board's hands.
    TSeatArray& DealtSeats;
    // North's compiled patterns carry the Advanced Mode bids.
    const TSeatArray& DefinedSeats;
    const TAdjustmentValues& Adjustments;
    UserPort& Port; // Escape, and the board record's messages
    tPlayerNames SeatLetters = SeatLetterTable;
    std::string PassOutText = "Pass out";
};

enum class TDecisionRowsEnd {
    NotBuilt, // no boards, or some board without double-dummy results
    UpToDate, // the stored rows already hold these settings
    Rebuilt,
    Stopped, // Escape: the previous rows and setting stay
};

// One board's row as the rebuild reads it.
struct TDecisionSource;

class TDecisionRows {
public:
    TDecisionRows(const TDecisionRowsContext& context, const TDecisionChoices& choices);

    // Rebuilds every row when they are stale (see above); clears
    // DecisionRowsStale and sets KRPercentSeen when it rebuilds.
    TDecisionRowsEnd FillBiddingDecisions(TDecisionState& state);

    std::string GetBiddingDecisionsSettings() const;
    const TDecisionContracts& Contracts() const { return contracts_; }
    // North's measure: its biddingdecision column.
    std::string_view MeasureColumn() const { return measureColumn_; }

    // North's total points plus the long-suit (short-suit) adjustment of
    // `suit`, which is kept as the seat's LongSuitTP (ShortSuitTP).
    static double LongSuitPoints(TSeat& north, int suit);
    static double ShortSuitPoints(TSeat& north, int suit);

    // The row's values into `board` from the filled record, the dealt seats
    // and the row's stored facts; KRPercentSeen as above.
    void BuildDecisionRow(const TFillRecord& record, const TDecisionSource& row, TBoardData& board,
                          bool& krPercentSeen);
    // The contract the board ends in and its declarer: North's Advanced Mode
    // bid for pattern `northPattern` (from 1), or B or W by the accept value.
    std::pair<BidCode, int> ChooseFinalContract(int northPattern, double pts, int tricksB,
                                                std::string_view table);

private:
    TDecisionRowsContext context_;
    TDecisionChoices choices_;
    TDecisionContracts contracts_;
    TContractScorer scorer_;
    std::string measureColumn_;
};

} // namespace rq
