#include "files/pbn_readers_compared.h"

#include "engine/deal_text.h"
#include "engine/numbers.h"
#include "files/deal_files_fixture.h"
#include "files/pbn_import_tokens.h"
#include "files/reader_test_support.h"

#include <algorithm>
#include <regex>

namespace rq::test {
namespace {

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

std::vector<int> linesIn(const std::string& text, const std::regex& named) {
    std::vector<int> lines;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), named);
         at != std::sregex_iterator(); ++at)
        lines.push_back(std::stoi((*at)[1]));
    return lines;
}

} // namespace

TPbnReadings ReadWithBothPbnReaders(const std::string& text) {
    TPbnReadings readings;
    TempDir dir;
    const auto file = dir / "form.pbn";
    WriteTextFile(file, text);
    {
        FakeUserPort port;
        SqliteConnection db(FreshDatabase(dir / "quillon.db3"));
        TDBProject projects(db);
        TProjectBoards boards(db);
        boards.SetProject(NamedProject(projects, "forms"));
        boards.LoadBoardList();
        TImportResult result;
        TImportHandler::Import("pbn", file, boards, false, nullptr, port, &result);
        boards.LoadBoardList();
        boards.SetIndex(-1);
        while (const TBoardData* board = boards.NextBoard())
            readings.ImportBoards.push_back(
                boardText(std::to_string(board->boardnumber), board->dealer, board->vulnerability,
                          board->deal, board->declarer, std::to_string(board->result)));
        static const std::regex named("before line [0-9]+: line ([0-9]+),");
        for (const std::string& problem : result.Problems) {
            const std::vector<int> lines = linesIn(problem, named);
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
    static const std::regex named(Tx(TextId::fs_readerlooknear) + "([0-9]+)");
    for (const std::string& message : port.messages)
        for (int line : linesIn(message, named))
            readings.StoreLines.push_back(line);
    std::sort(readings.StoreLines.begin(), readings.StoreLines.end());
    return readings;
}

::testing::AssertionResult TellTheSameProblems(const TPbnReadings& readings) {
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
