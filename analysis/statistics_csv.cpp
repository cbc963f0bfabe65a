/*
 * Builds the statistics CSV as a list of lines held by TStatisticsCsv. Each grid cell goes through
 * PlainCellText and then CsvText, and is followed by the separator. AddLeadsCsv and
 * AddDecisionsCsv lay out the tabs' sections in a fixed order, asking the source for each grid.
 * WriteStatisticsCsv adds the CR to each line and the byte order mark, then writes the file
 * through CanCreateFile.
 */
#include "analysis/statistics_csv.h"

#include "engine/can_create_file.h"
#include "engine/suit_markup.h"
#include "files/csv_fields.h"

namespace rq {

std::string PlainCellText(std::string_view text, TLang lang) {
    const std::size_t mark = text.find('!');
    // A '!' as the last character has no strain after it, so the text is returned unchanged.
    if (mark == std::string_view::npos || mark + 1 >= text.size()) return std::string(text);
    const tAllTrump strain = StrainFromChar(text.substr(mark + 1, 1));
    if (strain == NoBid) return std::string(text);
    // length covers the '!' and one strain character; for "!NT" the 'T' is dropped too. For
    // example, "4!NT" gives mark 1 and length 3, so it becomes "4" plus the no-trump text, not
    // that text followed by 'T'.
    std::size_t length = 2;
    if (strain == NT && mark + 2 < text.size() &&
        (text[mark + 2] == 'T' || text[mark + 2] == 't') &&
        (text[mark + 1] == 'N' || text[mark + 1] == 'n'))
        length = 3;
    std::string plain(text.substr(0, mark));
    plain += StrainSymbol(strain, lang);
    plain += text.substr(mark + length);
    return plain;
}

TStatisticsCsv::TStatisticsCsv(std::string separator, TLang lang)
    : separator_(std::move(separator)), lang_(lang) {}

void TStatisticsCsv::AddLine(std::string_view line) {
    lines_.emplace_back(line);
}

std::string TStatisticsCsv::Field(std::string_view cell) const {
    return CsvText(PlainCellText(cell, lang_), separator_);
}

void TStatisticsCsv::AddFields(const std::vector<std::string>& fields, std::string_view tail) {
    std::string line;
    for (const std::string& cell : fields)
        line += Field(cell) + separator_;
    line += tail;
    lines_.push_back(std::move(line));
}

void TStatisticsCsv::AddGrid(const TGridCells& grid) {
    AddFields(grid.Titles);
    for (const auto& row : grid.Rows)
        AddFields(row);
}

void AddLeadsCsv(TStatisticsCsv& csv, const TGridCells& leadGrid) {
    // The program's name follows the last title's trailing separator, as one more title column.
    csv.AddFields(leadGrid.Titles, "Rodizi Quillon");
    for (const auto& row : leadGrid.Rows)
        csv.AddFields(row);
}

void AddDecisionsCsv(TStatisticsCsv& csv, const TDecisionsCsvFacts& facts,
                     TDecisionTabsSource& source) {
    constexpr std::string_view section = "*****";
    // The fixed lines are comma lines whatever the separator.
    csv.AddLine("Deals," + CsvText(facts.Deals, ","));
    csv.AddLine("Vul," + CsvText(facts.Vulnerability, ","));
    for (int tab = 0; tab < 2; ++tab)
        for (int declarer = North; declarer <= West; ++declarer) {
            const TGridCells grid = source.MadeGrid(tab, declarer);
            csv.AddLine(section);
            // Each section's header is the tab index, the tab caption and the declarer's seat
            // name, joined by the chosen separator, unlike the fixed comma lines.
            csv.AddLine(std::to_string(tab) + csv.Separator() +
                        csv.Field(facts.MadeCaptions[static_cast<std::size_t>(tab)]) +
                        csv.Separator() +
                        csv.Field(facts.SeatNames[static_cast<std::size_t>(declarer)]));
            csv.AddGrid(grid);
        }
    const TGridCells compare = source.CompareGrid();
    csv.AddLine(section);
    csv.AddLine("2,Compare");
    csv.AddGrid(compare);
    // Without Invite and Accept, the file ends after Compare Bids.
    if (!facts.WithInviteAccept) return;

    const TGridCells invite = source.InviteGrid();
    csv.AddLine(section);
    csv.AddLine("3,Invite");
    csv.AddGrid(invite);
    // The Invite result is one field on its own line, after the Invite grid's rows.
    csv.AddLine(csv.Field(source.InviteResult()));
    for (int choice = 0; choice < 4; ++choice) {
        const TGridCells accept = source.AcceptGrid(choice);
        csv.AddLine(section);
        csv.AddLine("4,Accept," +
                    CsvText(facts.DataChoices[static_cast<std::size_t>(choice)], ","));
        csv.AddGrid(accept);
    }
}

bool WriteStatisticsCsv(const std::vector<std::string>& lines, const std::filesystem::path& file,
                        UserPort& port) {
    // CanCreateFile ends each line with LF: the CR goes before it.
    std::vector<std::string> crlf;
    crlf.reserve(lines.size());
    for (const std::string& line : lines)
        crlf.push_back(line + '\r');
    // An empty list still gets one line, so that the byte order mark has a line to go in front of.
    if (crlf.empty()) crlf.emplace_back("\r");
    crlf.front().insert(0, Utf8Bom);
    return CanCreateFile(crlf, file, port);
}

} // namespace rq
