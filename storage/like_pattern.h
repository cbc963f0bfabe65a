#pragma once
// Filters typed by the user are literal texts: as a LIKE pattern they match
// any name that contains them, whatever "%", "_" or quotes they hold.

#include <string>
#include <string_view>

namespace rq {

// "%text%" in lower case (ASCII), with "%", "_" and "\" escaped by "\"; use it
// as "lower(column) like ?n escape '\'".
std::string ContainsLikePattern(std::string_view filter);

} // namespace rq
