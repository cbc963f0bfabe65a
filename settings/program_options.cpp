/*
 * Helpers over TProgramOptions: the option string each folder kind maps to, storing a chosen
 * file's folder there, the tester-mode test, and a character check for server names.
 */
#include "settings/program_options.h"

#include "engine/file_utilities.h"

namespace rq {

std::string& SavedFolder(TProgramOptions& options, TFolderKind kind) {
    switch (kind) {
    case TFolderKind::Input:
        return options.SavedInputFolder;
    case TFolderKind::Backup:
        return options.SavedBackupFolder;
    case TFolderKind::Output:
        break;
    }
    // Output, and any value outside the three named kinds, lands here.
    return options.SavedOutputFolder;
}

void RememberFolder(TProgramOptions& options, const std::filesystem::path& fileName,
                    TFolderKind kind) {
    // For "C:/deals/a.pbn" the folder "C:/deals" is kept.
    SavedFolder(options, kind) = StripTrailingSlash(fileName.parent_path().string());
}

bool TesterModeRequested(const TProgramOptions& options) {
    // An empty access code never unlocks.
    return !options.TesterAccessCode.empty() && options.TheTester == options.TesterAccessCode;
}

bool IsPlainHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

} // namespace rq
