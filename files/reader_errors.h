#pragma once
// The errors a game-store reader collects while it reads a file, and the one
// message that reports them at the end: the first five entries, and from six
// entries on the whole list saved as "Error.txt" beside the file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rq {

class UserPort;

class TReaderErrors {
public:
    // One entry: "Board " and the board, the message (which ends with a line
    // break and the offending line) and "Look near line " with the 1-based
    // line number, each on a line of its own after a leading line break.
    void Add(const std::string& board, const std::string& message, int lineNumber);
    std::size_t Count() const { return entries_.size(); }
    const std::vector<std::string>& Entries() const { return entries_; }

    // Shows the report when there is anything to report: the entries, after
    // `notice` (how the file was read) where one is given. `fileName` names
    // the file that was read; the list is saved in `folder`.
    void Report(UserPort& port, const std::string& fileName, const std::filesystem::path& folder,
                const std::string& notice = {}) const;

private:
    std::vector<std::string> entries_;
};

// Writes the entries as "Error.txt" in `folder`. An "Error.txt" that this
// program did not write is left alone and "Error (2).txt" (and so on) is used
// instead. The path written, or nothing with `error` set.
std::optional<std::filesystem::path> SaveErrorFile(const std::filesystem::path& folder,
                                                   const std::string& fileName,
                                                   const std::vector<std::string>& entries,
                                                   std::string& error);

} // namespace rq
