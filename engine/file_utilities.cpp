/*
 * Reads files into bytes or decoded lines, deletes files by extension, sets up the program's
 * folders in TEngineState, and builds texts for file dialogs. LoadFileAsUTF8 chains ReadFileBytes,
 * DecodeTextBytes and SplitTextLines. MakeProgramFolders fills the state's folder paths, falling
 * back to a parent folder when a subfolder cannot be made. Most filesystem calls here take a
 * std::error_code, and their results are then checked through is_directory or is_regular_file.
 */
#include "engine/file_utilities.h"

#include "engine/engine_state.h"
#include "engine/text_encoding.h"
#include "resources/texts.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace rq {
namespace {

// Compares against the end of the whole file name and is case-sensitive, so a file named only
// ".db3" matches ".db3" too.
bool hasExtension(const fs::path& file, const std::string& suffix) {
    const std::string name = file.filename().string();
    return name.size() >= suffix.size() && name.ends_with(suffix);
}

} // namespace

// Appends without clearing `lines`; empty text adds nothing, a final line break adds no empty last
// line, and two breaks in a row give an empty line, so "a\n\nb\n" yields "a", "", "b".
void SplitTextLines(std::string_view text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // LineEndLength sets how many characters the line end at `end` takes, so CR LF counts as
        // one break and not two.
        start = end + LineEndLength(text, end);
    }
}

// Only one separator goes, so "a//" becomes "a/".
std::string StripTrailingSlash(std::string_view path) {
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
    return std::string(path);
}

// Paths are collected first and removed afterwards so deleting does not disturb the directory
// walk; an error while opening or iterating ends the walk with what was found so far.
int DeleteFilesOfType(const fs::path& folder, std::string_view ext, bool subfolders) {
    if (folder.empty() || ext.empty()) return -1;
    const std::string suffix = "." + std::string(ext);
    std::vector<fs::path> victims;
    std::error_code ec;
    // A subfolder that cannot be read is skipped instead of ending the walk.
    const auto options = fs::directory_options::skip_permission_denied;
    if (subfolders) {
        for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec) && hasExtension(it->path(), suffix))
                victims.push_back(it->path());
    } else {
        for (fs::directory_iterator it(folder, options, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec) && hasExtension(it->path(), suffix))
                victims.push_back(it->path());
    }
    // Failed removals are ignored, so the returned count can exceed the number of files actually
    // deleted.
    for (const fs::path& file : victims)
        fs::remove(file, ec);
    return static_cast<int>(victims.size());
}

// `bytes` is cleared first, so it is empty on failure; folders and missing paths fail because only
// a regular file is opened.
bool ReadFileBytes(std::string& bytes, const fs::path& fileName, std::string* error) {
    bytes.clear();
    std::error_code ec;
    std::ifstream in;
    if (fs::is_regular_file(fileName, ec)) in.open(fileName, std::ios::binary);
    if (!in.is_open() || !in) {
        if (error) *error = Tx(TextId::tx_cannotreadfile) + ": " + fileName.string();
        return false;
    }
    // Binary mode keeps every byte, line ends included, for the decoder.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Unlike SplitTextLines, this replaces `lines`: they are cleared even when the read fails.
bool LoadFileAsUTF8(std::vector<std::string>& lines, const fs::path& fileName, std::string* error) {
    lines.clear();
    std::string bytes;
    if (!ReadFileBytes(bytes, fileName, error)) return false;
    SplitTextLines(DecodeTextBytes(bytes), lines);
    return true;
}

std::optional<std::chrono::system_clock::time_point> GetFileDate(const fs::path& fileName) {
    std::error_code ec;
    const auto stamp = fs::last_write_time(fileName, ec);
    if (ec) return std::nullopt;
    // last_write_time uses file_clock; converting to system_clock lets callers compare it with
    // other system times.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(stamp));
}

fs::path AppFolderIn(const fs::path& appDataBase) {
    return appDataBase / "Rodizi Quillon";
}

// Only the application folder is required; create_directories errors are ignored and is_directory
// decides, so a folder that already exists counts as made.
bool MakeProgramFolders(TEngineState& state, const fs::path& appDataBase,
                        const fs::path& documentsBase, std::string& error) {
    std::error_code ec;
    const fs::path app = AppFolderIn(appDataBase);
    fs::create_directories(app, ec);
    if (!fs::is_directory(app)) {
        error = Tx(TextId::sb_cannotcreate) + ":\n" + app.string();
        return false;
    }
    state.AppFolder = app;

    const fs::path documents = documentsBase / "Rodizi Quillon";
    fs::create_directories(documents, ec);
    // If the subfolder cannot be made, the base folder itself is used, and the databases folder is
    // then made below it.
    state.DocumentsFolder = fs::is_directory(documents) ? documents : documentsBase;

    const fs::path databases = state.DocumentsFolder / "databases";
    fs::create_directories(databases, ec);
    state.DatabasesFolder = fs::is_directory(databases) ? databases : state.DocumentsFolder;

    // Dialogs start in the documents folder.
    state.DialogFolder = state.DocumentsFolder;
    return true;
}

// Characters are dropped, not replaced: "a:b?.txt" becomes "ab.txt".
std::string CleanDefaultFileName(std::string_view name) {
    std::string clean;
    for (char c : name)
        if (std::string_view("\\/:*?\"<>").find(c) == std::string_view::npos) clean += c;
    return clean;
}

std::string ReplaceFileQuestion(std::string_view question, const fs::path& fileName) {
    // Only the file name is shown: "Replace" with "/x/y.db3" gives "Replace: y.db3?".
    return std::string(question) + ": " + fileName.filename().string() + "?";
}

} // namespace rq
