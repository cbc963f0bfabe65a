#pragma once

#include <string>

namespace rq {

// Outcome of a store operation that can be refused for a reason the user
// should read (bad or missing input); SQL failures are thrown instead.
struct StoreResult {
    bool ok = true;
    // From the text table. When ok, a note for the user or empty: callers show
    // any message.
    std::string message;

    static StoreResult Refused(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

} // namespace rq
