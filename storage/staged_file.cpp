#include "storage/staged_file.h"

#include <random>
#include <string>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

TStagedFile::TStagedFile(fs::path target) : target_(std::move(target)) {
    std::random_device random;
    temporary_ = target_;
    temporary_ += ".part" + std::to_string(random());
}

TStagedFile::~TStagedFile() {
    if (committed_) return;
    std::error_code ec;
    fs::remove(temporary_, ec);
}

bool TStagedFile::Commit() {
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    committed_ = !ec;
    return committed_;
}

} // namespace rq
