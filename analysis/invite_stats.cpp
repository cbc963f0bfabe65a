/*
 * Builds the Invite tab's table: titles for contracts A, W and B, or in Advanced Mode one row per
 * included North pattern sorted by bid, with per-row sums of deals, made contracts, tricks, scores
 * and IMPs against A. LoadInviteRows reads each board's stored measure, pattern numbers and
 * double-dummy table. AddBoard scores a board into A's row, the row it ended in, the totals row
 * and the direct-B row. Figures turns a row's sums into average texts. The constructor lays out
 * the rows and sizes sums_ to match before any AddBoard call.
 */
#include "analysis/invite_stats.h"

#include "analysis/statistic_text.h"
#include "engine/ascii_text.h"
#include "engine/numbers.h"
#include "engine/pattern_line.h"
#include "engine/scoring.h"
#include "engine/utilities.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/committed_work.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rq {
namespace {

// Fixed rows of the plain layout, with row 0 the blank heading; Advanced Mode uses only A's row of
// these.
constexpr int kATitleRow = 1;
constexpr int kWRow = 3;
constexpr int kBRow = 4;
const std::string kFiveBlanks(5, ' ');
const std::string kFourBlanks(4, ' ');

} // namespace

std::vector<TInviteSource> LoadInviteRows(TProjectBoards& boards) {
    std::vector<TInviteSource> rows;
    // Rows come in the project's sequence order.
    ReadJoiningRun(boards.Connection(), [&] {
        SqliteStatement select(boards.Connection(),
                               "select pts, patno, optimumresulttable from biddingdecision join "
                               "board on (board.boardplayedid = biddingdecision.boardplayedid) "
                               "where biddingdecision.projectid = ?1 order by "
                               "biddingdecision.sequenceid");
        select.bindInt(1, boards.GetProjectId());
        while (select.step())
            rows.push_back({select.columnDouble(0), select.columnText(1), select.columnText(2)});
    });
    return rows;
}

std::string MeasureHeading(const std::string& patternLine) {
    namespace pf = PatternField;
    const TPatternFields fields(patternLine);
    auto restricted = [&](int field) { return IsRestrictedValue(fields[field], field); };
    auto range = [&](int field, TextId name) { return fields[field] + " " + Tx(name); };
    // The first restricted measure names the heading, in this order: HCP (with TP joined when both
    // are restricted), TP, a rule of N, Zar, LTC, K-R. With none of them the heading is empty.
    if (restricted(pf::HCP)) {
        std::string text = range(pf::HCP, TextId::sb_hcp);
        if (restricted(pf::TP)) text += " & " + range(pf::TP, TextId::sb_tp);
        return text;
    }
    if (restricted(pf::TP)) return range(pf::TP, TextId::sb_tp);
    int rule = 0;
    // A rule index that is not a number or lies outside 1 to 4 falls through to the Zar, LTC and
    // K-R checks.
    if (TryTextToInt(fields[pf::RuleIndex], rule) && rule >= 1 && rule <= 4)
        return ReplaceAll(Tx(TextId::sb_ruleof), "XX",
                          std::to_string(pf::RuleOfN[static_cast<std::size_t>(rule)]));
    if (restricted(pf::Zar)) return range(pf::Zar, TextId::sb_zar);
    if (restricted(pf::LTC)) return range(pf::LTC, TextId::sb_ltc);
    if (restricted(pf::KR)) return range(pf::KR, TextId::sb_kr);
    return "";
}

TInviteStats::TInviteStats(const TDecisionChoices& choices, const TSeat& definedNorth,
                           const tPlayerNames& seatLetters, const std::string& passOutText)
    : choices_(choices), contracts_(GetGlobalTabVars(choices)),
      scorer_(choices.VulnerabilityIndex, choices.XIfDown2), north_(definedNorth),
      seatLetters_(seatLetters), passOutText_(passOutText) {
    // Both layouts set totalsRow_ and directRow_, which AddBoard uses.
    if (choices.AdvancedMode)
        buildAdvancedRows();
    else
        buildRows();
    // One sums entry for each title, the blank row 0 included.
    sums_.resize(rowTitles_.size());
}

bool TInviteStats::InviteRowAllowed(BidCode code) const {
    // The double note needs "X if -2" on and a code from B's box code up to lastUndoubled.
    constexpr BidCode lastUndoubled = 37;
    return choices_.XIfDown2 && code <= lastUndoubled && code >= choices_.BBoxCode;
}

std::string TInviteStats::doubleNote(BidCode code) const {
    return InviteRowAllowed(code) ? " (X " + Tx(TextId::sb_down2) + ")" : "";
}

std::string TInviteStats::contractText(BidCode code, int declarer) const {
    return ContractDeclarerText(code, declarer, seatLetters_, passOutText_);
}

void TInviteStats::buildRows() {
    const TDecisionContracts& c = contracts_;
    const BidCode b = choices_.BBoxCode;
    // The indices match kATitleRow, kWRow and kBRow, and the totals and direct rows are set below.
    rowTitles_ = {
        "",
        Tx(TextId::sb_dontinvite) + ": " + contractText(c.ContractA, c.DeclarerA),
        Tx(TextId::sb_invite) + ":",
        kFiveBlanks + contractText(c.ContractBelowB, c.DeclarerB),
        kFiveBlanks + contractText(b, c.DeclarerB) + doubleNote(b),
        kFiveBlanks + Tx(TextId::sb_totals),
        Tx(TextId::sb_skipinvite) + ": " + contractText(b, c.DeclarerB) + doubleNote(b),
    };
    totalsRow_ = 5;
    directRow_ = 6;
}

void TInviteStats::buildAdvancedRows() {
    const TDecisionContracts& c = contracts_;
    const BidCode b = choices_.BBoxCode;
    rowTitles_ = {"", Tx(TextId::mw_contracta) + ": " + contractText(c.ContractA, c.DeclarerA),
                  Tx(TextId::sb_techbids) + ":"};
    struct Entry {
        std::string Key, Text;
        int Pattern = 0;
    };
    std::vector<Entry> entries;
    // Only positions present in both Patterns and PatternLines are listed.
    const std::size_t count = std::min(north_.Patterns.size(), north_.PatternLines.size());
    for (std::size_t i = 0; i < count; ++i) {
        const tDealRecord& pattern = north_.Patterns[i];
        if (!pattern.Included) continue;
        const std::string bid = ContractDisplayText(pattern.AMBid, true);
        // The 1-based position matches the numbers in patno, which AddBoard and PatternRow look
        // up.
        const int number = static_cast<int>(i) + 1;
        const std::string letter = pattern.AMDeclarer >= North && pattern.AMDeclarer <= West
                                       ? seatLetters_[static_cast<std::size_t>(pattern.AMDeclarer)]
                                       : std::string();
        // No trump sorts after spades.
        entries.push_back({ReplaceAll(bid, "N", "T"),
                           bid + " " + letter + " " + " (" + std::to_string(number) + ") " +
                               MeasureHeading(north_.PatternLines[i]) + doubleNote(pattern.AMBid),
                           number});
    }
    // Entries sort by key, then by full text, ignoring case; stable_sort keeps pattern order when
    // both are equal.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        const std::string a = AsciiUpper(x.Key + "|" + x.Text);
        const std::string b = AsciiUpper(y.Key + "|" + y.Text);
        return a < b;
    });
    for (const Entry& entry : entries) {
        // Excluded patterns get no entry, so PatternRow gives 0 for them and their boards count
        // only in the totals row.
        patternRows_[entry.Pattern] = static_cast<int>(rowTitles_.size());
        rowTitles_.push_back(kFourBlanks + entry.Text);
    }
    totalsRow_ = static_cast<int>(rowTitles_.size());
    rowTitles_.push_back(kFourBlanks + Tx(TextId::sb_totals));
    directRow_ = static_cast<int>(rowTitles_.size());
    rowTitles_.push_back(Tx(TextId::mw_contractb) + ": " + contractText(b, c.DeclarerB) +
                         doubleNote(b));
}

std::array<std::string, 2> TInviteStats::ScoreTitles() const {
    const TDecisionContracts& c = contracts_;
    std::string a = ContractDisplayText(c.ContractA, true);
    if (c.DeclarerA >= North && c.DeclarerA <= West)
        a += " " + seatLetters_[static_cast<std::size_t>(c.DeclarerA)];
    // Every "X" in A's text is replaced by the double text.
    a = ReplaceAll(a, "X", Tx(TextId::sb_xdbl));
    return {Tx(TextId::sb_nsavgscore), Tx(TextId::sb_ns) + " " + Tx(TextId::sb_impsvs) + " " + a};
}

int TInviteStats::PatternRow(int pattern) const {
    const auto found = patternRows_.find(pattern);
    return found == patternRows_.end() ? 0 : found->second;
}

void TInviteStats::CountInviteResult(int row, int tricks, int score, int scoreA) {
    // Row 0, the heading, and rows past the end are ignored.
    if (row < 1 || row >= RowCount()) return;
    Sums& s = sums_[static_cast<std::size_t>(row)];
    ++s.Deals;
    // ContractMade is read from the scorer, so each caller scores this row's contract with
    // GetBoxScore just before the call.
    if (scorer_.ContractMade) ++s.Made;
    s.Tricks += tricks;
    s.Score += score;
    // IMPs are this row's score against A's score on the same board.
    s.Imps += ScoreToIMP(score - scoreA);
}

void TInviteStats::AddBoard(const TInviteSource& board) {
    const TDecisionContracts& c = contracts_;
    const std::string& table = board.Table;
    const int tricksA = TricksFromDDTable(table, c.DeclarerA, c.StrainA);
    const int tricksB = TricksFromDDTable(table, c.DeclarerB, c.StrainB);
    const int scoreA = scorer_.GetBoxScore(c.ContractA, c.DeclarerA, tricksA);
    CountInviteResult(kATitleRow, tricksA, scoreA, scoreA);

    if (choices_.AdvancedMode) {
        int pattern = 0;
        // North's pattern number picks the bid as ChooseFinalContract does for the stored rows; a
        // board outside the list counts in no pattern or totals row.
        TryTextToInt(TildeField(board.PatNo, North), pattern);
        if (pattern >= 1 && pattern <= static_cast<int>(north_.Patterns.size())) {
            const tDealRecord& record = north_.Patterns[static_cast<std::size_t>(pattern - 1)];
            BidCode bid = record.AMBid;
            const int declarer = record.AMDeclarer;
            const int tricks = TricksFromDDTable(table, declarer, ContractStrain(bid));
            if (IsContractCode(bid) && UndoubledContract(bid) >= UndoubledContract(c.ContractB))
                bid = scorer_.FinalBidDblIfDown2(bid, tricks);
            const int score = scorer_.GetBoxScore(bid, declarer, tricks);
            CountInviteResult(totalsRow_, tricks, score, scoreA);
            CountInviteResult(PatternRow(pattern), tricks, score, scoreA);
        }
    } else {
        const bool ltc = choices_.GameTryType == gtLTC;
        // In hundredths, as the rows' measures have two decimals at most.
        const long long pts = std::llround(board.PTS * 100);
        const long long threshold = std::llround(c.AcceptThreshold * 100);
        // Example: threshold 10 and PTS 10.4 give 1040 >= 1000, so the board accepts and counts in
        // B's row.
        const bool accepts = ltc ? pts <= threshold : pts >= threshold;
        const BidCode final =
            accepts ? scorer_.FinalBidDblIfDown2(c.ContractB, tricksB) : c.ContractBelowB;
        const int score = scorer_.GetBoxScore(final, c.DeclarerB, tricksB);
        CountInviteResult(accepts ? kBRow : kWRow, tricksB, score, scoreA);
        // Every board counts once in W's or B's row and once in the totals.
        CountInviteResult(totalsRow_, tricksB, score, scoreA);
    }
    const int scoreB =
        scorer_.GetBoxScore(scorer_.FinalBidDblIfDown2(c.ContractB, tricksB), c.DeclarerB, tricksB);
    // The direct row scores B for every board, as if the invitation were skipped.
    CountInviteResult(directRow_, tricksB, scoreB, scoreA);
}

std::array<std::string, InviteFigureCount> TInviteStats::Figures(int row,
                                                                 std::string_view point) const {
    const Sums& s = sums_.at(static_cast<std::size_t>(row));
    // A row without deals divides by 1, so its averages show 0.
    const double d = std::max(s.Deals, 1);
    // Made is a percentage of deals, e.g. 3 made of 4 deals gives 75.
    return {std::to_string(s.Deals), FixedText(s.Made * 100 / d, 2, 6, point) + "%",
            FixedText(static_cast<double>(s.Tricks) / d, 1, 1, point),
            FixedText(static_cast<double>(s.Score) / d, 0, 3, point),
            FixedText(static_cast<double>(s.Imps) / d, 2, 1, point)};
}

} // namespace rq
