/*
 * Runs a PBN import through TPbnReader and turns its outcome into one TImportResult and one
 * message. Import refuses any kind but "pbn". It then sorts the reader's outcome into a read
 * failure, a stop, or a read whose counts, problems and notice are copied. Any exception from the
 * reader becomes a database message. The message is shown through the port only when showErrors is
 * set, and is copied out only when a result is given.
 */
#include "files/import_handler.h"

#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "storage/database_trouble.h"

#include <exception>

namespace rq {
namespace {

// More would not fit a message box.
constexpr std::size_t kProblemsShown = 20;

// Starts with the boards read and the boards in the file, then lists at most kProblemsShown
// problems. With 23 problems, 20 are listed and a last line counts the 3 left out.
std::string problemReport(const TPbnReader& reader) {
    std::string text =
        FormatText(Tx(TextId::fs_pbn_summary),
                   {std::to_string(reader.BoardsRead()), std::to_string(reader.BoardsInFile())});
    const auto& problems = reader.Problems();
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
        text += "\n" + problems[i];
    if (problems.size() > kProblemsShown)
        text += "\n" + FormatText(Tx(TextId::fs_pbn_moreproblems),
                                  {std::to_string(problems.size() - kProblemsShown)});
    return text;
}

} // namespace

bool TImportHandler::Import(std::string_view kind, const std::filesystem::path& fileName,
                            TProjectBoards& boards, bool showErrors, THandFactsCallback callback,
                            UserPort& port, TImportResult* result, TRunProgress* progress) {
    TImportResult outcome;
    bool ok = false;
    if (kind != "pbn") {
        outcome.Message = FormatText(Tx(TextId::fs_unknownfilekind), {kind});
    } else {
        try {
            TPbnReader reader(boards, std::move(callback), &port, progress);
            if (!reader.Read(fileName)) {
                outcome.Message = reader.Error();
            } else if (reader.Stopped()) {
                outcome.Message = Tx(TextId::fs_pbn_stopped);
            } else {
                outcome.BoardsRead = reader.BoardsRead();
                outcome.BoardsInFile = reader.BoardsInFile();
                outcome.Problems = reader.Problems();
                outcome.Notice = reader.Notice();
                // A read in which no board was read returns false, though its counts and problems
                // are kept in the result.
                ok = reader.BoardsRead() > 0;
                if (reader.BoardsInFile() == 0)
                    outcome.Message = Tx(TextId::fs_pbn_noboards);
                else if (!reader.Problems().empty())
                    outcome.Message = problemReport(reader);
                // The notice goes first, parted from any other message by an empty line.
                if (!outcome.Notice.empty())
                    outcome.Message =
                        outcome.Notice + (outcome.Message.empty() ? "" : "\n\n" + outcome.Message);
            }
        } catch (const std::exception& e) {
            // The reader's batch has rolled the file's boards back.
            outcome.BoardsRead = 0;
            outcome.Message = DatabaseTroubleText(e);
            ok = false;
        }
    }
    if (showErrors && !outcome.Message.empty()) port.ShowMessage(outcome.Message);
    if (result) *result = std::move(outcome);
    return ok;
}

} // namespace rq
