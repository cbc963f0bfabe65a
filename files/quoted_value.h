#pragma once
// A value of a deal file as a reader's message quotes it: a value may be
// megabytes long, a message shows its beginning.

#include <cstddef>
#include <string>
#include <string_view>

namespace rq {

inline constexpr std::size_t kMaxQuotedChars = 80;

// The first kMaxQuotedChars characters of `value` (whole UTF-8 sequences),
// followed by "..." when it goes on.
std::string QuotedValue(std::string_view value);

} // namespace rq
