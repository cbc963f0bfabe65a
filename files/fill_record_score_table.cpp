// The PBN score tables of an event (ScoreTable, TotalScoreTable) read into the
// board evaluation record: the line of the program's own player gives the
// contract, result, scores and players of the board.

#include "engine/ascii_text.h"
#include "engine/comma_text.h"
#include "engine/numbers.h"
#include "engine/scoring.h"
#include "engine/user_port.h"
#include "engine/utilities.h"
#include "files/fill_record.h"
#include "files/score_text.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {
namespace {

// Items separated by blanks; an item in double quotes keeps its blanks.
std::vector<std::string> splitAtBlanks(std::string_view text) {
    // Any byte up to a blank, control characters included, separates items. A quote opens an item
    // only at the item's start, and a quote with no closing quote takes the rest of the text. For
    // example, `5 "Ann Lee" 62.5` gives "5", "Ann Lee" and "62.5".
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= ' ')
            ++pos;
        if (pos >= text.size()) break;
        std::string item;
        if (text[pos] == '"') {
            const std::size_t close = text.find('"', pos + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            item = text.substr(pos + 1, end - pos - 1);
            pos = close == std::string_view::npos ? text.size() : close + 1;
        } else {
            const std::size_t start = pos;
            while (pos < text.size() && static_cast<unsigned char>(text[pos]) > ' ')
                ++pos;
            item = text.substr(start, pos - start);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Every piece between separators, empty ones included.
std::vector<std::string> splitStrict(std::string_view text, char separator) {
    // For example, "a;;b;" gives "a", "", "b" and "", and an empty text gives one empty piece.
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // A length of npos takes the rest of the text for the last piece.
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// The lines of a section as the readers store it: any line break ends a line
// (CR LF, CR or LF); empty lines at the end are no lines.
std::vector<std::string> sectionLines(std::string_view text) {
    // CR LF counts as one break, and a lone CR or LF each ends a line. At least one line always
    // remains, so an empty text gives one empty line, which lets EvaluateScoreTable read
    // lines.front() without a size check.
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    lines.push_back(std::move(line));
    // Lines holding only what Trim removes also count as empty here.
    while (lines.size() > 1 && Trim(lines.back()).empty())
        lines.pop_back();
    return lines;
}

// The first name that matches by SameText wins. The pointer points into `list` and stays valid
// only while that list is unchanged.
const std::string* findValue(const std::vector<std::pair<std::string, std::string>>& list,
                             std::string_view key) {
    for (const auto& [name, value] : list)
        if (SameText(name, key)) return &value;
    return nullptr;
}

bool isPlayerIdColumn(tCols code) {
    return (code >= tcPlayerID_N && code <= tcPlayerID_W) || code == tcPairID_NS ||
           code == tcPairID_EW;
}

} // namespace

std::string TFillRecord::ExtraTag(std::string_view name, bool& found) const {
    const std::string* value = findValue(ExtraTags, name);
    found = value != nullptr;
    return found ? *value : std::string();
}

// Returns false only when the board has no ScoreTable tag. The total table is read only while
// PlayersByName is empty, so lists filled for an earlier board are kept.
bool TFillRecord::EvaluateScoreTable() {
    bool found = false;
    std::string table = ExtraTag("ScoreTable", found);
    if (!found) return false;
    if (PlayersByName.empty()) {
        bool hasTotal = false;
        const std::string total = ExtraTag("TotalScoreTable", hasTotal);
        if (hasTotal) EvaluateTotalScoreTable(total);
    }
    HasScoreTable = true;

    // Quoted fields (names with blanks) stay one field each.
    const std::vector<std::string> lines = sectionLines(table);
    ScoreRows.clear();
    ScoreTableHeader(lines.front());

    ScoreRowFound = -1;
    ScoreColumnFound = -1;
    PlayerIDText.clear();
    // The own player's id comes from the first player whose name matches OwnPlayerName. It stays
    // empty when there is no match, and then no id column can mark a line.
    for (const TScorePlayer& player : PlayersByName)
        if (SameText(player.Name, OwnPlayerName)) {
            PlayerIDText = player.Id;
            break;
        }

    // Each data line becomes one comma-joined row of only its shown columns. Fields beyond the
    // header's columns are dropped and tcEnd columns are skipped, so row positions line up with
    // ShownColumns.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = splitAtBlanks(lines[i]);
        // A names column marks the line when the own name appears anywhere in the line; an id
        // column marks it when its value equals the player id.
        const bool holdsOwnName = !OwnPlayerName.empty() && ContainsText(lines[i], OwnPlayerName);
        std::vector<std::string> row;
        int shown = 0;
        for (std::size_t j = 0; j < fields.size() && j < ColumnMap.size(); ++j) {
            const tCols code = ColumnMap[j];
            if (code == tcEnd) continue;
            std::string value = fields[j];
            // Contract and lead get a "!" marker, so "4S" becomes "4!S" and the lead "sk" becomes
            // "!SK". ReadScoreRow strips the marker again.
            if (code == tcContract && value.size() >= 2) value.insert(1, "!");
            if (code == tcDec) value = AsciiUpper(value);
            if (code == tcLead) {
                value = AsciiUpper(value);
                if (value.size() >= 2) value.insert(0, "!");
            }
            const bool matches =
                ((code == tcNames_NS || code == tcNames_EW) && holdsOwnName) ||
                (isPlayerIdColumn(code) && !PlayerIDText.empty() && value == PlayerIDText);
            // The match is tested only after this check, so a hidden column can never mark the
            // line.
            if (!IsShownColumn(code)) continue;
            row.push_back(value);
            if (matches) {
                ScoreRowFound = static_cast<int>(i);
                ScoreColumnFound = shown;
            }
            ++shown;
        }
        ScoreRows.push_back(JoinCommaText(row));
    }
    // Without the player's line the board keeps its own result.
    if (ScoreRowFound != -1) {
        // The reset comes first so that a column the line lacks leaves its field as "?" rather
        // than the board's own value.
        ResetResultFields();
        ReadScoreRow();
    }
    return true;
}

void TFillRecord::ScoreTableHeader(const std::string& line) {
    ColumnMap.clear();
    ShownColumns.clear();
    ScoreHeaders.clear();
    // Every field takes a ColumnMap slot so that its position matches the data fields. Only shown
    // codes other than tcEnd go into ShownColumns and ScoreHeaders, in header order.
    for (const std::string& field : splitStrict(line, ';')) {
        const tCols code = ColumnFromName(Trim(field));
        ColumnMap.push_back(code);
        if (code != tcEnd && IsShownColumn(code)) {
            ShownColumns.push_back(code);
            ScoreHeaders.emplace_back(ScoreColumnHeaders[static_cast<std::size_t>(code)], code);
        }
    }
}

void TFillRecord::PlayerNamesToSeats() {
    North = PlayerNames[rq::North];
    East = PlayerNames[rq::East];
    South = PlayerNames[rq::South];
    West = PlayerNames[rq::West];
}

void TFillRecord::ResetResultFields() {
    for (int k = tpBoard; k <= tpDDLead; ++k)
        Tags[static_cast<std::size_t>(k)] = "?";
    PlayerNames = {};
    // The seat names, result, scores, contract and declarer all become "?", while the percentage
    // becomes "0" and play and lead are emptied.
    for (std::string* field :
         {&North, &East, &South, &West, &Result, &Score, &ScoreIMP, &ScoreMP, &Contract, &Declarer})
        *field = "?";
    pairIds_ = {"?", "?"};
    PlayList.clear();
    ScorePercentage = "0";
    Lead.clear();
    Play.clear();
}

void TFillRecord::ReadScoreRow() {
    const std::vector<std::string> values =
        SplitCommaText(ScoreRows[static_cast<std::size_t>(ScoreRowFound - 1)]);
    double northSouthMP = 0;
    for (std::size_t i = 0; i < values.size() && i < ShownColumns.size(); ++i) {
        const tCols code = ShownColumns[i];
        std::string value = values[i];
        // A "-" in a score or matchpoint column means no value.
        if ((code == tcScore_NS || code == tcScore_EW || code == tcMP_NS || code == tcMP_EW) &&
            value == "-")
            value.clear();
        if (code == tcContract || code == tcLead) value = RemoveChar('!', value);
        // This reads Score as set by earlier columns of the line. Matchpoint columns that come
        // after a "bye" score therefore take the pair's total percentage instead of their own
        // values.
        const bool bye = SameText(Score, "bye");
        switch (code) {
        case tcContract:
            Contract = value;
            break;
        case tcDec:
            Declarer = AsciiUpper(value);
            break;
        case tcResult:
            TryTextToInt(value, ResultTricks);
            break;
        case tcScore_NS:
            Score = value;
            break;
        case tcScore_EW:
            // The East-West score is negated, so "300" becomes "-300"; a "bye" is left as it is.
            if (!SameText(value, "bye")) Score = "-" + value;
            break;
        case tcMP_NS:
        case tcMP_S:
            if (!bye) {
                ScoreMP = value;
                TryTextToFloat(value, northSouthMP);
            } else if (const std::string* percent = findValue(PercentById, pairIds_[0])) {
                ScorePercentage = *percent;
            }
            break;
        case tcMP_EW:
        case tcMP_E: {
            if (!bye) {
                double eastWestMP = 0;
                TryTextToFloat(value, eastWestMP);
                // The percentage is North-South's share of both sides' matchpoints: 7 and 3 give
                // 7*100/10 = 70. It is 0 when neither side has any. It uses the North-South value
                // only when that column comes earlier in the line.
                const double total = northSouthMP + eastWestMP;
                ScorePercentage = FixedRealText(total > 0 ? northSouthMP * 100 / total : 0, 5, 2);
            } else if (const std::string* percent = findValue(PercentById, pairIds_[1])) {
                double eastWest = 0;
                TryTextToFloat(*percent, eastWest);
                // Under a bye, East-West's total percentage is turned to North-South's side, so 40
                // gives 60.
                ScorePercentage = FixedRealText(100 - eastWest, 5, 2);
            }
            break;
        }
        case tcIMP_NS:
        case tcIMP_S:
            ScoreIMP = value;
            break;
        case tcLead:
            Lead = value;
            break;
        case tcNames_NS:
        case tcNames_EW:
            ParsePairNames(value, code == tcNames_NS);
            break;
        case tcPlayerID_N:
        case tcPlayerID_E:
        case tcPlayerID_S:
        case tcPlayerID_W: {
            const std::string* name = findValue(NamesById, value);
            // An id maps to a name through NamesById, and an unknown id stays as the name. The
            // index code - tcPlayerID_N relies on the four id codes running in seat order from
            // North.
            PlayerNames[static_cast<std::size_t>(code - tcPlayerID_N)] = name ? *name : value;
            break;
        }
        case tcPairID_NS:
        case tcPairID_EW:
            ParsePairNames(value, code == tcPairID_NS);
            // The bye lookups read these ids, so they find a percentage only when the pair id
            // column comes before the matchpoint column.
            pairIds_[code == tcPairID_NS ? 0 : 1] = value;
            break;
        default:
            break;
        }
    }

    // The score is always recomputed from contract, declarer, tricks and vulnerability, and it
    // replaces Score except for a bye.
    DeclarerSeat = HandFromString(Declarer);
    // A two-character lead becomes a play led by the seat after declarer, so declarer North and
    // lead "hq" give "E,HQ".
    if (Lead.size() == 2)
        Play = std::string(1, HandLetter(NextHand(DeclarerSeat))) + "," + AsciiUpper(Lead);
    ComputedScore = rq::ContractScore(ContractFromText(Contract), static_cast<THand>(DeclarerSeat),
                                      ResultTricks, IsVulnerable(VulCode, DeclarerSeat));
    if (!SameText(Score, "bye")) Score = std::to_string(ComputedScore);
    PlayerNamesToSeats();
    FieldsToTags();
}

// "Smith-Jones", "5-Smith-Jones" (a pair number in front), a pair id known
// from the total score table, or "Smith & Jones".
void TFillRecord::ParsePairNames(std::string text, bool northSouth) {
    const std::size_t first = northSouth ? rq::North : rq::East;
    const std::size_t second = northSouth ? rq::South : rq::West;
    const std::size_t numberDash = text.find('-');
    // A dash at position 1 or 2 drops a one- or two-digit pair number, so "12-Smith-Jones" becomes
    // "Smith-Jones".
    if (numberDash == 1 || numberDash == 2) text.erase(0, numberDash + 1);

    // The checks run in a fixed order: a ';' or '&' splits first, then a PairNames id gives its
    // first two names, then the first dash splits. With no dash, the second seat is left empty.
    const std::size_t separator = text.find_first_of(";&");
    if (separator != std::string::npos) {
        PlayerNames[first] = Trim(text.substr(0, separator));
        PlayerNames[second] = Trim(text.substr(separator + 1));
        return;
    }
    std::vector<const std::string*> known;
    for (const auto& [id, name] : PairNames)
        if (id == text) known.push_back(&name);
    if (!known.empty()) {
        PlayerNames[first] = *known[0];
        PlayerNames[second] = known.size() > 1 ? *known[1] : std::string();
        return;
    }
    const std::size_t dash = text.find('-');
    PlayerNames[first] = Trim(text.substr(0, dash));
    PlayerNames[second] = dash == std::string::npos ? std::string() : Trim(text.substr(dash + 1));
}

// All lookup lists are cleared first, so a table with fewer than two lines or without an id column
// leaves them empty.
void TFillRecord::EvaluateTotalScoreTable(const std::string& text) {
    ClubById.clear();
    PlayersByName.clear();
    PairNames.clear();
    NamesById.clear();
    PercentById.clear();
    const std::vector<std::string> lines = sectionLines(text);
    if (lines.size() < 2) return;

    const std::vector<std::string> header = splitStrict(lines[0], ';');
    std::array<int, TotalScoreColumnCount> column{};
    // Each known column takes the last header field whose lower-case text contains its name, and
    // -1 when none does.
    for (int code = 0; code < TotalScoreColumnCount; ++code) {
        column[static_cast<std::size_t>(code)] = -1;
        for (std::size_t j = 0; j < header.size(); ++j)
            if (AsciiLower(header[j]).find(TotalScoreColumnNames[static_cast<std::size_t>(code)]) !=
                std::string::npos)
                column[static_cast<std::size_t>(code)] = static_cast<int>(j);
    }
    if (column[ttPairID] < 0 && column[ttPlayerID] < 0) {
        port_.ShowMessage(Tx(TextId::fs_totalscorenoid));
        return;
    }

    constexpr std::size_t shortestDataLine = 31;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.front() == '\n') line.erase(0, 1);
        if (line.size() < shortestDataLine) continue;
        const std::vector<std::string> fields = splitAtBlanks(line);
        const auto field = [&](TTSTCode code) {
            const int j = column[static_cast<std::size_t>(code)];
            return j >= 0 && static_cast<std::size_t>(j) < fields.size()
                       ? fields[static_cast<std::size_t>(j)]
                       : std::string();
        };
        // A pair id is preferred over a player id when the table has both.
        const std::string id = column[ttPairID] >= 0 ? field(ttPairID) : field(ttPlayerID);
        const std::string names = field(ttName);
        int boards = 0;
        TryTextToInt(field(ttBoards), boards);
        // " - " splits a pair into two players under the same id, so "Ann Lee - Bob Ray" adds two
        // entries.
        const std::size_t between = names.find(" - ");
        if (between != std::string::npos) {
            AddPairName(id, names.substr(0, between), boards);
            AddPairName(id, names.substr(between + 3), boards);
        } else {
            AddPairName(id, names, boards);
        }
        // The percentage is "?" when the table has no total-percentage column.
        PercentById.emplace_back(id, column[ttTotPct] >= 0 ? field(ttTotPct) : "?");
        if (column[ttClub] >= 0) ClubById.emplace_back(id, field(ttClub));
    }
    // Names sort by lower-case text, and the stable sort keeps file order among equal names. Ids
    // sort as plain text, so "10" comes before "9".
    std::stable_sort(PlayersByName.begin(), PlayersByName.end(),
                     [](const TScorePlayer& a, const TScorePlayer& b) {
                         return AsciiLower(a.Name) < AsciiLower(b.Name);
                     });
    std::stable_sort(NamesById.begin(), NamesById.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void TFillRecord::AddPairName(const std::string& id, const std::string& name, int boards) {
    // An empty name adds nothing; every other name goes into all three lists.
    if (name.empty()) return;
    PairNames.emplace_back(id, name);
    PlayersByName.push_back({name, id, boards});
    NamesById.emplace_back(id, name);
}

} // namespace rq
