#include "storage/staged_file.h"

#include "engine/atomic_file.h"

#include <random>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

TStagedFile::TStagedFile(fs::path target) : target_(std::move(target)) {
    replaced_ = ReplacedFile(target_, refusal_);
    std::random_device random;
    temporary_ = replaced_ ? *replaced_ : target_;
    temporary_ += ".part" + std::to_string(random());
}

TStagedFile::~TStagedFile() {
    if (committed_) return;
    std::error_code ec;
    fs::remove(temporary_, ec);
}

bool TStagedFile::Commit() {
    if (!replaced_) return false;
    std::error_code ec;
    committed_ = PutFileInPlace(temporary_, *replaced_, ec);
    return committed_;
}

} // namespace rq
