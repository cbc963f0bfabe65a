#pragma once

#include <cstdint>

namespace rq {

class SqliteConnection;

// Gives a connection's page cache another size for as long as it lives (a
// long write whose pages should stay in memory until its commit), then the
// size it had. Neither begins nor ends a transaction.
class SqliteCacheSize {
public:
    SqliteCacheSize(SqliteConnection& connection, std::int64_t kibibytes);
    ~SqliteCacheSize();
    SqliteCacheSize(const SqliteCacheSize&) = delete;
    SqliteCacheSize& operator=(const SqliteCacheSize&) = delete;

private:
    SqliteConnection& connection_;
    // As the pragma gives it: pages when positive, KiB when negative.
    std::int64_t previous_ = 0;
    bool changed_ = false;
};

} // namespace rq
