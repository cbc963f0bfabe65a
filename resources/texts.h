#pragma once
// The table of translatable texts that a user sees. Every message, caption and
// question of the program is listed once in one of the texts_*.def files, with
// its English default; code refers to it by its identifier, e.g.
// Tx(TextId::sb_recovery).

#include <filesystem>
#include <string>
#include <string_view>

namespace rq {

enum class TextId : int {
#define RQ_TEXT(id, english) id,
#include "resources/texts_all.def"
#undef RQ_TEXT
    Count
};

// The text in the interface language in force (English when none is loaded).
const std::string& Tx(TextId id);

// The identifier as written in the .def file ("sb_recovery").
std::string_view TextKey(TextId id);

// The English default.
std::string_view EnglishText(TextId id);

// Switches the interface language. A translation file holds lines "key=text"
// (UTF-8, "\n" inside a text stands for a line break); keys it lacks keep their
// English text. Code "en" or a missing file restores English; returns whether a
// translation was loaded.
bool SelectTranslation(const std::filesystem::path& folder, const std::string& languageCode);

// Back to the English defaults.
void ResetTranslation();

} // namespace rq
