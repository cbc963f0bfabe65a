#include "storage/damaged_file.h"

#include "storage/database_file_names.h"
#include "storage/day_number.h"

#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace rq {
namespace {

namespace fs = std::filesystem;

fs::path freeName(const fs::path& folder, const std::string& base, const std::string& extension) {
    fs::path target = folder / (base + extension);
    for (int n = 2; fs::exists(target); ++n)
        target = folder / (base + "-" + std::to_string(n) + extension);
    return target;
}

// A rename, or a copy and a removal where the target lies on another disk.
void moveFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::rename(from, to, ec);
    if (ec != std::errc::cross_device_link) return;
    ec.clear();
    if (!fs::copy_file(from, to, ec) || ec) {
        std::error_code ignored;
        fs::remove(to, ignored);
        if (!ec) ec = std::make_error_code(std::errc::io_error);
        return;
    }
    fs::remove(from, ec);
}

std::optional<fs::path> moveWithJournals(const fs::path& file, const fs::path& target,
                                         std::string* error) {
    const auto fail = [error](const std::error_code& ec, const fs::path& which) {
        if (error) *error = ec.message() + ": " + which.string();
        return std::nullopt;
    };

    // Journals first: a journal left behind would be played into a new file.
    std::vector<std::pair<fs::path, fs::path>> moved;
    const auto moveBack = [&moved] {
        std::error_code ignored;
        for (const auto& [from, to] : moved)
            moveFile(to, from, ignored);
    };
    std::error_code ec;
    for (const std::string_view suffix : DatabaseCompanionSuffixes) {
        const fs::path journal = file.string() + std::string(suffix);
        if (!fs::exists(journal, ec)) continue;
        const fs::path journalTarget = target.string() + std::string(suffix);
        moveFile(journal, journalTarget, ec);
        if (ec) {
            moveBack();
            return fail(ec, journal);
        }
        moved.emplace_back(journal, journalTarget);
    }
    moveFile(file, target, ec);
    if (ec) {
        moveBack();
        return fail(ec, file);
    }
    return target;
}

std::optional<fs::path> moveAside(const fs::path& file, const std::string& why,
                                  std::string* error) {
    const fs::path target =
        freeName(file.parent_path(), file.stem().string() + "-" + why + "-" + LocalTimeStamp(),
                 file.extension().string());
    return moveWithJournals(file, target, error);
}

} // namespace

std::optional<fs::path> MoveDamagedFileAside(const fs::path& file, std::string* error) {
    return moveAside(file, "damaged", error);
}

std::optional<fs::path> MoveForeignFileAside(const fs::path& file, std::string* error) {
    return moveAside(file, "foreign", error);
}

std::optional<fs::path> MoveLeftoverAside(const fs::path& file, const fs::path& folder,
                                          std::string* error) {
    const fs::path target =
        freeName(folder, "leftover-" + file.stem().string() + "-" + LocalTimeStamp(),
                 file.extension().string());
    return moveWithJournals(file, target, error);
}

} // namespace rq
