#pragma once

#include <filesystem>
#include <string>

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

} // namespace rq::test
