#include "settings/program_options.h"

#include "engine/file_utilities.h"

namespace rq {

void RememberFolder(TProgramOptions& options, const std::filesystem::path& fileName,
                    TFolderKind kind) {
    const std::string folder = StripTrailingSlash(fileName.parent_path().string());
    switch (kind) {
    case TFolderKind::Output:
        options.SavedOutputFolder = folder;
        break;
    case TFolderKind::Input:
        options.SavedInputFolder = folder;
        break;
    case TFolderKind::Backup:
        options.SavedBackupFolder = folder;
        break;
    }
}

bool TesterModeRequested(const TProgramOptions& options) {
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
