/*
 * Lays a project's boards out as a printable grid of 11 columns, two boards side by side, for
 * either all four hands or one seat's hand with its auction. BuildDealSheet sets the column
 * widths, header, footer and file name for the layout. It then copies each board once, with the
 * number it shows and the rows its block needs, and places the boards in pairs at columns 0 and 6,
 * opening a new page when the taller block of a pair would overflow the page. FillDeal and
 * FillHand write the blocks through SetCell, which drops cells outside the sheet, so rows must be
 * added first. PrintRowHeights, WrapParText, LeadLines and PageSections serve the printing.
 */
#include "analysis/deal_sheet.h"

#include "analysis/practice_bidding.h"
#include "engine/comma_text.h"
#include "engine/display_texts.h"
#include "resources/texts.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rq {
namespace {

// Rows per all-four block; 76 page rows hold four bands of 19 rows, so eight boards a page.
constexpr int kAllFourBlockRows = 19;
constexpr int kAllFourPageRows = 76;
// Rows per one-seat block when its auction is short; 72 page rows hold eight bands of 9 rows, so
// sixteen boards a page.
constexpr int kOneSeatBlockRows = 9;
constexpr int kOneSeatPageRows = 72;
// Par lines run from the row under the par score down to the row above
// East's name.
constexpr int kParLines = 4;
// Seats in the order of the HCP and DD rows.
constexpr std::array<int, 4> kListedSeats = {North, South, East, West};
// Suits from the top of a hand.
constexpr std::array<int, 4> kShownSuits = {spade, heart, diamond, club};

// Formats through a 128-byte buffer, so snprintf cuts any result longer than 127 characters.
std::string format(const char* pattern, auto... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// Rounds to the nearest pixel: 125 at scale 1.25 is 156.25, giving 156.
int scaled(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * scale));
}

// "!S A K 10 2", without the blanks between the cards when that is too wide.
std::string suitLine(const THandData& hand, int suit, int maxWidth, const TDealSheetFacts& facts) {
    // Tries the holding with blanks first and falls back to the form without them only when
    // TextWidth is set and reports the spaced line wider than maxWidth; with no TextWidth the
    // spaced form is always kept.
    const std::string mark = "!" + StrainLetterTable[suit] + " ";
    std::string line = mark + HoldingDisplayText(HoldingOf(hand, suit), true, facts.Language);
    if (facts.TextWidth && facts.TextWidth(line) > maxWidth)
        line = mark + HoldingDisplayText(HoldingOf(hand, suit), false, facts.Language);
    return line;
}

// The four suits go on four rows starting at `row`, from spades at the top down to clubs.
void writeHand(TDealSheet& sheet, int col, int row, const THandData& hand, int maxWidth,
               const TDealSheetFacts& facts) {
    for (int i = 0; i < 4; ++i)
        sheet.SetCell(col, row + i, suitLine(hand, kShownSuits[i], maxWidth, facts));
}

// "number. dealer/vulnerability", written in the block's top-left cell.
std::string boardHeading(int number, const TBoardData& board) {
    return std::to_string(number) + ". " + SeatDisplayText(board.dealer) + "/" +
           VulDisplayText(board.vulnerability);
}

// The column's width less the width of the text "h  "; without a TextWidth nothing is taken off.
int maxWidthOf(const TDealSheet& sheet, int col, const TDealSheetFacts& facts) {
    const int indent = facts.TextWidth ? facts.TextWidth("h  ") : 0;
    return sheet.ColWidths[static_cast<std::size_t>(col)] - indent;
}

// The grid rows the calls of an auction take below the block's first row,
// and its alerted calls.
struct AuctionExtent {
    int Rows = 0;
    int Notes = 0;
};
// Applies FillHand's placement rule to every call without writing anything, so that HandBlockRows
// reserves enough rows. An empty auction gives 0 rows and 0 notes.
AuctionExtent auctionExtent(const TBoardData& board) {
    AuctionExtent extent;
    if (board.auction.empty()) return extent;
    TAuctionArray calls, notes; // not "calls{}, notes{}": clang 14 crashes on it
    TBoardData::TextToAuction(board.auction, calls, notes);
    const int dealer = HandFromString(board.dealer);
    for (int round = 1; round <= AuctionRounds; ++round)
        for (int seat = 0; seat < SeatCount; ++seat) {
            if (calls[round - 1][seat].empty()) continue;
            // A call in a column for which CellBeforeDealer holds goes one row lower, so round r
            // takes row r + 1; Rows is the lowest row used.
            const bool shifted = CellBeforeDealer(HandToGridCol(seat), 1, dealer);
            extent.Rows = std::max(extent.Rows, round + (shifted ? 1 : 0));
            if (!notes[round - 1][seat].empty()) ++extent.Notes;
        }
    return extent;
}

} // namespace

// ---- the sheet ----------------------------------------------------------------

const std::string& TDealSheet::Cell(int col, int row) const {
    // Reading outside the sheet yields a shared empty string rather than failing.
    static const std::string empty;
    if (row < 0 || row >= RowCount() || col < 0 || col >= kSheetColumns) return empty;
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TDealSheet::SetCell(int col, int row, const std::string& text) {
    // A write outside the sheet is dropped without a sign, so a block written before AddRows makes
    // its rows vanishes.
    if (row < 0 || row >= RowCount() || col < 0 || col >= kSheetColumns) return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
}

void TDealSheet::AddRows(int count) {
    // A count of zero or less adds nothing; the new rows hold empty texts.
    if (count > 0) cells_.resize(cells_.size() + static_cast<std::size_t>(count));
}

int TDealSheet::PageOfRow(int row) const {
    // upper_bound finds the first page start after the row, and the page is the one before it.
    // With starts {0, 76}, row 80 gives index 2 minus 1, which is page 1. The max keeps any row
    // before the first start on page 0.
    const auto next = std::upper_bound(PageStarts.begin(), PageStarts.end(), row);
    return std::max(0, static_cast<int>(next - PageStarts.begin()) - 1);
}

bool TDealSheet::PageBreakBefore(int row) const {
    // Row 0 opens page 0 but never counts as a break.
    return row > 0 && std::binary_search(PageStarts.begin(), PageStarts.end(), row);
}

// ---- the menu -------------------------------------------------------------------

TDealSheetMenu DealSheetMenu(bool allFour, int mainMode, TProjectBoards& boards) {
    TDealSheetMenu menu;
    if (!allFour) return menu;
    menu.ShowHCP = true;
    const bool allWithDD = boards.FirstBoardWithoutDD();
    menu.ShowPar = allWithDD;
    // In the Leads mode the DD item depends only on every board having lead results
    // (CountWithoutLeads is 0); in the other modes it takes the same value as the par item.
    menu.ShowDD = mainMode == 0 ? boards.CountWithoutLeads() == 0 : allWithDD;
    return menu;
}

// ---- the blocks -----------------------------------------------------------------

void FillDeal(TDealSheet& sheet, int col, int row, const TBoardData& board, int number,
              const TDealSheetOptions& options, const TDealSheetMenu& menu,
              const TDealSheetFacts& facts) {
    // Column 0's width serves both boards of a pair; in the all-four layout columns 0 and 6 are
    // both 116 pixels before scaling.
    const int maxWidth = maxWidthOf(sheet, 0, facts);
    sheet.SetCell(col, row, boardHeading(number, board));

    // Par needs both the print option and the menu's permission. The score goes beside the
    // heading, and the contracts go on the four rows below it in column col+2.
    if (options.ShowPar && menu.ShowPar) {
        sheet.SetCell(col + 2, row, Tx(TextId::sb_parscore) + " " + board.optimumscore);
        const std::string par = Tx(TextId::sb_par) + " " + ParContractsText(board.optimumresult);
        std::vector<std::string> lines = WrapParText(par, maxWidth, facts.TextWidth);
        // More lines than rows above East: the rest joins the last row.
        for (std::size_t i = kParLines; i < lines.size(); ++i)
            lines[kParLines - 1] += " " + lines[i];
        if (lines.size() > kParLines) lines.resize(kParLines);
        for (std::size_t i = 0; i < lines.size(); ++i)
            sheet.SetCell(col + 2, row + 1 + static_cast<int>(i), lines[i]);
    }

    if (options.ShowHCP) {
        // The HCP label is on row+11, and North, South, East, West follow on rows row+12 to row+15
        // in column col, each as a seat letter and a right-aligned count.
        sheet.SetCell(col, row + 11, format("%5s", Tx(TextId::sb_hcp).c_str()));
        for (int i = 0; i < 4; ++i) {
            const int seat = kListedSeats[static_cast<std::size_t>(i)];
            sheet.SetCell(col, row + 12 + i,
                          format("%1s%4d", SeatLetterTable[seat].c_str(),
                                 board.HandRecords[static_cast<std::size_t>(seat)].hcp));
        }
    }

    if (options.DD && menu.ShowDD) {
        // Outside the Leads mode the DD section is a trick table with one row per seat under a
        // header of strain marks. In the Leads mode it lists the lead results instead, and only
        // when the board has them.
        if (facts.MainMode != 0) {
            sheet.SetCell(col + 2, row + 11,
                          format("%1s%3s%3s%3s%3s%3s", " ", "  !c", "  !d", "  !h", "  !s", " !n"));
            for (int i = 0; i < 4; ++i) {
                const int seat = kListedSeats[static_cast<std::size_t>(i)];
                std::array<std::string, StrainCount> tricks;
                for (int strain = 0; strain < StrainCount; ++strain)
                    tricks[strain] = DDTricksText(board.optimumresulttable, seat, strain);
                sheet.SetCell(col + 2, row + 12 + i,
                              format("%1s%3s%3s%3s%3s%3s", SeatLetterTable[seat].c_str(),
                                     tricks[0].c_str(), tricks[1].c_str(), tricks[2].c_str(),
                                     tricks[3].c_str(), tricks[4].c_str()));
            }
        } else if (!board.ddleads.empty()) {
            sheet.SetCell(col + 2, row + 11, Tx(TextId::sb_tricks) + " " + Tx(TextId::sb_east));
            const std::vector<std::string> lines = LeadLines(board.ddleads);
            for (std::size_t k = 0; k < lines.size(); ++k)
                sheet.SetCell(col + 2, row + 12 + static_cast<int>(k), lines[k]);
        }
    }

    // Seat 0 sits at the top centre, seat 1 at the right, seat 2 at the bottom centre and seat 3
    // at the left. The bottom hand fills rows 12 to 15 of the middle column, between the HCP
    // column and the DD column of the same rows. Rows 16 to 18 stay empty for spacing.
    const std::array<std::pair<int, int>, 4> places = {
        {{col + 1, row}, {col + 2, row + 5}, {col + 1, row + 11}, {col, row + 5}}};
    for (int seat = 0; seat < SeatCount; ++seat) {
        const auto [c, r] = places[static_cast<std::size_t>(seat)];
        sheet.SetCell(c, r, facts.SeatNames[seat]);
        writeHand(sheet, c, r + 1, board.HandRecords[static_cast<std::size_t>(seat)], maxWidth,
                  facts);
    }
}

// An empty auction gives max(9, 1+4+0+1) = 9. An auction whose lowest call is on row 6 with 2
// alerts gives 1+6+2+1 = 10, so the block grows.
int HandBlockRows(const TBoardData& board) {
    const AuctionExtent extent = auctionExtent(board);
    // The heading row, the hand (4 rows) or the calls, the notes, a spacing row.
    return std::max(kOneSeatBlockRows, 1 + std::max(4, extent.Rows) + extent.Notes + 1);
}

// The hand goes in column col on rows 1 to 4, and the seat names go across col+1 to col+4 in grid
// order. Each call lands in its seat's grid column on the row given by the same rule as
// auctionExtent.
int FillHand(TDealSheet& sheet, int col, int row, const TBoardData& board, int number, int seat,
             const TDealSheetFacts& facts) {
    sheet.SetCell(col, row, boardHeading(number, board));
    writeHand(sheet, col, row + 1, board.HandRecords[static_cast<std::size_t>(seat)],
              maxWidthOf(sheet, col, facts), facts);
    for (int gridCol = 0; gridCol < 4; ++gridCol)
        sheet.SetCell(col + 1 + gridCol, row, facts.SeatNames[GridColToHand(gridCol)]);

    const int blockRows = HandBlockRows(board);
    if (board.auction.empty()) return blockRows;
    TAuctionArray calls, notes; // not "calls{}, notes{}": clang 14 crashes on it
    TBoardData::TextToAuction(board.auction, calls, notes);
    const int dealer = HandFromString(board.dealer);
    std::vector<std::string> alerts;
    // Starting at 4 puts the notes below the hand even when the calls end higher, in line with the
    // max(4, Rows) of HandBlockRows.
    int lastRow = 4;
    for (int round = 1; round <= AuctionRounds; ++round)
        for (int i = 0; i < SeatCount; ++i) {
            // Walking the seats from the dealer numbers the alerts in bidding order within each
            // round.
            const int bidder = (dealer + i) % SeatCount;
            const std::string& call = calls[round - 1][bidder];
            if (call.empty()) continue;
            const int gridCol = HandToGridCol(bidder);
            const int callRow = CellBeforeDealer(gridCol, 1, dealer) ? round + 1 : round;
            std::string shown = CallDisplayText(call, false);
            if (const std::string& note = notes[round - 1][bidder]; !note.empty()) {
                alerts.push_back(note);
                shown += "(" + std::to_string(alerts.size()) + ")";
            }
            sheet.SetCell(col + 1 + gridCol, row + callRow, shown);
            lastRow = std::max(lastRow, callRow);
        }
    // The notes under the calls, each across the board's five columns.
    for (std::size_t n = 0; n < alerts.size(); ++n) {
        // Notes start on the row after the lowest call, so with lastRow 6 and two notes they use
        // rows 7 and 8 and leave row 9 of the 10-row block for spacing.
        const int noteRow = row + lastRow + 1 + static_cast<int>(n);
        sheet.SetCell(col, noteRow, std::to_string(n + 1) + "= " + alerts[n]);
        // A note spans col to col+4: columns 0 to 4 for the left board and 6 to 10 for the right
        // one.
        sheet.Spans.push_back({col, noteRow, 5});
    }
    return blockRows;
}

// ---- the whole sheet ------------------------------------------------------------

TDealSheet BuildDealSheet(TProjectBoards& boards, const TDealSheetOptions& options,
                          const TDealSheetMenu& menu, const TDealSheetFacts& facts) {
    TDealSheet sheet;
    // Values 0 to 3 pick the seat whose hand is printed, and 4 or more means all four hands.
    const int hands = std::clamp(options.Hands, 0, kAllFourHands);
    sheet.AllFour = hands == kAllFourHands;
    const double scale = facts.Scale;
    std::string mask = facts.FileMask.empty() ? "P,D" : facts.FileMask;
    const std::string footer = "Rodizi Quillon|" + facts.Today + "|" + Tx(TextId::ps_footer);
    if (!sheet.AllFour) {
        sheet.DefaultRowHeight = scaled(13, scale);
        // The call columns are 54 pixels, a little wider than the 48 of the
        // column after them, so that a call with its alert mark ("1NT(1)") fits.
        for (int c = 0; c < kSheetColumns; ++c)
            sheet.ColWidths[c] = scaled(c == 0 || c == 6 ? 125 : c == 5 ? 48 : 54, scale);
        const std::string& seatName = facts.SeatNames[hands];
        sheet.Header = seatName + "|" + facts.ProjectName + "|";
        sheet.FileName = {facts.ProjectName, " - " + seatName + ".pdf", mask};
    } else {
        sheet.DefaultRowHeight = scaled(12, scale);
        // Columns 3, 4, 9 and 10 have no width, since a whole deal uses only col to col+2; column
        // 5 is the gap between the two boards.
        const std::array<int, kSheetColumns> widths = {116, 116, 116, 0, 0, 30,
                                                       116, 116, 116, 0, 0};
        for (int c = 0; c < kSheetColumns; ++c)
            sheet.ColWidths[c] = scaled(widths[c], scale);
        if (facts.MainMode == 0) {
            std::string contract = ContractDisplayText(facts.LeadContract, true);
            // The header and file name take the contract text without its '!' marks.
            std::erase(contract, '!');
            const std::string kind = Tx(TextId::sb_leads) + " " + contract;
            sheet.Header = facts.ProjectName + "|" + kind + "|";
            if (facts.FileMask.empty()) mask = "P";
            sheet.FileName = {facts.ProjectName + " - " + kind, ".pdf", mask};
        } else {
            sheet.Header = facts.ProjectName + "||";
            sheet.FileName = {facts.ProjectName, ".pdf", mask};
        }
    }
    sheet.Footer = footer;

    // The boards with the numbers they show, read once: a pair's height
    // decides its page before it is written.
    struct Listed {
        TBoardData Board;
        int Number = 0;
        int Rows = 0;
    };
    std::vector<Listed> listed;
    for (TBoardData* board = boards.FirstBoard(); board; board = boards.NextBoard()) {
        const int listNumber = boards.GetIndex() + 1;
        // One-seat sheets show each board's stored number once BoardsCreatedMode is 2 or more;
        // otherwise they show the board's position in the list, counting from 1.
        const bool stored = !sheet.AllFour && facts.BoardsCreatedMode >= 2;
        listed.push_back({*board, stored ? board->boardnumber : listNumber,
                          sheet.AllFour ? kAllFourBlockRows : HandBlockRows(*board)});
    }

    const int pageRows = sheet.AllFour ? kAllFourPageRows : kOneSeatPageRows;
    int row = 0;
    for (std::size_t i = 0; i < listed.size(); i += 2) {
        const bool pair = i + 1 < listed.size();
        const int rows = std::max(listed[i].Rows, pair ? listed[i + 1].Rows : 0);
        // A pair that would not fit the page starts the next one.
        if (sheet.PageStarts.empty() || row - sheet.PageStarts.back() + rows > pageRows)
            sheet.PageStarts.push_back(row);
        // The rows must exist before either block is written, because SetCell drops writes past
        // the end.
        sheet.AddRows(rows);
        for (std::size_t k = i; k < i + (pair ? 2 : 1); ++k) {
            // The second board of a pair is always at column 6, whether it is an all-four or a
            // one-seat block.
            const int col = k == i ? 0 : 6;
            if (sheet.AllFour)
                FillDeal(sheet, col, row, listed[k].Board, listed[k].Number, options, menu, facts);
            else
                FillHand(sheet, col, row, listed[k].Board, listed[k].Number, hands, facts);
        }
        row += rows;
    }
    return sheet;
}

std::vector<int> PrintRowHeights(const TDealSheet& sheet, double scale) {
    std::vector<int> heights(static_cast<std::size_t>(sheet.RowCount()), scaled(12, scale));
    if (!sheet.AllFour) return heights;
    for (int page = 0; page < sheet.PageCount(); ++page) {
        const int first = sheet.PageStarts[page];
        const int end =
            page + 1 < sheet.PageCount() ? sheet.PageStarts[page + 1] : sheet.RowCount();
        // The first row of each page is 13 pixels high before scaling.
        heights[static_cast<std::size_t>(first)] = scaled(13, scale);
        // The spacing rows of the page's last block, while they are empty.
        for (int r = std::max(first + 1, end - 3); r < end; ++r) {
            bool empty = true;
            for (int c = 0; c < kSheetColumns && empty; ++c)
                empty = sheet.Cell(c, r).empty();
            if (empty) heights[static_cast<std::size_t>(r)] = 0;
        }
    }
    return heights;
}

std::vector<std::string> WrapParText(const std::string& text, int maxWidth,
                                     const std::function<int(const std::string&)>& width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    // The loop cuts the text at each comma. A new line starts when the next piece would make a
    // non-empty line wider than maxWidth, so a piece that is too wide alone still gets a line of
    // its own. With no width function everything stays on one line, and an empty text gives one
    // empty line.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!line.empty() && width && width(line + piece) > maxWidth) {
            lines.push_back(line);
            line.clear();
        }
        // Each piece gets its comma back, so "a,b,c" wrapped after b gives "a,b," and "c" once the
        // last comma is removed.
        line += piece + ",";
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (!line.empty()) line.pop_back(); // the last line keeps no ","
    lines.push_back(line);
    return lines;
}

std::vector<std::string> LeadLines(const std::string& ddleads) {
    std::string text = ddleads;
    std::replace(text.begin(), text.end(), '_', ' ');
    // Items come from SplitCommaTextStrict after underscores become blanks, and an odd count is
    // padded with an empty item so the items pair up.
    std::vector<std::string> items = SplitCommaTextStrict(text);
    if (items.size() % 2 == 1) items.emplace_back();
    std::vector<std::string> lines;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        const std::string second = items[i + 1].empty() ? "" : "!" + items[i + 1];
        // The first item, with its "!", is padded to 8 characters, and the second to 6 unless it
        // is empty. Items "SA_6" and "H5_7" give "!SA 6   !H5 7 ".
        lines.push_back(format("%-8s%-6s", ("!" + items[i]).c_str(), second.c_str()));
    }
    return lines;
}

std::array<std::string, 3> PageSections(const std::string& text, int page, int pageCount) {
    std::string filled = text;
    auto replaceAll = [&filled](const std::string& macro, const std::string& value) {
        for (std::size_t at = filled.find(macro); at != std::string::npos;
             at = filled.find(macro, at + value.size()))
            filled.replace(at, macro.size(), value);
    };
    // The longer macro first: "$PAGECOUNT" begins with "$PAGE".
    replaceAll("$PAGECOUNT", std::to_string(pageCount));
    replaceAll("$PAGE", std::to_string(page));
    std::array<std::string, 3> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Only the first two bars divide the text, so the third section keeps any further bars.
        // "A|B" gives "A", "B" and an empty third section.
        const std::size_t bar = i < 2 ? filled.find('|', start) : std::string::npos;
        sections[i] =
            filled.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return sections;
}

} // namespace rq
