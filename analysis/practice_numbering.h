#pragma once
// Board numbers, dealers and vulnerabilities of a project's practice boards,
// and the par that goes with a vulnerability.
//
// The range operations address boards by their 1-based position in the board
// list, which must have been loaded afresh (no deleted entries): they need
// 1 <= fromDeal <= toDeal <= the list's count. Each runs in one batch
// transaction of the list; a database error rolls it back and goes on.

#include <string>
#include <string_view>

namespace rq {

class DDSolver;
class TBoardData;
class TProjectBoards;

// The numbering rules of a project, kept as "first;last;dealer;vulnerability".
struct TCreateSettings {
    int FirstNumber = 1;
    int LastNumber = 16;
    int DealerRule = 4;        // 0..3 that seat, 4 by board number
    int VulnerabilityRule = 4; // 0 None, 1 NS, 2 EW, 3 All, 4 by board number
};
inline constexpr int ByBoardNumber = 4;

// A text that is not four such integers (rules outside 0..4 included) gives
// the defaults, "1;16;4;4".
TCreateSettings ParseCreateSettings(std::string_view text);
// The stored text of the rules.
std::string CreateSettingsText(const TCreateSettings& settings);

// Numbers from firstNumber up; after lastNumber the count starts again at
// firstNumber (so a first above the last numbers every board firstNumber).
void SetBoardNumbers(TProjectBoards& boards, int fromDeal, int toDeal, int firstNumber,
                     int lastNumber);

// Dealer `rule` for each board, whose auction and play are cleared, changed
// or not.
void SetDealer(TProjectBoards& boards, int fromDeal, int toDeal, int rule);

// Vulnerability `rule` for each board; a board whose vulnerability changes
// gets its par again from its stored table (empty without one). Boards that
// keep theirs are not written. Returns the number of boards written.
int SetVulnerability(TProjectBoards& boards, int fromDeal, int toDeal, int rule, DDSolver& solver);

// The par score and contracts of the board's table under its vulnerability;
// nothing changes when the table text is no table or the solver fails.
void RedoParCalculation(TBoardData& board, DDSolver& solver);

// Clears the board's double-dummy results and par (its deal changed): the
// next "Calculate DD" solves it again.
void ResetDDCalculation(TBoardData& board);

// Reloads the list and applies the rules to every board of the project.
void RenumberBoards(TProjectBoards& boards, std::string_view createSettings, DDSolver& solver);

} // namespace rq
