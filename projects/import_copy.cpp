#include "projects/import_copy.h"

#include "engine/temporary_files.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEarlierPrefix = "rodizi-quillon-import-";
constexpr std::string_view kEarlierExtension = ".db3";

// The name earlier versions built their working copy under in the system's
// temporary folder: the prefix, a decimal number and ".db3".
bool isEarlierImportCopy(std::string_view target) {
    if (!target.starts_with(kEarlierPrefix) || !target.ends_with(kEarlierExtension)) return false;
    target.remove_prefix(kEarlierPrefix.size());
    target.remove_suffix(kEarlierExtension.size());
    if (target.empty()) return false;
    for (const char c : target)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

fs::path ImportCopyFolder(const fs::path& appFolder) {
    return appFolder / "import";
}

fs::path ImportCopyTarget(const fs::path& appFolder) {
    return ImportCopyFolder(appFolder) / "import.db3";
}

int MakeImportCopyFolder(const fs::path& appFolder) {
    const fs::path folder = ImportCopyFolder(appFolder);
    if (::mkdir(folder.c_str(), 0700) == 0) return 0;
    if (errno != EEXIST) return errno;
    struct stat found {};
    if (::lstat(folder.c_str(), &found) != 0) return errno;
    if (!S_ISDIR(found.st_mode)) return ENOTDIR;
    if ((found.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return errno;
    return 0;
}

void RemoveImportCopyFolderIfEmpty(const fs::path& appFolder) {
    // rmdir follows no link and removes only an empty folder.
    ::rmdir(ImportCopyFolder(appFolder).c_str());
}

void RemoveCutOffImportCopies(const fs::path& appFolder) {
    const std::string target = ImportCopyTarget(appFolder).filename().string();
    // A link of the folder's name is not the program's folder and is not followed.
    struct stat folder {};
    if (::lstat(ImportCopyFolder(appFolder).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
        RemoveCutOffWrites(ImportCopyFolder(appFolder),
                           [&](std::string_view name) { return name == target; });
    std::error_code ec;
    const fs::path temporaryFolder = fs::temp_directory_path(ec);
    if (!ec) RemoveCutOffWrites(temporaryFolder, isEarlierImportCopy, TFilesOf::ThisUser);
    RemoveImportCopyFolderIfEmpty(appFolder);
}

} // namespace rq
