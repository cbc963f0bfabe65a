#include "support/test_paths.h"

#include <random>
#include <system_error>

namespace rq::test {

std::filesystem::path DataDir() {
    return RQ_TEST_DATA_DIR;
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
