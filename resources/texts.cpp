/*
 * Holds the interface texts in a table built from texts_all.def, where each entry pairs its
 * identifier's name with its English default. A process-wide array holds the texts in force, and
 * Tx reads from it. SelectTranslation first restores English, then overwrites the entries whose
 * keys appear in the translation file.
 */
#include "resources/texts.h"

#include "engine/file_utilities.h"

#include <array>
#include <vector>

namespace rq {
namespace {

constexpr std::size_t kCount = static_cast<std::size_t>(TextId::Count);

struct Entry {
    std::string_view key;
    std::string_view english;
};

// The table follows the .def file's order, as the enum does, so a TextId cast to a size indexes
// its own entry.
constexpr std::array<Entry, kCount> kEntries = {{
#define RQ_TEXT(id, english) {#id, english},
#include "resources/texts_all.def"
#undef RQ_TEXT
}};

std::array<std::string, kCount> makeEnglish() {
    std::array<std::string, kCount> texts;
    for (std::size_t i = 0; i < kCount; ++i)
        texts[i] = std::string(kEntries[i].english);
    return texts;
}

std::array<std::string, kCount>& current() {
    // The array is built on first use, so Tx works before any translation is selected.
    static std::array<std::string, kCount> texts = makeEnglish();
    return texts;
}

std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by n is turned into a line break; any other backslash stays as
        // written.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

const std::string& Tx(TextId id) {
    return current()[static_cast<std::size_t>(id)];
}

std::string_view TextKey(TextId id) {
    return kEntries[static_cast<std::size_t>(id)].key;
}

std::string_view EnglishText(TextId id) {
    return kEntries[static_cast<std::size_t>(id)].english;
}

void ResetTranslation() {
    current() = makeEnglish();
}

bool SelectTranslation(const std::filesystem::path& folder, const std::string& languageCode) {
    ResetTranslation();
    if (languageCode.empty() || languageCode == "en") return false;
    // A translation is typed by hand: its encoding is judged as any outside text's.
    std::vector<std::string> lines;
    // The file name is built from the language code. When the file cannot be loaded, English stays
    // in force.
    if (!LoadFileAsUTF8(lines, folder / ("rodizi-quillon." + languageCode + ".txt"))) return false;
    auto& texts = current();
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        // Lines without "=" and lines starting with "#" are skipped. The key is everything before
        // the first "=", so "sb_x=a=b" gives sb_x the text "a=b". A key the table lacks is
        // ignored.
        if (eq == std::string::npos || line.starts_with('#')) continue;
        const std::string_view key(line.data(), eq);
        for (std::size_t i = 0; i < kCount; ++i) {
            if (kEntries[i].key == key) {
                texts[i] = unescape(std::string_view(line).substr(eq + 1));
                break;
            }
        }
    }
    return true;
}

} // namespace rq
