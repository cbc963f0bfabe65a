/*
 * Writes a project's boards as a PBN file: Write runs one query over board joined with boardplayed
 * and passes each row to WriteBoard, with a blank line between boards. WriteBoard writes the tags
 * in a fixed order through WriteTag, then the auction, the play, the tags the import reads back
 * and the trick table. WriteTag keeps the last value written for Event, Site, Date and each player
 * in RepeatValues and writes a repeat as "#", so InitRepeatTags must run before the first board.
 */
#include "files/pbn_writer.h"

#include "engine/call_codes.h"
#include "engine/numbers.h"
#include "engine/scoring.h"
#include "storage/board_data.h"
#include "storage/project_boards.h"
#include "storage/sqlite_statement.h"

#include <algorithm>
#include <cstdio>

namespace rq {
namespace {

// A name's place here is its slot in RepeatValues, so the two arrays must keep the same length and
// order.
constexpr std::array<std::string_view, 7> kRepeatNames = {"Event", "Site",  "Date", "North",
                                                          "East",  "South", "West"};

// Each row pairs a board with the boardplayed row it refers to; WriteBoard reads the columns by
// these names.
constexpr std::string_view kSelect =
    "event,site,date,north,west,east,south,auction,play,scoring,declarer,contract,result,deal,"
    "dealer,vulnerability,boardnumber,optimumscore,optimumresulttable,room,score,scoreimp,lead "
    "from boardplayed join board on (board.boardplayedid = boardplayed.boardplayedid)";

// The standard forms "3NT", "4SX", "Pass"; a text that is no contract as stored.
std::string contractTagText(std::string_view contract) {
    const BidCode code = ContractFromText(contract);
    // An empty contract stays empty, which WriteTag writes as "?"; a text that is neither pass nor
    // a contract code is kept as stored.
    if (contract.empty()) return {};
    if (code == PassCode) return "Pass";
    if (IsContractCode(code)) return ContractToText(code);
    return std::string(contract);
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

} // namespace

std::string PbnEscape(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (const char c : value) {
        // A"b\c is written A\"b\\c, which PbnUnescape reads back to the same text.
        if (c == '\\' || c == '"') text += '\\';
        // Control characters, line breaks among them, become blanks so that a value cannot break
        // its tag's line.
        text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return text;
}

std::string PbnResultText(std::string_view contract, std::string_view declarer, int result,
                          std::string_view vulnerability, std::string_view score) {
    if (contract.empty()) return "?";
    if (result != 0) return std::to_string(result);
    const THand seat = HandFromString(declarer);
    // Result 0 stands only when the stored score is North-South's score for the contract with no
    // tricks: if ContractScore gives -500, only "NS -500" writes "0", and any other text, "EW 500"
    // included, writes "?".
    const int none = ContractScore(ContractFromText(contract), seat, 0,
                                   IsVulnerable(VulFromText(vulnerability), seat));
    return score == "NS " + std::to_string(none) ? "0" : "?";
}

bool TPbnWriter::Write(TProjectBoards& boards, const TSettings* settings) {
    TFileWriter::Write(boards, settings);
    SqliteStatement& row = OpenBoards(std::string(kSelect));
    InitRepeatTags();
    WriteHeader();
    bool first = true;
    while (row.step()) {
        if (!first) WriteLine("");
        first = false;
        WriteBoard(row);
    }
    ReadDone();
    return true;
}

void TPbnWriter::InitRepeatTags() {
    // No value matches a remembered one before the first board.
    RepeatValues.fill("\n");
}

void TPbnWriter::WriteHeader() {
    WriteLine("% PBN 2.1");
    WriteLine("% Export");
    WriteLine("% Rodizi Quillon PBN writer");
}

void TPbnWriter::WriteTag(std::string_view name, std::string_view value) {
    // An empty value is written "?" and takes part in the repeat check as "?", so the next board's
    // empty value is written "#".
    std::string text = value.empty() ? "?" : PbnEscape(value);
    const auto repeat = std::find(kRepeatNames.begin(), kRepeatNames.end(), name);
    if (repeat != kRepeatNames.end()) {
        std::string& remembered =
            RepeatValues[static_cast<std::size_t>(repeat - kRepeatNames.begin())];
        // The "\n" that InitRepeatTags stores never matches, as PbnEscape makes every control
        // character a blank; on a match the remembered value stays as it was.
        if (remembered == text)
            text = "#";
        else
            remembered = text;
    }
    WriteLine("[" + std::string(name) + " \"" + text + "\"]");
}

void TPbnWriter::WriteBoard(const SqliteStatement& row) {
    const auto column = [&row](std::string_view name) { return row.columnText(name); };
    const std::string contract = column("contract");
    const std::string declarer = column("declarer");
    const std::string dealer = column("dealer");
    const std::string vulnerability = column("vulnerability");
    WriteTag("Event", column("event"));
    WriteTag("Site", column("site"));
    WriteTag("Date", column("date"));
    WriteTag("Board", column("boardnumber"));
    WriteTag("West", column("west"));
    WriteTag("North", column("north"));
    WriteTag("East", column("east"));
    WriteTag("South", column("south"));
    WriteTag("Dealer", dealer);
    WriteTag("Vulnerable", vulnerability);
    WriteTag("Deal", column("deal"));
    WriteTag("Scoring", column("scoring"));
    WriteTag("Declarer", declarer);
    WriteTag("Contract", contractTagText(contract));
    WriteTag("Result", PbnResultText(contract, declarer, row.columnInt("result"), vulnerability,
                                     column("score")));
    WriteAuction(column("auction"), dealer);
    WritePlay(column("play"), HandLetter(NextHand(HandFromString(declarer))));
    // What the import reads back, so that a board survives the round trip.
    if (const std::string room = column("room"); !room.empty()) WriteTag("Room", room);
    if (const std::string score = column("score"); !score.empty()) WriteTag("Score", score);
    // Only a nonzero IMP score is written, as North-South's; 0 writes no tag.
    if (const double imps = row.columnDouble("scoreimp"); imps != 0)
        WriteTag("ScoreIMP", "NS " + RealToText(imps));
    if (const std::string lead = column("lead"); !lead.empty()) WriteTag("Lead", lead);
    if (const std::string par = column("optimumscore"); !par.empty())
        WriteTag("OptimumScore", "NS " + par);
    WriteOptimumResultTable(column("optimumresulttable"));
}

void TPbnWriter::WriteAuction(std::string_view auctionText, std::string_view dealer) {
    if (auctionText.empty()) return;
    TAuctionArray calls, notes;
    TBoardData::TextToAuction(auctionText, calls, notes);
    const int rounds = TBoardData::AuctionRowCount(calls);
    // No calls to write: neither the Auction tag nor any auction line appears.
    if (rounds == 0) return;
    const int first = HandFromString(dealer);

    // cells[round][column], columns from the dealer clockwise.
    std::vector<std::array<std::string, SeatCount>> cells(static_cast<std::size_t>(rounds));
    std::vector<std::string> noteTags;
    std::array<std::size_t, SeatCount> width{};
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < SeatCount; ++c) {
            // Column c holds the seat c places after the dealer: with first 3, column 2 reads seat
            // (3 + 2) % SeatCount.
            const auto seat = static_cast<std::size_t>((first + static_cast<int>(c)) % SeatCount);
            const std::string& call = calls[r][seat];
            std::string& cell = cells[r][c];
            // Stored calls become PBN calls: "P" gives "Pass", a call holding "N" gets "T" ("3N"
            // gives "3NT"), an empty cell gives "+", and others stay as stored.
            if (call == "P")
                cell = "Pass";
            else if (call.find('N') != std::string::npos)
                cell = call + "T";
            else if (call.empty())
                cell = "+";
            else
                cell = call;
            // Notes are numbered in order of appearance: the first noted call gets " =1=" and a
            // Note tag "1:" followed by its text.
            if (!notes[r][seat].empty()) {
                noteTags.push_back(std::to_string(noteTags.size() + 1) + ":" + notes[r][seat]);
                cell += " =" + std::to_string(noteTags.size()) + "=";
            }
            width[c] = std::max(width[c], cell.size());
        }
    }
    // The auction ends inside its last round: no "+" after the last call.
    auto& last = cells.back();
    // From the last column back to column 1, "+" cells are cleared until a call is met, and column
    // 0 keeps its text: a last round "Pass + + +" becomes "Pass" alone.
    for (std::size_t c = SeatCount; c-- > 1 && last[c] == "+";)
        last[c].clear();

    WriteTag("Auction", dealer);
    for (const auto& round : cells) {
        std::string line;
        for (std::size_t c = 0; c < SeatCount; ++c)
            line += padded(round[c], c + 1 < SeatCount ? width[c] + 1 : width[c]);
        WriteLine(line);
    }
    for (const std::string& note : noteTags)
        WriteTag("Note", note);
}

void TPbnWriter::WritePlay(std::string_view playText, char leader) {
    if (playText.empty()) return;
    TPlayArray play;
    TBoardData::TextToPlay(playText, play);
    const int tricks = TBoardData::PlayRowCount(play);
    if (tricks == 0) return;
    WriteTag("Play", std::string(1, leader));
    const int first = HandFromString(std::string_view(&leader, 1));
    for (int t = 0; t < tricks; ++t) {
        std::string line;
        for (int c = 0; c < SeatCount; ++c) {
            const std::string& card = play[static_cast<std::size_t>(t)]
                                          [static_cast<std::size_t>((first + c) % SeatCount)];
            const bool fourth = c + 1 == SeatCount;
            // A missing card is "-"; a blank follows each card but the fourth, and two follow "-",
            // so a missing card takes three columns, as a two-letter card with its blank does.
            line += card.empty() ? (fourth ? "-" : "-  ") : (fourth ? card : card + " ");
        }
        WriteLine(line);
    }
    // Fewer than 13 tricks: "*" ends the section early.
    if (tricks < 13) WriteLine("*");
}

void TPbnWriter::WriteOptimumResultTable(std::string_view tableText) {
    if (tableText.empty()) return;
    // A table the solver did not write whole is left out rather than guessed.
    for (int seat = North; seat <= West; ++seat)
        for (int strain = club; strain <= NT; ++strain)
            if (TricksFromDDTable(tableText, seat, strain) < 0) return;
    // The C++ escapes write single backslashes, so the file reads Denomination\2R and Result\2R.
    WriteLine("[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]");
    for (int seat = North; seat <= West; ++seat) {
        for (int strain = club; strain <= NT; ++strain) {
            char line[32];
            // Seat text, a blank, the strain right-aligned in two columns and the tricks in three:
            // seat "N", strain "S" and 10 tricks give "N  S 10".
            std::snprintf(line, sizeof line, "%s %2s%3.1d",
                          SeatLetterTable[static_cast<std::size_t>(seat)].c_str(),
                          StrainTextTable[static_cast<std::size_t>(strain)].c_str(),
                          TricksFromDDTable(tableText, seat, strain));
            WriteLine(line);
        }
    }
}

} // namespace rq
