#include "files/analysis_csv_writer.h"

#include "engine/total_points.h"
#include "engine/user_port.h"
#include "engine/utilities.h"
#include "files/csv_fields.h"
#include "files/fill_record.h"
#include "storage/board_data.h"
#include "storage/sqlite_statement.h"

#include <array>
#include <cmath>
#include <string_view>

namespace rq {
namespace {

constexpr std::string_view kAnalysisSelect =
    "*, boardplayed.sequenceId as ID , boardnumber as board, vulnerability as vulnerable, "
    "vulnerability as vulnerable, event as inc, event as data from boardplayed  join board ON "
    "(board.boardplayedid = boardplayed.boardplayedid) join biddingdecision ON "
    "(biddingdecision.boardplayedid = boardplayed.boardplayedid)";

constexpr std::array<std::string_view, 18> kCommonColumns = {
    "ID",    "Deals", "Patterns", "Vul",   "N-HCP",  "N-KR", "N-LP",  "N-SP",  "N-Adj",
    "N-LSP", "N-SSP", "KR-Fract", "N-PTs", "N-PTs*", "N-TP", "N-LTC", "N-ZAR", "N-Keys"};

// A strain column (0..4) as its letter.
std::string trumpLetter(double value) {
    const int strain = static_cast<int>(value);
    return strain >= club && strain <= NT ? StrainLetterTable[static_cast<std::size_t>(strain)]
                                          : std::string();
}

std::string bidWithDeclarer(BidCode code, int declarer) {
    return ContractDisplayText(code, false) + "_" + HandLetter(declarer);
}

} // namespace

TCsvWriterTest::TCsvWriterTest()
    // The record's few messages concern score tables, which board rows never have.
    : port_(std::make_unique<SilentUserPort>()),
      record_(std::make_unique<TFillRecord>(seats_, *port_)) {}

TCsvWriterTest::~TCsvWriterTest() = default;

std::string TCsvWriterTest::Number(double value, int decimals) const {
    return CsvNumber(value, decimals, Settings.DecimalSeparator, Settings.ListSeparator);
}

bool TCsvWriterTest::Write(TProjectBoards& boards, const TSettings* settings) {
    TFileWriter::Write(boards, settings);
    SqliteStatement& row = OpenBoards(std::string(kAnalysisSelect));
    WriteTestCsvHeader();
    while (row.step())
        WriteTestCsvRow(row);
    ReadDone();
    return true;
}

void TCsvWriterTest::WriteTestCsvHeader() {
    std::vector<std::string> names(kCommonColumns.begin(), kCommonColumns.end());
    const auto add = [&names](std::initializer_list<std::string_view> more) {
        names.insert(names.end(), more.begin(), more.end());
    };
    if (Settings.Mode == 0) {
        add({"Contract", "Par-Bid", "Par-Result", "Par-Score", "LeadTricks"});
    } else if (Settings.Mode == 1) {
        add({"Inv-Bid", "Inv-Result", "Inv-Score", "Par-Bid", "Par-Result", "Par-Score", "A-Bid",
             "A-Result", "A-Score", "IMPwa-Bid", "IMPwa-Result", "IMPwa-Score", "B-Bid", "B-Result",
             "B-ScoreXif-2", "Try-Code"});
        for (int field = dbNtrump; field <= dbHCP; ++field) {
            std::string name(InvFieldNames[static_cast<std::size_t>(field)]);
            if (field == dbCC) name = "Zar";
            if (field == dbW || field == dbB) name += "-Xif-2";
            names.push_back(name);
        }
        for (const std::string& seat : SeatLetterTable)
            for (int strain = NT; strain >= club; --strain)
                names.push_back(seat + "-Trp-" +
                                StrainLetterTable[static_cast<std::size_t>(strain)]);
        names.push_back("AcceptValue");
    } else {
        add({"Par-Bid", "Par-Result", "Par-Score", "DDTable"});
    }
    std::string line;
    for (const std::string& name : names)
        line += (line.empty() ? "" : Settings.ListSeparator) + name;
    WriteLine(line);
}

std::string TCsvWriterTest::ParFields(const SqliteStatement& row) const {
    const std::string& l = Settings.ListSeparator;
    const std::string table = row.columnText("optimumresulttable");
    if (table.empty()) return "0" + l + "0" + l + "0";
    const std::string bid = ParBidText(row.columnText("optimumresult"));
    return CsvText(bid, l) + l + std::to_string(ParBidTricks(bid, table)) + l +
           CsvText(row.columnText("optimumscore"), l);
}

void TCsvWriterTest::WriteTestCsvRow(const SqliteStatement& row) {
    const std::string& l = Settings.ListSeparator;
    const auto text = [&](std::string_view column) { return CsvText(row.columnText(column), l); };
    const auto number = [&](std::string_view column, int decimals) {
        return Number(row.columnDouble(column), decimals);
    };
    const auto real = [&](std::string_view column) {
        return CsvReal(row.columnDouble(column), Settings.DecimalSeparator, l);
    };

    record_->Fill(row);
    TSeat& north = seats_[North];
    north.Evaluate();
    const int trump = static_cast<int>(row.columnDouble("NTrump"));
    north.ShortSuitPoints = north.HonourAdjustment = north.OtherAdjustment = 0;
    if (Settings.Adjustments) {
        north.TrumpForTP = trump >= club && trump <= NT ? trump : NT;
        CalcTotalPoints(north, *Settings.Adjustments);
    }

    std::string line = text("ID") + l + text("deal") + l + text("patno") + l +
                       CsvText(Settings.VulCaption, l) + l + real("nhcp") + l + number("nkr", 2) +
                       l + Number(north.LengthPoints, 2) + l + Number(north.ShortSuitPoints, 2) +
                       l + Number(north.HonourAdjustment + north.OtherAdjustment, 2) + l;
    const int trySuit = Settings.GameTrySuit;
    const bool suitTry = trySuit >= club && trySuit <= spade;
    const std::string suitLetter =
        suitTry ? StrainLetterTable[static_cast<std::size_t>(trySuit)] : "";
    line += (Settings.GameTryType == 2 && suitTry ? number("LS" + suitLetter, 2) : "0") + l;
    line += (Settings.GameTryType == 3 && suitTry
                 ? number(trySuit == spade ? "SSSS" : "SS" + suitLetter, 2)
                 : "0") +
            l;
    const double frac = row.columnDouble("frac"), pts = row.columnDouble("pts");
    line += Number(frac, 4) + l + Number(pts - frac, 4) + l + Number(pts, 4) + l +
            number("tpn", 4) + l + number("nltc", 2) + l + real("cc") + l +
            std::to_string(north.CalcKeyCards(trump)) + l;

    const std::string table = row.columnText("optimumresulttable");
    if (Settings.Mode == 0) {
        line += text("contract") + l + ParFields(row) + l +
                CsvText(ReplaceAll(row.columnText("ddleads"), ",", "#"), l);
    } else if (Settings.Mode == 1) {
        const std::string score = row.columnText("score");
        const auto blank = score.find(' ');
        line += CsvText(row.columnText("contract") + "_" + row.columnText("declarer"), l) + l +
                real("result") + l +
                CsvText(blank == std::string::npos ? std::string() : score.substr(blank + 1), l) +
                l + ParFields(row) + l;
        const int tricksA =
            TricksFromDDTable(table, Settings.DeclarerA, ContractStrain(Settings.ContractA));
        const int tricksB =
            TricksFromDDTable(table, Settings.DeclarerB, ContractStrain(Settings.ContractB));
        line += CsvText(bidWithDeclarer(Settings.ContractA, Settings.DeclarerA), l) + l +
                std::to_string(tricksA) + l + text("scorea") + l;
        line += CsvText(bidWithDeclarer(Settings.ContractBelowB, Settings.DeclarerB), l) + l +
                std::to_string(tricksB) + l + text("scorew") + l;
        line += CsvText(bidWithDeclarer(Settings.ContractB, Settings.DeclarerB), l) + l +
                std::to_string(tricksB) + l + text("scoreb") + l;
        line += std::string(1, static_cast<char>('A' + Settings.GameTryType)) +
                std::to_string(Settings.GameTrySuit) + l;
        line += trumpLetter(row.columnDouble("NTrump")) + l;
        for (int field = dbTPN; field <= dbIMPB; ++field)
            line += real(InvFieldNames[static_cast<std::size_t>(field)]) + l;
        line += number("PTs", 2) + l + real("TPF") + l + trumpLetter(row.columnDouble("STrump")) +
                l + number("frac", 2) + l + real("HCP") + l;
        for (int seat = North; seat <= West; ++seat)
            for (int strain = NT; strain >= club; --strain)
                line += std::to_string(TricksFromDDTable(table, seat, strain)) + l;
        line += real("AcceptValue");
    } else {
        line += ParFields(row) + l + CsvText(table, l);
    }
    WriteLine(line);
}

} // namespace rq
