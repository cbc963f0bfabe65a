#include "engine/display_texts.h"

#include "engine/utilities.h"
#include "resources/texts.h"

#include <cctype>

namespace rq {
namespace {

std::string upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool isSmallCard(char c) {
    return c >= '2' && c <= '9';
}

// Blanks, punctuation (also the "-" of a void) and control characters stand
// between cards; only a letter, a digit or a character of another script
// (which may be a letter) can be meant as a card.
bool separatesCards(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && !std::isalnum(byte);
}

// The languages whose jack letter is a lower-case "k" show it as "kn".
std::string jackText(char jackLetter) {
    return jackLetter == 'k' ? std::string("kn") : std::string(1, jackLetter);
}

} // namespace

std::string VulDisplayText(std::string_view vul) {
    if (vul == "None") return Tx(TextId::sb_none);
    if (vul == "N_S" || vul == "NS" || vul == "N-S") return Tx(TextId::sb_ns);
    if (vul == "E_W" || vul == "EW" || vul == "E-W") return Tx(TextId::sb_ew);
    if (vul == "Both" || vul == "All") return Tx(TextId::sb_both);
    return {};
}

std::string SeatDisplayText(std::string_view letter) {
    if (letter == "N") return Tx(TextId::sb_n);
    if (letter == "E") return Tx(TextId::sb_e);
    if (letter == "S") return Tx(TextId::sb_s);
    if (letter == "W") return Tx(TextId::sb_w);
    return {};
}

std::string HoldingDisplayText(std::string_view holding, bool blanks, TLang lang) {
    const auto& letters = HonourLetterTable[static_cast<std::size_t>(ValidLanguage(lang))];
    const std::string upper = upperCase(holding);
    std::string text;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const char c = upper[i];
        if (isSmallCard(c))
            text += c;
        else if (c == 'A')
            text += letters[hlAce];
        else if (c == 'K')
            text += letters[hlKing];
        else if (c == 'Q')
            text += letters[hlQueen];
        else if (c == 'J')
            text += jackText(letters[hlJack]);
        else if (c == 'T')
            text += "10";
        // A position that shows nothing still gets its blank.
        if (blanks && i + 1 < upper.size()) text += ' ';
    }
    return text.empty() ? "-" : text;
}

std::string HoldingFromDisplay(std::string_view text, TLang lang, std::string* noCard) {
    const auto& letters = HonourLetterTable[static_cast<std::size_t>(ValidLanguage(lang))];
    // Blanks and punctuation separate nothing: "1 0" is still the ten, and
    // "A,K,4" or "AK4/" are the ace, king and four.
    std::string typed;
    for (const char c : text)
        if (!separatesCards(c)) typed += c;
    const auto upperAt = [&typed](std::size_t i) {
        return i < typed.size()
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(typed[i])))
                   : '\0';
    };
    std::string holding;
    std::string firstNoCard;
    for (std::size_t i = 0; i < typed.size();) {
        const char c = upperAt(i);
        std::size_t length = 1;
        char card = 0;
        if (c == '1' && upperAt(i + 1) == '0') {
            card = 'T';
            length = 2;
        } else if (c == 'K' && upperAt(i + 1) == 'N') {
            // The jack "kn" of the languages whose jack letter is "k".
            if (letters[hlJack] == 'k') card = 'J';
            length = 2;
        } else if (isSmallCard(c)) {
            card = c;
        } else if (c == letters[hlAce]) {
            card = 'A';
        } else if (c == letters[hlKing]) {
            card = 'K';
        } else if (c == letters[hlQueen]) {
            card = 'Q';
        } else if (c == letters[hlJack]) {
            card = 'J';
        } else if (c == 'T') {
            card = 'T';
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            // One character of another script, with its continuation bytes.
            while (i + length < typed.size() &&
                   (static_cast<unsigned char>(typed[i + length]) & 0xC0) == 0x80)
                ++length;
        }
        if (card != 0)
            holding += card;
        else if (firstNoCard.empty())
            firstNoCard = typed.substr(i, length);
        i += length;
    }
    if (noCard) *noCard = firstNoCard;
    return holding;
}

std::string DDTricksText(std::string_view table, int seat, int strain) {
    const int tricks = TricksFromDDTable(table, seat, strain);
    return tricks < 0 ? "-" : std::to_string(tricks);
}

std::string ParContractsText(std::string_view stored) {
    enum class State { sides, level, strain };
    State state = State::sides;
    std::string text;
    for (char c : stored) {
        switch (state) {
        case State::sides:
            if (c == '(') {
                text += ' ';
                state = State::level;
            } else {
                text += SeatDisplayText(std::string_view(&c, 1));
            }
            break;
        case State::level:
            if (c == ')') {
                text += '!'; // the strain letter becomes suit markup
                state = State::strain;
            } else {
                text += c;
            }
            break;
        case State::strain:
            if (c == '#') {
                text += ", ";
                state = State::sides;
            } else {
                text += c;
            }
            break;
        }
    }
    return text;
}

} // namespace rq
