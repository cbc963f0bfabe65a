/*
 * Builds single CSV fields and the par texts shown in them. Texts get the formula guard, then
 * quotes where needed. Numbers are printed, get the regional decimal separator, and are quoted
 * when that separator is the list separator. The par helpers read stored par contracts: side,
 * level in parentheses, strain, with contracts joined by "#".
 */
#include "files/csv_fields.h"

#include "engine/numbers.h"
#include "engine/suit_markup.h"
#include "engine/vocabulary.h"

#include <cmath>
#include <cstdio>

namespace rq {

std::string CsvQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

namespace {

// A number to a spreadsheet: its decimal separator "." or "," (the user's
// locale), a percent sign after it.
bool isNumber(std::string_view text) {
    // Drops one trailing "%" and turns the first comma into a point, so "+3,75" is tested as
    // "+3.75".
    std::string number(text);
    if (number.ends_with('%')) number.pop_back();
    if (const auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    double value = 0;
    return TextToReal(number, value);
}

// A text a spreadsheet would run gets an apostrophe before it.
std::string formulaGuarded(std::string_view text) {
    std::string field;
    if (StartsAsFormula(text)) field += '\'';
    field += text;
    return field;
}

} // namespace

bool StartsAsFormula(std::string_view text) {
    if (text.empty()) return false;
    const char first = text.front();
    // A sign starts a formula only before a non-number: "-12.5" stays as it is, while "-x" gets
    // the apostrophe.
    return first == '=' || first == '@' || first == '\t' || first == '\r' ||
           ((first == '+' || first == '-') && !isNumber(text));
}

std::string CsvQuotedText(std::string_view text) {
    return CsvQuoted(formulaGuarded(text));
}

std::string CsvText(std::string_view text, std::string_view separator) {
    const std::string field = formulaGuarded(text);
    // An empty separator never forces quotes; a quote, carriage return or line feed always does.
    const bool quote = (!separator.empty() && field.find(separator) != std::string::npos) ||
                       field.find_first_of("\"\r\n") != std::string::npos;
    return quote ? CsvQuoted(field) : field;
}

namespace {

std::string regionalNumber(std::string text, std::string_view decimalSeparator,
                           std::string_view separator) {
    // With "," for both separators, "12.25" becomes "12,25" and is then quoted.
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    if (!separator.empty() && text.find(separator) != std::string::npos) return CsvQuoted(text);
    return text;
}

} // namespace

std::string CsvNumber(double value, int decimals, std::string_view decimalSeparator,
                      std::string_view separator) {
    // NaN and infinities are written as zero.
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // -0.001 with two decimals prints "-0.00"; the sign is dropped, leaving "0.00".
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-')
        text.erase(0, 1); // no "-0.00"
    return regionalNumber(std::move(text), decimalSeparator, separator);
}

std::string CsvReal(double value, std::string_view decimalSeparator, std::string_view separator) {
    return regionalNumber(RealToText(std::isfinite(value) ? value : 0), decimalSeparator,
                          separator);
}

std::string ParContractsCsvText(std::string_view parContracts) {
    std::string text;
    // For "EW(3)N": "EW" is copied, "(" becomes a space, "3" is copied, ")" is dropped, and "N"
    // gets a "T" added, giving "EW 3NT"; a "#" adds " | " and starts the next contract.
    int state = 0; // 0 side, 1 level, 2 strain
    for (char c : parContracts) {
        if (state == 0) {
            if (c == '(') {
                text += ' ';
                state = 1;
            } else {
                text += c;
            }
        } else if (state == 1) {
            if (c == ')')
                state = 2;
            else
                text += c;
        } else if (c == '#') {
            text += " | ";
            state = 0;
        } else {
            text += c;
            if (c == 'N') text += 'T';
        }
    }
    return text;
}

std::string ParBidText(std::string_view parContracts) {
    const auto open = parContracts.find('(');
    const auto close = parContracts.find(')');
    // Only a one-character level passes: ")" must stand two places after "(".
    if (open == std::string_view::npos || close == std::string_view::npos || close != open + 2)
        return {};
    const auto hash = parContracts.find('#');
    // The strain ends at a "#" after ")"; without one it is at most two characters, so "EW(5)Dx"
    // keeps "Dx".
    const std::string_view strain = hash != std::string_view::npos && hash > close
                                        ? parContracts.substr(close + 1, hash - close - 1)
                                        : parContracts.substr(close + 1, 2);
    std::string bid(1, parContracts[open + 1]);
    bid += strain;
    bid += '-';
    bid += parContracts.substr(0, open);
    return bid;
}

int ParBidTricks(std::string_view parBid, std::string_view table) {
    if (parBid.size() < 2) return -1;
    // The seat comes from the bid's last character, the S of "4S-NS"; a last character that does
    // not match that seat's letter, or a strain past NT, gives -1.
    const int seat = HandFromString(parBid.substr(parBid.size() - 1));
    const int strain = StrainFromLetter(parBid[1]);
    if (parBid.back() != HandLetter(seat) || strain > NT) return -1;
    return TricksFromDDTable(table, seat, strain);
}

} // namespace rq
