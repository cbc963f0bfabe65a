#pragma once
// Deal sheets: the boards of a project laid out in a grid of 11 columns for
// printing, two boards side by side. Whole deals (all four hands, with HCP,
// the double-dummy table or the opening-lead results, and par) take blocks
// of 19 rows, eight boards a page; one seat's hand with the auction takes
// blocks of 9 rows, sixteen boards a page. A block grows when an auction and
// its notes need more rows, so nothing is written into the next block; pages
// break between blocks only.

#include "engine/call_codes.h"
#include "engine/vocabulary.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace rq {

class TBoardData;
class TProjectBoards;

inline constexpr int kSheetColumns = 11;
inline constexpr int kAllFourHands = 4;

// The print options (section PrintOptions of the options file).
struct TDealSheetOptions {
    bool ShowHCP = true;
    bool DD = true;
    bool ShowPar = true;
    int Hands = kAllFourHands; // 0..3 one seat, 4 all four
};

// Which display options the data allow (the menu's enabled items).
struct TDealSheetMenu {
    bool ShowHCP = false;
    bool ShowDD = false;
    bool ShowPar = false;
};
// HCP with all four hands; par when every board has double-dummy results;
// the DD section then too, or in the Leads mode when every board has its
// lead results.
TDealSheetMenu DealSheetMenu(bool allFour, int mainMode, TProjectBoards& boards);

// What the sheet reads besides the boards.
struct TDealSheetFacts {
    int MainMode = 1;          // 0 Leads, 1 Bidding Decisions, 2 Practice Hands
    int BoardsCreatedMode = 0; // 2 and up: boards keep their stored numbers
    BidCode LeadContract = NoBidCode;
    std::string ProjectName;
    std::string FileMask;
    std::string Today; // the date of the footer
    tPlayerNames SeatNames = SeatNameTable;
    TLang Language = 0;
    double Scale = 1.0; // screen scale of every size in pixels
    // Width in pixels of a cell text as the sheet's font paints it.
    std::function<int(const std::string&)> TextWidth;
};

// A cell whose text runs over the next columns of its row (a note).
struct TSheetSpan {
    int Col = 0;
    int Row = 0;
    int Columns = 1;
};

// What the default PDF name is made of: NameFromMask(ProjectPart, "db",
// Extension, Mask).
struct TSheetFileName {
    std::string ProjectPart;
    std::string Extension;
    std::string Mask;
};

class TDealSheet {
public:
    bool AllFour = true;
    int DefaultRowHeight = 12;
    std::array<int, kSheetColumns> ColWidths{};
    // "left|centre|right" sections; the footer's "$PAGE" and "$PAGECOUNT" are
    // the page's number and the number of pages.
    std::string Header;
    std::string Footer;
    TSheetFileName FileName;
    // The first row of every page, 0 first.
    std::vector<int> PageStarts;
    std::vector<TSheetSpan> Spans;

    int RowCount() const { return static_cast<int>(cells_.size()); }
    int PageCount() const { return static_cast<int>(PageStarts.size()); }
    const std::string& Cell(int col, int row) const;
    // Writes inside the sheet only; a cell outside it is left alone.
    void SetCell(int col, int row, const std::string& text);
    void AddRows(int count);
    // The page a row is printed on (0 first).
    int PageOfRow(int row) const;
    // True when a new page begins before the row.
    bool PageBreakBefore(int row) const;

private:
    std::vector<std::array<std::string, kSheetColumns>> cells_;
};

// The whole sheet of the list's boards, from its first board to its last;
// the list is left on its last board.
TDealSheet BuildDealSheet(TProjectBoards& boards, const TDealSheetOptions& options,
                          const TDealSheetMenu& menu, const TDealSheetFacts& facts);

// One board's block with its top-left cell at (col, row). `number` is the
// board's number as the sheet shows it.
void FillDeal(TDealSheet& sheet, int col, int row, const TBoardData& board, int number,
              const TDealSheetOptions& options, const TDealSheetMenu& menu,
              const TDealSheetFacts& facts);
// Returns the rows the block takes.
int FillHand(TDealSheet& sheet, int col, int row, const TBoardData& board, int number, int seat,
             const TDealSheetFacts& facts);
// The rows a one-seat block of the board needs: 9, or more for a long
// auction with notes.
int HandBlockRows(const TBoardData& board);

// Row heights for printing: with all four hands the first row of a page 13,
// the empty spacing rows of a page's last block 0, the others 12; with one
// seat all 12; times the scale.
std::vector<int> PrintRowHeights(const TDealSheet& sheet, double scale);

// The par line split at its commas and wrapped to maxWidth: each line but
// the last ends with ",".
std::vector<std::string> WrapParText(const std::string& text, int maxWidth,
                                     const std::function<int(const std::string&)>& width);
// The lead results two by two: "!SA 6      !H5 7".
std::vector<std::string> LeadLines(const std::string& ddleads);
// A header or footer: its three sections, with "$PAGECOUNT" and "$PAGE"
// replaced.
std::array<std::string, 3> PageSections(const std::string& text, int page, int pageCount);

} // namespace rq
