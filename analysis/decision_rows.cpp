/*
 * Rebuilds a project's biddingdecision rows and the contract each board ends in.
 * FillBiddingDecisions decides whether a rebuild is due and reads every row through one joined
 * query. For each board it then refills the shared evaluation record and dealt seats, has
 * BuildDecisionRow write measures, K-R fraction, scores and IMPs into the store's board data, and
 * saves them. ChooseFinalContract picks the Advanced Mode pattern bid, or B or W by the accept
 * threshold compared in hundredths. Everything, the BD_created setting included, lies in one batch
 * that commits at the end or is cancelled on Escape.
 */
#include "analysis/decision_rows.h"

#include "engine/numbers.h"
#include "engine/scoring.h"
#include "engine/suit_evaluation.h"
#include "engine/total_points.h"
#include "engine/user_port.h"
#include "engine/utilities.h"
#include "files/fill_record.h"
#include "files/pbn_keys.h"
#include "storage/db_board_played.h"
#include "storage/db_project.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rq {

// What a rebuild reads of one board before it writes anything: the tags of
// the board evaluation record and the row's own facts.
struct TDecisionSource {
    // Indexed by PBN key; readRows fills only tpID through tpDDLead, and the rest stay empty.
    std::array<std::string, PBNKeyCount> Tags;
    std::string PatNo, PatTrump, DDLeads;
    std::uint32_t BiddingDecisionId = 0;
    std::int32_t Sequence = 0;
    double KRPct = 0;
    double TPF = 0; // kept as stored
};

namespace {

// The RoundDecimals argument that rounds the percentile fraction to two decimals.
constexpr int kPercentileDecimals = -2;

// Reals compared in hundredths: the measures and thresholds have at most two
// decimals, and their binary forms must not decide a tie.
long long hundredths(double value) {
    // Example: 7.5 and 7.5000001 both give 750, so they compare as equal.
    return std::llround(value * 100);
}

// percent_rank groups the boards by their value in the measure column and ranks each group by K-R
// rounded to two decimals: the lowest K-R gets 0, the highest 1, and a group of one board gets 0.
std::string decisionQuery(std::string_view measureColumn) {
    // The aliases give the board evaluation record its ID, Board, Vulnerable,
    // Inc and Data tags.
    return "select *, percent_rank() over (partition by " + std::string(measureColumn) +
           " order by round(KR,2)) as KRPct, boardplayed.sequenceid as ID, boardnumber as "
           "board, vulnerability as vulnerable, event as inc, event as data from boardplayed "
           "join board on (board.boardplayedid = boardplayed.boardplayedid) join "
           "biddingdecision on (biddingdecision.boardplayedid = boardplayed.boardplayedid) "
           "where boardplayed.projectid = ?1 order by boardplayed.sequenceid";
}

std::vector<TDecisionSource> readRows(TProjectBoards& boards, std::string_view measureColumn) {
    std::vector<TDecisionSource> rows;
    SqliteStatement query(boards.Connection(), decisionQuery(measureColumn));
    query.bindInt(1, boards.GetProjectId());
    while (query.step()) {
        TDecisionSource& row = rows.emplace_back();
        for (int k = tpID; k <= tpDDLead; ++k)
            row.Tags[static_cast<std::size_t>(k)] =
                query.columnText(PBNKeyNames[static_cast<std::size_t>(k)]);
        row.PatNo = query.columnText("patno");
        row.PatTrump = query.columnText("pattrump");
        row.DDLeads = query.columnText("ddleads");
        row.BiddingDecisionId = static_cast<std::uint32_t>(query.columnInt64("biddingdecisionid"));
        // ID is the alias of boardplayed.sequenceid.
        row.Sequence = query.columnInt("ID");
        row.KRPct = query.columnDouble("KRPct");
        row.TPF = query.columnDouble("TPF");
    }
    return rows;
}

// North's matched pattern: the first number of "patno"; 0 when none.
int patternNumber(const std::string& patno) {
    int number = 0;
    // North's field comes first in the "~" list, e.g. "3~0~12~0" gives 3.
    TryTextToInt(TildeField(patno, North), number);
    return number;
}

} // namespace

// The contracts, the scorer and the measure column are fixed here from the choices, so other
// choices need a new TDecisionRows.
TDecisionRows::TDecisionRows(const TDecisionRowsContext& context, const TDecisionChoices& choices)
    : context_(context), choices_(choices), contracts_(GetGlobalTabVars(choices)),
      scorer_(choices.VulnerabilityIndex, choices.XIfDown2),
      measureColumn_(GetInvFld(choices.GameTryType, choices.GameTrySuit, false)) {}

std::string TDecisionRows::GetBiddingDecisionsSettings() const {
    return rq::GetBiddingDecisionsSettings(choices_, context_.SeatLetters, context_.PassOutText);
}

TDecisionRowsEnd TDecisionRows::FillBiddingDecisions(TDecisionState& state) {
    TProjectBoards& boards = context_.Boards;
    if (boards.GetCount() == 0 || !boards.FirstBoardWithoutDD()) return TDecisionRowsEnd::NotBuilt;
    // The setting is stored per project, keyed by the project id as text.
    const std::string key = std::to_string(boards.GetProjectId());
    const std::string settings = GetBiddingDecisionsSettings();
    // The stale flag skips the comparison. The "xx" default for a missing setting cannot equal the
    // built text, which starts with the game try's number.
    if (!state.DecisionRowsStale &&
        context_.DBProject.GetSetting("BD_created", key, "xx") == settings)
        return TDecisionRowsEnd::UpToDate;
    // Cleared before any row is read, whether or not this rebuild then finishes.
    state.DecisionRowsStale = false;

    // All rows share one transaction: Cancel leaves the previous rows, and Commit keeps the new
    // rows together with the new setting.
    TBoardBatch batch(boards);
    // Every row is read before any is written, so each percentile comes from the stored values and
    // not from rows this loop rewrites.
    const std::vector<TDecisionSource> rows = readRows(boards, measureColumn_);
    // A record of its own: the list's current board stays as it was.
    TDBBoardPlayed store(boards.Connection(), boards.GetProjectId());
    // The batch's transaction covers these saves.
    store.SetOwnTransaction(false);
    TBoardData& board = store.GetBoardData();
    // One record serves every board; each FillRow loads that board's hands into
    // context_.DealtSeats, which BuildDecisionRow then reads.
    TFillRecord record(context_.DealtSeats, context_.Port);
    for (const TDecisionSource& row : rows) {
        if (context_.Port.EscapePressed()) {
            batch.Cancel();
            return TDecisionRowsEnd::Stopped;
        }
        // The record asks for columns by name, and each name maps to its PBN key's tag.
        record.FillRow([&row](std::string_view column) {
            return row.Tags[static_cast<std::size_t>(PbnKeyOfName(column))];
        });
        // A deal that is no deal would leave the previous board's hands in
        // the seats: its row keeps what it holds.
        if (!record.Valid) continue;
        // Writes into the store's board data, which the two saves then store.
        BuildDecisionRow(record, row, board, state.KRPercentSeen);
        store.SaveDecision();
        store.SaveResult();
    }
    // Written inside the batch, so a stop before this point leaves the old setting too.
    context_.DBProject.SetSetting("BD_created", key, settings);
    batch.Commit();
    return TDecisionRowsEnd::Rebuilt;
}

// Suits of five or more cards add 1 and four-card suits add 0. Example: North at 12 TP with a
// three-card suit of at most 1.5 losers returns 13.
double TDecisionRows::LongSuitPoints(TSeat& north, int suit) {
    const TSuitData& s = north.Suits[static_cast<std::size_t>(suit)];
    double adjustment = 0;
    if (s.Length >= 5) {
        adjustment = 1;
    } else if (s.Length == 4) {
        adjustment = 0;
    } else {
        // Suits of three cards or fewer go by their losers: 1.5 or fewer add 1, up to 2.5 add 0,
        // more subtract 1.
        const double losers = SuitLosers(s.RankMask, s.Length);
        adjustment = losers <= 1.5 ? 1 : (losers <= 2.5 ? 0 : -1);
    }
    north.LongSuitTP = adjustment;
    return north.TotalPoints + adjustment;
}

double TDecisionRows::ShortSuitPoints(TSeat& north, int suit) {
    const TSuitData& s = north.Suits[static_cast<std::size_t>(suit)];
    // Starts at 1, adds 2 when the ace is held, and subtracts one for each card CountAbove(kTen)
    // counts.
    const double adjustment = 1 + 2 * (s.HasCard(kAce) ? 1 : 0) - s.CountAbove(kTen);
    north.ShortSuitTP = adjustment;
    return north.TotalPoints + adjustment;
}

void TDecisionRows::BuildDecisionRow(const TFillRecord& record, const TDecisionSource& row,
                                     TBoardData& board, bool& krPercentSeen) {
    auto& v = board.DecisionValues;
    // fill(0) clears TPF too, so its stored value is kept here and put back.
    const double keptTPF = row.TPF;
    v.fill(0);
    v[dbTPF] = keptTPF;
    board.sequenceid = row.Sequence;
    board.biddingdecisionid = row.BiddingDecisionId;
    board.ddleads = row.DDLeads;

    TSeat& south = context_.DealtSeats[South];
    // South's strain is its "~" field of pattrump, set before Evaluate and CalcTotalPoints run.
    south.TrumpForTP = StrainFromChar(TildeField(row.PatTrump, South));
    south.Evaluate();
    v[dbTPS] = CalcTotalPoints(south, context_.Adjustments);
    v[dbSTrmp] = south.TrumpForTP;

    TSeat& north = context_.DealtSeats[North];
    const int northPattern = patternNumber(row.PatNo);
    // The pattern and strain are set before Evaluate. TotalPoints is stored on the seat because
    // LongSuitPoints and ShortSuitPoints add to it.
    north.MatchedPattern = northPattern;
    north.TrumpForTP = StrainFromChar(TildeField(row.PatTrump, North));
    v[dbNtrump] = north.TrumpForTP;
    north.Evaluate();
    north.TotalPoints = CalcTotalPoints(north, context_.Adjustments);
    north.TP = north.TotalPoints;
    v[dbTPN] = north.TotalPoints;
    // Example: spades write dbLSS and dbSSS themselves, clubs dbLSS+3 and dbSSS+3.
    for (int suit = club; suit <= spade; ++suit) {
        const int fromSpades = spade - suit;
        v[static_cast<std::size_t>(dbLSS + fromSpades)] = LongSuitPoints(north, suit);
        v[static_cast<std::size_t>(dbSSS + fromSpades)] = ShortSuitPoints(north, suit);
    }
    v[dbCC] = north.Zar;
    v[dbLTC] = north.LTC;
    v[dbKR] = north.KR;
    v[dbHCP] = north.HCP;

    // The measure as this rebuild computed it: the same as the stored one
    // once the rows were built, and the right one when they were not.
    const auto measureIndex = static_cast<std::size_t>(
        std::find(InvFieldNames.begin(), InvFieldNames.end(), measureColumn_) -
        InvFieldNames.begin());
    const double measure = v[measureIndex];
    const double percentile = row.KRPct;
    // Only ever set here, never cleared, so one nonzero row marks the whole rebuild.
    if (percentile != 0) krPercentSeen = true;
    const bool ltc = ValidGameTryType(choices_.GameTryType) == gtLTC;
    // Fewer losers is better: the LTC fraction lowers the measure. It never
    // reaches the next value of the measure.
    const double fraction = RoundDecimals(
        ltc ? -std::min(percentile * 0.5, 0.49) : std::min(percentile, 0.99), kPercentileDecimals);
    v[dbPTs] = measure + fraction;
    v[dbFrac] = fraction;
    v[dbAcceptValue] = contracts_.AcceptThreshold;

    const std::string& table = record.OptimumResultTable;
    const TDecisionContracts& c = contracts_;
    // W shares B's tricks, as it is played by B's declarer in B's strain.
    const int tricksA = TricksFromDDTable(table, c.DeclarerA, c.StrainA);
    const int tricksB = TricksFromDDTable(table, c.DeclarerB, c.StrainB);
    const int scoreA = scorer_.GetBoxScore(c.ContractA, c.DeclarerA, tricksA);
    const int scoreW = scorer_.GetBoxScore(c.ContractBelowB, c.DeclarerB, tricksB);
    // FinalBidDblIfDown2 decides from B's tricks whether B is scored doubled.
    const int scoreB =
        scorer_.GetBoxScore(scorer_.FinalBidDblIfDown2(c.ContractB, tricksB), c.DeclarerB, tricksB);
    v[dbA] = scoreA;
    v[dbW] = scoreW;
    v[dbB] = scoreB;
    const int par = record.ParScore;
    // Each IMP figure converts its first score minus its second, e.g. dbImp B against A and dbIMPA
    // A against par.
    v[dbImp] = ScoreToIMP(scoreB - scoreA);
    v[dbIMPA] = ScoreToIMP(scoreA - par);
    v[dbIMPW] = ScoreToIMP(scoreW - par);
    v[dbIMPWA] = ScoreToIMP(scoreW - scoreA);
    v[dbIMPB] = ScoreToIMP(scoreB - par);

    // The final contract's tricks are looked up afresh, as Advanced Mode can pick another declarer
    // or strain than B's.
    const auto [final, declarer] = ChooseFinalContract(northPattern, v[dbPTs], tricksB, table);
    board.contract = RemoveChar('!', ContractDisplayText(final, true));
    board.declarer = std::string(1, HandLetter(declarer));
    board.result = TricksFromDDTable(table, declarer, ContractStrain(final));
    // The score is written for North-South as "NS " and the number.
    board.score = "NS " + std::to_string(scorer_.GetBoxScore(final, declarer, board.result));
}

std::pair<BidCode, int> TDecisionRows::ChooseFinalContract(int northPattern, double pts,
                                                           int tricksB, std::string_view table) {
    const TDecisionContracts& c = contracts_;
    // Advanced Mode ignores the measure: the row's North pattern picks the bid, and a pattern of 0
    // or one past the list ends in a pass by North.
    if (choices_.AdvancedMode) {
        const std::vector<tDealRecord>& patterns = context_.DefinedSeats[North].Patterns;
        if (northPattern < 1 || northPattern > static_cast<int>(patterns.size()))
            return {PassCode, North};
        const tDealRecord& pattern = patterns[static_cast<std::size_t>(northPattern - 1)];
        BidCode bid = pattern.AMBid;
        const int declarer = pattern.AMDeclarer;
        // Only bids at or above B go through the "X if -2" rule; lower bids stay as they are.
        if (IsContractCode(bid) && UndoubledContract(bid) >= UndoubledContract(c.ContractB))
            bid = scorer_.FinalBidDblIfDown2(
                bid, TricksFromDDTable(table, declarer, ContractStrain(bid)));
        return {bid, declarer};
    }
    const bool ltc = ValidGameTryType(choices_.GameTryType) == gtLTC;
    const long long threshold = hundredths(c.AcceptThreshold), measure = hundredths(pts);
    // LTC accepts at or below the threshold and the other tries at or above. Example: threshold 12
    // and measure 12.4 give 1200 <= 1240, which accepts; under LTC, 7 against 7.3 declines.
    const bool accepts = ltc ? threshold >= measure : threshold <= measure;
    if (accepts) return {scorer_.FinalBidDblIfDown2(c.ContractB, tricksB), c.DeclarerB};
    // A declined invitation ends in W, undoubled, by B's declarer.
    return {c.ContractBelowB, c.DeclarerB};
}

} // namespace rq
