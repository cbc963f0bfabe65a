#include "storage/staged_file.h"

#include "engine/atomic_file.h"
#include "storage/database_trouble.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace rq {

namespace fs = std::filesystem;

TStagedFile::TStagedFile(fs::path target, std::optional<TCopyOf> copyOf)
    : target_(std::move(target)), copyOf_(std::move(copyOf)), reached_(target_) {
    replaced_ = ReplacedFile(target_, refusal_, &failure_, &reached_);
    const fs::path beside = replaced_ ? *replaced_ : target_;
    // Where the file cannot be made, the builder finds out too.
    if (!MakeFileBeside(beside, TFileBeside::Staged, 0666, claim_, temporary_, copyOf_) &&
        failure_ == 0)
        failure_ = errno;
}

TStagedFile::~TStagedFile() {
    // A name that could not be made may be another write's.
    if (committed_ || claim_.Descriptor() < 0) return;
    std::error_code ec;
    fs::remove(temporary_, ec);
    // The journal of a file that is gone belongs to nothing.
    fs::remove(JournalFileName(temporary_), ec);
}

std::string TStagedFile::NotMadeText() const {
    if (Made()) return {};
    return FileTroubleText(replaced(), failure_, refusal_);
}

bool TStagedFile::Commit() {
    if (!replaced_) return false;
    std::error_code ec;
    committed_ = PutFileInPlace(temporary_, *replaced_, ec, copyOf_);
    if (committed_)
        claim_.Release();
    else
        failure_ = ec.value();
    return committed_;
}

} // namespace rq
