#include "support/test_paths.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <system_error>

namespace rq::test {

std::filesystem::path DataDir() {
    return RQ_TEST_DATA_DIR;
}

std::filesystem::perms ModeOf(const std::filesystem::path& file) {
    return std::filesystem::status(file).permissions() & std::filesystem::perms::mask;
}

void MakePrivateFileBehindLink(const std::filesystem::path& file, const std::string& text,
                               const std::filesystem::path& link) {
    namespace fs = std::filesystem;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    fs::permissions(file, PrivateMode, fs::perm_options::replace);
    fs::create_symlink(file, link);
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec))
        names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("rq-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace rq::test
