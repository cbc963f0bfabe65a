#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rq::test {

// Folder of the checked-in sample files (PBN, LIN, ...).
std::filesystem::path DataDir();

// A fresh, empty folder under the system temp folder, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Only its owner may read and write a file so marked.
inline constexpr std::filesystem::perms PrivateMode =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// The file's permission bits.
std::filesystem::perms ModeOf(const std::filesystem::path& file);

// The names of what `folder` holds, sorted; none when it cannot be read.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

// `file` (its folders made) holding `text` with PrivateMode, and a symbolic
// link `link` to it: the target a file written in place must go through.
void MakePrivateFileBehindLink(const std::filesystem::path& file, const std::string& text,
                               const std::filesystem::path& link);

} // namespace rq::test
