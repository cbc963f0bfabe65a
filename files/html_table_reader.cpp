/*
 * Reads the first results table of an HTML page into the names of its header cells and the text of
 * its data cells. ParseHTMLTable first turns suit entities and a few others into plain letters. It
 * then walks the tags with WalkHTMLTags, which skips every tag but cell, row and table ends and
 * reads a one-digit COLSPAN. The walk keeps the current column, the span of the last opening tag
 * and where the open cell's content began. Each closing cell tag cuts that content out, and
 * CleanHTMLCell strips its tags and blanks.
 */
#include "files/html_table_reader.h"

#include "engine/ascii_text.h"
#include "engine/utilities.h"

#include <array>
#include <optional>

namespace rq {
namespace {

// A tag found by the walk: its upper-case name without attributes. Only opening TH, TD and TR tags
// set Span from a COLSPAN.
struct THtmlTag {
    std::string Name;
    std::size_t Start = 0; // position of its "<"
    int Span = 1;
};

// Suit symbols of the page become the suit letters of contracts and cards.
std::string replaceEntities(std::string_view page) {
    // Each pair replaces every occurrence in the whole page before the next pair runs. So
    // "&hearts;" inside a red span becomes "H", and later pairs remove the span tags around it.
    static const std::array<std::pair<std::string_view, std::string_view>, 10> replacements = {{
        {"&nbsp;", ""},
        {"&thinsp;", ""},
        {"&hearts;", "H"},
        {"&spades;", "S"},
        {"&diams;", "D"},
        {"&clubs;", "C"},
        {"<span style=\"color: red\">", ""},
        {"</span>", ""},
        {"&minus;", "-"},
        {"&times;", "X"},
    }};
    std::string text(page);
    for (const auto& [from, to] : replacements)
        text = ReplaceAll(text, from, to);
    return text;
}

// Trims blanks. When the value starts with a quote and has two or more characters, its first and
// last characters are dropped: "\"2\"" gives "2".
std::string unquoteAttr(std::string_view text) {
    std::string value = Trim(text);
    if (value.size() > 1 && value.front() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

// A one-digit COLSPAN of the tag text; 1 without one or for a value that is no
// digit.
int columnSpan(const std::string& tagText) {
    const std::size_t at = tagText.find("COLSPAN");
    if (at == std::string::npos) return 1;
    // Only the 12 characters from the attribute name are searched for "=". Of the text after it,
    // five characters are taken, blanks removed and quotes stripped, and the first digit is the
    // span. COLSPAN="2" gives 2, and COLSPAN=12 reads as 1.
    const std::string attribute = tagText.substr(at, 12);
    const std::size_t equals = attribute.find('=');
    if (equals == std::string::npos) return 1;
    const std::string value = unquoteAttr(RemoveChar(' ', attribute.substr(equals + 1, 5)));
    return !value.empty() && value[0] >= '1' && value[0] <= '9' ? value[0] - '0' : 1;
}

// The next TH, TD, TR or closing tag of a table cell, row or table from `pos`.
std::optional<THtmlTag> WalkHTMLTags(const std::string& text, std::size_t& pos) {
    static const std::vector<std::string> wanted = {"TH",  "TD",  "TR",    "/TH",
                                                    "/TD", "/TR", "/TABLE"};
    for (;;) {
        // pos moves past the ">" before the name is checked, so a skipped tag is not found again.
        // A "<" with no ">" after it ends the walk, as the end of the text does.
        const std::size_t open = text.find('<', pos);
        if (open == std::string::npos) return std::nullopt;
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string::npos) return std::nullopt;
        pos = close + 1;
        // The attributes stay in tagText for columnSpan. The name ends at the first character at
        // or below a blank, so "td colspan=2" gives the name "TD".
        const std::string tagText = AsciiUpper(Trim(text.substr(open + 1, close - open - 1)));
        std::size_t nameEnd = 0;
        while (nameEnd < tagText.size() && static_cast<unsigned char>(tagText[nameEnd]) > ' ')
            ++nameEnd;
        THtmlTag tag{tagText.substr(0, nameEnd), open, 1};
        const int index = IndexOfText(tag.Name, wanted);
        if (index < 0) continue;
        // Indexes 0 to 2 of wanted are the opening tags TH, TD and TR; closing tags keep span 1.
        if (index <= 2) tag.Span = columnSpan(tagText);
        return tag;
    }
}

} // namespace

std::string CleanHTMLCell(std::string_view raw) {
    std::string text;
    // Text between tags is appended and each "<...>" pair is dropped. Once no complete tag is
    // left, the rest is appended as it is.
    for (std::size_t pos = 0; pos < raw.size();) {
        const std::size_t open = raw.find('<', pos);
        const std::size_t close =
            open == std::string::npos ? std::string::npos : raw.find('>', open + 1);
        if (close == std::string::npos) {
            text += raw.substr(pos);
            break;
        }
        text += raw.substr(pos, open - pos);
        pos = close + 1;
    }
    // Line breaks become blanks first, so the squeeze below merges them too: "a\r\n b" becomes "a
    // b".
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    std::string squeezed;
    for (char c : text)
        if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
    return Trim(squeezed);
}

THtmlTable ParseHTMLTable(std::string_view page) {
    const std::string text = replaceEntities(page);
    THtmlTable table;
    // Headers always has 16 entries, left empty where no header cell named the column.
    table.Headers.assign(HtmlTableColumns, std::string());
    const auto nameColumn = [&table](int column, const std::string& name) {
        // Names that spans push past the last column have no place.
        if (column >= 0 && column < HtmlTableColumns)
            table.Headers[static_cast<std::size_t>(column)] = name;
    };

    // contentStart is where the open cell's text begins, or npos when no cell is open. span is
    // that of the last TR, TD or TH. column counts cells across the current row and restarts at
    // each TR.
    std::size_t pos = 0;
    std::size_t contentStart = std::string::npos;
    std::string lastCell;
    int span = 1;
    int column = 0;
    while (const auto tag = WalkHTMLTags(text, pos)) {
        // Each call clears contentStart, so a second closing tag for the same cell yields empty
        // text.
        const auto rawCell = [&]() {
            // A closing tag without its opening one has no content.
            const std::string raw = contentStart != std::string::npos && contentStart <= tag->Start
                                        ? text.substr(contentStart, tag->Start - contentStart)
                                        : std::string();
            contentStart = std::string::npos;
            return raw;
        };
        if (tag->Name == "TR") {
            column = 0;
            span = tag->Span;
        } else if (tag->Name == "TD" || tag->Name == "TH") {
            lastCell = tag->Name;
            // Content starts after the opening tag's ">", which pos already points past.
            contentStart = pos;
            span = tag->Span;
        } else if (tag->Name == "/TH") {
            const std::string raw = rawCell();
            // Empty header cells and the side labels N-S and E-W name no column and do not advance
            // the column.
            if (!raw.empty() && raw != "N-S" && raw != "E-W") {
                const std::string name = CleanHTMLCell(raw);
                if (!name.empty()) {
                    nameColumn(column, name);
                    if (span == 2) nameColumn(column + 1, name);
                    // Only a three-column header whose raw text is exactly "Contract" names the
                    // next two columns Declarer and Result. Other three-column headers name only
                    // their first column.
                    if (span == 3 && raw == "Contract") {
                        nameColumn(column + 1, "Declarer");
                        nameColumn(column + 2, "Result");
                    }
                }
                // A header cell moves the column by its span. So a Contract spanning 3 at column 2
                // puts the next header at column 5.
                column += span;
            }
            span = 1;
        } else if (tag->Name == "/TD") {
            const std::string raw = rawCell();
            // Cells beyond 16 columns or past the 50th row are dropped and flagged. Even then the
            // column still advances and the row is still counted.
            if (table.RowCount < HtmlTableRows && column < HtmlTableColumns) {
                // Rows grow when a row's first kept cell arrives, and each new row holds 16 empty
                // cells.
                if (table.Rows.size() <= static_cast<std::size_t>(table.RowCount))
                    table.Rows.resize(static_cast<std::size_t>(table.RowCount) + 1,
                                      std::vector<std::string>(HtmlTableColumns));
                table.Rows[static_cast<std::size_t>(table.RowCount)]
                          [static_cast<std::size_t>(column)] = CleanHTMLCell(raw);
            } else {
                table.TooManyCells = true;
            }
            ++column;
        } else if (tag->Name == "/TR") {
            // A row whose last cell was TH is a header row and adds no data row. lastCell keeps
            // its value across rows, so a TR with no cells after a header row is not counted
            // either.
            if (lastCell != "TH") ++table.RowCount;
        } else {
            break; // "/TABLE"
        }
    }
    // A counted row with no kept cell gets empty cells here, and rows past 50 are cut, so Rows
    // ends with min(RowCount, 50) entries.
    table.Rows.resize(static_cast<std::size_t>(std::min(table.RowCount, HtmlTableRows)),
                      std::vector<std::string>(HtmlTableColumns));
    return table;
}

} // namespace rq
