#pragma once
// The one entry through which a project's boards leave the program as a
// deal file.

#include "files/export_settings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace rq {

class TProjectBoards;
class UserPort;

class TExportHandler {
public:
    // Writes the boards of `boards`' project as `kind`: "pbn" (PBN 2.1),
    // "csv" (the deals CSV), "csvtest" (the analysis CSV) or "lin". The CSV
    // kinds read `settings` (defaults when none). The file is built beside
    // `fileName` and replaces it only when complete. False when anything
    // failed; the failure's text is shown through `port` when `showErrors`,
    // and given in `error` when asked. Nothing is written to the database and
    // nothing pending there is committed.
    static bool Export(std::string_view kind, const std::filesystem::path& fileName,
                       TProjectBoards& boards, bool showErrors, const TSettings* settings,
                       UserPort& port, std::string* error = nullptr);
};

} // namespace rq
