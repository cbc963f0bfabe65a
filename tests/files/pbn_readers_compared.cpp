/*
 * Reads one PBN text through two readers and turns what each keeps into comparable text. The first
 * reader is the import into a project of a fresh SQLite database, and the second is the TRodiziINI
 * game store opened on the same file. boardText renders both sides' six board fields alike, and
 * the scanners pull line numbers out of the import's problem texts and the store's messages.
 * TellTheSameProblems then compares the two sorted line lists, holding the import's unnamed
 * problems (0) only to the count.
 */
#include "files/pbn_readers_compared.h"

#include "engine/deal_text.h"
#include "engine/numbers.h"
#include "files/deal_files_fixture.h"
#include "files/pbn_import_tokens.h"
#include "files/reader_test_support.h"

#include <algorithm>
#include <optional>

namespace rq::test {
namespace {

// Unknown fields become "-", and a numeric board number loses leading zeros ("07" gives "7"). A
// result that is no number becomes "0", and the vulnerability takes NormalizeVulnerable's form
// when it has one. A deal that ReadPbnDeal parses without fault is rewritten as dealt from North,
// so "E:..." and "N:..." texts of one deal compare equal.
std::string boardText(const std::string& number, const std::string& dealer,
                      const std::string& vulnerable, const std::string& deal,
                      const std::string& declarer, const std::string& result) {
    const auto unknown = [](const std::string& value) { return value.empty() || value == "?"; };
    int whole = 0;
    const TDealReading reading = ReadPbnDeal(deal);
    return (TryTextToInt(number, whole) ? std::to_string(whole) : number) + " " +
           (unknown(dealer) ? "-" : dealer) + " " +
           NormalizeVulnerable(vulnerable).value_or(unknown(vulnerable) ? "-" : vulnerable) + " " +
           (reading.Fault == TDealFault::None ? PBNDealFromMasks(North, reading.Masks) : deal) +
           " " + (unknown(declarer) ? "-" : declarer) + " " +
           (TryTextToInt(result, whole) ? std::to_string(whole) : "0");
}

// The whole number that begins at `at`, which then stands after it; none
// where no digit begins there.
std::optional<int> numberAt(const std::string& text, std::size_t& at) {
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    // `at` is left where it was, so callers can go on searching from there.
    if (at == first) return std::nullopt;
    return std::stoi(text.substr(first, at - first));
}

// The number after each `mark` in `text`. Plain scans, here and below: GCC
// 12 warns falsely inside std::regex in the optimised sanitizer build.
std::vector<int> linesIn(const std::string& text, const std::string& mark) {
    std::vector<int> lines;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        // Stepping past the mark before reading makes each next find start beyond it, so a mark
        // with no digits after it is skipped and the loop always moves on.
        at += mark.size();
        if (const std::optional<int> line = numberAt(text, at)) lines.push_back(*line);
    }
    return lines;
}

// The lines an import problem names: 10 in "before line 12: line 10, ...".
std::vector<int> boardLinesIn(const std::string& problem) {
    std::vector<int> lines;
    const std::string before = "before line ";
    const std::string line = ": line ";
    for (std::size_t at = problem.find(before); at != std::string::npos;
         at = problem.find(before, at)) {
        at += before.size();
        if (!numberAt(problem, at) || problem.compare(at, line.size(), line) != 0) continue;
        at += line.size();
        const std::optional<int> named = numberAt(problem, at);
        if (named && problem.compare(at, 1, ",") == 0) lines.push_back(*named);
    }
    return lines;
}

} // namespace

TPbnReadings ReadWithBothPbnReaders(const std::string& text) {
    TPbnReadings readings;
    TempDir dir;
    const auto file = dir / "form.pbn";
    WriteTextFile(file, text);
    {
        // The braces end the import's connection, tables and board list before the game store
        // below opens the same file.
        FakeUserPort port;
        SqliteConnection db(FreshDatabase(dir / "quillon.db3"));
        TDBProject projects(db);
        TProjectBoards boards(db);
        boards.SetProject(NamedProject(projects, "forms"));
        boards.LoadBoardList();
        TImportResult result;
        TImportHandler::Import("pbn", file, boards, false, nullptr, port, &result);
        // Reloaded so the list holds the boards just imported, then walked with NextBoard from
        // index -1.
        boards.LoadBoardList();
        boards.SetIndex(-1);
        while (const TBoardData* board = boards.NextBoard())
            readings.ImportBoards.push_back(
                boardText(std::to_string(board->boardnumber), board->dealer, board->vulnerability,
                          board->deal, board->declarer, std::to_string(board->result)));
        for (const std::string& problem : result.Problems) {
            const std::vector<int> lines = boardLinesIn(problem);
            // Each problem adds one entry, its first named board line or 0, so this list is as
            // long as the import's problem list.
            readings.ImportLines.push_back(lines.empty() ? 0 : lines.front());
        }
        std::sort(readings.ImportLines.begin(), readings.ImportLines.end());
    }
    FakeUserPort port;
    TSeatArray seats = MakeSeatArray();
    TRodiziINI store(file, port, seats);
    for (const std::string& id : store.GameIDs()) {
        TPBNTags tags;
        store.ReadGame(id, tags);
        readings.StoreBoards.push_back(boardText(tags[tpBoard], tags[tpDealer], tags[tpVulnerable],
                                                 tags[tpDeal], tags[tpDeclarer], tags[tpResult]));
    }
    // A message may name several lines after the look-near text; each counts as its own problem.
    for (const std::string& message : port.messages)
        for (int line : linesIn(message, Tx(TextId::fs_readerlooknear)))
            readings.StoreLines.push_back(line);
    std::sort(readings.StoreLines.begin(), readings.StoreLines.end());
    return readings;
}

::testing::AssertionResult TellTheSameProblems(const TPbnReadings& readings) {
    // Matched lines are erased from `unnamed`, so a line the import names twice needs two store
    // entries. Import 0 10 10 against store 10 10 12 holds, the 0 standing for the 12; against
    // store 5 10 12 the second 10 finds nothing and fails.
    std::vector<int> unnamed = readings.StoreLines;
    bool same = readings.ImportLines.size() == readings.StoreLines.size();
    for (int line : readings.ImportLines) {
        if (line == 0) continue;
        const auto found = std::find(unnamed.begin(), unnamed.end(), line);
        if (found == unnamed.end()) {
            same = false;
            break;
        }
        unnamed.erase(found);
    }
    if (same) return ::testing::AssertionSuccess();
    const auto text = [](const std::vector<int>& lines) {
        std::string all;
        for (int line : lines)
            all += " " + std::to_string(line);
        return all;
    };
    return ::testing::AssertionFailure()
           << "the import tells at lines" << text(readings.ImportLines) << ", the game store at"
           << text(readings.StoreLines);
}

} // namespace rq::test
