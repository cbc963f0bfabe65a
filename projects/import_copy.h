#pragma once
// The working copy an import reads: the source file copied and brought up to
// date, so that the user's file is only read. It lives in a folder of the
// program's own under the data folder, open to its owner alone, so no other
// user sees it and no other program's files lie beside it; one a killed
// import left there goes at the next start or import.

#include <filesystem>

namespace rq {

// "import" in the data folder.
std::filesystem::path ImportCopyFolder(const std::filesystem::path& appFolder);
// The name the working copy is built under (a staged file of it), in
// ImportCopyFolder.
std::filesystem::path ImportCopyTarget(const std::filesystem::path& appFolder);

// Makes ImportCopyFolder open to its owner alone (mode 0700), or makes an
// existing one so. 0, or the system's error number: ENOTDIR where a link or
// a file has the folder's name, which is never followed nor removed.
int MakeImportCopyFolder(const std::filesystem::path& appFolder);

// Removes ImportCopyFolder when it is empty: it is there only while an
// import works. A link or a file of its name, or a folder holding anything,
// stays.
void RemoveImportCopyFolderIfEmpty(const std::filesystem::path& appFolder);

// Removes what killed imports left: the working copies in ImportCopyFolder
// that no running import holds, with their journals, and those earlier
// versions left in the system's temporary folder, which all users share,
// under their own names ("rodizi-quillon-import-" + digits + ".db3",
// staged), of this user only; then the folder, once empty. Nothing else is
// touched.
void RemoveCutOffImportCopies(const std::filesystem::path& appFolder);

} // namespace rq
