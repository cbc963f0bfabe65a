#include "storage/board_appender.h"

#include <algorithm>

namespace rq {

namespace {

// What the three rows of a stored board take in the file, with their indexes
// (measured), and the bounds of the cache.
constexpr std::int64_t kBytesPerBoard = 900;
constexpr std::int64_t kMinCacheKiB = 2'000; // SQLite's own default
constexpr std::int64_t kMaxCacheKiB = 64 * 1024;

} // namespace

TBoardAppender::TBoardAppender(TProjectBoards& boards, std::int64_t expectedBoards)
    : boards_(boards), cache_(boards.Connection(), CacheKiB(expectedBoards)), batch_(boards) {}

std::int64_t TBoardAppender::CacheKiB(std::int64_t boards) {
    return std::clamp(boards * kBytesPerBoard / 1024, kMinCacheKiB, kMaxCacheKiB);
}

} // namespace rq
