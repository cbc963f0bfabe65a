/*
 * Decides whether two paths name one file: by file identity when both exist, otherwise by weakly
 * canonical paths, falling back to lexically normal ones when canonicalising fails.
 */
#include "storage/same_file.h"

#include <system_error>

namespace rq {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    // An empty path matches nothing, not even another empty path.
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
        const bool same = std::filesystem::equivalent(a, b, ec);
        if (!ec) return same;
    }
    const auto canonicalA = std::filesystem::weakly_canonical(a, ec);
    if (ec) return a.lexically_normal() == b.lexically_normal();
    const auto canonicalB = std::filesystem::weakly_canonical(b, ec);
    if (ec) return a.lexically_normal() == b.lexically_normal();
    return canonicalA == canonicalB;
}

} // namespace rq
