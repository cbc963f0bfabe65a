#pragma once
// The characters a project name may not hold, and the cleaning of a name that
// the user typed or that comes from a file name.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rq {

// Backslash, apostrophe, slash, colon, asterisk, question mark, double quote,
// less-than and greater-than: the names become file names and SQL values.
inline constexpr std::string_view IllegalNameCharacters = "\\'/:*?\"<>";

// The name with every illegal character removed.
std::string CleanupName(std::string_view name);

// The project name an old project file stands for: its file name without the
// folder and without ".ini" (any letter case; another extension is removed as
// well), cleaned. Cleaned tells whether characters were removed. An empty
// result means the file name gives no name.
std::string ProjectNameFromFile(const std::filesystem::path& fileName, bool& cleaned);

// The first name + "_" + k (k = 1..99) that `taken` refuses; none when all are.
std::optional<std::string> RenameCandidate(const std::string& name,
                                           const std::function<bool(const std::string&)>& taken);

} // namespace rq
