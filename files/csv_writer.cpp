/*
 * Writes the deals CSV. After the base Write, OpenBoards gives a statement over each played board
 * joined with its board and bidding-decision rows. The header goes out, then one line per row in
 * the statement's order, and ReadDone is called after the last row. Every field is built by
 * csv_fields, with the list and decimal separators from Settings.
 */
#include "files/csv_writer.h"

#include "files/csv_fields.h"
#include "storage/board_data.h"
#include "storage/sqlite_statement.h"

#include <array>
#include <string_view>

namespace rq {
namespace {

// These are inner joins: a played board without a board or bidding-decision row gives no line.
constexpr std::string_view kDealsSelect =
    "* from boardplayed join board on (board.boardplayedid = boardplayed.boardplayedid) join "
    "biddingdecision on (biddingdecision.boardplayedid = boardplayed.boardplayedid)";

// Thirteen columns per seat, in the order WriteCsvRow writes them; Trump and Pattern take the
// pattrump and patno fields.
constexpr std::array<std::string_view, 13> kSeatCsvColumns = {
    "S",   "H",   "D",     "C",           "HCP",   "TP",     "KR",
    "LTC", "ZAR", "Shape", "SortedShape", "Trump", "Pattern"};

} // namespace

bool TCsvWriter::Write(TProjectBoards& boards, const TSettings* settings) {
    TFileWriter::Write(boards, settings);
    SqliteStatement& row = OpenBoards(std::string(kDealsSelect));
    WriteCsvHeader();
    while (row.step())
        WriteCsvRow(row);
    ReadDone();
    return true;
}

void TCsvWriter::WriteCsvHeader() {
    const std::string& l = Settings.ListSeparator;
    // The UTF-8 byte order mark comes before the first column name.
    std::string line = "\xEF\xBB\xBF"
                       "ID";
    for (const std::string& seat : SeatLetterTable)
        for (std::string_view kind : kSeatCsvColumns)
            line += l + seat + "_" + std::string(kind);
    line += l + "ParContract" + l + "ParScore" + l + "AcceptWith value";
    if (Settings.TestMode) line += l + "Par-Bid" + l + "Par-Result" + l + "Par-Score";
    WriteLine(line);
}

void TCsvWriter::WriteCsvRow(const SqliteStatement& row) {
    const std::string& l = Settings.ListSeparator;
    const auto text = [&](std::string_view column) { return CsvText(row.columnText(column), l); };
    const auto quoted = [&](std::string_view column) {
        return CsvQuotedText(row.columnText(column));
    };
    const auto number = [&](const std::string& column) {
        return CsvReal(row.columnDouble(column), Settings.DecimalSeparator, l);
    };
    std::string line = text("sequenceid");
    const std::string pattrump = row.columnText("pattrump");
    const std::string patno = row.columnText("patno");
    for (int seat = North; seat <= West; ++seat) {
        // The column prefix is the seat's letter in lower case, so 'N' gives the columns ns, nhcp
        // and nshape.
        const std::string s(1, static_cast<char>(HandLetter(seat) - 'A' + 'a'));
        for (std::string_view field : {"s", "h", "d", "c"})
            line += l + text(s + std::string(field));
        for (std::string_view field : {"hcp", "tp", "kr", "ltc", "zar"})
            line += l + number(s + std::string(field));
        line += l + quoted(s + "shape") + l + quoted(s + "sortedshape");
        line +=
            l + CsvText(TildeField(pattrump, seat), l) + l + CsvText(TildeField(patno, seat), l);
    }
    const std::string parContracts = row.columnText("optimumresult");
    line += l + CsvText(ParContractsCsvText(parContracts), l) + l + text("optimumscore");
    // AcceptValue is the value the header names (not PTs).
    line += l + number("AcceptValue");
    if (Settings.TestMode) {
        const std::string table = row.columnText("optimumresulttable");
        if (table.empty()) {
            // Without a double-dummy table the three test columns are "0"; otherwise they are the
            // par bid, its tricks (-1 when unknown) and optimumscore a second time.
            line += l + "0" + l + "0" + l + "0";
        } else {
            const std::string bid = ParBidText(parContracts);
            line += l + CsvText(bid, l) + l + std::to_string(ParBidTricks(bid, table)) + l +
                    text("optimumscore");
        }
    }
    WriteLine(line);
}

} // namespace rq
