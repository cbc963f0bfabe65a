#include "storage/staged_file.h"

#include "engine/atomic_file.h"

#include <cerrno>
#include <random>
#include <system_error>

namespace rq {

namespace fs = std::filesystem;

TStagedFile::TStagedFile(fs::path target) : target_(std::move(target)) {
    replaced_ = ReplacedFile(target_, refusal_);
    std::random_device random;
    const fs::path beside = replaced_ ? *replaced_ : target_;
    // Where the file cannot be made, the builder finds out.
    for (int attempt = 0; attempt < 20; ++attempt) {
        temporary_ = StagedFileName(beside, random());
        if (claim_.Make(temporary_, 0666) || errno != EEXIST) break;
    }
}

TStagedFile::~TStagedFile() {
    if (committed_) return;
    std::error_code ec;
    fs::remove(temporary_, ec);
    // The journal of a file that is gone belongs to nothing.
    fs::remove(JournalFileName(temporary_), ec);
}

bool TStagedFile::Commit() {
    if (!replaced_) return false;
    std::error_code ec;
    committed_ = PutFileInPlace(temporary_, *replaced_, ec);
    if (committed_) claim_.Release();
    return committed_;
}

} // namespace rq
