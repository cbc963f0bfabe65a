#pragma once
// Board numbers, dealers and vulnerabilities of a project's practice boards,
// and the par that goes with a vulnerability.
//
// The range operations address boards by their 1-based position in the board
// list, which must have been loaded afresh (no deleted entries): they need
// 1 <= fromDeal <= toDeal <= the list's count. Each runs in one batch
// transaction of the list; a database error rolls it back and goes on.

#include "resources/texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace rq {

class DDSolver;
class TBoardData;
class TProjectBoards;
class UserPort;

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
// The number after `number` in that count.
int NextBoardNumber(int number, int firstNumber, int lastNumber);

// The seat letter dealer `rule` gives a board of that number.
const std::string& DealerLetter(int rule, int boardNumber);

// Dealer `rule` for each board. An auction is laid out from its dealer, so a
// board whose dealer changes loses its auction and play; the others keep
// everything and are not written. Returns the number of boards that lost an
// auction or a play.
int SetDealer(TProjectBoards& boards, int fromDeal, int toDeal, int rule);

// What a new dealer decides for one board.
struct TBoardDealer {
    int BoardNumber = 0;
    std::string Dealer;      // the stored letter
    bool HasAuction = false; // an auction or a play, which a new dealer clears
};
// The boards at `positions` (1-based, of the freshly loaded list), in that order.
std::vector<TBoardDealer> ReadBoardDealers(TProjectBoards& boards,
                                           const std::vector<int>& positions);
std::vector<int> PositionRange(int fromDeal, int toDeal);
// How many of the boards dealer `rule` takes an auction or a play from.
int AuctionsLostToDealer(const std::vector<TBoardDealer>& boards, int rule);
// The same for RenumberBoards on a project whose boards, in order, are `boards`.
int AuctionsLostToRenumbering(std::vector<TBoardDealer> boards, std::string_view createSettings);

// How many of the boards at `positions` hold an auction or a play.
int AuctionsHeld(TProjectBoards& boards, const std::vector<int>& positions);
// Where `lost` boards would lose an auction or a play, `question` (its %s
// the count) asks first. True when none would or the user says Yes.
bool AgreeToLoseAuctions(int lost, TextId question, UserPort& port);

// The Dealer command on the boards at fromDeal..toDeal: where a dealer
// changes under an auction or a play, the question names how many boards
// lose theirs, and No changes nothing. False when declined.
bool ChangeDealer(TProjectBoards& boards, int fromDeal, int toDeal, int rule, UserPort& port);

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

// Copy deals: the boards at `sourcePositions` of `source` to be appended to
// `target` (freshly loaded), which is then renumbered by `createSettings`.
// Where a dealer would change under an auction or a play, the question names
// how many boards lose theirs. False when declined.
bool AgreeToCopyAndRenumber(TProjectBoards& target, TProjectBoards& source,
                            const std::vector<int>& sourcePositions,
                            std::string_view createSettings, UserPort& port);

// Reloads the list and applies the rules to every board of the project.
// Returns the number of boards that lost an auction or a play to a new
// dealer (AuctionsLostToRenumbering counts them beforehand).
int RenumberBoards(TProjectBoards& boards, std::string_view createSettings, DDSolver& solver);

} // namespace rq
