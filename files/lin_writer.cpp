/*
 * Writes a project's boards as LIN text, one line per board: a board header for the open room with
 * the board's number, the deal and vulnerability from LinDealAndVul, then empty values for "st",
 * "mb", "pc" and "pg". Write lets the base writer run first, writes a UTF-8 byte order mark line,
 * and then walks the board list.
 */
#include "files/lin_writer.h"

#include "storage/board_data.h"
#include "storage/project_boards.h"

namespace rq {
namespace {

std::string linHand(const THandData& hand) {
    return "S" + hand.s + "H" + hand.h + "D" + hand.d + "C" + hand.c;
}

char linVulnerability(const std::string& vulnerability) {
    if (vulnerability == "NS") return 'n';
    if (vulnerability == "EW") return 'e';
    if (vulnerability == "All") return 'b';
    // Any other text, "None" or an empty one included, is written as none.
    return 'o';
}

} // namespace

std::string LinDealAndVul(const TBoardData& board) {
    // LIN counts the dealer from South: South 1, West 2, North 3, East 4.
    const int dealer = HandFromString(board.dealer);
    std::string text = "md|" + std::to_string((dealer + 2) % SeatCount + 1);
    for (int seat : {South, West, North, East}) {
        // Commas go only between hands, so the four hands give three commas.
        if (seat != South) text += ',';
        text += linHand(board.HandRecords[static_cast<std::size_t>(seat)]);
    }
    return text + "|sv|" + linVulnerability(board.vulnerability);
}

bool TLinWriter::Write(TProjectBoards& boards, const TSettings* settings) {
    TFileWriter::Write(boards, settings);
    WriteLine("\xEF\xBB\xBF");
    boards.SetIndex(-1);
    for (int i = 0; i < boards.GetCount(); ++i) {
        const TBoardData* board = boards.NextBoard();
        // A null board ends the walk early, and Write still returns true.
        if (!board) break;
        WriteLinBoard(*board);
    }
    return true;
}

void TLinWriter::WriteLinBoard(const TBoardData& board) {
    WriteLine("qx|o" + std::to_string(board.boardnumber) + "|st||" + LinDealAndVul(board) +
              "|mb||pc||pg||");
}

} // namespace rq
