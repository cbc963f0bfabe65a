#pragma once
// The HTML results-table reader: the first table of a page (the traveller of a
// board as scoring programs publish it) read into column names and the cells
// of its data rows.

#include <string>
#include <string_view>
#include <vector>

namespace rq {

// The cells of a results table: up to 16 column names and up to 50 data rows
// of 16 cells each. Header rows (of TH cells) give the names and no row.
struct THtmlTable {
    std::vector<std::string> Headers;
    std::vector<std::vector<std::string>> Rows;
    int RowCount = 0;          // data rows of the table, also those not kept
    bool TooManyCells = false; // cells beyond 16 columns or 50 rows were left out
};

inline constexpr int HtmlTableColumns = 16;
inline constexpr int HtmlTableRows = 50;

THtmlTable ParseHTMLTable(std::string_view page);

// A cell's text without tags and line breaks, blanks squeezed and trimmed. A
// "<" without a ">" after it is kept as text.
std::string CleanHTMLCell(std::string_view raw);

} // namespace rq
