/*
 * Cleans project names of forbidden characters, derives a name from an old project file's name,
 * and proposes numbered alternatives for a name that is taken.
 */
#include "projects/project_name.h"

#include "engine/utilities.h"

namespace rq {

std::string CleanupName(std::string_view name) {
    std::string clean;
    clean.reserve(name.size());
    for (const char c : name)
        if (IllegalNameCharacters.find(c) == std::string_view::npos) clean += c;
    return clean;
}

std::string ProjectNameFromFile(const std::filesystem::path& fileName, bool& cleaned) {
    std::string name = fileName.filename().string();
    // ".ini" alone gives no name; stem() would keep it as a hidden file's name.
    const std::string extension = name.size() >= 4 ? name.substr(name.size() - 4) : "";
    // For "deals.ini" the name becomes "deals"; for a file named just ".ini" it becomes empty,
    // which means no name.
    if (IndexOfText(extension, {".ini"}) == 0)
        name.resize(name.size() - 4);
    else
        name = fileName.stem().string();
    std::string clean = CleanupName(name);
    // Cleaning only removes characters, so a shorter result means something was dropped.
    cleaned = clean.size() != name.size();
    return clean;
}

std::optional<std::string> RenameCandidate(const std::string& name,
                                           const std::function<bool(const std::string&)>& taken) {
    // Tries "name_1" through "name_99" in order and returns the first one for which taken gives
    // false.
    for (int k = 1; k <= 99; ++k) {
        std::string candidate = name + "_" + std::to_string(k);
        if (!taken(candidate)) return candidate;
    }
    return std::nullopt;
}

} // namespace rq
