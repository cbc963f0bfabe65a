/*
 * Turns a failed save into a message chosen by the system's error number. It saves a line list
 * through the atomic writer and shows that message when the save fails.
 */
#include "engine/can_create_file.h"

#include "engine/atomic_file.h"
#include "engine/user_port.h"
#include "resources/format_text.h"
#include "resources/texts.h"

#include <cerrno>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

std::string CannotCreateFileText(const fs::path& file, int errorNumber) {
    const std::string name = file.string();
    // A bare name lies in the current folder, which is then the folder named in messages and
    // checked for write access.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const auto told = [&](TextId text) { return FormatText(Tx(text), {name, folder.string()}); };
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return told(TextId::sb_filefoldermissing);
    case ENOSPC:
    case EDQUOT:
        return told(TextId::sb_filediskfull);
    case EROFS:
        return told(TextId::sb_filefolderdenied);
    case EACCES:
    case EPERM:
        // The write builds the new file in the folder: a folder that takes
        // files leaves the file itself as what refused.
        if (WriteAccessError(folder) != 0) return told(TextId::sb_filefolderdenied);
        return name + "\n" + Tx(TextId::sb_closefilefirst);
    default:
        break;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // For other errors the path is looked at again: something that exists but is no regular file
    // is named as such instead of giving the system's text.
    const bool notAFile = fs::exists(status) && !fs::is_regular_file(status);
    return FormatText(Tx(TextId::sb_filenotused),
                      {name, notAFile ? Tx(TextId::sb_notaplainfile)
                                      : std::generic_category().message(errorNumber)});
}

bool CanCreateFile(const std::vector<std::string>& Lines, const fs::path& FileName,
                   UserPort& port) {
    TAtomicFileWriter writer;
    std::string error;
    if (writer.Open(FileName, error)) {
        for (const std::string& line : Lines) {
            // Write results are ignored: after a failed write, Commit fails and FailureErrno keeps
            // that write's error number.
            writer.Write(line);
            writer.Write("\n");
        }
        if (writer.Commit(error)) return true;
    }
    port.ShowMessage(CannotCreateFileText(FileName, writer.FailureErrno()));
    return false;
}

} // namespace rq
