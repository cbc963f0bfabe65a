/*
 * Board numbers, dealers and vulnerabilities are written straight to the board and boardplayed
 * tables with SQL, one batch per range operation. A list position becomes a sequence id by moving
 * the list's current index to it. Two reader classes each prepare one select once and rebind it
 * per board. A board whose dealer changes has its auction and play blanked. A board whose
 * vulnerability changes gets its par again from its stored table. The Agree functions count these
 * losses from a read of the boards before anything is written, so a No leaves the database
 * untouched.
 */
#include "analysis/practice_numbering.h"

#include "engine/dd_solver.h"
#include "engine/dd_texts.h"
#include "engine/dds_codes.h"
#include "engine/numbers.h"
#include "engine/user_port.h"
#include "engine/vocabulary.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_statement.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace rq {

namespace {

// Side effect: the list's current index moves, so after a range operation the current board is the
// last position visited.
std::int32_t sequenceAt(TProjectBoards& boards, int position) {
    boards.SetIndex(position - 1);
    return boards.CurrentSequenceId();
}

// What the range operations read of one board.
struct StoredBoard {
    // False when no row matched the sequence; the other fields then keep their defaults.
    bool Exists = false;
    int BoardNumber = 0;
    std::string Table;
    std::string Vulnerability;
};

class BoardReader {
public:
    // The select is prepared once here; Read only rebinds it, so one reader serves a whole range.
    explicit BoardReader(TProjectBoards& boards)
        : boards_(boards),
          select_(boards.Connection(), "select boardnumber, optimumresulttable, vulnerability "
                                       "from board where projectid = ?1 and sequenceid = ?2") {}

    // Only the first row is taken. The reset after the step lets the same statement be bound again
    // for the next sequence.
    StoredBoard Read(std::int32_t sequence) {
        select_.bindInt(1, boards_.GetProjectId());
        select_.bindInt(2, sequence);
        StoredBoard board;
        if (select_.step())
            board = {true, select_.columnInt(0), select_.columnText(1), select_.columnText(2)};
        select_.reset();
        return board;
    }

private:
    TProjectBoards& boards_;
    SqliteStatement select_;
};

class DealerReader {
public:
    // The third column is 1 when the joined played row has a non-empty auction or play. The left
    // join and ifnull give 0 for a board with no played row or null texts.
    explicit DealerReader(TProjectBoards& boards)
        : boards_(boards),
          select_(
              boards.Connection(),
              "select b.boardnumber, b.dealer, ifnull(p.auction, '') <> '' or "
              "ifnull(p.play, '') <> '' from board b left join boardplayed p on "
              "p.boardplayedid = b.boardplayedid where b.projectid = ?1 and b.sequenceid = ?2") {}

    // Empty when the project has no board with that sequence id.
    std::optional<TBoardDealer> Read(std::int32_t sequence) {
        select_.bindInt(1, boards_.GetProjectId());
        select_.bindInt(2, sequence);
        std::optional<TBoardDealer> board;
        if (select_.step())
            board = TBoardDealer{select_.columnInt(0), select_.columnText(1),
                                 select_.columnInt(2) != 0};
        select_.reset();
        return board;
    }

private:
    TProjectBoards& boards_;
    SqliteStatement select_;
};

} // namespace

// Splits on ';' and needs exactly four integers. "1;16;4;4" fills all four. "1;16;4" stops at
// count 3, and "1;16;4;4;9" meets count == 4 at its fifth piece; both give the defaults.
TCreateSettings ParseCreateSettings(std::string_view text) {
    std::array<int, 4> items{};
    std::size_t count = 0, start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        if (count == items.size() || !TryTextToInt(text.substr(start, end - start), items[count]))
            return {};
        ++count;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const auto isRule = [](int rule) { return rule >= 0 && rule <= ByBoardNumber; };
    // Only the two rules are range-checked; the first and last numbers are taken as they stand.
    if (count != items.size() || !isRule(items[2]) || !isRule(items[3])) return {};
    return {items[0], items[1], items[2], items[3]};
}

std::string CreateSettingsText(const TCreateSettings& settings) {
    return std::to_string(settings.FirstNumber) + ';' + std::to_string(settings.LastNumber) + ';' +
           std::to_string(settings.DealerRule) + ';' + std::to_string(settings.VulnerabilityRule);
}

void SetBoardNumbers(TProjectBoards& boards, int fromDeal, int toDeal, int firstNumber,
                     int lastNumber) {
    TBoardBatch batch(boards);
    SqliteStatement update(boards.Connection(), "update board set boardnumber = ?1 where "
                                                "projectid = ?2 and sequenceid = ?3");
    int number = firstNumber;
    for (int position = fromDeal; position <= toDeal; ++position) {
        update.bindInt(1, number);
        update.bindInt(2, boards.GetProjectId());
        update.bindInt(3, sequenceAt(boards, position));
        update.run();
        // With first 1 and last 16, 16 is followed by 1. With first 5 and last 3, every board gets
        // 5.
        number = NextBoardNumber(number, firstNumber, lastNumber);
    }
    batch.Commit();
}

int NextBoardNumber(int number, int firstNumber, int lastNumber) {
    return number >= lastNumber ? firstNumber : number + 1;
}

const std::string& DealerLetter(int rule, int boardNumber) {
    // Rules 0..3 index the seat table directly; only rule 4 derives the seat from the board
    // number.
    const int seat = rule == ByBoardNumber ? DealerOfBoard(boardNumber) : rule;
    return SeatLetterTable[static_cast<std::size_t>(seat)];
}

// Boards whose stored letter already equals the new one are neither written nor cleared. The
// return counts only cleared boards that actually held an auction or a play.
int SetDealer(TProjectBoards& boards, int fromDeal, int toDeal, int rule) {
    TBoardBatch batch(boards);
    SqliteStatement update(boards.Connection(), "update board set dealer = ?1 where projectid = "
                                                "?2 and sequenceid = ?3");
    SqliteStatement clearPlay(boards.Connection(),
                              "update boardplayed set auction = '', play = '' where projectid = "
                              "?1 and sequenceid = ?2");
    DealerReader reader(boards);
    int cleared = 0;
    for (int position = fromDeal; position <= toDeal; ++position) {
        const std::int32_t sequence = sequenceAt(boards, position);
        const std::optional<TBoardDealer> stored = reader.Read(sequence);
        if (!stored) continue;
        // The board number is the one stored now, so after SetBoardNumbers in the same run the new
        // numbers decide.
        const std::string& dealer = DealerLetter(rule, stored->BoardNumber);
        if (stored->Dealer == dealer) continue;
        update.bindText(1, dealer);
        update.bindInt(2, boards.GetProjectId());
        update.bindInt(3, sequence);
        update.run();
        clearPlay.bindInt(1, boards.GetProjectId());
        clearPlay.bindInt(2, sequence);
        clearPlay.run();
        if (stored->HasAuction) ++cleared;
    }
    batch.Commit();
    return cleared;
}

std::vector<TBoardDealer> ReadBoardDealers(TProjectBoards& boards,
                                           const std::vector<int>& positions) {
    std::vector<TBoardDealer> dealers;
    {
        // The reader lives only in this block, so its statement is finished before the commit
        // below runs. Positions with no board row are dropped, so the result can be shorter than
        // `positions`.
        DealerReader reader(boards);
        for (const int position : positions)
            if (std::optional<TBoardDealer> board = reader.Read(sequenceAt(boards, position)))
                dealers.push_back(std::move(*board));
    }
    // Nothing read stays open to hold a later commit back.
    if (!boards.InBatch()) boards.Connection().commit();
    return dealers;
}

std::vector<int> PositionRange(int fromDeal, int toDeal) {
    std::vector<int> positions;
    for (int position = fromDeal; position <= toDeal; ++position)
        positions.push_back(position);
    return positions;
}

int AuctionsLostToDealer(const std::vector<TBoardDealer>& boards, int rule) {
    int lost = 0;
    for (const TBoardDealer& board : boards)
        if (board.HasAuction && board.Dealer != DealerLetter(rule, board.BoardNumber)) ++lost;
    return lost;
}

// Replays SetBoardNumbers over the boards in order, then the dealer rule. With first 1 and last 4,
// five boards get 1, 2, 3, 4, 1.
int AuctionsLostToRenumbering(std::vector<TBoardDealer> boards, std::string_view createSettings) {
    const TCreateSettings rules = ParseCreateSettings(createSettings);
    int number = rules.FirstNumber;
    for (TBoardDealer& board : boards) {
        board.BoardNumber = number;
        number = NextBoardNumber(number, rules.FirstNumber, rules.LastNumber);
    }
    return AuctionsLostToDealer(boards, rules.DealerRule);
}

int AuctionsHeld(TProjectBoards& boards, const std::vector<int>& positions) {
    int held = 0;
    for (const TBoardDealer& board : ReadBoardDealers(boards, positions))
        if (board.HasAuction) ++held;
    return held;
}

bool AgreeToLoseAuctions(int lost, TextId question, UserPort& port) {
    // A count of zero returns true without asking.
    return lost == 0 || port.AskYesNo(FormatText(Tx(question), {std::to_string(lost)}));
}

bool ChangeDealer(TProjectBoards& boards, int fromDeal, int toDeal, int rule, UserPort& port) {
    // The boards are read before the question, so a No happens before any write. SetDealer's own
    // count is not used here.
    const int lost =
        AuctionsLostToDealer(ReadBoardDealers(boards, PositionRange(fromDeal, toDeal)), rule);
    if (!AgreeToLoseAuctions(lost, TextId::sb_pd_dealerdeletesauctions, port)) return false;
    SetDealer(boards, fromDeal, toDeal, rule);
    return true;
}

int SetVulnerability(TProjectBoards& boards, int fromDeal, int toDeal, int rule, DDSolver& solver) {
    TBoardBatch batch(boards);
    int written = 0;
    SqliteStatement update(boards.Connection(),
                           "update board set vulnerability = ?1, optimumscore = ?2, optimumresult "
                           "= ?3 where projectid = ?4 and sequenceid = ?5");
    BoardReader reader(boards);
    for (int position = fromDeal; position <= toDeal; ++position) {
        const std::int32_t sequence = sequenceAt(boards, position);
        const StoredBoard stored = reader.Read(sequence);
        if (!stored.Exists) continue;
        // Rule 4 derives the vulnerability from the stored board number; other rules index
        // VulTextTable directly.
        const int vul = rule == ByBoardNumber ? VulOfBoard(stored.BoardNumber) : rule;
        const std::string& vulnerability = VulTextTable[static_cast<std::size_t>(vul)];
        if (stored.Vulnerability == vulnerability) continue;

        // A fresh board with only the table and vulnerability set. Where the table text is empty
        // or the solver fails, the par score and result go out empty.
        TBoardData board;
        board.optimumresulttable = stored.Table;
        board.vulnerability = vulnerability;
        RedoParCalculation(board, solver);
        update.bindText(1, board.vulnerability);
        update.bindText(2, board.optimumscore);
        update.bindText(3, board.optimumresult);
        update.bindInt(4, boards.GetProjectId());
        update.bindInt(5, sequence);
        update.run();
        ++written;
    }
    batch.Commit();
    return written;
}

void RedoParCalculation(TBoardData& board, DDSolver& solver) {
    ddTableResults table{};
    // A table text that does not parse leaves the score and result fields as they were.
    if (!TextToDDSTable(board.optimumresulttable, table)) return;
    parResults par{};
    // A failed call leaves a zeroed record, which would read as a par of "+".
    if (solver.CalcPar(table, DDSVulnerability(board.vulnerability), par) != kDDSSuccess) return;
    // Only entry 0 of the solver's par score and contract strings is kept.
    board.optimumscore = DDSParScoreToText(DDSField(par.parScore[0]));
    board.optimumresult = DDSParContractsToText(DDSField(par.parContractsString[0]));
}

// Only the DD flag, the table and the par fields are touched; deal, auction and play stay.
void ResetDDCalculation(TBoardData& board) {
    board.hasddscores = false;
    board.optimumresult.clear();
    board.optimumscore.clear();
    board.optimumresulttable.clear();
}

bool AgreeToCopyAndRenumber(TProjectBoards& target, TProjectBoards& source,
                            const std::vector<int>& sourcePositions,
                            std::string_view createSettings, UserPort& port) {
    // All existing boards in list order come first, as the renumbering will see them.
    std::vector<TBoardDealer> boards =
        ReadBoardDealers(target, PositionRange(1, target.GetCount()));
    // The copies come after the last board, in the order chosen.
    for (TBoardDealer& copy : ReadBoardDealers(source, sourcePositions))
        boards.push_back(std::move(copy));
    return AgreeToLoseAuctions(AuctionsLostToRenumbering(std::move(boards), createSettings),
                               TextId::sb_pd_copydeletesauctions, port);
}

int RenumberBoards(TProjectBoards& boards, std::string_view createSettings, DDSolver& solver) {
    // The reload makes positions 1..count match the stored boards. The order of steps matters:
    // SetDealer and SetVulnerability read the board number from the database, so the new numbers
    // must be written first.
    boards.LoadBoardList();
    const int count = boards.GetCount();
    if (count == 0) return 0;
    const TCreateSettings rules = ParseCreateSettings(createSettings);
    SetBoardNumbers(boards, 1, count, rules.FirstNumber, rules.LastNumber);
    const int cleared = SetDealer(boards, 1, count, rules.DealerRule);
    SetVulnerability(boards, 1, count, rules.VulnerabilityRule, solver);
    return cleared;
}

} // namespace rq
