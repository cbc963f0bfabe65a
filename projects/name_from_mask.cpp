#include "projects/name_from_mask.h"

#include "engine/ascii_text.h"
#include "engine/file_utilities.h"
#include "engine/user_port.h"
#include "projects/file_mask.h"
#include "resources/texts.h"
#include "storage/day_number.h"
#include "storage/db_project.h"
#include "storage/scratch_name.h"

#include <cctype>
#include <optional>

namespace rq {
namespace {

constexpr int kKindDb = 4;
constexpr int kRevisionAttempts = 99;
constexpr int kLetterAttempts = 52;
constexpr int kNumberAttempts = 99;

enum class Uniqueness { None, Revision, Letter, Number };

bool isMaskDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::size_t digitCountAt(std::string_view text, std::size_t from) {
    std::size_t n = 0;
    while (from + n < text.size() && isMaskDigit(text[from + n]))
        ++n;
    return n;
}

// The first match of the older version texts "\d+.\d+[a-zA-Z]\d*" (the "."
// standing for any character, so "5.12b" and "5-12b" both count): its start
// and length, or none.
std::optional<std::pair<std::size_t, std::size_t>> findVersionText(std::string_view text) {
    for (std::size_t start = 0; start < text.size(); ++start) {
        // The first digits give way, one at a time, to the one character
        // between the two numbers.
        for (std::size_t first = digitCountAt(text, start); first >= 1; --first) {
            const std::size_t second = start + first + 1;
            const std::size_t count = digitCountAt(text, second);
            const std::size_t letter = second + count;
            if (count == 0 || letter >= text.size() ||
                !std::isalpha(static_cast<unsigned char>(text[letter])))
                continue;
            const std::size_t end = letter + 1 + digitCountAt(text, letter + 1);
            return std::pair{start, end - start};
        }
    }
    return std::nullopt;
}

std::string collapseBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string namePart(std::string_view projectName) {
    const std::size_t slash = projectName.find_last_of("/\\");
    if (slash != std::string_view::npos) projectName.remove_prefix(slash + 1);
    return projectName == no_name ? std::string() : std::string(projectName);
}

struct BuiltName {
    std::string base;
    Uniqueness unique = Uniqueness::None;
};

BuiltName buildBase(const std::string& name, int kind, std::string_view mask,
                    const TNameMaskWorld& world) {
    std::string built;
    const auto add = [&](std::string_view text) {
        built += text;
        built += ' ';
    };
    std::string rest = name;
    bool anyP = false, plainP = false, splitP = false;
    bool kindWord = false, version = false, date = false;
    bool revision = false, letter = false, number = false;

    for (const std::string& item : MaskItems(mask)) {
        switch (MaskItemLetter(item)) {
        case 'P':
            if (const std::optional<int> n = MaskItemNumber(item)) {
                if (anyP) break;
                anyP = true;
                std::size_t blank = std::string::npos;
                for (int k = 0, from = 0; k < *n; ++k) {
                    blank = rest.find(' ', static_cast<std::size_t>(from));
                    if (blank == std::string::npos) break;
                    from = static_cast<int>(blank) + 1;
                }
                if (*n > 0 && blank != std::string::npos) {
                    add(std::string_view(rest).substr(0, blank));
                    rest.erase(0, blank + 1);
                    splitP = true;
                } else {
                    add(rest);
                    rest.clear();
                }
            } else if (!plainP && (!anyP || splitP)) {
                anyP = plainP = true;
                add(rest);
                rest.clear();
            }
            break;
        case 'O':
            if (kindWord) break;
            kindWord = true;
            add(MaskItemKindWords(item).value_or(
                DefaultKindWordList())[static_cast<std::size_t>(kind)]);
            break;
        case 'V':
            if (version) break;
            version = true;
            if (const auto found = findVersionText(built))
                built.replace(found->first, found->second, world.ProgramVersion);
            else
                add(world.ProgramVersion);
            break;
        case 'D':
            if (date) break;
            date = true;
            add(world.Today);
            break;
        case 'N':
            revision = true;
            break;
        case 'A':
            letter = true;
            break;
        case 'I':
            number = true;
            break;
        default:
            break;
        }
    }
    BuiltName result;
    result.base = collapseBlanks(CleanDefaultFileName(built));
    result.unique = revision ? Uniqueness::Revision
                    : letter ? Uniqueness::Letter
                    : number ? Uniqueness::Number
                             : Uniqueness::None;
    return result;
}

// A candidate ending in a revision mark "(rev n)" or "(Rev n)" with one or two
// digits gets the attempt's number in it; any other gets "  (rev 1)".
std::string revisionCandidate(const std::string& candidate, int attempt) {
    const std::size_t size = candidate.size();
    if (size > 0 && candidate.back() == ')') {
        std::size_t digits = 0;
        while (digits < size - 1 && isMaskDigit(candidate[size - 2 - digits]))
            ++digits;
        const std::size_t number = size - 1 - digits;
        const std::string_view before =
            std::string_view(candidate).substr(0, number).substr(number >= 5 ? number - 5 : 0);
        if ((digits == 1 || digits == 2) && (before == "(rev " || before == "(Rev "))
            return candidate.substr(0, number) + std::to_string(attempt) + ")";
    }
    return candidate + "  (rev 1)";
}

bool isSuffixOf(Uniqueness unique, char c) {
    const auto u = static_cast<unsigned char>(c);
    return unique == Uniqueness::Letter ? std::isalpha(u) != 0 : std::isdigit(u) != 0;
}

std::string suffixText(Uniqueness unique, int attempt) {
    if (unique == Uniqueness::Number) return std::to_string(attempt);
    // "a".."z", then "A".."Z".
    return std::string(1,
                       static_cast<char>(attempt <= 26 ? 'a' + attempt - 1 : 'A' + attempt - 27));
}

} // namespace

std::string MaskDateText(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    const auto twoDigits = [](int value) {
        return std::string(1, static_cast<char>('0' + value / 10)) +
               static_cast<char>('0' + value % 10);
    };
    return twoDigits(static_cast<int>(date.year()) % 100) +
           twoDigits(static_cast<int>(static_cast<unsigned>(date.month()))) +
           twoDigits(static_cast<int>(static_cast<unsigned>(date.day())));
}

TNameMaskWorld ProgramNameMaskWorld(std::string programVersion, std::filesystem::path outputFolder,
                                    TDBProject& project, UserPort& port) {
    TNameMaskWorld world;
    world.ProgramVersion = std::move(programVersion);
    world.Today = MaskDateText(LocalToday());
    world.OutputFolder = std::move(outputFolder);
    world.FileExists = [](const std::filesystem::path& file) {
        std::error_code error;
        return std::filesystem::exists(file, error);
    };
    world.ProjectNameTaken = [&project](const std::string& name) {
        return project.FindByName(name) != 0;
    };
    world.Port = &port;
    return world;
}

std::string NameFromMask(std::string_view ProjectName, std::string_view Kind, std::string_view Ext,
                         std::string_view Mask, bool OutputFolderFlag,
                         const TNameMaskWorld& world) {
    const std::optional<int> kind = MaskKindIndex(Kind);
    if (!kind) {
        if (world.Port) world.Port->ShowMessage(Tx(TextId::tx_badnamefrommask));
        return {};
    }
    const BuiltName built = buildBase(namePart(ProjectName), *kind, Mask, world);
    const std::string extension(Ext);

    // A proposal for a save dialog names a file, whatever its kind.
    const bool projectName = *kind == kKindDb && !OutputFolderFlag;
    const auto isFree = [&](const std::string& candidate) {
        const std::string name = candidate + extension;
        if (projectName) return !(world.ProjectNameTaken && world.ProjectNameTaken(name));
        const std::filesystem::path file =
            OutputFolderFlag ? world.OutputFolder / name : std::filesystem::path(name);
        return !(world.FileExists && world.FileExists(file));
    };

    std::string candidate = built.base;
    int attempts = 0;
    switch (built.unique) {
    case Uniqueness::None:
        break;
    case Uniqueness::Revision:
        attempts = kRevisionAttempts;
        break;
    case Uniqueness::Letter:
        attempts = kLetterAttempts;
        break;
    case Uniqueness::Number:
        attempts = kNumberAttempts;
        break;
    }
    // A base that already ends in a suffix of this kind ("Cup-1" for numbers)
    // counts on from its stem rather than growing a second suffix.
    std::string stem = built.base;
    if (built.unique == Uniqueness::Letter || built.unique == Uniqueness::Number) {
        const std::size_t n = stem.size();
        if (n >= 2 && stem[n - 2] == '-' && isSuffixOf(built.unique, stem[n - 1]))
            stem.resize(n - 2);
    }
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (isFree(candidate)) break;
        candidate = built.unique == Uniqueness::Revision
                        ? revisionCandidate(candidate, attempt)
                        : stem + "-" + suffixText(built.unique, attempt);
    }
    return candidate + extension;
}

} // namespace rq
