#include "storage/damaged_file.h"

#include <array>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace rq {
namespace {

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

std::filesystem::path freeName(const std::filesystem::path& file) {
    const std::string base = file.stem().string() + "-damaged-" + timeStamp();
    const std::string extension = file.extension().string();
    std::filesystem::path target = file.parent_path() / (base + extension);
    for (int n = 2; std::filesystem::exists(target); ++n)
        target = file.parent_path() / (base + "-" + std::to_string(n) + extension);
    return target;
}

} // namespace

std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file,
                                                          std::string* error) {
    const std::filesystem::path target = freeName(file);
    const auto fail = [error](const std::error_code& ec, const std::filesystem::path& which) {
        if (error) *error = ec.message() + ": " + which.string();
        return std::nullopt;
    };

    // Journals first: a journal left behind would be played into the new file.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
    const auto moveBack = [&moved] {
        std::error_code ignored;
        for (const auto& [from, to] : moved)
            std::filesystem::rename(to, from, ignored);
    };
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path journal = file.string() + suffix;
        if (!std::filesystem::exists(journal, ec)) continue;
        const std::filesystem::path journalTarget = target.string() + suffix;
        std::filesystem::rename(journal, journalTarget, ec);
        if (ec) {
            moveBack();
            return fail(ec, journal);
        }
        moved.emplace_back(journal, journalTarget);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        moveBack();
        return fail(ec, file);
    }
    return target;
}

} // namespace rq
