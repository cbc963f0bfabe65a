/*
 * Converts between typed or displayed holdings and rank masks, where bit r stands for rank r
 * (2..14), using the honour letters of the card language in HonourLetterTable. ParseHolding
 * upper-cases the input, then rewrites the jack "kn" and the ten "10" or "1" to internal letters.
 * It then maps each remaining character to a rank, beeping through the port for any it cannot map.
 * FormatHolding walks the ranks from ace down and writes each set bit in the language's letters.
 */
#include "engine/holding_text.h"

#include "engine/card_codes.h"
#include "engine/user_port.h"
#include "engine/utilities.h"

#include <cctype>

namespace rq {
namespace {

constexpr int kBadCardTone = 475; // Hz
constexpr int kBadCardToneMs = 160;

// Languages above 9 share the English letters of row 6.
TLang holdingLanguage(TLang lang) {
    // Any language outside 0..9, negative included, uses row 6.
    return lang >= 0 && lang <= 9 ? lang : 6;
}

// Norwegian and Swedish write the jack "kn".
bool jackIsKn(TLang lang) {
    return lang == 2 || lang == 4;
}

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int rankOfLetter(char c, TLang lang) {
    const auto& letters = HonourLetterTable[lang];
    if (c == letters[hlAce]) return 14;
    if (c == letters[hlKing]) return 13;
    if (c == letters[hlQueen]) return 12;
    if (c == letters[hlJack]) return 11;
    return static_cast<int>(RankAlphabet.find(c)); // npos gives -1: no card
}

} // namespace

int ParseHolding(std::string_view input, TLang lang, UserPort* port) {
    if (input.empty()) return 0;
    lang = holdingLanguage(lang);

    std::string text(input);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Upper-casing hides the lower-case jack letter; "kn" is what the user typed for it.
    if (jackIsKn(lang)) text = ReplaceAll(text, "KN", "J");
    // "10" must be replaced before "1"; in the other order "10" would become "T0". A lone "1" also
    // reads as the ten.
    text = ReplaceAll(ReplaceAll(text, "10", "T"), "1", "T");

    int mask = 0;
    for (char c : text) {
        // Blanks, dashes, underscores and UTF-8 continuation bytes are skipped silently, without a
        // tone.
        if (c == ' ' || c == '-' || c == '_' || isUtf8Continuation(c)) continue;
        const int rank = rankOfLetter(c, lang);
        // Rank below 2 covers the -1 from a failed lookup and any low position in RankAlphabet;
        // both are no card.
        if (rank >= 2)
            mask |= 1 << rank;
        else if (port)
            port->PlayBeep(kBadCardTone, kBadCardToneMs);
    }
    return mask;
}

std::string FormatHolding(int mask, TLang lang, std::string_view separator) {
    lang = holdingLanguage(lang);
    const auto& letters = HonourLetterTable[lang];
    // With a blank separator the ten prints as "10" and the trailing blank is removed, so a mask
    // of A, 10, 2 gives "A 10 2". Any other separator stays after every card, the last one
    // included.
    const bool blank = separator == " ";
    std::string text;
    for (int rank = 14; rank >= 2; --rank) {
        if (!(mask & (1 << rank))) continue;
        switch (rank) {
        case 14:
            text += letters[hlAce];
            break;
        case 13:
            text += letters[hlKing];
            break;
        case 12:
            text += letters[hlQueen];
            break;
        case 11:
            text += jackIsKn(lang) ? std::string("kn") : std::string(1, letters[hlJack]);
            break;
        case 10:
            text += blank ? "10" : "T";
            break;
        default:
            text += static_cast<char>('0' + rank);
            break;
        }
        text += separator;
    }
    if (blank && !text.empty()) text.pop_back();
    return text;
}

} // namespace rq
