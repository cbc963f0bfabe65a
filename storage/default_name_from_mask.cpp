/*
 * Builds a default file name from a comma-separated mask. Its items place the project name (P), a
 * word chosen by file kind (O) and a yymmdd date (D) in mask order, each at most once. The parts
 * are joined by single spaces and the extension is appended; an unknown kind yields an empty
 * string.
 */
#include "storage/default_name_from_mask.h"

#include "engine/comma_text.h"
#include "storage/scratch_name.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace rq {

namespace {

constexpr std::array<std::string_view, 6> kKinds = {"ini",     "deals", "output",
                                                    "preview", "db",    "dd"};
constexpr std::array<std::string_view, 6> kDefaultWords = {"",           "Deals", "Output",
                                                           "Statistics", "",      ""};

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The kind's word of an item "O{w1;w2;...}"; the default word for any other O.
std::string kindWord(std::string_view item, std::size_t kind) {
    // Example: item "O{a;b;c}" with kind 1 gives "b". With kind 4 the list runs out, and the
    // default word comes back.
    std::string word(kDefaultWords[kind]);
    if (item.size() < 4 || item[1] != '{' || item.back() != '}') return word;
    std::string_view list = item.substr(2, item.size() - 3);
    for (std::size_t index = 0; index <= kind; ++index) {
        const auto semicolon = list.find(';');
        const std::string_view part = list.substr(0, semicolon);
        if (index == kind) return std::string(part);
        if (semicolon == std::string_view::npos) return word;
        list.remove_prefix(semicolon + 1);
    }
    return word;
}

} // namespace

std::string DefaultNameFromMask(std::string_view ProjectName, std::string_view Kind,
                                std::string_view Ext, std::string_view Mask,
                                std::chrono::sys_days today) {
    std::size_t kind = 0;
    // Kind is matched regardless of case, and its index selects the default word.
    while (kind < kKinds.size() && kKinds[kind] != lower(Kind))
        ++kind;
    if (kind == kKinds.size()) return {};

    std::string_view name = ProjectName;
    // Only the part after the last slash or backslash is used, so a path gives just its file name.
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    // The scratch project contributes no name.
    if (name == no_name) name = {};

    std::string built;
    bool project = false, word = false, date = false;
    // An empty mask means "P,O": project "Club" with kind deals gives "Club Deals" plus Ext.
    for (const std::string& item : SplitCommaTextStrict(Mask.empty() ? "P,O" : Mask)) {
        if (item.empty()) continue;
        // Only the first letter counts, in either case; items starting with other letters are
        // ignored.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
        if (letter == 'P' && !project) {
            built += std::string(name) + " ";
            project = true;
        } else if (letter == 'O' && !word) {
            built += kindWord(item, kind) + " ";
            word = true;
        } else if (letter == 'D' && !date) {
            const std::chrono::year_month_day ymd{today};
            char text[16];
            std::snprintf(text, sizeof text, "%02d%02u%02u", static_cast<int>(ymd.year()) % 100,
                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
            built += std::string(text) + " ";
            date = true;
        }
    }
    std::string result;
    // Runs of spaces, including those left by empty parts, collapse to one, and leading spaces
    // drop. For example, an empty name with "P,O" builds " Deals " and ends as "Deals".
    for (const char c : built)
        if (c != ' ' || (!result.empty() && result.back() != ' ')) result += c;
    while (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result + std::string(Ext);
}

} // namespace rq
