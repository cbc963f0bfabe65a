#pragma once
// The Compare Bids tab: contract A against contract B played undoubled,
// doubled, and doubled only when it goes down two or more, summed over the
// double-dummy tables of the project's boards.

#include "analysis/contract_scoring.h"
#include "analysis/decision_choices.h"

#include <array>
#include <string>
#include <string_view>

namespace rq {

// The rows of the tab after its title row.
enum TCompareRow : int { crA, crB, crBDoubled, crBDoubledIfDown2 };
inline constexpr int CompareRowCount = 4;
inline constexpr int CompareFigureCount = 5;

class TCompareBids {
public:
    // Contract A against B under the vulnerability choice; "X if -2" of the
    // window plays no part (row 4 always doubles at down two).
    TCompareBids(const TDecisionContracts& contracts, int vulnerabilityIndex);

    // The contracts of rows A, B, B doubled and "B doubled if down 2 or
    // more", with suit markup and the declarer's letter.
    std::array<std::string, CompareRowCount> RowTitles(const tPlayerNames& seatLetters,
                                                       const std::string& passOutText) const;
    // The titles of the IMPs and percentage columns (4 and 5).
    std::array<std::string, 2> VersusTitles(const tPlayerNames& seatLetters,
                                            const std::string& passOutText) const;

    // One board's trick table; a table without A's or B's entry adds nothing.
    void AddBoard(std::string_view table);
    // Made %, average tricks, average N-S score, IMPs and % against A of a row,
    // averaged over `boardCount` (all boards of the project).
    std::array<std::string, CompareFigureCount> Figures(int row, int boardCount,
                                                        std::string_view decimalPoint = ".") const;

private:
    struct Sums {
        int Made = 0;
        long long Tricks = 0, Score = 0, Imps = 0, Compared = 0;
    };
    std::array<BidCode, CompareRowCount> rowContract(int tricksB) const;

    TDecisionContracts contracts_;
    TContractScorer scorer_;
    std::array<Sums, CompareRowCount> sums_{};
};

} // namespace rq
