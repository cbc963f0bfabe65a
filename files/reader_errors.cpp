/*
 * Collects a reader's errors as ready-made entries and reports them in one message at the end.
 * From six entries on, Report also saves the whole list through SaveErrorFile, which picks the
 * first name not held by another program's file and writes it atomically. The message then shows
 * the count, where the list went and the first five entries.
 */
#include "files/reader_errors.h"

#include "engine/atomic_file.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <fstream>

namespace rq {
namespace {

// The message shows at most this many entries; the saved file holds all of them.
constexpr std::size_t kShownEntries = 5;
constexpr std::size_t kEntriesForFile = 6;
// The first line of every error file this program writes starts so; a file
// that does not is someone else's and is never overwritten.
constexpr std::string_view kFileMark = "Rodizi Quillon - ";

// Free, or a plain file written by this program before (never a link: the
// file it leads to is someone else's).
bool mayWrite(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
    // A missing file may be written; a status that could not be read (type none) may not.
    if (!std::filesystem::exists(status))
        return status.type() == std::filesystem::file_type::not_found;
    // symlink_status does not follow links, so a link is refused here, as a folder is.
    if (!std::filesystem::is_regular_file(status)) return false;
    std::ifstream in(file, std::ios::binary);
    std::string first(kFileMark.size(), '\0');
    // A file shorter than the mark fails the read and is refused.
    return in.read(first.data(), static_cast<std::streamsize>(first.size())) && first == kFileMark;
}

} // namespace

void TReaderErrors::Add(const std::string& board, const std::string& message, int lineNumber) {
    // The leading line break leaves a blank line between entries when Report and the file join
    // them with line breaks.
    entries_.push_back("\n" + Tx(TextId::fs_readerboard) + board + "\n" + message + "\n" +
                       Tx(TextId::fs_readerlooknear) + std::to_string(lineNumber));
}

std::optional<std::filesystem::path> SaveErrorFile(const std::filesystem::path& folder,
                                                   const std::string& fileName,
                                                   const std::vector<std::string>& entries,
                                                   std::string& error) {
    std::filesystem::path target = folder / "Error.txt";
    constexpr int kMaxTries = 100;
    // Tries "Error.txt", then "Error (2).txt" through "Error (100).txt"; if none of them may be
    // written, `error` names "Error.txt" and nothing is saved.
    for (int n = 2; !mayWrite(target); ++n) {
        if (n > kMaxTries) {
            error = (folder / "Error.txt").string();
            return std::nullopt;
        }
        target = folder / ("Error (" + std::to_string(n) + ").txt");
    }
    // The mark leads the file so that a later run may overwrite it.
    std::string text(kFileMark);
    text += FormatText(Tx(TextId::fs_readererrorfile), {fileName}) + "\n";
    for (const std::string& entry : entries)
        text += entry + "\n";
    if (!WriteFileAtomically(target, text, error)) return std::nullopt;
    return target;
}

void TReaderErrors::Report(UserPort& port, const std::string& fileName,
                           const std::filesystem::path& folder, const std::string& notice) const {
    if (entries_.empty()) {
        if (!notice.empty()) port.ShowMessage(notice);
        return;
    }
    std::string report = notice.empty() ? std::string() : notice + "\n";
    if (entries_.size() >= kEntriesForFile) {
        std::string error;
        const auto saved = SaveErrorFile(folder, fileName, entries_, error);
        report += std::to_string(entries_.size()) + Tx(TextId::fs_readertotalerrors) + "\n" +
                  fileName + "\n";
        // A failed save is told in a message of its own, shown before the report.
        if (saved)
            report += Tx(TextId::fs_readererrorssaved) + "\n" + saved->string() + "\n";
        else
            port.ShowMessage(FormatText(Tx(TextId::fs_readererrorfilefailed), {error}));
    }
    for (std::size_t i = 0; i < entries_.size() && i < kShownEntries; ++i)
        report += entries_[i] + "\n";
    port.ShowMessage(report);
}

} // namespace rq
