/*
 * Reads and writes the comma-separated file-name mask, whose items are told apart by their first
 * letter. MaskItems splits the mask, MaskItemLetter picks each item's case, and MaskItemNumber and
 * MaskItemKindWords read the arguments of P and O items. ReadMaskSettings runs these over every
 * item into a TMaskSettings. WriteMaskSettings builds a mask back from settings, leading with the
 * P<n> and O{...} items that the reader takes first.
 */
#include "projects/file_mask.h"

#include "engine/ascii_text.h"
#include "engine/comma_text.h"
#include "engine/numbers.h"

#include <cctype>

namespace rq {

TKindWords DefaultKindWordList() {
    TKindWords words;
    for (int k = 0; k < MaskKindCount; ++k)
        words[static_cast<std::size_t>(k)] =
            std::string(DefaultKindWords[static_cast<std::size_t>(k)]);
    return words;
}

std::optional<int> MaskKindIndex(std::string_view kind) {
    for (int k = 0; k < MaskKindCount; ++k)
        if (SameText(kind, MaskKinds[static_cast<std::size_t>(k)])) return k;
    return std::nullopt;
}

std::vector<std::string> MaskItems(std::string_view mask) {
    return SplitCommaTextStrict(mask.empty() ? DefaultFileMask : mask);
}

char MaskItemLetter(std::string_view item) {
    if (item.empty()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(item.front())));
}

std::optional<int> MaskItemNumber(std::string_view item) {
    // For "P3" the text after the letter, "3", becomes 3; a lone "P" has no number.
    if (item.size() < 2) return std::nullopt;
    int n = 0;
    if (!TryTextToInt(item.substr(1), n)) return std::nullopt;
    return n;
}

std::optional<TKindWords> MaskItemKindWords(std::string_view item) {
    TKindWords words = DefaultKindWordList();
    if (item.size() == 1) return words;
    // The shortest braced form accepted has four characters, as in "O{x}"; "O{}" or a missing
    // brace gives none.
    if (item.size() < 4 || item[1] != '{' || item.back() != '}') return std::nullopt;
    // For "O{a;b}" (size 6) this is the 3 characters from index 2, "a;b".
    const std::string_view list = item.substr(2, item.size() - 3);
    std::size_t k = 0;
    std::size_t start = 0;
    // Words fill from index 0 in order, so "a;b" sets only the first two and the rest keep their
    // defaults. An empty entry, as in ";x", sets its word to the empty string, and text from the
    // sixth ';' on is dropped.
    while (k < words.size()) {
        const std::size_t end = list.find(';', start);
        words[k++] = std::string(list.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return words;
}

void ReadMaskSettings(std::string_view mask, TMaskSettings& settings) {
    bool wordsSet = false;
    bool uniqueOff = false;
    bool version = false;
    bool date = false;
    std::optional<TMaskUniqueness> unique;
    for (const std::string& item : MaskItems(mask)) {
        switch (MaskItemLetter(item)) {
        case 'A':
            unique = TMaskUniqueness::Letter;
            break;
        case 'I':
            unique = TMaskUniqueness::Number;
            break;
        case 'N':
            unique = TMaskUniqueness::Revision;
            break;
        case 'K':
            uniqueOff = true;
            break;
        case 'D':
            date = true;
            break;
        case 'V':
            version = true;
            break;
        case 'P':
            // A plain or unreadable P gives 0. A number outside 0 to MaxMaskWords leaves Words as
            // it was, though the item still counts as the first P.
            if (!wordsSet) {
                wordsSet = true;
                const int n = MaskItemNumber(item).value_or(0);
                if (n >= 0 && n <= MaxMaskWords) settings.Words = n;
            }
            break;
        case 'O':
            // Each readable O item overwrites the words, so the last one wins.
            if (auto words = MaskItemKindWords(item)) settings.KindWords = *words;
            break;
        default:
            break;
        }
    }
    settings.Date = date;
    settings.Version = version;
    settings.Unique = (uniqueOff || !unique) ? TMaskUniqueness::None : *unique;
}

std::string CleanKindWord(std::string_view word) {
    std::string clean;
    for (char c : word)
        if (c != ',' && c != ';' && c != '}') clean += c;
    return clean;
}

std::string WriteMaskSettings(const TMaskSettings& settings) {
    // With Words 2, the default words and no uniqueness, the result is
    // "P2,O{;Deals;Output;Statistics;;},P,K".
    std::string mask = "P" + std::to_string(settings.Words) + ",O{";
    for (std::size_t k = 0; k < settings.KindWords.size(); ++k) {
        if (k > 0) mask += ';';
        mask += CleanKindWord(settings.KindWords[k]);
    }
    mask += '}';
    // This bare P is skipped when the mask is read back, since only the first P item sets Words.
    if (settings.Words != 0) mask += ",P";
    if (settings.Version) mask += ",V";
    if (settings.Date) mask += ",D";
    switch (settings.Unique) {
    case TMaskUniqueness::None:
        mask += ",K";
        break;
    case TMaskUniqueness::Letter:
        mask += ",A";
        break;
    case TMaskUniqueness::Number:
        mask += ",I";
        break;
    case TMaskUniqueness::Revision:
        mask += ",N";
        break;
    }
    return mask;
}

} // namespace rq
