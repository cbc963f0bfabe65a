#pragma once
// Folder and file helpers of the core.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

struct TEngineState;

// Removes one trailing "/" or "\".
std::string StripTrailingSlash(std::string_view path);

// Deletes every file "*.ext" in `folder` (and below it when asked) and returns
// how many it tried to delete; -1 when the folder or the extension is empty.
// Never use it on SQLite journals ("db3-journal"): a hot journal is what
// SQLite needs to roll back a cut-off transaction on the next open.
int DeleteFilesOfType(const std::filesystem::path& folder, std::string_view ext, bool subfolders);

// The bytes of a regular file. False, with `error` set, when it cannot be read.
bool ReadFileBytes(std::string& bytes, const std::filesystem::path& fileName,
                   std::string* error = nullptr);

// The lines of a text file as valid UTF-8 (DecodeTextBytes: a UTF-16 byte
// order mark decides, else valid UTF-8 is kept and every stray byte is read
// as Windows-1252). Lines end as SplitTextLines ends them. False, with `error`
// set, when the file cannot be read.
bool LoadFileAsUTF8(std::vector<std::string>& lines, const std::filesystem::path& fileName,
                    std::string* error = nullptr);

// Appends the lines of a text to `lines`; lines end at CR LF, LF or CR, and
// CR CR LF is one line end too.
void SplitTextLines(std::string_view text, std::vector<std::string>& lines);

// The file's modification time; empty when the file cannot be read.
std::optional<std::chrono::system_clock::time_point>
GetFileDate(const std::filesystem::path& fileName);

// The application-data folder of the program in the user's data folder.
std::filesystem::path AppFolderIn(const std::filesystem::path& appDataBase);

// Sets AppFolder (appDataBase/"Rodizi Quillon", created), DocumentsFolder
// (documentsBase/"Rodizi Quillon", or documentsBase when it cannot be made),
// DatabasesFolder (DocumentsFolder/"databases", or DocumentsFolder) and
// DialogFolder. False with `error` ("Cannot create:" and the folder) when the
// application folder cannot be made.
bool MakeProgramFolders(TEngineState& state, const std::filesystem::path& appDataBase,
                        const std::filesystem::path& documentsBase, std::string& error);

// The proposed name of a save dialog: without \ / : * ? " < >.
std::string CleanDefaultFileName(std::string_view name);
// "<question>: <file name without folder>?"
std::string ReplaceFileQuestion(std::string_view question, const std::filesystem::path& fileName);

} // namespace rq
