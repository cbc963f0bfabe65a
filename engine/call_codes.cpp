/*
 * Converts between integer call codes and their texts. Contracts are decoded by taking off the
 * doubling offset, which brings them back into 3..37, and then splitting by fives into level and
 * strain. The display, file and markup texts join a level digit, a strain table entry and a
 * doubling suffix. ContractFromText reads those forms back after stripping marks, notes and
 * blanks.
 */
#include "engine/call_codes.h"

#include <algorithm>

namespace rq {
namespace {

// Adding 36 moves a contract from 3..37 to 39..73, and adding 72 moves it to 75..109; 38 and 74
// fall between the ranges.
constexpr int kDoubled = 36;
constexpr int kRedoubled = 72;
constexpr int kFirstContract = 3;
constexpr int kLastContract = 37;

bool isUndoubled(BidCode code) {
    return code >= kFirstContract && code <= kLastContract;
}

std::string levelDigit(BidCode undoubled) {
    // There are five strains per level: code 21 gives (21 - 3) / 5 + 1 = 4.
    return std::string(1, static_cast<char>('0' + (undoubled - kFirstContract) / 5 + 1));
}

int strainOf(BidCode undoubled) {
    // Code 21 gives 18 % 5 = 3, an index into the strain tables.
    return (undoubled - kFirstContract) % 5;
}

// "X", "XX" or nothing for a contract code.
std::string doublingSuffix(BidCode code) {
    switch (DoubleState(code)) {
    case 1:
        return "X";
    case 2:
        return "XX";
    default:
        return "";
    }
}

bool isBlankOrControl(char c) {
    // Every byte up to and including the space counts, so tabs, newlines and other control bytes
    // are trimmed, while bytes of 0x80 and up stay.
    return static_cast<unsigned char>(c) <= ' ';
}

// Strain code 3..7 of the character (or UTF-8 sequence) at `pos`, 0 when none.
int strainCodeAt(std::string_view text, std::size_t pos) {
    switch (text[pos]) {
    case 'C':
    case 'c':
        return 3;
    case 'D':
    case 'd':
        return 4;
    case 'H':
    case 'h':
        return 5;
    case 'S':
    case 's':
        return 6;
    case 'N':
    case 'n':
        return 7;
    default:
        break;
    }
    // Older files give the strain as the Latin-1 letters U+00C0..U+00C3 and
    // U+00C8; our texts are UTF-8, so they arrive as C3 80..C3 83 and C3 88.
    if (pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == 0xC3) {
        const auto next = static_cast<unsigned char>(text[pos + 1]);
        // C3 80..C3 83 give codes 3..6 in order and C3 88 gives 7, the same codes as the letters
        // C, D, H, S and N.
        if (next >= 0x80 && next <= 0x83) return 3 + (next - 0x80);
        if (next == 0x88) return 7;
    }
    return 0;
}

} // namespace

bool IsContractCode(BidCode code) {
    // Each subtraction tests one of the three ranges, so 38, 74, anything below 3 and anything
    // past 109 fail.
    return isUndoubled(code) || isUndoubled(code - kDoubled) || isUndoubled(code - kRedoubled);
}

BidCode UndoubledContract(BidCode code) {
    if (!IsContractCode(code)) return code;
    // Above 73 the code can only be redoubled, and above 37 only doubled.
    if (code > kLastContract + kDoubled) return code - kRedoubled;
    if (code > kLastContract) return code - kDoubled;
    return code;
}

BidCode DoubledContract(BidCode code) {
    if (!IsContractCode(code)) return code;
    return UndoubledContract(code) + kDoubled;
}

int DoubleState(BidCode code) {
    // The bands go by value alone: below 39 is undoubled, 39..74 doubled and above 74 redoubled.
    if (code < 39) return 0;
    if (code > 74) return 2;
    return 1;
}

int ContractLevel(BidCode code) {
    const BidCode u = UndoubledContract(code);
    return isUndoubled(u) ? (u - kFirstContract) / 5 + 1 : 0;
}

int ContractStrain(BidCode code) {
    const BidCode u = UndoubledContract(code);
    return isUndoubled(u) ? strainOf(u) : NT;
}

BidCode MakeContract(int level, int strain, int doubleState) {
    // A negative level means no bid and 0 a pass. Levels above 7 become 7 and the strain is added
    // unchecked: level 4, strain 3, undoubled gives 3 * 5 + 3 + 3 = 21.
    if (level < 0) return NoBidCode;
    if (level == 0) return PassCode;
    return (std::min(level, 7) - 1) * 5 + kFirstContract + strain + kDoubled * doubleState;
}

std::string ContractDisplayText(BidCode code, bool markup) {
    if (IsContractCode(code)) {
        const BidCode u = UndoubledContract(code);
        const int strain = strainOf(u);
        const std::string strainText =
            markup ? "!" + StrainLetterTable[strain] : StrainTextTable[strain];
        return levelDigit(u) + strainText + doublingSuffix(code);
    }
    switch (code) {
    case RedoubleCode:
        return "RDbl";
    case DoubleCode:
        return "Dbl";
    case PassCode:
        return "Pass";
    case NoCallCode:
        return "\u2014\u2014\u2014 ";
    default:
        return "????";
    }
}

std::string ContractToText(BidCode code) {
    if (IsContractCode(code)) {
        const BidCode u = UndoubledContract(code);
        return levelDigit(u) + StrainTextTable[strainOf(u)] + doublingSuffix(code);
    }
    switch (code) {
    case RedoubleCode:
        return "XX";
    case DoubleCode:
        return "X";
    case PassCode:
        return "P";
    default:
        return "??";
    }
}

std::string ContractDeclarerText(BidCode code, int declarer, const tPlayerNames& seatLetters,
                                 const std::string& passOutText) {
    if (code == PassCode) return passOutText;
    if (code == RedoubleCode || code == DoubleCode) return ContractToText(code);
    if (!IsContractCode(code)) return "";
    const BidCode u = UndoubledContract(code);
    std::string text = levelDigit(u) + "!" + StrainLetterTable[strainOf(u)] + doublingSuffix(code);
    if (declarer >= North && declarer <= West) text += " " + seatLetters[declarer];
    return text;
}

std::string BidMarkup(const std::string& text, const std::string& passText) {
    if (text.empty()) return text;
    if (text.front() == 'P') return passText;
    if (text.find('!') != std::string::npos) return text;
    return text.substr(0, 1) + "!" + text.substr(1);
}

std::string LocalizeSeatLetters(const std::string& text, const tPlayerNames& seatLetters) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return text;
    std::string result = text.substr(0, blank + 1);
    const std::string tail = text.substr(blank + 1);
    std::size_t restFrom = 0;
    // Letters are written in seat order, not in the order they appear. The tail resumes after the
    // furthest letter found: letters at 0 and 1 give restFrom 2.
    for (int seat = North; seat <= West; ++seat) {
        const std::size_t pos = tail.find(SeatLetterTable[seat]);
        if (pos == std::string::npos) continue;
        result += seatLetters[seat];
        restFrom = std::max(restFrom, pos + 1);
    }
    return result + tail.substr(restFrom);
}

BidCode ContractFromText(std::string_view input) {
    if (input.empty()) return NoBidCode;

    std::string text;
    // Dropping these marks lets a marked call such as 1!S read as 1S.
    for (char c : input)
        if (c != '!' && c != '*' && c != '$') text += c;

    std::size_t p = text.find('(');
    if (p == std::string::npos) p = text.find('=');
    // A bracket or '=' after the start cuts off a note. One at the start means the whole call is
    // bracketed and must end with ')'.
    if (p != std::string::npos && p > 0) {
        text.erase(p); // a note behind the call
    } else if (p == 0) {
        text.erase(0, 1); // a call written in brackets
        if (text.empty() || text.back() != ')') return NoCallCode;
        text.pop_back();
    }

    const auto first = std::find_if_not(text.begin(), text.end(), isBlankOrControl);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlankOrControl).base();
    text = first < last ? std::string(first, last) : std::string();

    if (text.empty() || text.front() == 'P' || text.front() == '-' || text == "aP") return PassCode;
    if (text.front() == 'D' || text == "X" || text == "XD" || text == "DX") return DoubleCode;
    if (text == "XX" || text.front() == 'R' || text == "eR") return RedoubleCode;
    if (text.size() == 1) return NoCallCode;

    const int strainCode = strainCodeAt(text, 1);
    if (strainCode == 0) return NoCallCode;

    // A first character that is not a digit reads as level 1, and digits outside 1..7 are clamped,
    // so 0 gives 1 and 9 gives 7.
    int level = text.front() >= '0' && text.front() <= '9' ? text.front() - '0' : 1;
    level = std::clamp(level, 1, 7);
    // Strain codes 3..7 already include the first contract's offset: "4S" gives 6 + 5 * 3 = 21.
    BidCode code = strainCode + 5 * (level - 1);

    // XX is looked for first, since a single X would also match inside it: "2HX" gives 10 + 36 =
    // 46.
    if (text.find("XX", 1) != std::string::npos)
        code += kRedoubled;
    else if (text.find('X', 1) != std::string::npos)
        code += kDoubled;
    return code;
}

} // namespace rq
