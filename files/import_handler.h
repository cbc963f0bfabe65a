#pragma once
// The one entry through which deal files come into the open project.

#include "files/pbn_import.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class TProjectBoards;
class TRunProgress;
class UserPort;

// What an import did, for a caller that wants more than success.
struct TImportResult {
    int BoardsRead = 0;
    int BoardsInFile = 0;
    // One message per refused board or dropped value, each with its lines.
    std::vector<std::string> Problems;
    // How the file was read where the user is to know it (escapes of mail
    // text read as written); the message begins with it.
    std::string Notice;
    // The text shown (or that would have been shown) to the user; empty when
    // every board was read without a problem and there is no notice.
    std::string Message;
};

class TImportHandler {
public:
    // Reads `fileName` of `kind` ("pbn" only) into `boards`' project after its
    // boards, calling `callback` to evaluate each board's hands. The board
    // list is reloaded afterwards. True when boards were read (also when
    // others were refused); false when the file could not be read, held no
    // boards, the database failed or Escape stopped it (nothing of the file
    // is then kept). The message (the notice, problems, or the failure) is shown through
    // `port` when `showErrors`. The event loop runs through `port` as the
    // import goes on; `progress` shows the boards of the file read so far.
    static bool Import(std::string_view kind, const std::filesystem::path& fileName,
                       TProjectBoards& boards, bool showErrors, THandFactsCallback callback,
                       UserPort& port, TImportResult* result = nullptr,
                       TRunProgress* progress = nullptr);
};

} // namespace rq
