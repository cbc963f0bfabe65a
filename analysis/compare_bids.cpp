/*
 * Scores contract A and three forms of contract B on each board's double-dummy trick table and
 * keeps running sums per row. AddBoard reads the tricks for both declarers and scores every row
 * with one shared TContractScorer. It adds the made count, tricks, score, IMPs and a comparison
 * against A; Figures divides those sums by the project's board count.
 */
#include "analysis/compare_bids.h"

#include "analysis/statistic_text.h"
#include "engine/scoring.h"
#include "engine/utilities.h"
#include "resources/texts.h"

namespace rq {

TCompareBids::TCompareBids(const TDecisionContracts& contracts, int vulnerabilityIndex)
    : contracts_(contracts), scorer_(vulnerabilityIndex, false) {}

std::array<BidCode, CompareRowCount> TCompareBids::rowContract(int tricksB) const {
    const BidCode b = contracts_.ContractBUndoubled;
    return {contracts_.ContractA, b, DoubledContract(b),
            TContractScorer::FinalBidDblRoot(b, true, tricksB)};
}

std::array<std::string, CompareRowCount>
TCompareBids::RowTitles(const tPlayerNames& seatLetters, const std::string& passOutText) const {
    const TDecisionContracts& c = contracts_;
    auto text = [&](BidCode code, int declarer) {
        return ContractDeclarerText(code, declarer, seatLetters, passOutText);
    };
    const BidCode doubled = DoubledContract(c.ContractBUndoubled);
    return {text(c.ContractA, c.DeclarerA), text(c.ContractBUndoubled, c.DeclarerB),
            text(doubled, c.DeclarerB), text(doubled, c.DeclarerB) + " " + Tx(TextId::sb_down2)};
}

std::array<std::string, 2> TCompareBids::VersusTitles(const tPlayerNames& seatLetters,
                                                      const std::string& passOutText) const {
    const std::string a =
        ContractDeclarerText(contracts_.ContractA, contracts_.DeclarerA, seatLetters, passOutText);
    const std::string& ns = Tx(TextId::sb_ns);
    return {ns + " " + Tx(TextId::sb_impsvs) + " " + a, ns + " " + Tx(TextId::sb_pctvs) + " " + a};
}

void TCompareBids::AddBoard(std::string_view table) {
    const TDecisionContracts& c = contracts_;
    const int tricksA = TricksFromDDTable(table, c.DeclarerA, c.StrainA);
    const int tricksB = TricksFromDDTable(table, c.DeclarerB, c.StrainB);
    // A missing trick count leaves every row untouched for this board.
    if (tricksA < 0 || tricksB < 0) return;
    const std::array<BidCode, CompareRowCount> contract = rowContract(tricksB);
    const int scoreA = scorer_.GetBoxScore(c.ContractA, c.DeclarerA, tricksA);
    // ContractMade belongs to the shared scorer, so it is read right after the call it describes.
    const bool madeA = scorer_.ContractMade;
    scorer_.GetBoxScore(c.ContractBUndoubled, c.DeclarerB, tricksB);
    const bool madeB = scorer_.ContractMade; // doubling does not change whether B makes
    for (int row = crA; row < CompareRowCount; ++row) {
        const bool isA = row == crA;
        // Row A reuses scoreA, so its IMPs and comparison are against itself.
        const int score = isA ? scoreA
                              : scorer_.GetBoxScore(contract[static_cast<std::size_t>(row)],
                                                    c.DeclarerB, tricksB);
        Sums& s = sums_[static_cast<std::size_t>(row)];
        s.Made += (isA ? madeA : madeB) ? 1 : 0;
        s.Tricks += isA ? tricksA : tricksB;
        s.Score += score;
        s.Imps += ScoreToIMP(score - scoreA);
        // CompareOrder's results are summed here, and Figures scales the sum by 50 per board.
        s.Compared += CompareOrder(score, scoreA);
    }
}

std::array<std::string, CompareFigureCount>
TCompareBids::Figures(int row, int boardCount, std::string_view decimalPoint) const {
    const Sums& s = sums_[static_cast<std::size_t>(row)];
    // A board count below 1 divides by 1 instead, so it never divides by zero.
    const int n = boardCount > 0 ? boardCount : 1;
    // Made % and % against A in single precision, as the tab has always had them.
    const float made = static_cast<float>(s.Made * 100) / static_cast<float>(n);
    const float compared = static_cast<float>(s.Compared * 50) / static_cast<float>(n);
    // Worked: made on 3 of 4 boards gives 300 / 4, shown as 75.00%.
    return {FixedText(made, 2, 6, decimalPoint) + "%",
            FixedText(static_cast<double>(s.Tricks) / n, 1, 6, decimalPoint),
            FixedText(static_cast<double>(s.Score) / n, 0, 6, decimalPoint),
            FixedText(static_cast<double>(s.Imps) / n, 2, 6, decimalPoint),
            FixedText(compared, 2, 6, decimalPoint) + "%"};
}

} // namespace rq
