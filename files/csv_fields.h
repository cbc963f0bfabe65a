#pragma once
// Fields of the CSV files and the par texts they show.

#include <string>
#include <string_view>

namespace rq {

// True for a text that a spreadsheet would run as a formula: one that starts
// with "=", "@", a tab, a carriage return or a sign before no number ("-12.5",
// "+3,75" and "-4.50%" are numbers).
bool StartsAsFormula(std::string_view text);

// A text as one CSV field, for every CSV file the program writes: between
// double quotes (inner quotes doubled) when it holds the separator, a quote
// or a line break; a text that StartsAsFormula gets a leading apostrophe.
std::string CsvText(std::string_view text, std::string_view separator);

// A text as one CSV field between double quotes whatever it holds, guarded
// as CsvText guards it.
std::string CsvQuotedText(std::string_view text);

// The text between double quotes, inner quotes doubled (no formula guard:
// for numbers and texts already guarded).
std::string CsvQuoted(std::string_view text);

// A number with `decimals` decimals and the regional decimal separator;
// quoted when that separator is the list separator.
std::string CsvNumber(double value, int decimals, std::string_view decimalSeparator,
                      std::string_view separator);

// A number as short as it reads back ("12.25", "20"), with the regional
// decimal separator; quoted when that separator is the list separator.
std::string CsvReal(double value, std::string_view decimalSeparator, std::string_view separator);

// Stored par contracts as one text: "NS(4)S#NS(4)H" gives "NS 4S | NS 4H",
// "EW(3)N" gives "EW 3NT".
std::string ParContractsCsvText(std::string_view parContracts);

// The first par contract as level, strain, "-" and side: "NS(4)S#NS(4)H"
// gives "4S-NS", "EW(5)Dx" gives "5Dx-EW"; empty for a text without "(...)".
std::string ParBidText(std::string_view parContracts);

// The tricks of a par bid in a double-dummy table text: the side's second
// seat (South for NS, West for EW) in the bid's strain; -1 when unknown.
int ParBidTricks(std::string_view parBid, std::string_view table);

} // namespace rq
