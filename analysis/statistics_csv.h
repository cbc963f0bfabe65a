#pragma once
// "Save output to CSV": the statistics tabs as one CSV file for a
// spreadsheet. The window fills each grid through its tab and hands the
// cells over; the file's layout is kept here.

#include "engine/vocabulary.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class UserPort;

// A grid cell without suit markup: its first "!" and the strain character
// after it ("C", "D", "H", "S", "N", "T" or "0".."4", either case; "!NT" as
// one marker) become the strain's symbol, or the card language's no-trump
// text. Later markers stay as they are; a "!" before anything else too.
std::string PlainCellText(std::string_view text, TLang lang);

// One grid as the window shows it: titles (row 0) and data rows.
struct TGridCells {
    std::vector<std::string> Titles;
    std::vector<std::vector<std::string>> Rows;
};

// The lines of the file. Grid fields are made plain and each is followed by
// the separator, the last of a line too; each is written as the deal CSVs
// write a text (CsvText): quoted when it holds the separator, a double quote
// or a line break, so that it cannot shift the columns, and with an
// apostrophe before what a spreadsheet would run as a formula. Fixed lines
// are written as given.
class TStatisticsCsv {
public:
    TStatisticsCsv(std::string separator, TLang lang);

    void AddLine(std::string_view line);
    // The fields, each followed by the separator, then `tail`.
    void AddFields(const std::vector<std::string>& fields, std::string_view tail = {});
    // The titles line, then one line per row.
    void AddGrid(const TGridCells& grid);
    std::string Field(std::string_view cell) const;
    const std::string& Separator() const { return separator_; }

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::string separator_;
    TLang lang_;
    std::vector<std::string> lines_;
};

// The Leads tab: the titles followed by the program's name, then the rows.
void AddLeadsCsv(TStatisticsCsv& csv, const TGridCells& leadGrid);

// What the Bidding Decisions tabs show, each grid filled by its tab when asked.
class TDecisionTabsSource {
public:
    virtual ~TDecisionTabsSource() = default;
    // Tab 0 Made exactly or 1 Made at least, for declarer 0..3.
    virtual TGridCells MadeGrid(int tab, int declarer) = 0;
    virtual TGridCells CompareGrid() = 0;
    virtual TGridCells InviteGrid() = 0;
    // The line under the Invite table.
    virtual std::string InviteResult() = 0;
    // The Accept table for table-data choice 0..3.
    virtual TGridCells AcceptGrid(int choice) = 0;
};

struct TDecisionsCsvFacts {
    std::string Deals;                       // the number of deals as typed
    std::string Vulnerability;               // the chosen item's text
    std::array<std::string, 2> MadeCaptions; // the tabs Made exactly, Made at least
    std::array<std::string, 4> SeatNames;
    std::array<std::string, 4> DataChoices; // the Accept table's data choices
    // Invite and Accept apply: B declared by North or South, or Advanced Mode.
    bool WithInviteAccept = false;
};

// The Bidding Decisions tabs: deals and vulnerability, Made exactly and Made
// at least for every declarer, Compare Bids, and where they apply Invite
// with its result and Accept for every data choice; sections start "*****".
void AddDecisionsCsv(TStatisticsCsv& csv, const TDecisionsCsvFacts& facts,
                     TDecisionTabsSource& source);

// The UTF-8 byte order mark the file starts with.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Writes the lines, each ended by CR LF, the first after the byte order mark.
// The file is replaced only once the new one is complete; a file in use or a
// folder that cannot take it gets a message and false.
bool WriteStatisticsCsv(const std::vector<std::string>& lines, const std::filesystem::path& file,
                        UserPort& port);

} // namespace rq
