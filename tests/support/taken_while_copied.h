#pragma once
// Takes the name of a copy while the copy is made: as its temporary file is
// made beside it, after any look at the name and before the copy is put in
// place, as a user saving a file of that name in the seconds a big
// database takes to copy would.

#include "engine/temporary_files.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace rq::test {

class TakenWhileCopied {
public:
    // `take` puts something under the name of the first copy whose name
    // `ofCopy` accepts, given that name in its folder.
    TakenWhileCopied(std::function<bool(const std::string& name)> ofCopy,
                     std::function<void(const std::filesystem::path& name)> take)
        : ofCopy_(std::move(ofCopy)), take_(std::move(take)) {
        current_ = this;
        TFileClaim::BetweenMakingAndClaim = [](const std::filesystem::path& file) {
            current_->meet(file);
        };
    }
    ~TakenWhileCopied() {
        TFileClaim::BetweenMakingAndClaim = nullptr;
        current_ = nullptr;
    }
    TakenWhileCopied(const TakenWhileCopied&) = delete;
    TakenWhileCopied& operator=(const TakenWhileCopied&) = delete;

    // The name taken; empty until it was.
    const std::filesystem::path& Taken() const { return taken_; }

private:
    void meet(const std::filesystem::path& file) {
        const std::optional<std::string> copy = CutOffWriteTarget(file.filename().string());
        if (!taken_.empty() || !copy || !ofCopy_(*copy)) return;
        taken_ = file.parent_path() / *copy;
        take_(taken_);
    }

    static inline TakenWhileCopied* current_ = nullptr;
    std::function<bool(const std::string&)> ofCopy_;
    std::function<void(const std::filesystem::path&)> take_;
    std::filesystem::path taken_;
};

} // namespace rq::test
